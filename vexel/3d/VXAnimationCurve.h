#pragma once

#include <cstring>
#include <functional>
#include <new>

#include "vexel/core/VXRef.h"
#include "vexel/math/VXQuaternion.h"

namespace vexel {

// How a curve evaluates between two keys.
enum class AnimationInterpolation : int {
    LINEAR = 0,
    NEAREST = 1,
    QUATERNION_SLERP = 2,
    USER_FUNCTION = 3,
};

// The keys of one animated channel: `count` key times (in the unit the curve is evaluated in: the
// fraction of the animation reached) and N floats per key (3 for translation and scale, 4 for a
// rotation quaternion x, y, z, w).
template <int N>
class AnimationCurve : public Ref {
public:
    using Interpolation = AnimationInterpolation;

    // Null for no keys.
    static AnimationCurve* create(const float* keyTimes, const float* values, int count)
    {
        if (!keyTimes || !values || count < 1) return nullptr;
        auto* curve = new (std::nothrow) AnimationCurve();
        if (!curve) return nullptr;
        curve->_keyTimes = new (std::nothrow) float[count];
        curve->_values = new (std::nothrow) float[static_cast<size_t>(count) * N];
        if (!curve->_keyTimes || !curve->_values) {
            delete curve;
            return nullptr;
        }
        std::memcpy(curve->_keyTimes, keyTimes, sizeof(float) * static_cast<size_t>(count));
        std::memcpy(curve->_values, values, sizeof(float) * static_cast<size_t>(count) * N);
        curve->_count = count;
        curve->_ordered = true;
        for (int i = 1; i < count; ++i) {
            if (!(keyTimes[i - 1] <= keyTimes[i])) curve->_ordered = false;
        }
        if (!curve->prepareSlerp()) {
            delete curve;
            return nullptr;
        }
        curve->autorelease();
        return curve;
    }

    // Writes N floats: the first or last key outside the keys' span, else the type's blend of the
    // two keys around the time. Types above USER_FUNCTION write nothing between keys.
    void evaluate(float time, float* dst, Interpolation type) const
    {
        int segment = -1;
        evaluate(time, dst, type, segment);
    }

    // The same, with `segment` the key segment of an earlier call (or -1): playback moves forward,
    // so the segment found last time, or the one after it, is tried before a search. It is left
    // holding the segment used.
    void evaluate(float time, float* dst, Interpolation type, int& segment) const
    {
        if (_count == 1 || time <= _keyTimes[0]) {
            std::memcpy(dst, _values, kComponentSizeBytes);
            return;
        }
        if (time >= _keyTimes[_count - 1]) {
            std::memcpy(dst, &_values[(_count - 1) * N], kComponentSizeBytes);
            return;
        }
        // Sprites playing one animation in step ask for the same blend one after another.
        if (_last.valid && _last.type == type && std::memcmp(&_last.time, &time, sizeof time) == 0) {
            std::memcpy(dst, _last.values, kComponentSizeBytes);
            segment = _last.segment;
            return;
        }
        const int index = findKeyIndexFrom(time, segment);
        segment = index;
        if (static_cast<int>(type) > static_cast<int>(Interpolation::USER_FUNCTION)) return;
        const float* from = &_values[index * N];
        const float* to = &_values[(index + 1) * N];
        const float span = _keyTimes[index + 1] - _keyTimes[index];
        // Two keys at one time: the later one holds from there.
        if (span == 0.0f) {
            std::memcpy(dst, to, kComponentSizeBytes);
            return;
        }
        const float frac = (time - _keyTimes[index]) / span;
        switch (type) {
        case Interpolation::LINEAR:
            for (int c = 0; c < N; ++c) dst[c] = from[c] + frac * (to[c] - from[c]);
            break;
        case Interpolation::NEAREST:
            std::memcpy(dst, (frac > 0.5f || frac < -0.5f) ? to : from, kComponentSizeBytes);
            break;
        case Interpolation::QUATERNION_SLERP:
            if constexpr (N == 4) slerpSegment(index, frac, dst);
            break;
        case Interpolation::USER_FUNCTION:
            if (_evaluateFunction) _evaluateFunction(time, dst);
            // A function of the game's may answer differently each time: never kept.
            return;
        }
        _last.valid = true;
        _last.type = type;
        _last.time = time;
        _last.segment = index;
        std::memcpy(_last.values, dst, kComponentSizeBytes);
    }

    // The segment that holds the time: always in [0, count - 2] (0 for a single key), whatever the
    // key order or the time, NaN included.
    int findKeyIndex(float time) const
    {
        int lo = 0;
        int hi = _count - 1;
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            if (time < _keyTimes[mid]) {
                hi = mid;
            } else {
                lo = mid;
            }
        }
        return lo;
    }

    // findKeyIndex, trying `segment` and the one after it first; for keys out of order, a search.
    int findKeyIndexFrom(float time, int segment) const
    {
        if (_ordered && segment >= 0 && segment < _count - 1) {
            // Ordered keys have one segment that holds a time inside them: the search's answer.
            if (_keyTimes[segment] <= time) {
                if (time < _keyTimes[segment + 1]) return segment;
                if (segment + 2 < _count && time < _keyTimes[segment + 2] && _keyTimes[segment + 1] <= time)
                    return segment + 1;
            }
        }
        return findKeyIndex(time);
    }

    void setEvaluateFunction(const std::function<void(float, float*)>& function) { _evaluateFunction = function; }
    int getCount() const { return _count; }
    float getStartTime() const { return _keyTimes[0]; }
    float getEndTime() const { return _keyTimes[_count - 1]; }

    ~AnimationCurve() override
    {
        delete[] _keyTimes;
        delete[] _values;
        delete[] _slerps;
    }

protected:
    AnimationCurve() = default;

    static constexpr size_t kComponentSizeBytes = sizeof(float) * N;

    // What Quaternion::slerp works out from the two keys of a segment alone, before the blend
    // fraction enters; worked out once per segment, with its figures.
    struct SlerpSegment {
        bool sameKeys = false;
        float alpha = 1.0f;
        float k = 0.0f;
        float v = 0.0f;
        float r = 0.0f;
    };

    // Only rotation curves blend by slerp.
    bool prepareSlerp()
    {
        if constexpr (N != 4) {
            return true;
        } else {
            if (_count < 2) return true;
            _slerps = new (std::nothrow) SlerpSegment[static_cast<size_t>(_count - 1)];
            if (!_slerps) return false;
            for (int i = 0; i + 1 < _count; ++i) {
                const float* q1 = &_values[i * N];
                const float* q2 = &_values[(i + 1) * N];
                SlerpSegment& segment = _slerps[i];
                segment.sameKeys = q1[0] == q2[0] && q1[1] == q2[1] && q1[2] == q2[2] && q1[3] == q2[3];
                const float cosine = q1[0] * q2[0] + q1[1] * q2[1] + q1[2] * q2[2] + q1[3] * q2[3];
                segment.alpha = cosine >= 0.0f ? 1.0f : -1.0f;
                const float h = 1.0f + segment.alpha * cosine;
                float k = 1.09f - (0.476537f - 0.0903321f * h) * h;
                k *= 1.5f - h * k * k;
                segment.k = k;
                segment.v = 1.0f - h * k;
                segment.r = 4.409171e-5f * segment.v;
            }
            return true;
        }
    }

    static float slerpCoefficient(float s, float v, float r)
    {
        float c = -0.0015873016f + (s - 16.0f) * r;
        c = 0.033333335f + c * (s - 9.0f) * v;
        c = -0.33333334f + c * (s - 4.0f) * v;
        return 1.0f + c * (s - 1.0f) * v;
    }

    // Quaternion::slerp of the segment's keys at t, step for step, with the keys' part taken from
    // the segment's record.
    void slerpSegment(int index, float t, float* dst) const
    {
        const float* q1 = &_values[index * N];
        const float* q2 = &_values[(index + 1) * N];
        const SlerpSegment& segment = _slerps[index];
        if (t == 0.0f || (t != 1.0f && segment.sameKeys)) {
            std::memcpy(dst, q1, kComponentSizeBytes);
            return;
        }
        if (t == 1.0f) {
            std::memcpy(dst, q2, kComponentSizeBytes);
            return;
        }
        float f2b = t - 0.5f;
        float u = f2b >= 0.0f ? f2b : -f2b;
        float f2a = u - f2b;
        f2b += u;
        u += u;
        float f1 = 1.0f - u;
        const float c1 = slerpCoefficient(f1 * f1, segment.v, segment.r);
        const float c2 = slerpCoefficient(u * u, segment.v, segment.r);
        f1 = f1 * c1 * segment.k;
        f2a *= c2;
        f2b *= c2;
        const float a = segment.alpha * (f1 + f2a);
        const float b = f1 + f2b;
        const float x = a * q1[0] + b * q2[0], y = a * q1[1] + b * q2[1], z = a * q1[2] + b * q2[2],
                    w = a * q1[3] + b * q2[3];
        const float g = 1.5f - 0.5f * (x * x + y * y + z * z + w * w);
        dst[0] = x * g;
        dst[1] = y * g;
        dst[2] = z * g;
        dst[3] = w * g;
    }

    float* _values = nullptr;
    float* _keyTimes = nullptr;
    int _count = 0;
    bool _ordered = false; // key times never decrease (no NaN among them)
    SlerpSegment* _slerps = nullptr; // count - 1 of them, for rotation curves
    std::function<void(float, float*)> _evaluateFunction;
    // The last blend between keys, by time and type: the keys never change after create, and
    // curves are evaluated on the main thread only.
    struct LastBlend {
        bool valid = false;
        Interpolation type = Interpolation::LINEAR;
        float time = 0.0f;
        int segment = 0;
        float values[N] = {};
    };
    mutable LastBlend _last;
};

} // namespace vexel
