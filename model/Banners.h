#pragma once
// Banners: the advertisements of the rotation, and their owning list with the one cursor that
// the rotation and the banner editor share.

#include "platform/Bitmap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TBanner {
public:
    std::string Hint;
    std::string Action;         // opened through the shell on a click; empty: a click does nothing
    std::int32_t Duration = 0;  // milliseconds; 0 or less ends the rotation here
    // The duration's text as it was read when it is no number (Duration is then 0): written
    // back as it was until the author gives a duration. Nothing otherwise.
    std::optional<std::string> DurationText;

    // The owned picture itself, or null.
    TBitmap* Picture() const { return picture_.get(); }
    // Takes ownership of the bitmap and frees the one held before; null leaves no picture.
    void SetPicture(std::unique_ptr<TBitmap> picture) { picture_ = std::move(picture); }

private:
    std::unique_ptr<TBitmap> picture_;
};

class TBanners {
public:
    TBanners() = default;
    ~TBanners();
    TBanners(const TBanners&) = delete;
    TBanners& operator=(const TBanners&) = delete;

    int Count() const { return static_cast<int>(banners_.size()); }
    // Null at or past the end; a negative position raises the list index error.
    TBanner* Items(int index) const;
    // The list takes the banner on success and puts the cursor on it; after a failure the
    // caller still owns it.
    void Add(std::unique_ptr<TBanner>&& banner);
    TBanner* AddNew();
    void Insert(int index, std::unique_ptr<TBanner>&& banner);
    TBanner* InsertNew(int index);
    // These keep the cursor's number, wherever it then points.
    void Delete(int index);
    void Clear();
    void Move(int from, int to);

    // The cursor: First starts at 0, Next stops at the last banner without wrapping.
    TBanner* First();
    TBanner* Next();
    TBanner* Current() const { return Items(currentIndex_); }
    int CurrentIndex() const { return currentIndex_; }
    // Ignored unless the position is inside the list.
    void SetCurrentIndex(int index);

private:
    std::vector<std::unique_ptr<TBanner>> banners_;
    int currentIndex_ = 0;
};
