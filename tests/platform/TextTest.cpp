// Catalogue text: the code page, the collation, the strict integer conversion and the line
// rules of the text reader.

#include "common/SystemCallFaults.h"
#include "platform/Codepage.h"
#include "platform/Collation.h"
#include "platform/Convert.h"
#include "platform/Exceptions.h"
#include "platform/FileLines.h"
#include "platform/ReadableFile.h"
#include "platform/SystemCalls.h"
#include "platform/TextReader.h"
#include "platform/WholeText.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <future>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>
#include <thread>
#include <tuple>

namespace {

// Croatian letters in code page 1250.
const std::string kCaj =
    "\xE8"
    "aj";  // čaj
const std::string kCup =
    "\xC6"
    "up";  // Ćup
const std::string kDjak =
    "\xD0"
    "ak";  // Đak
const std::string kZaba =
    "\x9E"
    "aba";  // žaba

class ScopedCollation {
public:
    explicit ScopedCollation(const QString& locale) { SetCollationLocale(locale); }
    ~ScopedCollation() { SetCollationLocale({}); }
};

}  // namespace

TEST(Codepage, DecodesAndEncodesCroatianLettersAndReplacesWhatItCannotHold) {
    EXPECT_EQ(FromCatalogue(kCaj + kCup + kDjak + kZaba), QString::fromUtf8("čajĆupĐakžaba"));
    EXPECT_EQ(ToCatalogue(QString::fromUtf8("čajĆupĐakžaba")), kCaj + kCup + kDjak + kZaba);
    EXPECT_EQ(ToCatalogue(QString::fromUtf8("a€b")),
              "a\x80"
              "b");
    EXPECT_EQ(ToCatalogue(QString::fromUtf8("日本 ñ 😀")), "?? ? ?");
}

TEST(Codepage, EveryByteSurvivesTheWayThroughTextAndBack) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
    EXPECT_EQ(ToCatalogue(FromCatalogue(all)), all);
}

TEST(Collation, CroatianOrderIgnoresCaseKeepsAccentsAndIsNotByteOrder) {
    ScopedCollation croatian("hr_HR.UTF-8");
    const std::vector<std::string> ordered = {"cijena", kCaj, kCup, "dan", kDjak, "zima", kZaba};
    for (size_t i = 0; i + 1 < ordered.size(); ++i) EXPECT_LT(CompareText(ordered[i], ordered[i + 1]), 0) << i;
    EXPECT_EQ(CompareText(std::string("abc"), std::string("ABC")), 0);
    EXPECT_EQ(CompareText(QStringLiteral("Čaj"), QString::fromUtf8("čAJ")), 0);
    EXPECT_NE(CompareText(std::string("cap"), kCaj.substr(0, 1) + "ap"), 0) << "accents are kept";

    std::vector<std::string> sorted = {kZaba, "dan", kCup, "cijena", kDjak, kCaj, "zima"};
    std::sort(sorted.begin(), sorted.end(),
              [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    EXPECT_EQ(sorted, ordered);
    // In bytes, "ž" (0x9E) sorts before "Ć" (0xC6) and "č" (0xE8) after "d".
    EXPECT_LT(kZaba, kCup);
    EXPECT_GT(kCaj, std::string("dan"));
}

TEST(Collation, AnotherThreadComparesUnderTheSameLocaleAndFollowsItsChanges) {
    // Under the root order "ćup" is "cup" with an accent, before "cz"; in Croatian "ć" is a
    // letter of its own after "c", so "ćup" comes after "cz".
    ScopedCollation root("C");
    std::promise<int> before, after;
    std::promise<void> changed;
    std::thread worker([&] {
        before.set_value(CompareText(kCup, "cz"));
        changed.get_future().wait();
        after.set_value(CompareText(kCup, "cz"));
    });
    EXPECT_LT(before.get_future().get(), 0);
    SetCollationLocale("hr_HR.UTF-8");
    changed.set_value();
    EXPECT_GT(after.get_future().get(), 0);
    worker.join();
    EXPECT_GT(CompareText(kCup, "cz"), 0);
}

// A long text of characters the collation gives no weight compares as the empty text; one
// character with a weight anywhere in it, however far in, keeps it what it is.
TEST(Collation, ALongTextOfIgnoredCharactersIsTheEmptyText) {
    ScopedCollation croatian("hr_HR.UTF-8");
    const std::string zeros(1 << 20, '\0');
    const std::string controls = std::string(5000, '\x01') + std::string(5000, '\x1f');
    struct Case {
        std::string text;
        bool empty;
    } cases[] = {
        {zeros, true},        {controls, true},     {std::string(3, '\0'), true},
        {zeros + "a", false}, {"a" + zeros, false}, {zeros + "name" + zeros, false},
        {"name", false},
    };
    for (const Case& c : cases) {
        const std::string_view collated = CollatedText(c.text);
        EXPECT_EQ(collated.empty(), c.empty) << c.text.size();
        if (!c.empty) {
            EXPECT_EQ(collated.size(), c.text.size()) << "kept whole";
        }
        EXPECT_EQ(SameText(c.text, ""), c.empty) << c.text.size();
        EXPECT_EQ(CompareText(c.text, std::string("name")) < 0,
                  CompareText(std::string(collated), std::string("name")) < 0)
            << c.text.size();
    }
    EXPECT_TRUE(SameText(zeros + "name" + zeros, "NAME")) << "the same text with ignored characters around it";
    EXPECT_TRUE(SameText(zeros, controls));
    EXPECT_GT(CompareText(std::string("a"), zeros), 0);
}

// A text longer than the collation weighs is collated by its beginning, then sorts after the
// texts that are only that beginning and among its like by its bytes; texts within the length
// compare as the collation has them. Keys agree with the comparison, and stay small.
TEST(Collation, ATextBeyondTheCollatedLengthComparesByItsBeginningThenItsBytes) {
    ScopedCollation croatian("hr_HR.UTF-8");
    const std::string within(kCollatedLength - 1, 'a');
    const std::string full(kCollatedLength, 'a');
    const std::string upper(kCollatedLength, 'A');
    struct Case {
        std::string a, b;
        int order;
    } cases[] = {
        {within + "B", within + "a", 1},                  // within the length: the collation's order, not the bytes'
        {within + "B", within + "b", 0},                  // letter case ignored
        {"b", full + "a", 1},                             // the beginning decides first
        {full, full + "a", -1},                           // a text that is only the beginning comes first
        {full + "B", full + "a", -1},                     // both beyond: their bytes
        {upper + "x", full + "a", -1},                    // beginnings equal without regard to case: the bytes
        {full + "a", full + "a", 0},                      // byte-equal
        {std::string(64 << 10, '\0') + "Ime", "IME", 0},  // weightless characters are passed over
        {"ime" + std::string(64 << 10, '\0'), "IME", 0},
        {std::string(8, '\0') + full, full, 0},  // and do not count towards the length
    };
    for (const Case& c : cases) {
        const std::string where = std::to_string(c.a.size()) + " against " + std::to_string(c.b.size());
        EXPECT_EQ(CompareText(c.a, c.b), c.order) << where;
        EXPECT_EQ(CompareText(c.b, c.a), -c.order) << where;
        // The keys order as the beginnings do; equal keys leave the tie, which BeyondCollation settles.
        const int byKeys = CollationKey(c.a).compare(CollationKey(c.b));
        if (byKeys != 0) {
            EXPECT_EQ(byKeys < 0 ? -1 : 1, c.order) << where;
        } else if (BeyondCollation(c.a) == BeyondCollation(c.b)) {
            EXPECT_TRUE(c.order == 0 || BeyondCollation(c.a)) << where;
        } else {
            EXPECT_EQ(BeyondCollation(c.a) ? 1 : -1, c.order) << where;
        }
    }
    // The widgets' texts follow the same rule.
    EXPECT_LT(CompareText(QString::fromStdString(full + "B"), QString::fromStdString(full + "a")), 0);
    EXPECT_GT(CompareText(QString::fromStdString(within + "B"), QString::fromStdString(within + "a")), 0);

    // A value of tens of megabytes is keyed by its beginning: the key is a few kilobytes, not
    // several times the value, and no length reaches the collation narrowed.
    const std::string huge = std::string(size_t{16} << 20, 'k') + "z";
    const std::string key = CollationKey(huge);
    EXPECT_EQ(key, CollationKey(std::string(kCollatedLength, 'k')));
    EXPECT_LE(key.size(), 4 * kCollatedLength);
    EXPECT_TRUE(BeyondCollation(huge));
    EXPECT_LT(CompareText(huge, huge.substr(0, huge.size() - 1) + "{"), 0);
}

TEST(Collation, LocaleComesFromTheEnvironment) {
    qputenv("LC_ALL", "hr_HR.UTF-8");
    SetCollationLocale({});
    EXPECT_EQ(CollationLocale(), "hr_HR.UTF-8");
    EXPECT_LT(CompareText(kCup, "dan"), 0);
    qunsetenv("LC_ALL");
    SetCollationLocale({});
}

TEST(Convert, StrictIntegerConversion) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"   42", 42},
        {"+7", 7},
        {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$1F", 31},
        {"$ff", 255},
        {"$7FFFFFFF", INT32_MAX},
        {"$FFFFFFFF", -1},
        {"$100000000", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"42 ", std::nullopt},
        {"4 2", std::nullopt},
        {"\t42", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"-$10", std::nullopt},
        {"3000", 3000},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(TryStrToInt(c.text), c.value) << "'" << c.text << "'";
    EXPECT_EQ(StrToIntDef("x", 0), 0);
    EXPECT_EQ(StrToIntDef("5000", 0), 5000);
    EXPECT_EQ(StrToInt(QStringLiteral(" 12")), 12);
    try {
        StrToInt(QStringLiteral("12a"));
        FAIL() << "converted";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'12a' is not a valid integer value");
    }
    EXPECT_THROW(StrToInt(QString::fromUtf8("١٢")), EConvertError) << "only ASCII digits count";
}

namespace {

constexpr qint64 kAnySize = std::numeric_limits<qint64>::max();

QString WriteText(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath("t.txt");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

std::vector<std::string> ReadAll(const QByteArray& bytes, TTextReader::LineFeed mode) {
    QTemporaryDir dir;
    const QString path = WriteText(dir, bytes);
    TTextReader reader(mode);
    EXPECT_TRUE(reader.Open(path, kAnySize));
    std::vector<std::string> lines;
    std::string line;
    while (!reader.Eof() && reader.ReadLine(line)) lines.push_back(line);
    EXPECT_TRUE(reader.Error().isEmpty());
    return lines;
}

}  // namespace

TEST(TextReader, LineRules) {
    using V = std::vector<std::string>;
    struct Case {
        QByteArray bytes;
        V keptFeed;  // table files: a lone LF stays in the text
        V endsLine;  // caption: LF ends a line too
    } cases[] = {
        {"", {}, {}},
        {"a\r\nb\r\n", {"a", "b"}, {"a", "b"}},
        {"a\rb", {"a", "b"}, {"a", "b"}},
        {"a\nb\r\nc", {"a\nb", "c"}, {"a", "b", "c"}},
        {"\r\n\r\n", {"", ""}, {"", ""}},
        {"a\r\n\x1A"
         "b\r\n",
         {"a"},
         {"a"}},
        {"a\x1A\r\nb", {"a"}, {"a"}},
        {"\x1A", {}, {}},
        {"a\r\r\nb", {"a", "", "b"}, {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadAll(c.bytes, TTextReader::LineFeed::KeptInText), c.keptFeed) << c.bytes.toStdString();
        EXPECT_EQ(ReadAll(c.bytes, TTextReader::LineFeed::EndsLine), c.endsLine) << c.bytes.toStdString();
    }
}

TEST(TextReader, LinesAcrossBlockBoundariesAndLongerThanABlock) {
    // Lines of every length around the block size, and a CR LF split between two blocks.
    QByteArray bytes;
    std::vector<std::string> expected;
    for (int length : {262143, 1, 262142, 700000, 0, 5}) {
        std::string line(static_cast<size_t>(length), 'x');
        if (length > 0) line[0] = 'a' + static_cast<char>(expected.size());
        expected.push_back(line);
        bytes += QByteArray::fromStdString(line) + "\r\n";
    }
    EXPECT_EQ(ReadAll(bytes, TTextReader::LineFeed::KeptInText), expected);
}

TEST(TextReader, MissingFileAndClosedReader) {
    TTextReader reader;
    EXPECT_FALSE(reader.Open("/nonexistent/folder/x.tbl", kAnySize));
    EXPECT_EQ(reader.Error(), "No such file or directory");
    EXPECT_THROW(reader.Eof(), EInOutError);
}

namespace {

std::vector<std::string> ReadWhole(const QByteArray& bytes) {
    QTemporaryDir dir;
    const QString path = WriteText(dir, bytes);
    const TWholeText text = ReadWholeText(path, kAnySize);
    EXPECT_TRUE(text.Opened);
    EXPECT_TRUE(text.Error.isEmpty());
    std::vector<std::string> lines;
    ForEachLine(text.Bytes.get(), text.Size,
                [&](size_t begin, size_t end) { lines.emplace_back(text.Bytes.get() + begin, end - begin); });
    return lines;
}

}  // namespace

TEST(WholeText, SplitsLinesExactlyAsTheLineReader) {
    // Random texts of line ends, TABs and the end mark, long enough to cross the 64-byte scan
    // blocks with a CR LF split between two of them.
    std::mt19937 random(7);
    const char alphabet[] = {'a', 'b', '\r', '\n', '\t', '\r', 'x', '\x1A'};
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes;
        const int length = static_cast<int>(random() % 300);
        for (int i = 0; i < length; ++i) {
            const size_t pick = random() % (round % 2 ? sizeof alphabet : sizeof alphabet - 1);
            bytes += alphabet[pick];
        }
        ASSERT_EQ(ReadWhole(bytes), ReadAll(bytes, TTextReader::LineFeed::KeptInText)) << bytes.toStdString();
        // The line walk over bytes not cut at the mark ends there itself, wherever in a scan
        // block it lies.
        QByteArray marked = bytes;
        marked.replace('\x1A', 'm');
        if (random() % 4) marked.insert(static_cast<qsizetype>(random() % (marked.size() + 1)), '\x1A');
        std::vector<std::string> lines;
        const size_t end = ForEachLine(
            marked.constData(), static_cast<size_t>(marked.size()),
            [&](size_t begin, size_t stop) { lines.emplace_back(marked.constData() + begin, stop - begin); });
        ASSERT_EQ(lines, ReadAll(marked, TTextReader::LineFeed::KeptInText)) << marked.toStdString();
        ASSERT_EQ(end, static_cast<size_t>(marked.contains('\x1A') ? marked.indexOf('\x1A') : marked.size()));
    }
    for (int pad = 55; pad < 75; ++pad) {
        const QByteArray bytes = QByteArray(pad, 'y') + "\r\nz\r\n\r\r\n";
        EXPECT_EQ(ReadWhole(bytes), ReadAll(bytes, TTextReader::LineFeed::KeptInText)) << pad;
    }
}

TEST(WholeText, MissingFileAndFolder) {
    const TWholeText missing = ReadWholeText("/nonexistent/folder/x.tbl", kAnySize);
    EXPECT_FALSE(missing.Opened);
    EXPECT_EQ(missing.Error, "No such file or directory");
    EXPECT_EQ(missing.Size, 0u);

    QTemporaryDir dir;
    const TWholeText folder = ReadWholeText(dir.path(), kAnySize);
    EXPECT_EQ(folder.Error, "Is a directory");
    EXPECT_EQ(folder.Size, 0u) << "nothing was read";
}

namespace {

// Each line the walk passed, as (begin, end, bytes), and where it ended; the lines passed without
// their bytes, longer than the buffer, are counted and their bytes taken from the text written.
struct TWalkedLines {
    std::vector<std::tuple<size_t, size_t, std::string>> lines;
    TFileLinesEnd end;
    size_t withoutBytes = 0;
};

TWalkedLines WalkFileLines(const QString& path, const QByteArray& written, size_t from, size_t to, size_t bufferBytes) {
    const TReadableFile file = OpenReadableFile(path, kAnySize);
    EXPECT_GE(file.Fd, 0);
    TWalkedLines walked;
    walked.end = ForEachFileLine(
        file.Fd, file.Offset, from, to,
        [&](size_t begin, size_t end, const char* bytes) {
            if (!bytes) {
                ++walked.withoutBytes;
                bytes = written.constData() + begin;
            }
            walked.lines.emplace_back(begin, end, std::string(bytes, end - begin));
        },
        bufferBytes);
    Sys::Close(file.Fd);
    return walked;
}

// The same walk over the bytes in memory.
TWalkedLines WalkTextLines(const QByteArray& bytes, size_t from, size_t to) {
    TWalkedLines walked;
    const char* text = bytes.constData() + from;
    walked.end.End = from + ForEachLine(text, to - from, [&](size_t begin, size_t end) {
                         walked.lines.emplace_back(from + begin, from + end, std::string(text + begin, end - begin));
                     });
    return walked;
}

}  // namespace

TEST(FileLines, ReadInPiecesSplitsLinesAsTheWalkOverTheWholeText) {
    // Buffers from two bytes up: CR LF split between two reads, lines longer than the buffer, the
    // mark in any piece.
    std::mt19937 random(11);
    const char alphabet[] = {'a', 'b', '\r', '\n', '\t', '\r', 'x', '\x1A'};
    QTemporaryDir dir;
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes;
        const int length = static_cast<int>(random() % 400);
        for (int i = 0; i < length; ++i)
            bytes += alphabet[random() % (round % 3 ? sizeof alphabet - 1 : sizeof alphabet)];
        if (round % 5 == 0) bytes += QByteArray(static_cast<qsizetype>(random() % 200), 'L');  // a long last line
        const QString path = WriteText(dir, bytes);
        // From the text's start, or from the start of a line after the middle.
        size_t from = 0;
        if (round % 2) {
            const qsizetype cr = bytes.indexOf('\r', bytes.size() / 2);
            if (cr >= 0) from = static_cast<size_t>(cr + (cr + 1 < bytes.size() && bytes[cr + 1] == '\n' ? 2 : 1));
        }
        const size_t to = static_cast<size_t>(bytes.size());
        const TWalkedLines expected = WalkTextLines(bytes, from, to);
        for (const size_t buffer : {2, 3, 5, 16, 64, 4096}) {
            const TWalkedLines walked = WalkFileLines(path, bytes, from, to, buffer);
            ASSERT_EQ(walked.lines, expected.lines) << bytes.toStdString() << " from " << from << " buffer " << buffer;
            ASSERT_EQ(walked.end.End, expected.end.End) << bytes.toStdString() << " buffer " << buffer;
            ASSERT_EQ(walked.end.Error, 0);
            if (buffer == 4096) {
                ASSERT_EQ(walked.withoutBytes, 0u) << "every line fits";
            }
        }
    }
}

TEST(FileLines, AFailedReadOrAFileEndedEarlyStopsAfterTheLastWholeLine) {
    QByteArray bytes;
    for (int i = 0; i < 100; ++i) bytes += "line " + QByteArray::number(i) + "\r\n";
    QTemporaryDir dir;
    const QString path = WriteText(dir, bytes);
    const TWalkedLines whole = WalkTextLines(bytes, 0, static_cast<size_t>(bytes.size()));
    // Where the walk stopped: the offset after the last line passed, and every line passed
    // whole and in order.
    auto expectWholeLinesUpTo = [&](const TWalkedLines& walked) {
        ASSERT_FALSE(walked.lines.empty());
        ASSERT_LT(walked.lines.size(), whole.lines.size());
        EXPECT_TRUE(std::equal(walked.lines.begin(), walked.lines.end(), whole.lines.begin()));
        EXPECT_EQ(walked.end.End, std::get<1>(walked.lines.back()) + 2);
        EXPECT_EQ(walked.end.Error, EIO);
    };
    {
        ScopedSystemCallHook failing(FailNth(TSystemCall::Read, "/t.txt", 4, EIO));
        expectWholeLinesUpTo(WalkFileLines(path, bytes, 0, static_cast<size_t>(bytes.size()), 64));
    }
    // Cut short in the middle of line 50 after its size was taken: the walk asks for the bytes
    // it was told of.
    ASSERT_TRUE(QFile::resize(path, bytes.indexOf("line 50") + 3));
    const TWalkedLines cut = WalkFileLines(path, bytes, 0, static_cast<size_t>(bytes.size()), 64);
    expectWholeLinesUpTo(cut);
    EXPECT_EQ(std::get<2>(cut.lines.back()), "line 49");
}

TEST(FileLines, ALineLongerThanTheBufferIsPassedWithoutItsBytesAndGrowsNothing) {
    // A 64-byte buffer; the long line ends in CR LF, in the mark, in the text's end, or in a read
    // that fails while its end is looked for.
    const QByteArray longLine(10000, 'L');
    struct Case {
        const char* name;
        QByteArray bytes;
        size_t lines;  // passed, the long line included
        int failingRead = 0;
    } cases[] = {
        {"ended by CR LF", "a\r\n" + longLine + "\r\nb\r\n", 3},
        {"ended by CR alone", "a\r\n" + longLine + "\rb", 3},
        {"ended by the mark", "a\r\n" + longLine + "\x1A" + "c\r\n", 2},
        {"ended by the text's end", "a\r\n" + longLine, 2},
        {"cut by a failed read", "a\r\n" + longLine + "\r\nb\r\n", 1, 20},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteText(dir, c.bytes);
        std::optional<ScopedSystemCallHook> failing;
        if (c.failingRead) failing.emplace(FailNth(TSystemCall::Read, "/t.txt", c.failingRead, EIO));
        const TWalkedLines walked = WalkFileLines(path, c.bytes, 0, static_cast<size_t>(c.bytes.size()), 64);
        const TWalkedLines whole = WalkTextLines(c.bytes, 0, static_cast<size_t>(c.bytes.size()));
        ASSERT_EQ(walked.lines.size(), c.lines);
        EXPECT_TRUE(std::equal(walked.lines.begin(), walked.lines.end(), whole.lines.begin()));
        if (c.failingRead) {
            EXPECT_EQ(walked.end.Error, EIO);
            EXPECT_EQ(walked.end.End, 3u) << "after the last whole line";
            EXPECT_EQ(walked.withoutBytes, 0u);
        } else {
            EXPECT_EQ(walked.end.Error, 0);
            EXPECT_EQ(walked.end.End, whole.end.End);
            EXPECT_EQ(walked.withoutBytes, 1u);
            EXPECT_EQ(std::get<2>(walked.lines[1]), longLine.toStdString());
        }
    }
}
