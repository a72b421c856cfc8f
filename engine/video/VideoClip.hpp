#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace eng {

class AssetCache;

// A video file below content/ (WebM, VP8/VP9), probed once when loaded: its length and picture
// size. A missing or damaged file still loads, as a clip of length 0 that says what is wrong, so
// the game starts and the player reports it in one log line instead of crashing.
class VideoClip {
public:
    const std::string& path() const { return path_; }
    const std::filesystem::path& file() const { return file_; }
    float length() const { return length_; }  // seconds; 0 when unusable
    int width() const { return width_; }
    int height() const { return height_; }
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    static std::shared_ptr<const VideoClip> probe(const std::string& path, const std::filesystem::path& file);
    static std::shared_ptr<const VideoClip> load(AssetCache& cache, const std::string& path);

private:
    std::string path_;
    std::filesystem::path file_;
    float length_ = 0;
    int width_ = 0, height_ = 0;
    std::string error_;
};

}  // namespace eng
