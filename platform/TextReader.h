#pragma once
// Buffered text input with the catalogue's line rules: CR or CR LF ends a line; a lone LF ends
// a line only where the caller asks for it (table files keep it in the text); byte 0x1A ends
// the file. The file is read in large blocks.

#include <QString>
#include <memory>
#include <string>
#include <vector>

class TTextReader {
public:
    enum class LineFeed { KeptInText, EndsLine };

    explicit TTextReader(LineFeed lineFeed = LineFeed::KeptInText);
    ~TTextReader();
    TTextReader(const TTextReader&) = delete;
    TTextReader& operator=(const TTextReader&) = delete;

    // (Re)opens the file at its start; false on failure, with the system's message in Error.
    // Only a regular file of at most `sizeLimit` bytes is read; a file that grows past the limit
    // while it is read ends there with an error.
    bool Open(const QString& fileName, qint64 sizeLimit);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    // True when no more text can be read. Raises EInOutError when the file is not open.
    bool Eof();
    // Reads the next line without its end into `line`; false at the end of the text or on an
    // input/output error.
    bool ReadLine(std::string& line);
    // The system's message for the last input/output error; empty when there was none since
    // the file was opened.
    const QString& Error() const { return error_; }
    // Whether the last Open failed because there is no such file.
    bool Missing() const { return missing_; }
    // The bytes after the end-of-file mark 0x1A once the reading has met it, which are never
    // read; 0 before that, or without a mark.
    qint64 BytesAfterMark() const { return bytesAfterMark_; }

private:
    bool Fill();

    LineFeed lineFeed_;
    int fd_ = -1;
    std::vector<char> buffer_;
    size_t begin_ = 0;        // first unread byte in the buffer
    size_t end_ = 0;          // one past the last valid byte
    bool endOfText_ = false;  // the file's end or its 0x1A mark has been reached by Fill
    qint64 sizeLimit_ = 0;
    qint64 bytesRead_ = 0;
    qint64 bytesInFile_ = -1;  // a file inside a disc image ends here; -1: at the end of its fd
    qint64 fileSize_ = 0;
    qint64 bytesAfterMark_ = 0;
    bool missing_ = false;
    QString error_;
};
