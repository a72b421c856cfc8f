#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace eng {

class AssetCache;

// A video file below content/ (WebM, VP8/VP9): its length and picture size, probed the first time
// one of them is asked for (probing opens the decoder, which a start-up that plays no video should
// not pay for). A missing or damaged file still loads, as a clip of length 0 that says what is
// wrong, so the game starts and the player reports it in one log line instead of crashing.
class VideoClip {
  public:
    const std::string& path() const { return path_; }
    const std::filesystem::path& file() const { return file_; }
    float length() const { return probed().length; }  // seconds; 0 when unusable
    int width() const { return probed().width; }
    int height() const { return probed().height; }
    bool ok() const { return probed().error.empty(); }
    const std::string& error() const { return probed().error; }

    static std::shared_ptr<const VideoClip> probe(const std::string& path, const std::filesystem::path& file);
    static std::shared_ptr<const VideoClip> load(AssetCache& cache, const std::string& path);

  private:
    struct Facts {
        float length = 0;
        int width = 0, height = 0;
        std::string error;
    };
    const Facts& probed() const;

    std::string path_;
    std::filesystem::path file_;
    mutable std::once_flag probed_;
    mutable Facts facts_;
};

}  // namespace eng
