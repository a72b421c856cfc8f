#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace eng {

class Game;

// A hash over everything a frame would show, read from the same state the renderer reads: the
// camera, the screen, every sprite, particle and world text, and each render pass's own
// (RenderPass::sign). Two frames with the same signature look the same, so a window presents a
// frame only when its signature differs from the last one presented.
class FrameSignature {
  public:
    void add(const void* bytes, size_t size);
    template <class T>
    requires std::is_trivially_copyable_v<T> FrameSignature& operator<<(const T& value) {
        add(&value, sizeof value);
        return *this;
    }
    FrameSignature& operator<<(std::string_view text) {
        *this << text.size();
        add(text.data(), text.size());
        return *this;
    }
    uint64_t value() const { return hash_; }

    // The signature of what the renderer would draw now; none when a pass cannot say (draw then).
    static std::optional<uint64_t> of(Game& game);

  private:
    uint64_t hash_ = 14695981039346656037ull;  // FNV-1a
};

}  // namespace eng
