#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/audio/AudioClip.hpp"
#include "engine/content/ContentLoader.hpp"
#include "engine/core/AssetCache.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Game.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/video/VideoDecoder.hpp"

namespace {

// Serves files from memory through SDL_RWFromConstMem, as the APK's asset manager serves them,
// and remembers what was asked for. Nothing under its folder exists on disk.
struct MemoryContent {
    // Keyed by the full path that is asked for, content folder included.
    std::map<std::string, std::string> files;
    std::set<std::string> served;
    eng::fs::Source previous;

    MemoryContent() {
        // The source keeps a pointer to this object, so the object has to stay where it is until
        // the destructor takes the source away.
        previous = eng::fs::setSource([this](const std::string& path) -> SDL_RWops* {
            auto it = files.find(path);
            if (it == files.end()) {
                // This text travels on: the video decoder's error at the end of the last test must
                // contain it.
                SDL_SetError("%s: not in the package", path.c_str());
                return nullptr;
            }
            // Noted after the lookup, so a request for a missing file leaves no trace here.
            served.insert(path);
            // SDL reads straight from the string without copying it, so the entry must not change
            // while a stream is open.
            return SDL_RWFromConstMem(it->second.data(), int(it->second.size()));
        });
    }
    ~MemoryContent() { eng::fs::setSource(std::move(previous)); }

    // Every file below dir, under prefix/ with the same relative paths.
    void addTree(const std::filesystem::path& dir, const std::string& prefix) {
        for (auto& e : std::filesystem::recursive_directory_iterator(dir)) {
            if (!e.is_regular_file()) continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream s;
            s << in.rdbuf();
            // generic_string() gives forward slashes on any platform, matching the paths asked
            // for: sounds/Button.ogg below dir becomes prefix/sounds/Button.ogg.
            files[prefix + "/" + std::filesystem::relative(e.path(), dir).generic_string()] = s.str();
        }
    }
};

const std::string kApk = "apk-assets/content";  // a content folder that is not on disk

TEST(Files, ReadsWholeStreamsAndTellsMissingAndDamagedOnes) {
    MemoryContent apk;
    apk.files["a/b.json"] = "{\"x\": 1}";
    apk.files["big"] = std::string(300 * 1024, 'z');  // several reads' worth
    EXPECT_EQ(eng::fs::readAll("a/b.json"), "{\"x\": 1}");
    EXPECT_EQ(eng::fs::readAll("big")->size(), 300u * 1024);
    // A folder that merely begins the path of a file does not count as a file.
    EXPECT_FALSE(eng::fs::exists("a"));
    EXPECT_FALSE(eng::fs::readAll("a/missing.json"));

    // A stream that ends before the size it announced is a failed read, not a shorter file.
    eng::fs::setSource([](const std::string&) {
        SDL_RWops* rw = SDL_AllocRW();
        // Serves as a flag for "already read": null at first, set by the first successful read.
        rw->hidden.unknown.data1 = nullptr;
        rw->size = [](SDL_RWops*) -> Sint64 { return 10; };
        rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return 0; };
        rw->read = [](SDL_RWops* self, void* out, size_t size, size_t n) -> size_t {
            // Hands out four bytes once and then 0, so the reader gets 4 of the 10 bytes
            // announced.
            if (self->hidden.unknown.data1 || size != 1 || n < 4) return 0;
            self->hidden.unknown.data1 = self;  // four bytes, then the stream breaks off
            SDL_memset(out, 'x', 4);
            return 4;
        };
        rw->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
        // The stream came from SDL_AllocRW, so closing it has to free it.
        rw->close = [](SDL_RWops* self) -> int {
            SDL_FreeRW(self);
            return 0;
        };
        return rw;
    });
    EXPECT_FALSE(eng::fs::readAll("short"));
}

TEST(Files, PlainFilesOnDiskAndDirectoriesAreTold) {
    auto dir = std::filesystem::temp_directory_path() / "rg_files_test";
    std::filesystem::create_directories(dir / "sub");
    std::ofstream(dir / "f.txt", std::ios::binary) << "on disk";
    // Opening the unnamed stream is enough to create a file of zero bytes.
    std::ofstream(dir / "empty", std::ios::binary);
    EXPECT_EQ(eng::fs::readAll((dir / "f.txt").string()), "on disk");
    EXPECT_TRUE(eng::fs::exists((dir / "f.txt").string()));
    // An empty file gives an empty string, which differs from the missing result of a failed read.
    EXPECT_EQ(eng::fs::readAll((dir / "empty").string()), "");
    EXPECT_TRUE(eng::fs::exists((dir / "empty").string()));
    // fopen opens a directory on Linux; it is still no file.
    EXPECT_FALSE(eng::fs::exists((dir / "sub").string()));
    EXPECT_FALSE(eng::fs::readAll((dir / "sub").string()));
    EXPECT_FALSE(eng::fs::exists((dir / "nothing").string()));
    std::filesystem::remove_all(dir);
}

// A folder of files that are no files to read: each is refused at once, with its reason, by the
// content layer and by the reader of command-line files alike; none of them blocks.
TEST(Files, OnDiskOnlyRegularFilesAreReadAndNoneBlocks) {
    namespace sfs = std::filesystem;
    const sfs::path dir = sfs::temp_directory_path() / "rg_files_special";
    sfs::remove_all(dir);
    sfs::create_directories(dir / "directory");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    sfs::create_symlink("/dev/zero", dir / "zero");
    struct Case {
        const char* name;
        const char* reason;
    };
    for (const Case& c : {Case{"directory", "is a directory, not a file"},
                          Case{"fifo", "is a FIFO, not a file"}, Case{"zero", "is a device, not a file"},
                          Case{"missing", "cannot be read: No such file or directory"}}) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / c.name).string();
        EXPECT_EQ(eng::fs::openRW(path), nullptr);
        EXPECT_EQ(std::string(SDL_GetError()), c.reason);
        EXPECT_FALSE(eng::fs::exists(path));
        // A face that is missing is told from one that is broken.
        EXPECT_EQ(eng::fs::present(path), std::string(c.name) != "missing");
        std::string error;
        EXPECT_FALSE(eng::fs::readFile(path, 1 << 20, error));
        EXPECT_EQ(error, c.reason);
    }
    // The bound is counted in bytes read, up to and including the limit.
    std::ofstream(dir / "ten", std::ios::binary) << "0123456789";
    std::string error;
    EXPECT_EQ(eng::fs::readFile((dir / "ten").string(), 10, error), "0123456789");
    EXPECT_FALSE(eng::fs::readFile((dir / "ten").string(), 9, error));
    EXPECT_EQ(error, "is larger than 9 bytes");
    sfs::remove_all(dir);
}

// An output says why it failed: where it cannot be made, where nobody reads it, and where the
// device fails only when the buffered bytes are flushed at the close.
TEST(Files, OutputsAreCheckedToTheirClose) {
    namespace sfs = std::filesystem;
    const sfs::path dir = sfs::temp_directory_path() / "rg_files_outputs";
    sfs::remove_all(dir);
    sfs::create_directories(dir);
    std::ofstream(dir / "file", std::ios::binary) << "kept";
    std::string error;

    eng::fs::Output full;
    ASSERT_TRUE(full.open("/dev/full"));
    EXPECT_TRUE(full.write("a line shorter than the buffer\n"));
    EXPECT_FALSE(full.close());
    EXPECT_EQ(full.error(), "No space left on device");
    EXPECT_FALSE(eng::fs::writeFile("/dev/full", "x", error));
    EXPECT_EQ(error, "No space left on device");

    EXPECT_FALSE(eng::fs::writeFile((dir / "file" / "below").string(), "x", error));
    EXPECT_EQ(error, "Not a directory");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    EXPECT_FALSE(eng::fs::writeFile((dir / "fifo").string(), "x", error));
    EXPECT_EQ(error, "nothing reads from the FIFO");

    // Trying a path before a run neither makes nor truncates a file.
    EXPECT_TRUE(eng::fs::checkWritable((dir / "new.png").string(), error)) << error;
    EXPECT_FALSE(sfs::exists(dir / "new.png"));
    EXPECT_TRUE(eng::fs::checkWritable((dir / "file").string(), error)) << error;
    EXPECT_EQ(eng::fs::readAll((dir / "file").string()), "kept");
    EXPECT_TRUE(eng::fs::checkWritable("/dev/full", error));
    EXPECT_FALSE(eng::fs::checkWritable(dir.string(), error));
    EXPECT_EQ(error, "is a directory, not a file");
    EXPECT_FALSE(eng::fs::checkWritable((dir / "file" / "below").string(), error));
    EXPECT_EQ(error, "Not a directory");

    EXPECT_TRUE(eng::fs::writeFile((dir / "out").string(), "whole", error));
    EXPECT_EQ(eng::fs::readAll((dir / "out").string()), "whole");
    sfs::remove_all(dir);
}

TEST(Files, TheAssetCacheReadsThroughTheFileLayer) {
    MemoryContent apk;
    apk.files[kApk + "/levels/one.json"] = "[1]";
    eng::AssetCache cache(kApk);
    EXPECT_TRUE(cache.exists("levels/one.json"));
    EXPECT_EQ(cache.readText("levels/one.json"), "[1]");
    EXPECT_FALSE(cache.exists("levels/two.json"));
    EXPECT_THROW(cache.readText("levels/two.json"), eng::ContentError);
    EXPECT_THROW(cache.readText("../outside.json"), eng::ContentError);  // never asks the package
    EXPECT_EQ(apk.served, (std::set<std::string>{kApk + "/levels/one.json"}));
}

// The game's own content, served only from memory: scenes and templates (JSON), pictures, fonts,
// sounds and video all arrive through SDL_RWops.
TEST(Files, TheGameRunsOnContentServedFromMemory) {
    MemoryContent apk;
    apk.addTree(RG_BINARY_DIR "/content", kApk);
    ASSERT_GT(apk.files.size(), 100u);

    eng::GameOptions o;
    o.contentDir = kApk;
    o.assets = std::make_shared<eng::AssetCache>(o.contentDir);
    o.assets->put<eng::BuildList>("build.json",
                                  std::make_shared<eng::BuildList>(eng::BuildList{{"Gallery"}}));
    eng::Game game(o);
    game.settings().loadFile(kApk + "/settings.json");
    EXPECT_TRUE(game.settings().has("startScene"));
    auto& r = game.system<eng::Renderer>();
    ASSERT_TRUE(r.useOffscreen(480, 270));
    eng::Log::Capture cap(game.log());
    game.loadSceneNow("Gallery");
    for (int i = 0; i < 30; ++i) game.tick(1.f / 60);
    EXPECT_TRUE(cap.errors().empty()) << cap.errors().front();
    EXPECT_GT(r.drawCount(), 60);
    auto servedUnder = [&](const std::string& ext) {
        for (auto& p : apk.served)
            if (p.ends_with(ext)) return true;
        return false;
    };
    EXPECT_TRUE(servedUnder(".json"));
    EXPECT_TRUE(servedUnder(".ttf") || servedUnder(".otf"));
    EXPECT_TRUE(servedUnder(".png") || servedUnder(".svg"));

    auto clip = game.assets().load<eng::AudioClip>("sounds/Button.ogg");
    EXPECT_GT(clip->frames(), 0u);

    eng::VideoDecoder video;
    std::string error;
    ASSERT_TRUE(video.open(kApk + "/video/Intro.webm", error)) << error;
    EXPECT_GT(video.length(), 1.0);
    eng::VideoFrame frame;
    EXPECT_TRUE(video.advanceTo(0.5, frame));
    EXPECT_EQ(frame.width, video.width());
    video.rewind();
    EXPECT_TRUE(video.advanceTo(0.1, frame));  // seeks through the same stream
    EXPECT_FALSE(video.open(kApk + "/video/None.webm", error));
    EXPECT_NE(error.find("not in the package"), std::string::npos) << error;
}

}  // namespace
