// Save and the folder's bounds: a catalogue file that links out of the release folder is read
// but never written; the commit record names files relative to the folder, so that a folder
// moved after an interrupted save recovers, and a record that names anything outside the folder
// (an old absolute one of a moved folder, a step up) is never followed; recovery neither follows
// nor creates a link planted among its temporaries; on read-only media a leftover record is
// reported only when its save is still pending; and the author's check tells what the next start
// will do about each leftover.

#include "common/CatalogueFolder.h"
#include "common/SystemCallFaults.h"
#include "model/Catalogue.h"
#include "platform/Exceptions.h"
#include "storage/CatalogueCheck.h"
#include "storage/ReleaseFolderLoad.h"
#include "storage/SaveCatalogue.h"
#include "storage/SaveJournal.h"
#include "storage/SaveRecovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void MakeDisc(const CatalogueFolder& folder) { MakeSmallDisc(folder, 1); }

void Change(TCatalogue& catalogue) {
    catalogue.Caption = "New caption";
    catalogue.Groups.Move(1, 0);
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void Link(const QString& target, const QString& link) {
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0)
        << link.toStdString();
}

// The catalogue files of the folder, not its hidden ones.
std::map<QString, QByteArray> CatalogueBytes(const QString& folder) {
    std::map<QString, QByteArray> state;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) state[name] = Bytes(folder + name);
    return state;
}

QStringList Leftovers(const QString& folder) {
    QStringList left;
    for (const QString& name :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (name.startsWith('.')) left << name;
    return left;
}

// Loads, changes and saves the folder in a child that is killed before the first system call
// `killAt` picks; false when the save ended first.
bool SaveKilledAt(const QString& folder, const std::function<bool(TSystemCall, const QByteArray&)>& killAt) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        TCatalogue catalogue;
        LoadCatalogue(folder, catalogue);
        Change(catalogue);
        SetSystemCallHook([&](TSystemCall call, const QByteArray& path) {
            if (killAt(call, path)) ::raise(SIGKILL);
            return 0;
        });
        try {
            SaveCatalogue(folder, catalogue);
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

// Killed with the record in place and no file yet renamed: the save is pending, all of it.
bool AtTheFirstRename(TSystemCall call, const QByteArray& path) {
    return call == TSystemCall::Rename && !path.endsWith(kSaveJournalName) && !path.contains(".catalogue.journal.");
}
// Killed with every file in place and only the record left to remove: nothing is pending.
bool AtTheRecordsRemoval(TSystemCall call, const QByteArray& path) {
    return call == TSystemCall::Unlink && path.endsWith(kSaveJournalName);
}

// The catalogue files after the change was saved, made in a folder of its own.
std::map<QString, QByteArray> NewCatalogue() {
    CatalogueFolder reference;
    MakeDisc(reference);
    TCatalogue catalogue;
    LoadCatalogue(reference.Path(), catalogue);
    Change(catalogue);
    SaveCatalogue(reference.Path(), catalogue);
    return CatalogueBytes(reference.Path());
}

std::map<QString, QByteArray> OldCatalogue() {
    CatalogueFolder reference;
    MakeDisc(reference);
    return CatalogueBytes(reference.Path());
}

const TFinding* FindingOf(const std::vector<TFinding>& findings, const QString& file) {
    const auto found =
        std::find_if(findings.begin(), findings.end(), [&](const TFinding& f) { return f.File == file; });
    return found == findings.end() ? nullptr : &*found;
}

}  // namespace

// A catalogue file whose link leads out of the folder, however it gets there, is read as ever,
// counts as not loaded whole, and is never written: not by Save, not by a writer that skips the
// load state. The file it leads to keeps its bytes, and the link stays.
TEST(SaveFolder, ALinkOutOfTheFolderIsReadButNeverWritten) {
    struct Case {
        const char* file;
        // Moves the file out and links it back; answers where it now lies.
        std::function<QString(const QString& folder, const QString& outside)> link;
    } cases[] = {
        {"caption.txt",
         [](const QString& folder, const QString& outside) {
             QFile::rename(folder + "caption.txt", outside + "/caption.txt");
             Link(outside + "/caption.txt", folder + "caption.txt");
             return outside + "/caption.txt";
         }},
        // A relative link that steps up and out.
        {"0.tbl",
         [](const QString& folder, const QString& outside) {
             QFile::rename(folder + "0.tbl", outside + "/0.tbl");
             Link(QDir(folder).relativeFilePath(outside + "/0.tbl"), folder + "0.tbl");
             return outside + "/0.tbl";
         }},
        // Through a folder inside that is itself a link out.
        {"groups.img",
         [](const QString& folder, const QString& outside) {
             QFile::rename(folder + "groups.img", outside + "/groups.img");
             Link(outside, folder + "shared");
             Link("shared/groups.img", folder + "groups.img");
             return outside + "/groups.img";
         }},
        {"banners.tbl",
         [](const QString& folder, const QString& outside) {
             QFile::rename(folder + "banners.tbl", outside + "/banners.tbl");
             Link(outside + "/banners.tbl", folder + "banners.tbl");
             return outside + "/banners.tbl";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CatalogueFolder folder;
        MakeDisc(folder);
        QTemporaryDir outside;
        const QString real = c.link(folder.Path(), outside.path());
        const QByteArray before = Bytes(real);
        ASSERT_FALSE(before.isEmpty());

        TCatalogue catalogue;
        LoadCatalogue(folder.Path(), catalogue);
        // Read as ever.
        EXPECT_EQ(catalogue.Caption, "Old caption");
        ASSERT_EQ(catalogue.Groups.Count(), 2);
        EXPECT_EQ(catalogue.Groups.Items(0)->CategoryCount(), 1);
        EXPECT_EQ(catalogue.Banners.Count(), 1);
        // Not loaded whole, with the file and why.
        EXPECT_FALSE(catalogue.LoadedWhole());
        EXPECT_EQ(catalogue.FilesNotLoaded(), QStringList{c.file});
        ASSERT_EQ(catalogue.LoadFailures().size(), 1u);
        const QString message = catalogue.LoadFailures()[0].Message;
        EXPECT_TRUE(message.startsWith(folder.Path() + c.file +
                                       " is a symbolic link that leads outside the release folder, to " +
                                       QFileInfo(real).canonicalFilePath()))
            << message.toStdString();

        Change(catalogue);
        try {
            SaveCatalogue(folder.Path(), catalogue);
            ADD_FAILURE() << "saved through a link out of the folder";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("The catalogue was not saved: it did not load whole, and saving would lose "
                                     "what these files hold: %1.")
                          .arg(c.file));
        }
        // Past the load state: the writer refuses the link itself.
        try {
            WriteCatalogue(folder.Path(), catalogue.Caption, catalogue.Banners, catalogue.Groups);
            ADD_FAILURE() << "written through a link out of the folder";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "The catalogue was not saved: " + message);
        }
        EXPECT_EQ(Bytes(real), before);
        EXPECT_TRUE(QFileInfo(folder.Path() + c.file).isSymLink());
        EXPECT_EQ(Bytes(folder.Path() + "caption.txt"), "Old caption\r\n");
        EXPECT_EQ(Leftovers(folder.Path()), QStringList{}) << "no temporary, no lock left";

        const std::vector<TFinding> findings = CheckCatalogue(folder.Path());
        const TFinding* finding = FindingOf(findings, c.file);
        ASSERT_NE(finding, nullptr);
        EXPECT_EQ(finding->Message, message);
    }
}

// A link that stays in the folder, into a folder of its own, is written through as before.
TEST(SaveFolder, ALinkInsideTheFolderIsWrittenThrough) {
    CatalogueFolder folder;
    MakeDisc(folder);
    ASSERT_TRUE(QDir(folder.Path()).mkdir("sources"));
    ASSERT_TRUE(QFile::rename(folder.Path() + "caption.txt", folder.Path() + "sources/caption.txt"));
    Link("sources/caption.txt", folder.Path() + "caption.txt");
    TCatalogue catalogue;
    LoadCatalogue(folder.Path(), catalogue);
    ASSERT_TRUE(catalogue.LoadedWhole());
    Change(catalogue);
    SaveCatalogue(folder.Path(), catalogue);
    EXPECT_TRUE(QFileInfo(folder.Path() + "caption.txt").isSymLink());
    EXPECT_EQ(Bytes(folder.Path() + "sources/caption.txt"), "New caption\r\n");
}

// Killed after its record, then the folder moved: the next start at the new place finishes the
// save from the record, which names its files relative to the folder.
TEST(SaveFolder, AFolderMovedAfterAnInterruptedSaveStillRecovers) {
    QTemporaryDir parent;
    const QString before = parent.path() + "/disc/";
    const QString after = parent.path() + "/moved/";
    ASSERT_TRUE(QDir().mkpath(before));
    {
        CatalogueFolder made;
        MakeDisc(made);
        for (const auto& [name, bytes] : CatalogueBytes(made.Path())) WriteBytes(before + name, bytes);
    }
    ASSERT_FALSE(SaveKilledAt(before, AtTheFirstRename));
    ASSERT_TRUE(QFile::exists(before + kSaveJournalName));
    EXPECT_FALSE(Bytes(before + kSaveJournalName).contains(QFile::encodeName(parent.path())))
        << "the record names absolute paths";
    ASSERT_TRUE(QDir().rename(before, after));

    const TRecovery recovery = RecoverInterruptedSave(after);
    EXPECT_TRUE(recovery.Whole) << recovery.Message.toStdString();
    EXPECT_TRUE(recovery.Message.contains("It has now been finished")) << recovery.Message.toStdString();
    EXPECT_TRUE(CatalogueBytes(after) == NewCatalogue());
    EXPECT_EQ(Leftovers(after), QStringList{});
}

// Records this program did not write for the folder as it stands are left alone, the files
// untouched: an old record with absolute paths is used only where it names this folder at its
// place, never once the folder moved; a record naming a step up or an absolute path is refused.
TEST(SaveFolder, ARecordNamingFilesOutsideTheFolderIsNeverFollowed) {
    struct Case {
        const char* name;
        // Rewrites the record, given the folder's path and each place the record names.
        std::function<QByteArray(const QString& folder, const QByteArray& place)> rewrite;
        bool moveFolder;
        bool used;
    } cases[] = {
        {"OldAbsoluteRecordInPlace",
         [](const QString& folder, const QByteArray& place) {
             return (QFile::encodeName(folder) + QByteArray::fromPercentEncoding(place)).toPercentEncoding();
         },
         false, true},
        {"OldAbsoluteRecordOfAMovedFolder",
         [](const QString& folder, const QByteArray& place) {
             return (QFile::encodeName(folder) + QByteArray::fromPercentEncoding(place)).toPercentEncoding();
         },
         true, false},
        {"StepUp", [](const QString&, const QByteArray& place) { return QByteArray("sub/../") + place; }, false, false},
        {"AbsoluteInANewRecord",
         [](const QString& folder, const QByteArray& place) {
             return (QFile::encodeName(folder) + QByteArray::fromPercentEncoding(place)).toPercentEncoding();
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir parent;
        QString folder = parent.path() + "/disc/";
        ASSERT_TRUE(QDir().mkpath(folder));
        {
            CatalogueFolder made;
            MakeDisc(made);
            for (const auto& [name, bytes] : CatalogueBytes(made.Path())) WriteBytes(folder + name, bytes);
        }
        ASSERT_FALSE(SaveKilledAt(folder, AtTheFirstRename));
        // The record rewritten: each path field, and the heading of the old form where it is one.
        const QList<QByteArray> lines = Bytes(folder + kSaveJournalName).split('\n');
        QByteArray record;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            QByteArray line = lines[i];
            if (i == 0 && QByteArray(c.name).startsWith("Old")) line = "discbrowser save 1";
            if (line.startsWith("E\t")) {
                QList<QByteArray> fields = line.split('\t');
                for (int f = 2; f <= 4; ++f)
                    if (fields[f] != "-") fields[f] = c.rewrite(folder, fields[f]);
                line = fields.join('\t');
            }
            record += line + "\n";
        }
        WriteBytes(folder + kSaveJournalName, record);
        if (c.moveFolder) {
            ASSERT_TRUE(QDir().rename(folder, parent.path() + "/moved/"));
            folder = parent.path() + "/moved/";
        }
        const std::map<QString, QByteArray> before = CatalogueBytes(folder);

        const TRecovery recovery = RecoverInterruptedSave(folder);
        if (c.used) {
            EXPECT_TRUE(recovery.Whole) << recovery.Message.toStdString();
            EXPECT_TRUE(CatalogueBytes(folder) == NewCatalogue());
            continue;
        }
        EXPECT_FALSE(recovery.Whole);
        EXPECT_TRUE(recovery.Message.contains("cannot be used")) << recovery.Message.toStdString();
        EXPECT_TRUE(CatalogueBytes(folder) == before) << "a file was moved";
        EXPECT_TRUE(QFile::exists(folder + kSaveJournalName)) << "left as it is";
    }
}

// A link planted where recovery would move a file (the new contents going forward, the old
// contents' second name going back) is neither followed nor moved into the catalogue.
TEST(SaveFolder, RecoveryNeverMovesALinkPlantedAmongItsTemporaries) {
    for (const bool undo : {false, true}) {
        SCOPED_TRACE(undo ? "undoing" : "finishing");
        CatalogueFolder folder;
        MakeDisc(folder);
        QTemporaryDir outside;
        const QString victim = outside.filePath("victim");
        WriteBytes(victim, "keep me");
        ASSERT_FALSE(SaveKilledAt(folder.Path(), AtTheFirstRename));
        QByteArray record = Bytes(folder.Path() + kSaveJournalName);
        if (undo) record.replace("\nforward\n", "\nundo\n");
        WriteBytes(folder.Path() + kSaveJournalName, record);
        // The caption's temporary or second name, as the record names it.
        QString planted;
        for (const QByteArray& line : record.split('\n'))
            if (line.startsWith("E\tcaption.txt\t"))
                planted =
                    folder.Path() + QFile::decodeName(QByteArray::fromPercentEncoding(line.split('\t')[undo ? 4 : 3]));
        ASSERT_FALSE(planted.isEmpty());
        ASSERT_TRUE(QFile::remove(planted));
        Link(victim, planted);

        const TRecovery recovery = RecoverInterruptedSave(folder.Path());
        EXPECT_FALSE(recovery.Whole);
        EXPECT_TRUE(recovery.Message.contains("is not a regular file")) << recovery.Message.toStdString();
        EXPECT_FALSE(QFileInfo(folder.Path() + "caption.txt").isSymLink()) << "a link was moved into the catalogue";
        EXPECT_EQ(Bytes(victim), "keep me");
        EXPECT_TRUE(QFileInfo(planted).isSymLink()) << "the planted link is left where it is";
    }
}

// On media that cannot be written, a leftover record is reported once, plainly, when its save is
// still pending; a record whose files are all in place is no mix of two saves.
TEST(SaveFolder, OnReadOnlyMediaOnlyAPendingSaveIsReported) {
    struct Case {
        const char* name;
        bool (*killAt)(TSystemCall, const QByteArray&);
        bool pending;
    } cases[] = {{"Pending", AtTheFirstRename, true}, {"AllInPlace", AtTheRecordsRemoval, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatalogueFolder folder;
        MakeDisc(folder);
        ASSERT_FALSE(SaveKilledAt(folder.Path(), c.killAt));
        const std::map<QString, QByteArray> before = CatalogueBytes(folder.Path());
        const QStringList leftBefore = Leftovers(folder.Path());
        ScopedSystemCallHook readOnly([](TSystemCall call, const QByteArray& path) {
            const bool writes = call == TSystemCall::Rename || call == TSystemCall::Unlink ||
                                call == TSystemCall::Link ||
                                (call == TSystemCall::Open && (path.endsWith(".lock") || path.endsWith(".saving")));
            return writes ? EROFS : 0;
        });
        const TRecovery recovery = RecoverInterruptedSave(folder.Path(), std::chrono::milliseconds(100));
        EXPECT_EQ(recovery.Whole, !c.pending);
        if (c.pending)
            EXPECT_EQ(
                recovery.Message.toStdString(),
                std::string(
                    "A save of this catalogue was stopped part-way and cannot be finished here (its "
                    "folder cannot be written: Read-only file system): the catalogue shown may be part of that save "
                    "and part "
                    "of the one before. Open it where its folder can be written to, and the save will be finished."));
        else
            EXPECT_EQ(recovery.Message.toStdString(), "");
        EXPECT_TRUE(CatalogueBytes(folder.Path()) == before);
        EXPECT_EQ(Leftovers(folder.Path()), leftBefore);
    }
}

// The check names the pending record and the temporaries left behind, each with what the next
// start does about it.
TEST(SaveFolder, TheCheckTellsWhatTheNextStartDoesWithLeftovers) {
    CatalogueFolder folder;
    MakeDisc(folder);
    ASSERT_FALSE(SaveKilledAt(folder.Path(), AtTheFirstRename));
    folder.Write(".0.img.Xy12Zq.saving", "left by an older save");
    std::vector<TFinding> findings = CheckCatalogue(folder.Path());
    const TFinding* record = FindingOf(findings, ".catalogue.journal");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Severity, TFinding::TSeverity::Error);
    EXPECT_EQ(record->Message.toStdString(),
              "a save was stopped part-way: 9 of its 9 files are not yet in place, so the catalogue is part old, part "
              "new. The next start in this folder finishes it, and the catalogue becomes the one that save wrote.");
    const TFinding* temporary = FindingOf(findings, ".0.img.Xy12Zq.saving");
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->Severity, TFinding::TSeverity::Warning);
    EXPECT_EQ(temporary->Message, "left by a save that was stopped part-way; the next start in this folder removes it");
    // The record's own temporaries are its finding's, not one each.
    EXPECT_EQ(
        std::count_if(findings.begin(), findings.end(), [](const TFinding& f) { return f.File.endsWith(".saving"); }),
        1);

    // And once the start has dealt with them, nothing.
    EXPECT_TRUE(RecoverInterruptedSave(folder.Path()).Whole);
    findings = CheckCatalogue(folder.Path());
    EXPECT_EQ(FindingOf(findings, ".catalogue.journal"), nullptr);
    EXPECT_EQ(FindingOf(findings, ".0.img.Xy12Zq.saving"), nullptr);
    EXPECT_TRUE(CatalogueBytes(folder.Path()) == NewCatalogue());
    EXPECT_FALSE(CatalogueBytes(folder.Path()) == OldCatalogue());
}
