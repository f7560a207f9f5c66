#pragma once
// Memory for buffers of megabytes. Every fresh page costs a fault when it is first written, and
// on a virtual machine a fault is dear: large buffers are mapped in huge pages where the system
// offers them, one fault for 2 MiB instead of one for each 4 KiB.

#include <cstddef>
#include <new>
#include <vector>

// Memory for at least `bytes`, aligned for any object; raises std::bad_alloc when there is none.
void* AllocateLarge(std::size_t bytes);
// Gives back what AllocateLarge returned for the same `bytes`.
void ReleaseLarge(void* memory, std::size_t bytes) noexcept;

// An allocator for containers that may grow large; small requests go to the usual heap.
template <typename T>
struct TLargeAllocator {
    using value_type = T;
    TLargeAllocator() = default;
    template <typename U>
    TLargeAllocator(const TLargeAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(AllocateLarge(count * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t count) noexcept { ReleaseLarge(memory, count * sizeof(T)); }
    template <typename U>
    bool operator==(const TLargeAllocator<U>&) const noexcept {
        return true;
    }
};

// The one name the rest of the program uses for a container that may grow large: where its
// memory comes from is this file's concern alone.
template <typename T>
using TLargeVector = std::vector<T, TLargeAllocator<T>>;

// A byte buffer in large memory, its contents left as they are on allocation.
class TLargeBuffer {
public:
    TLargeBuffer() = default;
    explicit TLargeBuffer(std::size_t capacity)
        : data_(static_cast<char*>(AllocateLarge(capacity))), capacity_(capacity) {}
    ~TLargeBuffer() { ReleaseLarge(data_, capacity_); }
    TLargeBuffer(TLargeBuffer&& other) noexcept : data_(other.data_), capacity_(other.capacity_) {
        other.data_ = nullptr;
        other.capacity_ = 0;
    }
    TLargeBuffer& operator=(TLargeBuffer&& other) noexcept {
        if (this != &other) {
            ReleaseLarge(data_, capacity_);
            data_ = other.data_;
            capacity_ = other.capacity_;
            other.data_ = nullptr;
            other.capacity_ = 0;
        }
        return *this;
    }
    char* get() const { return data_; }
    std::size_t capacity() const { return capacity_; }

private:
    char* data_ = nullptr;
    std::size_t capacity_ = 0;
};
