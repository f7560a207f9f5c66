/*
 * Collects where a strip's entries lie, on the thread pool from the start or within Take. A
 * running reader learns through wanted_ where to stop, and its results may be touched only after
 * Take has waited for it.
 */
#include "storage/StripEntries.h"

#include "storage/ImageListReader.h"

#include <algorithm>

TStripEntries::TStripEntries(QString path) : path_(std::move(path)) {}

std::unique_ptr<TStripEntries> TStripEntries::Beside(QString path, std::function<void()> stopped) {
    auto entries = std::make_unique<TStripEntries>(std::move(path));
    entries->reader_ = TBesideTask([read = entries.get(), stopped = std::move(stopped)] {
        read->Read();
        if (stopped) stopped();
    });
    return entries;
}

// Zero ends the loop in Read at its next check; reader_, declared last, goes first, while the
// fields its task uses still exist.
TStripEntries::~TStripEntries() { wanted_ = 0; }

void TStripEntries::Read() {
    try {
        TImageListReader strip(path_);
        try {
            if (!strip.OpenIfPresent()) return;
        } catch (...) {
            taken_.Present = true;
            // With a count of 0 the size test in Take passes with nothing read, and only this flag
            // keeps the failure.
            openFailed_ = true;
            throw;
        }
        taken_.Present = true;
        taken_.Source = strip.Source();
        stripSize_ = strip.BytesLeft();
        while (taken_.Read.size() < wanted_.load(std::memory_order_relaxed) && !strip.AtEnd()) {
            taken_.Read.push_back(strip.ReadPlace());
        }
        strip.Close();
    } catch (...) {
        taken_.Present = true;
        taken_.Failure = std::current_exception();
    }
}

TStripEntries::TTaken TStripEntries::Take(size_t count) {
    wanted_ = count;
    if (reader_.Valid())
        reader_.Wait();
    else
        Read();
    TTaken taken = std::move(taken_);
    // A failure past the entries wanted is one reading them one by one never meets.
    if (!openFailed_ && taken.Read.size() >= count) {
        // The reader may have run ahead: with 50 read and 30 wanted, 20 are dropped, and so is a
        // failure at the 51st.
        taken.Read.resize(count);
        taken.Failure = nullptr;
        const qint64 end = count ? taken.Read.back().Offset + taken.Read.back().Length : 0;
        taken.BytesAfter = std::max<qint64>(0, stripSize_ - end);
    }
    return taken;
}
