/*
 * Folds the state a frame is drawn from into one 64-bit hash, so that two frames can be compared
 * without drawing either. The static entry point mixes in the target, the camera, the object tree
 * and then the passes in drawing order, all through one running hash, so the order of the writes
 * matters. It yields no value when there is no renderer or a pass declines to sign.
 */
#include "engine/render/FrameSignature.hpp"

#include "engine/anim/ParticleSystem.hpp"
#include "engine/anim/Sprite.hpp"
#include "engine/anim/SpriteRenderer.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderPass.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/TextMesh.hpp"

namespace eng {

// No length is mixed in here: "ab" then "c" hashes like "a" then "bc", so variable-length data
// needs its count written first.
void FrameSignature::add(const void* bytes, size_t size) {
    auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        hash_ ^= p[i];
        hash_ *= 1099511628211ull;
    }
}

namespace {

// What the renderer's world pass reads of each drawn component, in the tree order it collects
// them; the order keys it sorts by are part of the hash, so a change of order changes it too.
void signWorld(GameObject* o, FrameSignature& s) {
    // Returns before the brackets are written, so an inactive subtree adds nothing at all.
    if (!o->activeInHierarchy()) return;
    for (auto& c : o->components()) {
        if (!c->alive() || !c->enabled()) continue;
        Behaviour* b = c.get();
        if (auto* sr = dynamic_cast<SpriteRenderer*>(b)) {
            s << 's' << sr->sortingOrder << o->position().z << o->localToWorld() << sr->localRect()
              << sr->color << sr->flipX << sr->flipY << static_cast<const void*>(sr->sprite.get());
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(b)) {
            s << 'p' << ps->sortingOrder << o->position().z << static_cast<const void*>(ps->sprite.get());
            const Sprite* sprite = ps->sprite.get();
            // Particle quads take their height from the sprite's height over width.
            if (sprite) s << sprite->width << sprite->height;
            s << ps->particles().size();
            for (const Particle& p : ps->particles()) s << p.position << p.size << p.rotation << p.color;
        } else if (auto* tm = dynamic_cast<TextMesh*>(b)) {
            s << 't' << tm->sortingOrder << o->position().z << o->localToWorld() << tm->characterSize
              << tm->color << tm->anchor << static_cast<const void*>(tm->font.get())
              << std::string_view(tm->text);
        }
    }
    // Brackets record nesting, so a child and a sibling hash differently.
    s << '(';
    for (GameObject* child : o->children()) signWorld(child, s);
    s << ')';
}

}  // namespace

std::optional<uint64_t> FrameSignature::of(Game& game) {
    auto* renderer = game.findSystem<Renderer>();
    if (!renderer) return std::nullopt;
    FrameSignature s;
    s << static_cast<const void*>(renderer->sdlRenderer()) << renderer->outputSize();
    Camera* camera = Camera::main(game);
    s << static_cast<const void*>(camera);
    if (camera) {
        s << camera->backgroundColor;
        // With the camera inactive only the background is cleared, so world changes must not alter
        // the signature.
        if (camera->isActiveAndEnabled()) {
            s << camera->gameObject().position() << camera->orthographicSize;
            for (GameObject* root : game.rootObjects()) signWorld(root, s);
        }
    }
    for (RenderPass* pass : renderer->passes()) {
        s << static_cast<const void*>(pass);
        if (!pass->sign(s)) return std::nullopt;
    }
    return s.value();
}

}  // namespace eng
