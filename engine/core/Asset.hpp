#pragma once
#include <memory>
#include <string>

namespace eng {

// A shared, immutable piece of content (template, sprite, clip, controller, data record) named by
// its path below content/. Loaded once by the asset cache and shared read-only between worlds.
template <class T>
class Asset {
public:
    Asset() = default;
    Asset(std::shared_ptr<const T> ptr, std::string path) : ptr_(std::move(ptr)), path_(std::move(path)) {}

    const T* get() const { return ptr_.get(); }
    const T* operator->() const { return ptr_.get(); }
    const T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    const std::string& path() const { return path_; }
    const std::shared_ptr<const T>& shared() const { return ptr_; }

private:
    std::shared_ptr<const T> ptr_;
    std::string path_;
};

}  // namespace eng
