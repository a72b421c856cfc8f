/*
 * Makes a clip handle that only remembers its paths, then opens a temporary decoder at the first
 * question about length, size or error and keeps the answer for the clip's life.
 */
#include "engine/video/VideoClip.hpp"

#include "engine/core/AssetCache.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/video/VideoDecoder.hpp"

namespace eng {

std::shared_ptr<const VideoClip> VideoClip::probe(const std::string& path,
                                                  const std::filesystem::path& file) {
    auto clip = std::make_shared<VideoClip>();
    clip->path_ = path;
    clip->file_ = file;
    return clip;
}

const VideoClip::Facts& VideoClip::probed() const {
    // call_once lets several threads ask at the same time and makes the result final: a file that
    // was missing or damaged at the first question stays so for this clip.
    std::call_once(probed_, [this] {
        if (!fs::exists(file_.string())) {
            facts_.error = "file not found";
            return;
        }
        VideoDecoder probe;
        if (!probe.open(file_.string(), facts_.error)) return;
        facts_.length = float(probe.length());
        facts_.width = probe.width();
        facts_.height = probe.height();
    });
    return facts_;
}

std::shared_ptr<const VideoClip> VideoClip::load(AssetCache& cache, const std::string& path) {
    // An unsafe path is still a content error; a missing or damaged file is the player's to report.
    return probe(path, cache.resolve(path));
}

ENG_REGISTER_ASSET_LOADER(VideoClip, VideoClip::load);

}  // namespace eng
