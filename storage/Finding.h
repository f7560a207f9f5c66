#pragma once
// One problem the author's check found in a disc's catalogue, and the list they are gathered in.

#include <QString>
#include <map>
#include <utility>
#include <vector>

struct TFinding {
    enum class TSeverity { Warning, Error };
    QString File;    // the file's name in the release folder
    int Record = 0;  // counted from 1 as an author counts; 0 where no record applies
    QString Field;   // empty where no field applies
    TSeverity Severity = TSeverity::Error;
    QString Message;

    bool operator==(const TFinding&) const = default;
};

// The findings of one check. A fault repeated on many records of a file is named on the first
// records only, then counted: an author needs where it starts, not a page per record.
class TFindings {
public:
    static constexpr int kRepeatsNamed = 20;

    void Add(const QString& file, int record, const QString& field, TFinding::TSeverity severity,
             const QString& message) {
        found_.push_back({file, record, field, severity, message});
    }
    // A finding of a kind that may repeat on every record: `kind` tells the repeats apart.
    void AddRepeated(const QString& kind, const QString& file, int record, const QString& field,
                     TFinding::TSeverity severity, const QString& message) {
        auto& [count, severityOf] = repeats_[{file, kind}];
        if (++count <= kRepeatsNamed) Add(file, record, field, severity, message);
        severityOf = severity;
    }
    // The findings, with a count of the repeats that were not named.
    std::vector<TFinding> Take() {
        for (const auto& [key, repeats] : repeats_)
            if (repeats.first > kRepeatsNamed)
                Add(key.first, 0, {}, repeats.second,
                    QStringLiteral("%1 more records %2").arg(repeats.first - kRepeatsNamed).arg(key.second));
        repeats_.clear();
        return std::move(found_);
    }

private:
    std::vector<TFinding> found_;
    std::map<std::pair<QString, QString>, std::pair<int, TFinding::TSeverity>> repeats_;
};
