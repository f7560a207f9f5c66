#pragma once
// What a run brought into the page cache: the files are evicted first, then the pages resident
// afterwards are what the run read, and each run of resident pages stands for one request to the
// medium (a seek on a disc, a round trip on a share).

#include <QStringList>

struct TResidentPages {
    qint64 Bytes = 0;
    qint64 Requests = 0;
};

// Drops the files' pages from the page cache (written pages are flushed first).
void EvictFromPageCache(const QStringList& files);
// The files' pages in the page cache now.
TResidentPages ResidentPages(const QStringList& files);
// Reads the files whole, so that what is measured after a cold run finds them cached again.
void LoadIntoPageCache(const QStringList& files);
