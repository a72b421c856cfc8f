#include "engine/video/VideoClip.hpp"

#include "engine/core/AssetCache.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/video/VideoDecoder.hpp"

namespace eng {

std::shared_ptr<const VideoClip> VideoClip::probe(const std::string& path, const std::filesystem::path& file) {
    auto clip = std::make_shared<VideoClip>();
    clip->path_ = path;
    clip->file_ = file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        clip->error_ = "file not found";
        return clip;
    }
    VideoDecoder probe;
    std::string why;
    if (!probe.open(file.string(), why)) {
        clip->error_ = why;
        return clip;
    }
    clip->length_ = float(probe.length());
    clip->width_ = probe.width();
    clip->height_ = probe.height();
    return clip;
}

std::shared_ptr<const VideoClip> VideoClip::load(AssetCache& cache, const std::string& path) {
    // An unsafe path is still a content error; a missing or damaged file is the player's to report.
    return probe(path, cache.resolve(path));
}

ENG_REGISTER_ASSET_LOADER(VideoClip, VideoClip::load);

}  // namespace eng
