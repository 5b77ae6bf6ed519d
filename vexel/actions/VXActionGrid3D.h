#pragma once

#include "vexel/actions/VXActionGrid.h"

namespace vexel {

// The vertex effects. Each frame every vertex of the grid is computed afresh from its rest
// position, so the last frame's deformation stays after the effect until the grid is replaced or
// stopped. Positions and radii are in the node grid's coordinates; time is the normalised time;
// amplitudeRate scales the amplitude and is 1 until set.

// A sine wave travelling along the diagonal, in z.
class Waves3D : public Grid3DAction {
public:
    static Waves3D* create(float duration, const Size& gridSize, unsigned int waves, float amplitude);

    bool initWithDuration(float duration, const Size& gridSize, unsigned int waves, float amplitude);
    float getAmplitude() const { return _amplitude; }
    void setAmplitude(float amplitude) { _amplitude = amplitude; }
    float getAmplitudeRate() const { return _amplitudeRate; }
    void setAmplitudeRate(float amplitudeRate) { _amplitudeRate = amplitudeRate; }

    void update(float time) override;
    Waves3D* clone() const override;

protected:
    Waves3D() = default;

    unsigned int _waves = 0;
    float _amplitude = 0.0f;
    float _amplitudeRate = 0.0f;
};

// Turns the picture over about its vertical middle; always a 1 x 1 grid.
class FlipX3D : public Grid3DAction {
public:
    static FlipX3D* create(float duration);

    bool initWithDuration(float duration);
    // False for any grid size but 1 x 1.
    virtual bool initWithSize(const Size& gridSize, float duration);

    void update(float time) override;
    FlipX3D* clone() const override;

protected:
    FlipX3D() = default;

    // Moves one edge of the cell over the other, along x or along y.
    void fold(float time, bool alongY);
};

// Turns the picture over about its horizontal middle; always a 1 x 1 grid.
class FlipY3D : public FlipX3D {
public:
    static FlipY3D* create(float duration);

    void update(float time) override;
    FlipY3D* clone() const override;

protected:
    FlipY3D() = default;
};

// Bulges the picture in z under a round lens. Recomputed only when the position changes; the lens
// effect and concavity show from the next position change on.
class Lens3D : public Grid3DAction {
public:
    static Lens3D* create(float duration, const Size& gridSize, const Vec2& position, float radius);

    bool initWithDuration(float duration, const Size& gridSize, const Vec2& position, float radius);
    float getLensEffect() const { return _lensEffect; }
    void setLensEffect(float lensEffect) { _lensEffect = lensEffect; }
    void setConcave(bool concave) { _concave = concave; }
    const Vec2& getPosition() const { return _position; }
    void setPosition(const Vec2& position);

    void update(float time) override;
    Lens3D* clone() const override;

protected:
    Lens3D() = default;

    Vec2 _position;
    float _radius = 0.0f;
    float _lensEffect = 0.0f;
    bool _concave = false;
    bool _dirty = false;
};

// Rings spreading in z from a centre, fading towards the radius.
class Ripple3D : public Grid3DAction {
public:
    static Ripple3D* create(float duration, const Size& gridSize, const Vec2& position, float radius,
                            unsigned int waves, float amplitude);

    bool initWithDuration(float duration, const Size& gridSize, const Vec2& position, float radius,
                          unsigned int waves, float amplitude);
    const Vec2& getPosition() const { return _position; }
    void setPosition(const Vec2& position) { _position = position; }
    float getAmplitude() const { return _amplitude; }
    void setAmplitude(float amplitude) { _amplitude = amplitude; }
    float getAmplitudeRate() const { return _amplitudeRate; }
    void setAmplitudeRate(float amplitudeRate) { _amplitudeRate = amplitudeRate; }

    void update(float time) override;
    Ripple3D* clone() const override;

protected:
    Ripple3D() = default;

    Vec2 _position;
    float _radius = 0.0f;
    unsigned int _waves = 0;
    float _amplitude = 0.0f;
    float _amplitudeRate = 0.0f;
};

// Fresh random offsets of up to range points every frame; a range of 0 or below shakes nothing.
class Shaky3D : public Grid3DAction {
public:
    static Shaky3D* create(float duration, const Size& gridSize, int range, bool shakeZ);

    bool initWithDuration(float duration, const Size& gridSize, int range, bool shakeZ);

    void update(float time) override;
    Shaky3D* clone() const override;

protected:
    Shaky3D() = default;

    int _randrange = 0;
    bool _shakeZ = false;
};

// Waves in x and y of the interior vertices; the border stays put.
class Liquid : public Grid3DAction {
public:
    static Liquid* create(float duration, const Size& gridSize, unsigned int waves, float amplitude);

    bool initWithDuration(float duration, const Size& gridSize, unsigned int waves, float amplitude);
    float getAmplitude() const { return _amplitude; }
    void setAmplitude(float amplitude) { _amplitude = amplitude; }
    float getAmplitudeRate() const { return _amplitudeRate; }
    void setAmplitudeRate(float amplitudeRate) { _amplitudeRate = amplitudeRate; }

    void update(float time) override;
    Liquid* clone() const override;

protected:
    Liquid() = default;

    unsigned int _waves = 0;
    float _amplitude = 0.0f;
    float _amplitudeRate = 0.0f;
};

// Waves across x (moved along y) and across y (moved along x), each switched on its own.
class Waves : public Grid3DAction {
public:
    static Waves* create(float duration, const Size& gridSize, unsigned int waves, float amplitude,
                         bool horizontal, bool vertical);

    // horizontal moves vertices in y, vertical moves them in x.
    bool initWithDuration(float duration, const Size& gridSize, unsigned int waves, float amplitude,
                          bool horizontal, bool vertical);
    float getAmplitude() const { return _amplitude; }
    void setAmplitude(float amplitude) { _amplitude = amplitude; }
    float getAmplitudeRate() const { return _amplitudeRate; }
    void setAmplitudeRate(float amplitudeRate) { _amplitudeRate = amplitudeRate; }

    void update(float time) override;
    Waves* clone() const override;

protected:
    Waves() = default;

    unsigned int _waves = 0;
    float _amplitude = 0.0f;
    float _amplitudeRate = 0.0f;
    bool _vertical = false;
    bool _horizontal = false;
};

// Twists the picture about a centre, more the farther a vertex lies from the grid's middle.
class Twirl : public Grid3DAction {
public:
    static Twirl* create(float duration, const Size& gridSize, const Vec2& position, unsigned int twirls,
                         float amplitude);

    bool initWithDuration(float duration, const Size& gridSize, const Vec2& position, unsigned int twirls,
                          float amplitude);
    const Vec2& getPosition() const { return _position; }
    void setPosition(const Vec2& position) { _position = position; }
    float getAmplitude() const { return _amplitude; }
    void setAmplitude(float amplitude) { _amplitude = amplitude; }
    float getAmplitudeRate() const { return _amplitudeRate; }
    void setAmplitudeRate(float amplitudeRate) { _amplitudeRate = amplitudeRate; }

    void update(float time) override;
    Twirl* clone() const override;

protected:
    Twirl() = default;

    Vec2 _position;
    unsigned int _twirls = 0;
    float _amplitude = 0.0f;
    float _amplitudeRate = 0.0f;
};

} // namespace vexel
