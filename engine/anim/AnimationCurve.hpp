#pragma once
#include <string>
#include <vector>

#include "engine/anim/Sprite.hpp"
#include "engine/core/Asset.hpp"

namespace eng {

// One animated property of the animator's object or of a descendant named by path.
struct AnimationCurve {
    // Local position, rotation (degrees) and scale; the `color` field of a component; the object's
    // active flag and a component's enabled flag (step only); the `sprite` field of a component.
    enum class Property {
        PositionX,
        PositionY,
        PositionZ,
        Rotation,
        ScaleX,
        ScaleY,
        ColorR,
        ColorG,
        ColorB,
        ColorA,
        Active,
        Enabled,
        Sprite,
    };
    struct Key {
        float time = 0;
        float value = 0;
        bool step = false;  // holds its value until the next key instead of blending towards it
    };
    struct SpriteKey {
        float time = 0;
        Asset<eng::Sprite> sprite;
    };

    std::string path;       // "" is the animator's own object; "Body/Wheel" a descendant
    std::string component;  // type name of the component for colour, enabled and sprite curves
    Property property = Property::PositionX;
    std::vector<Key> keys;  // by time
    std::vector<SpriteKey> spriteKeys;

    float sample(float time) const;
    const Asset<eng::Sprite>* sampleSprite(float time) const;
    bool targetsComponent() const { return property >= Property::ColorR && property != Property::Active; }
    static const char* propertyName(Property p);
};

}  // namespace eng
