#pragma once
// The exception hierarchy of the system. Every failure the system reports is one of these,
// carrying exactly the message the user sees in the error box.

#include <QString>
#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(QString message);
    const QString& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// A list was asked for a position it does not have.
class EListError : public Exception {
public:
    explicit EListError(int index);
    using Exception::Exception;
};

// Bytes that do not form a bitmap the reader accepts.
class EInvalidGraphic : public Exception {
public:
    EInvalidGraphic();
};

// A file that could not be opened for reading.
class EFOpenError : public Exception {
public:
    explicit EFOpenError(const QString& fileName);
};

// A file that exists but could not be read whole: not readable, not a regular file, too large,
// or an input/output error part-way. The message names the file and gives the reason.
class EFileReadError : public Exception {
public:
    EFileReadError(const QString& fileName, const QString& reason);
    const QString& FileName() const { return fileName_; }

private:
    QString fileName_;
};

// A file that could not be created for writing.
class EFCreateError : public Exception {
public:
    explicit EFCreateError(const QString& fileName);
};

// Text that is not an integer under the strict conversion.
class EConvertError : public Exception {
public:
    using Exception::Exception;
    static EConvertError NotAnInteger(const QString& text);
};

// A call of an operation that only descendants provide.
class EAbstractError : public Exception {
public:
    EAbstractError();
};

// Reading or writing a stream failed part-way.
class EReadError : public Exception {
public:
    using Exception::Exception;
};
class EWriteError : public Exception {
public:
    using Exception::Exception;
};

// An input/output error of a file, with the system's message.
class EInOutError : public Exception {
public:
    using Exception::Exception;
};
