#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/System.hpp"
#include "engine/render/RenderPass.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class VideoPlayer;

// The world's video players and their drawing: after the UI, each player that has a picture is
// drawn letterboxed over the whole screen (fullScreen) or into its own rect on a UI canvas, from a
// streaming texture updated only when the player decoded a new picture.
class Video : public System, public RenderPass {
  public:
    explicit Video(Game& game);
    ~Video() override;

    const std::vector<VideoPlayer*>& players() const { return players_; }
    void draw(Renderer& renderer) override;
    bool sign(FrameSignature& s) const override;

  private:
    friend class VideoPlayer;
    void add(VideoPlayer* p);
    void remove(VideoPlayer* p);

    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t serial = 0;
    };
    void dropTextures();

    std::vector<VideoPlayer*> players_;
    std::unordered_map<const VideoPlayer*, Texture> textures_;
    SDL_Renderer* target_ = nullptr;  // the renderer the textures belong to
};

}  // namespace eng
