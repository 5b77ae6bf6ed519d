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
            if (N == 4) {
                Quaternion result;
                Quaternion::slerp(Quaternion(from[0], from[1], from[2], from[3]), Quaternion(to[0], to[1], to[2], to[3]),
                                  frac, &result);
                const float out[4] = {result.x, result.y, result.z, result.w};
                std::memcpy(dst, out, kComponentSizeBytes);
            }
            break;
        case Interpolation::USER_FUNCTION:
            if (_evaluateFunction) _evaluateFunction(time, dst);
            break;
        }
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
    }

protected:
    AnimationCurve() = default;

    static constexpr size_t kComponentSizeBytes = sizeof(float) * N;

    float* _values = nullptr;
    float* _keyTimes = nullptr;
    int _count = 0;
    bool _ordered = false; // key times never decrease (no NaN among them)
    std::function<void(float, float*)> _evaluateFunction;
};

} // namespace vexel
