/*
 * Evaluates one curve at a clip time: sample blends or holds numeric keys and sampleSprite picks a
 * sprite, and both count on keys sorted by time and clamp to the first and last key.
 */
#include "engine/anim/AnimationCurve.hpp"

#include <algorithm>

namespace eng {

float AnimationCurve::sample(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The first key after t: a short scan for the usual handful of keys, else a binary search.
    auto it = keys.begin() + 1;
    // The loop needs no end test: t is below the last key's time here, so it stops there at the
    // latest.
    if (keys.size() <= 8)
        while (it->time <= t) ++it;
    else
        it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& a = *(it - 1);
    const Key& b = *it;
    if (a.step || b.time <= a.time) return a.value;
    // From 0 at 0 s to 360 at 0.6 s, a t of 0.15 is a quarter of the way and gives 90.
    return lerp(a.value, b.value, (t - a.time) / (b.time - a.time));
}

// The pointer refers into spriteKeys and is null only when there are none; a time before the first
// key gives the first sprite.
const Asset<eng::Sprite>* AnimationCurve::sampleSprite(float t) const {
    if (spriteKeys.empty()) return nullptr;
    auto it = std::upper_bound(spriteKeys.begin(), spriteKeys.end(), t,
                               [](float v, const SpriteKey& k) { return v < k.time; });
    if (it == spriteKeys.begin()) return &spriteKeys.front().sprite;
    return &(it - 1)->sprite;
}

const char* AnimationCurve::propertyName(Property p) {
    switch (p) {
        case Property::PositionX:
            return "position.x";
        case Property::PositionY:
            return "position.y";
        case Property::PositionZ:
            return "position.z";
        case Property::Rotation:
            return "rotation";
        case Property::ScaleX:
            return "scale.x";
        case Property::ScaleY:
            return "scale.y";
        case Property::ColorR:
            return "color.r";
        case Property::ColorG:
            return "color.g";
        case Property::ColorB:
            return "color.b";
        case Property::ColorA:
            return "color.a";
        case Property::Active:
            return "active";
        case Property::Enabled:
            return "enabled";
        case Property::Sprite:
            return "sprite";
    }
    return "?";
}

}  // namespace eng
