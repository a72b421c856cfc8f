#pragma once
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>

namespace eng {

// A vector of plain values that keeps its first N in place and goes to the heap only beyond them:
// for the short lists made with every object and on hot paths (a behaviour's subscriptions, an
// object's remembered look-ups, a fields declaration), which would otherwise each cost an
// allocation.
template <class T, size_t N>
class InlineVector {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

  public:
    InlineVector() : data_(reinterpret_cast<T*>(inline_)) {}
    InlineVector(const InlineVector&) = delete;  // and so not movable: data_ may point into itself
    InlineVector& operator=(const InlineVector&) = delete;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }
    T& back() { return data_[size_ - 1]; }

    void push_back(const T& value) {
        if (size_ == capacity_) grow();
        data_[size_++] = value;
    }
    void pop_back() { --size_; }
    void clear() { size_ = 0; }  // keeps the capacity
    // Removes one element, keeping the order of the rest.
    void erase(T* at) {
        std::memmove(static_cast<void*>(at), at + 1, size_t(end() - at - 1) * sizeof(T));
        --size_;
    }

  private:
    void grow() {
        const size_t cap = capacity_ * 2;
        std::unique_ptr<T[]> bigger(new T[cap]);
        std::memcpy(static_cast<void*>(bigger.get()), data_, size_ * sizeof(T));
        heap_ = std::move(bigger);
        data_ = heap_.get();
        capacity_ = cap;
    }

    T* data_;  // inline_ or heap_
    size_t size_ = 0;
    size_t capacity_ = N;
    std::unique_ptr<T[]> heap_;
    alignas(T) unsigned char inline_[N * sizeof(T)];
};

}  // namespace eng
