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
    Asset(std::shared_ptr<const T> ptr, std::string path)
        : ptr_(std::move(ptr)), path_(std::make_shared<const std::string>(std::move(path))) {}

    const T* get() const { return ptr_.get(); }
    const T* operator->() const { return ptr_.get(); }
    const T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    const std::string& path() const {
        static const std::string none;
        return path_ ? *path_ : none;
    }
    const std::shared_ptr<const T>& shared() const { return ptr_; }

  private:
    std::shared_ptr<const T> ptr_;
    // Shared, so the copy every clone makes of a sprite or controller field costs no allocation.
    std::shared_ptr<const std::string> path_;
};

}  // namespace eng
