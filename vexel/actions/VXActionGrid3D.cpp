#include "vexel/actions/VXActionGrid3D.h"

#include <cmath>
#include <new>

namespace vexel {

namespace vx_grid3d {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;

Vec2 at(int i, int j)
{
    return Vec2(static_cast<float>(i), static_cast<float>(j));
}

} // namespace vx_grid3d

// Waves3D

Waves3D* Waves3D::create(float duration, const Size& gridSize, unsigned int waves, float amplitude)
{
    return createAutoreleased(new (std::nothrow) Waves3D(), [&](Waves3D* action) {
        return action->initWithDuration(duration, gridSize, waves, amplitude);
    });
}

bool Waves3D::initWithDuration(float duration, const Size& gridSize, unsigned int waves, float amplitude)
{
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    _waves = waves;
    _amplitude = amplitude;
    _amplitudeRate = 1.0f;
    return true;
}

void Waves3D::update(float time)
{
    if (!hasMatchingGrid3D()) return;
    float phase = vx_grid3d::kPi * time * _waves * 2;
    for (int i = 0; i <= _gridSize.width; ++i) {
        for (int j = 0; j <= _gridSize.height; ++j) {
            Vec3 v = getOriginalVertex(vx_grid3d::at(i, j));
            v.z += std::sin(phase + (v.y + v.x) * 0.01f) * _amplitude * _amplitudeRate;
            setVertex(vx_grid3d::at(i, j), v);
        }
    }
}

Waves3D* Waves3D::clone() const
{
    return Waves3D::create(_duration, _gridSize, _waves, _amplitude);
}

// FlipX3D

FlipX3D* FlipX3D::create(float duration)
{
    return createAutoreleased(new (std::nothrow) FlipX3D(), [&](FlipX3D* action) { return action->initWithDuration(duration); });
}

bool FlipX3D::initWithDuration(float duration)
{
    return initWithSize(Size(1, 1), duration);
}

bool FlipX3D::initWithSize(const Size& gridSize, float duration)
{
    if (gridSize.width != 1 || gridSize.height != 1) return false;
    return GridAction::initWithDuration(duration, gridSize);
}

void FlipX3D::update(float time)
{
    fold(time, false);
}

void FlipX3D::fold(float time, bool alongY)
{
    if (!hasMatchingGrid3D()) return;
    float angle = vx_grid3d::kPi * time;
    float mz = std::sin(angle);
    float m = std::cos(angle / 2);
    float Vec3::*axis = alongY ? &Vec3::y : &Vec3::x;

    Vec3 far = getOriginalVertex(Vec2(1, 1));
    Vec3 near = getOriginalVertex(Vec2(0, 0));
    // In the usual orientation the edge at 0 is set and the edge at 1 is subtracted from.
    bool usual = far.*axis > near.*axis;
    float extent = usual ? far.*axis : near.*axis;
    float set = usual ? 0.0f : 1.0f;
    float other = 1.0f - set;
    Vec2 setEdge[2] = {Vec2(set, 0), Vec2(set, 1)};
    Vec2 otherEdge[2] = {Vec2(other, 0), Vec2(other, 1)};
    if (alongY) {
        setEdge[0] = Vec2(0, set);
        setEdge[1] = Vec2(1, set);
        otherEdge[0] = Vec2(0, other);
        otherEdge[1] = Vec2(1, other);
    }
    float diff = extent - extent * m;
    float diffZ = std::fabs(std::floor(extent * mz / 4));

    for (const Vec2& corner : setEdge) {
        Vec3 v = getOriginalVertex(corner);
        v.*axis = diff;
        v.z += diffZ;
        setVertex(corner, v);
    }
    for (const Vec2& corner : otherEdge) {
        Vec3 v = getOriginalVertex(corner);
        v.*axis -= diff;
        v.z -= diffZ;
        setVertex(corner, v);
    }
}

FlipX3D* FlipX3D::clone() const
{
    return createAutoreleased(new (std::nothrow) FlipX3D(),
                              [&](FlipX3D* action) { return action->initWithSize(_gridSize, _duration); });
}

// FlipY3D

FlipY3D* FlipY3D::create(float duration)
{
    return createAutoreleased(new (std::nothrow) FlipY3D(), [&](FlipY3D* action) { return action->initWithDuration(duration); });
}

void FlipY3D::update(float time)
{
    fold(time, true);
}

FlipY3D* FlipY3D::clone() const
{
    return createAutoreleased(new (std::nothrow) FlipY3D(),
                              [&](FlipY3D* action) { return action->initWithSize(_gridSize, _duration); });
}

// Lens3D

Lens3D* Lens3D::create(float duration, const Size& gridSize, const Vec2& position, float radius)
{
    return createAutoreleased(new (std::nothrow) Lens3D(), [&](Lens3D* action) {
        return action->initWithDuration(duration, gridSize, position, radius);
    });
}

bool Lens3D::initWithDuration(float duration, const Size& gridSize, const Vec2& position, float radius)
{
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    _position = position;
    _radius = radius;
    _lensEffect = 0.7f;
    _concave = false;
    _dirty = true;
    return true;
}

void Lens3D::setPosition(const Vec2& position)
{
    if (position == _position) return;
    _position = position;
    _dirty = true;
}

void Lens3D::update(float time)
{
    (void)time;
    if (!_dirty || !hasMatchingGrid3D()) return;
    for (int i = 0; i <= _gridSize.width; ++i) {
        for (int j = 0; j <= _gridSize.height; ++j) {
            Vec3 v = getOriginalVertex(vx_grid3d::at(i, j));
            Vec2 d = _position - Vec2(v.x, v.y);
            float r = d.length();
            if (r < _radius) {
                float pre = (_radius - r) / _radius;
                if (pre == 0.0f) pre = 0.001f;
                float scale = std::exp(std::log(pre) * _lensEffect);
                if (r > 0) {
                    d.normalize();
                    Vec2 n = d * (_radius * scale);
                    v.z += (_concave ? -1.0f : 1.0f) * _lensEffect * n.length();
                }
            }
            setVertex(vx_grid3d::at(i, j), v);
        }
    }
    _dirty = false;
}

Lens3D* Lens3D::clone() const
{
    return Lens3D::create(_duration, _gridSize, _position, _radius);
}

// Ripple3D

Ripple3D* Ripple3D::create(float duration, const Size& gridSize, const Vec2& position, float radius,
                           unsigned int waves, float amplitude)
{
    return createAutoreleased(new (std::nothrow) Ripple3D(), [&](Ripple3D* action) {
        return action->initWithDuration(duration, gridSize, position, radius, waves, amplitude);
    });
}

bool Ripple3D::initWithDuration(float duration, const Size& gridSize, const Vec2& position, float radius,
                                unsigned int waves, float amplitude)
{
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    _position = position;
    _radius = radius;
    _waves = waves;
    _amplitude = amplitude;
    _amplitudeRate = 1.0f;
    return true;
}

void Ripple3D::update(float time)
{
    if (!hasMatchingGrid3D()) return;
    float phase = vx_grid3d::kPi * time * _waves * 2;
    for (int i = 0; i <= _gridSize.width; ++i) {
        for (int j = 0; j <= _gridSize.height; ++j) {
            Vec3 v = getOriginalVertex(vx_grid3d::at(i, j));
            float r = (_position - Vec2(v.x, v.y)).length();
            if (r < _radius) {
                float k = _radius - r;
                float rate = (k / _radius) * (k / _radius);
                v.z += std::sin(phase + k * 0.1f) * _amplitude * _amplitudeRate * rate;
            }
            setVertex(vx_grid3d::at(i, j), v);
        }
    }
}

Ripple3D* Ripple3D::clone() const
{
    return Ripple3D::create(_duration, _gridSize, _position, _radius, _waves, _amplitude);
}

// Shaky3D

Shaky3D* Shaky3D::create(float duration, const Size& gridSize, int range, bool shakeZ)
{
    return createAutoreleased(new (std::nothrow) Shaky3D(), [&](Shaky3D* action) {
        return action->initWithDuration(duration, gridSize, range, shakeZ);
    });
}

bool Shaky3D::initWithDuration(float duration, const Size& gridSize, int range, bool shakeZ)
{
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    _randrange = range;
    _shakeZ = shakeZ;
    return true;
}

void Shaky3D::update(float time)
{
    (void)time;
    if (!hasMatchingGrid3D()) return;
    for (int i = 0; i <= _gridSize.width; ++i) {
        for (int j = 0; j <= _gridSize.height; ++j) {
            Vec3 v = getOriginalVertex(vx_grid3d::at(i, j));
            v.x += randomOffset(_randrange);
            v.y += randomOffset(_randrange);
            if (_shakeZ) v.z += randomOffset(_randrange);
            setVertex(vx_grid3d::at(i, j), v);
        }
    }
}

Shaky3D* Shaky3D::clone() const
{
    return Shaky3D::create(_duration, _gridSize, _randrange, _shakeZ);
}

// Liquid

Liquid* Liquid::create(float duration, const Size& gridSize, unsigned int waves, float amplitude)
{
    return createAutoreleased(new (std::nothrow) Liquid(), [&](Liquid* action) {
        return action->initWithDuration(duration, gridSize, waves, amplitude);
    });
}

bool Liquid::initWithDuration(float duration, const Size& gridSize, unsigned int waves, float amplitude)
{
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    _waves = waves;
    _amplitude = amplitude;
    _amplitudeRate = 1.0f;
    return true;
}

void Liquid::update(float time)
{
    if (!hasMatchingGrid3D()) return;
    float phase = vx_grid3d::kPi * time * _waves * 2;
    for (int i = 1; i < _gridSize.width; ++i) {
        for (int j = 1; j < _gridSize.height; ++j) {
            Vec3 v = getOriginalVertex(vx_grid3d::at(i, j));
            float dx = std::sin(phase + v.x * 0.01f) * _amplitude * _amplitudeRate;
            float dy = std::sin(phase + v.y * 0.01f) * _amplitude * _amplitudeRate;
            v.x += dx;
            v.y += dy;
            setVertex(vx_grid3d::at(i, j), v);
        }
    }
}

Liquid* Liquid::clone() const
{
    return Liquid::create(_duration, _gridSize, _waves, _amplitude);
}

// Waves

Waves* Waves::create(float duration, const Size& gridSize, unsigned int waves, float amplitude, bool horizontal,
                     bool vertical)
{
    return createAutoreleased(new (std::nothrow) Waves(), [&](Waves* action) {
        return action->initWithDuration(duration, gridSize, waves, amplitude, horizontal, vertical);
    });
}

bool Waves::initWithDuration(float duration, const Size& gridSize, unsigned int waves, float amplitude,
                             bool horizontal, bool vertical)
{
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    _waves = waves;
    _amplitude = amplitude;
    _amplitudeRate = 1.0f;
    _horizontal = horizontal;
    _vertical = vertical;
    return true;
}

void Waves::update(float time)
{
    if (!hasMatchingGrid3D()) return;
    float phase = vx_grid3d::kPi * time * _waves * 2;
    for (int i = 0; i <= _gridSize.width; ++i) {
        for (int j = 0; j <= _gridSize.height; ++j) {
            Vec3 v = getOriginalVertex(vx_grid3d::at(i, j));
            if (_vertical) v.x += std::sin(phase + v.y * 0.01f) * _amplitude * _amplitudeRate;
            if (_horizontal) v.y += std::sin(phase + v.x * 0.01f) * _amplitude * _amplitudeRate;
            setVertex(vx_grid3d::at(i, j), v);
        }
    }
}

Waves* Waves::clone() const
{
    return Waves::create(_duration, _gridSize, _waves, _amplitude, _horizontal, _vertical);
}

// Twirl

Twirl* Twirl::create(float duration, const Size& gridSize, const Vec2& position, unsigned int twirls, float amplitude)
{
    return createAutoreleased(new (std::nothrow) Twirl(), [&](Twirl* action) {
        return action->initWithDuration(duration, gridSize, position, twirls, amplitude);
    });
}

bool Twirl::initWithDuration(float duration, const Size& gridSize, const Vec2& position, unsigned int twirls,
                             float amplitude)
{
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    _position = position;
    _twirls = twirls;
    _amplitude = amplitude;
    _amplitudeRate = 1.0f;
    return true;
}

void Twirl::update(float time)
{
    if (!hasMatchingGrid3D()) return;
    const Vec2& c = _position;
    for (int i = 0; i <= _gridSize.width; ++i) {
        for (int j = 0; j <= _gridSize.height; ++j) {
            Vec3 v = getOriginalVertex(vx_grid3d::at(i, j));
            Vec2 avg(i - _gridSize.width / 2.0f, j - _gridSize.height / 2.0f);
            float r = avg.length();
            float amp = 0.1f * _amplitude * _amplitudeRate;
            float angle = r * std::cos(vx_grid3d::kHalfPi + time * vx_grid3d::kPi * _twirls * 2) * amp;
            float dx = std::sin(angle) * (v.y - c.y) + std::cos(angle) * (v.x - c.x);
            float dy = std::cos(angle) * (v.y - c.y) - std::sin(angle) * (v.x - c.x);
            v.x = c.x + dx;
            v.y = c.y + dy;
            setVertex(vx_grid3d::at(i, j), v);
        }
    }
}

Twirl* Twirl::clone() const
{
    return Twirl::create(_duration, _gridSize, _position, _twirls, _amplitude);
}

} // namespace vexel
