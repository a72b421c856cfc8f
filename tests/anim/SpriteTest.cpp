/*
 * Checks that sprites take their pixel size from PNG and SVG data, that bad data is refused with a
 * useful message, and that a renderer turns size, pivot, flip and transform into world bounds. The
 * parsing tests mostly feed byte strings straight to fromBytes, while others load real files
 * through an asset cache. Most tests are tables of cases run in a loop, each with a trace label,
 * because all cases fail on the same source lines.
 */
#include <gtest/gtest.h>

#include "AnimTestKit.hpp"
#include "engine/anim/SpriteRenderer.hpp"
#include "engine/core/ContentError.hpp"

using namespace animtest;

namespace {

// Returns the message of the ContentError, or an empty string if the bytes were accepted. An empty
// string contains neither the path nor the expected text, so wrongly accepted data fails the
// checks. Other exception types pass through and fail the test.
std::string error(const std::string& bytes, const std::string& path) {
    try {
        eng::Sprite::fromBytes(bytes, path);
    } catch (const eng::ContentError& e) {
        return e.what();
    }
    return "";
}

// Builds the start of a PNG: signature, chunk length and type, then both sizes with the highest
// byte first, so 320 becomes 00 00 01 40. The explicit lengths 16 and 5 are needed because the
// literals contain zero bytes, where a plain C string would end. No checksum or pixels follow; the
// size is read from the header alone.
std::string pngHeader(uint32_t w, uint32_t h) {
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) b += char((v >> s) & 0xff);
    return b + std::string("\x08\x06\0\0\0", 5);
}

}  // namespace

TEST(Sprite, ReadsPixelSizesFromFilesBelowContent) {
    eng::AssetCache cache(RG_SOURCE_DIR "/content");
    auto car = cache.load<eng::Sprite>("test/anim_car.png");
    EXPECT_EQ(car->width, 320);
    EXPECT_EQ(car->height, 130);
    // 100 pixels make one world unit, so 320 pixels are 3.2.
    EXPECT_FLOAT_EQ(car->size().x, 3.2f);
    EXPECT_FLOAT_EQ(car->size().y, 1.3f);
    EXPECT_EQ(car->path, "test/anim_car.png");
    auto flag = cache.load<eng::Sprite>("test/anim_flag.svg");
    EXPECT_EQ(flag->width, 200);
    EXPECT_EQ(flag->height, 50);
}

TEST(Sprite, SvgSizes) {
    struct Case {
        const char* svg;
        int width, height;
    };
    // Absolute units convert at 96 pixels per inch, so 72pt is 96. With only a width of 600, the
    // 300 x 150 view box gives 600 x 150 / 300 = 300 for the height. Percentages fall back to the
    // view box. The last case must skip the tag inside the comment and must not take stroke-width
    // for width.
    const Case cases[] = {
        {R"(<svg width="120" height="40">)", 120, 40},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width='64px' height='32px'>)", 64, 32},
        {R"(<svg width="1in" height="72pt">)", 96, 96},
        {R"(<svg viewBox="0 0 300 150">)", 300, 150},
        {R"(<svg viewBox="0,0,300,150" width="600">)", 600, 300},  // a missing side keeps the aspect
        {R"(<svg width="100%" height="100%" viewBox="-5 -5 40 20">)", 40, 20},
        {R"(<?xml version="1.0"?><!-- <svg width="1" height="1"> --><svg
             stroke-width="3" width="80" height="20">)",
         80, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.svg);
        eng::Sprite s = eng::Sprite::fromBytes(std::string(c.svg) + "</svg>", "sprites/x.svg");
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height);
    }
}

TEST(Sprite, DamagedOrUnknownFilesAreContentErrors) {
    struct Case {
        std::string bytes, path, message;
    };
    // The PNG cut to 20 bytes still has its signature and width but ends before the height. An em
    // depends on a font, so it gives no pixel size, and 1e40 is beyond the range of a float.
    const Case cases[] = {
        {"GIF89a", "sprites/x.gif", "ending in .png or .svg"},
        {"not a png at all, just text", "sprites/x.png", "expected a PNG file"},
        {pngHeader(0, 10), "sprites/x.png", "out of range"},
        {pngHeader(0x7fffffff, 10), "sprites/x.png", "out of range"},
        {pngHeader(10, 10).substr(0, 20), "sprites/x.png", "expected a PNG file"},
        {"<html></html>", "sprites/x.svg", "with an <svg> root element"},
        {"<svg width=\"10\">", "sprites/x.svg", "needs width and height"},
        {"<svg width=\"10em\" height=\"3em\">", "sprites/x.svg", "needs width and height"},
        {"<svg viewBox=\"0 0 0 0\">", "sprites/x.svg", "out of range"},
        {"<svg width=\"1e40\" height=\"5\">", "sprites/x.svg", "out of range"},
        {"<svg width=\"-20\" height=\"5\">", "sprites/x.svg", "out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::string e = error(c.bytes, c.path);
        EXPECT_NE(e.find(c.path), std::string::npos) << e;
        EXPECT_NE(e.find(c.message), std::string::npos) << e;
    }
    // The ending is matched without regard to case. This also shows that pngHeader is accepted
    // with ordinary sizes, so the cases above fail because of their sizes or the cut.
    EXPECT_EQ(eng::Sprite::fromBytes(pngHeader(7, 9), "a.PNG").width, 7);
}

TEST(SpriteRenderer, BoundsFollowSizeScaleRotationPivotAndFlip) {
    eng::Game g(options());
    auto car = std::make_shared<eng::Sprite>();
    car->width = 320;
    car->height = 130;
    // Copies the sprite, so moving this pivot to the corner leaves car centred.
    auto corner = std::make_shared<eng::Sprite>(*car);
    corner->pivot = {0, 0};
    struct Case {
        const char* name;
        std::shared_ptr<eng::Sprite> sprite;
        eng::Vec2 size, scale, position;
        float rotation;
        bool flipX;
        eng::Rect expected;
    };
    // A size of {0, 0} means the sprite's natural 3.2 x 1.3. Moved and scaled: the half width 1.6
    // doubles to 3.2 around x = 1, giving -2.2 to 4.2. Flipping mirrors about the pivot, so 0 to
    // 3.2 becomes -3.2 to 0. Without a sprite the bounds shrink to a point at the object's
    // position.
    const Case cases[] = {
        {"natural size", car, {0, 0}, {1, 1}, {0, 0}, 0, false, {{-1.6f, -0.65f}, {1.6f, 0.65f}}},
        {"moved and scaled", car, {0, 0}, {2, 1}, {1, 2}, 0, false, {{-2.2f, 1.35f}, {4.2f, 2.65f}}},
        {"turned a quarter", car, {0, 0}, {1, 1}, {0, 0}, 90, false, {{-0.65f, -1.6f}, {0.65f, 1.6f}}},
        {"explicit size", car, {10, 2}, {1, 1}, {0, 0}, 0, false, {{-5, -1}, {5, 1}}},
        {"pivot in a corner", corner, {0, 0}, {1, 1}, {0, 0}, 0, false, {{0, 0}, {3.2f, 1.3f}}},
        {"flipped about the pivot", corner, {0, 0}, {1, 1}, {0, 0}, 0, true, {{-3.2f, 0}, {0, 1.3f}}},
        {"no sprite", nullptr, {0, 0}, {1, 1}, {4, 4}, 0, false, {{4, 4}, {4, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* o = g.createObject(c.name);
        o->setLocalPosition({c.position.x, c.position.y, 0});
        o->setLocalRotation(c.rotation);
        o->setLocalScale(c.scale);
        auto* r = o->addComponent<eng::SpriteRenderer>();
        if (c.sprite) r->sprite = eng::Asset<eng::Sprite>(c.sprite, "car.png");
        r->size = c.size;
        r->flipX = c.flipX;
        eng::Rect b = r->bounds();
        EXPECT_NEAR(b.min.x, c.expected.min.x, 1e-5);
        EXPECT_NEAR(b.min.y, c.expected.min.y, 1e-5);
        EXPECT_NEAR(b.max.x, c.expected.max.x, 1e-5);
        EXPECT_NEAR(b.max.y, c.expected.max.y, 1e-5);
    }
}

TEST(SpriteRenderer, ChildBoundsIncludeTheParentsTransform) {
    eng::Game g(options());
    auto* layer = g.createObject("layer");
    layer->setLocalScale({2, 2});
    layer->setLocalPosition({-5, 0, 0});
    auto* piece = g.createObject("piece", layer);
    piece->setLocalPosition({1, 0, 0});
    auto* r = piece->addComponent<eng::SpriteRenderer>();
    r->sprite = g.assets().load<eng::Sprite>("test/anim_car.png");
    EXPECT_NEAR(r->bounds().width(), 6.4f, 1e-5);
    // The parent's scale applies to the child's offset as well as to its size: -5 + 2 x 1 = -3,
    // and the width is 2 x 3.2.
    EXPECT_NEAR(r->bounds().center().x, -3, 1e-5);
}
