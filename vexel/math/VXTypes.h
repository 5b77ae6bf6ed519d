#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "vexel/math/VXVec2.h"
#include "vexel/math/VXVec3.h"

namespace vexel {

struct Color4B;
struct Color4F;

// An opaque colour, one byte per channel.
struct Color3B {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;

    constexpr Color3B() {}
    constexpr Color3B(uint8_t rr, uint8_t gg, uint8_t bb) : r(rr), g(gg), b(bb) {}
    explicit Color3B(const Color4B& color);
    explicit Color3B(const Color4F& color);

    bool operator==(const Color3B& other) const { return r == other.r && g == other.g && b == other.b; }
    bool operator!=(const Color3B& other) const { return !(*this == other); }

    static const Color3B WHITE, YELLOW, GREEN, BLUE, RED, MAGENTA, BLACK, ORANGE, GRAY;
};

// A colour with alpha, one byte per channel: the vertex colour uploaded to GL.
struct Color4B {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color4B() {}
    constexpr Color4B(uint8_t rr, uint8_t gg, uint8_t bb, uint8_t aa) : r(rr), g(gg), b(bb), a(aa) {}
    explicit constexpr Color4B(const Color3B& color, uint8_t alpha = 255)
        : r(color.r), g(color.g), b(color.b), a(alpha) {}
    // Each channel times 255, truncated toward zero, keeping the low eight bits (1.0 gives 255).
    explicit Color4B(const Color4F& color);

    bool operator==(const Color4B& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    bool operator!=(const Color4B& other) const { return !(*this == other); }
    // The float colour is converted to bytes first.
    bool operator==(const Color4F& other) const;
    bool operator!=(const Color4F& other) const { return !(*this == other); }

    static const Color4B WHITE, YELLOW, GREEN, BLUE, RED, MAGENTA, BLACK, ORANGE, GRAY;
};

// A colour with alpha as floats, nominally 0..1.
struct Color4F {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color4F() {}
    constexpr Color4F(float rr, float gg, float bb, float aa) : r(rr), g(gg), b(bb), a(aa) {}
    explicit constexpr Color4F(const Color3B& color, float alpha = 1.0f)
        : r(color.r / 255.0f), g(color.g / 255.0f), b(color.b / 255.0f), a(alpha) {}
    explicit constexpr Color4F(const Color4B& color)
        : r(color.r / 255.0f), g(color.g / 255.0f), b(color.b / 255.0f), a(color.a / 255.0f) {}

    bool operator==(const Color4F& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    bool operator!=(const Color4F& other) const { return !(*this == other); }
    // Each float compared exactly with byte / 255.
    bool operator==(const Color4B& other) const { return *this == Color4F(other); }
    bool operator!=(const Color4B& other) const { return !(*this == other); }

    static const Color4F WHITE, YELLOW, GREEN, BLUE, RED, MAGENTA, BLACK, ORANGE, GRAY;
};

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::MAGENTA{255, 0, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::ORANGE{255, 127, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};

inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::YELLOW{255, 255, 0, 255};
inline constexpr Color4B Color4B::GREEN{0, 255, 0, 255};
inline constexpr Color4B Color4B::BLUE{0, 0, 255, 255};
inline constexpr Color4B Color4B::RED{255, 0, 0, 255};
inline constexpr Color4B Color4B::MAGENTA{255, 0, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};
inline constexpr Color4B Color4B::ORANGE{255, 127, 0, 255};
inline constexpr Color4B Color4B::GRAY{166, 166, 166, 255};

inline constexpr Color4F Color4F::WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color4F Color4F::YELLOW{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color4F Color4F::GREEN{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color4F Color4F::BLUE{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color4F Color4F::RED{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color4F Color4F::MAGENTA{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color4F Color4F::BLACK{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color4F Color4F::ORANGE{1.0f, 0.5f, 0.0f, 1.0f};
inline constexpr Color4F Color4F::GRAY{0.65f, 0.65f, 0.65f, 1.0f};

// A source and destination blend factor pair (GL enums). (GL_ONE, GL_ZERO) means blending off.
struct BlendFunc {
    // The GL factor values, spelled out so that this header needs no GL header.
    static constexpr uint32_t GL_ZERO_FACTOR = 0;
    static constexpr uint32_t GL_ONE_FACTOR = 1;
    static constexpr uint32_t GL_SRC_ALPHA_FACTOR = 0x0302;
    static constexpr uint32_t GL_ONE_MINUS_SRC_ALPHA_FACTOR = 0x0303;

    uint32_t src = GL_ONE_FACTOR;
    uint32_t dst = GL_ZERO_FACTOR;

    constexpr BlendFunc() {}
    constexpr BlendFunc(uint32_t s, uint32_t d) : src(s), dst(d) {}

    bool operator==(const BlendFunc& other) const { return src == other.src && dst == other.dst; }
    bool operator!=(const BlendFunc& other) const { return !(*this == other); }

    static const BlendFunc NO_BLEND;
    // For textures whose colour is already multiplied by alpha.
    static const BlendFunc PREMULTIPLIED_ALPHA;
    static const BlendFunc STRAIGHT_ALPHA;
    static const BlendFunc ADDITIVE;
};

inline constexpr BlendFunc BlendFunc::NO_BLEND{GL_ONE_FACTOR, GL_ZERO_FACTOR};
inline constexpr BlendFunc BlendFunc::PREMULTIPLIED_ALPHA{GL_ONE_FACTOR, GL_ONE_MINUS_SRC_ALPHA_FACTOR};
inline constexpr BlendFunc BlendFunc::STRAIGHT_ALPHA{GL_SRC_ALPHA_FACTOR, GL_ONE_MINUS_SRC_ALPHA_FACTOR};
inline constexpr BlendFunc BlendFunc::ADDITIVE{GL_SRC_ALPHA_FACTOR, GL_ONE_FACTOR};

// Texture coordinates; v = 0 is the top edge of the image.
struct Tex2F {
    float u = 0.0f;
    float v = 0.0f;

    constexpr Tex2F() {}
    constexpr Tex2F(float uu, float vv) : u(uu), v(vv) {}
};

// GPU vertex formats, uploaded byte for byte: position (attribute 0, floats), colour (attribute 1,
// four normalised unsigned bytes), texture coordinates (attribute 2, two floats); the stride is
// the size. Three consecutive V2F_C4B_T2F make a triangle.
struct V2F_C4B_T2F {
    Vec2 vertices;
    Color4B colors;
    Tex2F texCoords;
};

struct V3F_C4B_T2F {
    Vec3 vertices;
    Color4B colors;
    Tex2F texCoords;
};

// One textured quad. Corner order top-left, bottom-left, top-right, bottom-right: quad i is drawn
// with the indices 4i, 4i+1, 4i+2, 4i+3, 4i+2, 4i+1.
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F tl;
    V3F_C4B_T2F bl;
    V3F_C4B_T2F tr;
    V3F_C4B_T2F br;
};

static_assert(sizeof(Color3B) == 3, "Color3B is three bytes");
static_assert(sizeof(Color4B) == 4, "Color4B is four bytes");
static_assert(sizeof(Color4F) == 16, "Color4F is four floats");
static_assert(sizeof(BlendFunc) == 8, "BlendFunc is two 32-bit enums");
static_assert(sizeof(Tex2F) == 8, "Tex2F is two floats");
static_assert(sizeof(V2F_C4B_T2F) == 20, "V2F_C4B_T2F is the 20-byte GPU layout");
static_assert(offsetof(V2F_C4B_T2F, colors) == 8 && offsetof(V2F_C4B_T2F, texCoords) == 12,
              "V2F_C4B_T2F fields at 0, 8, 12");
static_assert(sizeof(V3F_C4B_T2F) == 24, "V3F_C4B_T2F is the 24-byte GPU layout");
static_assert(offsetof(V3F_C4B_T2F, colors) == 12 && offsetof(V3F_C4B_T2F, texCoords) == 16,
              "V3F_C4B_T2F fields at 0, 12, 16");
static_assert(sizeof(V3F_C4B_T2F_Quad) == 96, "V3F_C4B_T2F_Quad is four packed vertices");

// Returned by reference from functions that have no name to give.
extern const std::string STD_STRING_EMPTY;

} // namespace vexel
