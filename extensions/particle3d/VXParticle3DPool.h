#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "vexel/math/VXQuaternion.h"
#include "vexel/math/VXVec2.h"
#include "vexel/math/VXVec3.h"
#include "vexel/math/VXVec4.h"

namespace vexel {

// One particle of a 3D particle system. Systems allocate their particles once and move them
// between the live and free lists of a pool; nothing else creates or frees them.
class Particle3D {
public:
    virtual ~Particle3D() = default;

    Vec3 position;
    Quaternion orientation;
    Vec4 color = Vec4(1, 1, 1, 1);
    Vec2 uvLowerLeft = Vec2(0, 0);
    Vec2 uvUpperRight = Vec2(1, 1);
    float width = 1;
    float height = 1;
    float depth = 1;
    // Free for users of the engine; the particle code never touches it.
    std::unordered_map<std::string, float> userValues;
};

// The live and free lists of one pool of particles. The pool owns its particles only through
// deleteAllParticles; the lists themselves just hold pointers.
//
// Walking the live list goes through the cursor: first() and next(). The particle under the cursor
// may be released during its own step; next() then yields the particle that followed it.
template <typename P>
class Particle3DPool {
public:
    using PoolList = std::list<P>;

    Particle3DPool() = default;
    // A copy holds the same pointers; its cursor starts afresh (an iterator never crosses lists).
    Particle3DPool(const Particle3DPool& other)
        : _activeParticles(other._activeParticles), _freeParticles(other._freeParticles)
    {
    }
    Particle3DPool& operator=(const Particle3DPool& other)
    {
        _activeParticles = other._activeParticles;
        _freeParticles = other._freeParticles;
        _cursor = _activeParticles.begin();
        _cursorReleased = false;
        return *this;
    }

    P activateParticle()
    {
        if (_freeParticles.empty()) return nullptr;
        P particle = _freeParticles.front();
        _freeParticles.pop_front();
        _activeParticles.push_back(particle);
        return particle;
    }

    void addFreeParticle(P particle) { _freeParticles.push_back(particle); }

    void releaseCurrentParticle()
    {
        if (_cursor == _activeParticles.end() || _cursorReleased) return;
        _freeParticles.push_back(*_cursor);
        _cursor = _activeParticles.erase(_cursor);
        _cursorReleased = true;
    }

    void releaseAllParticles()
    {
        _freeParticles.splice(_freeParticles.end(), _activeParticles);
        _cursor = _activeParticles.begin();
        _cursorReleased = false;
    }

    void deleteAllParticles()
    {
        releaseAllParticles();
        for (P particle : _freeParticles) delete particle;
        _freeParticles.clear();
    }

    // Empties both lists without destroying anything.
    void forgetAllParticles()
    {
        _activeParticles.clear();
        _freeParticles.clear();
        _cursor = _activeParticles.begin();
        _cursorReleased = false;
    }

    P first()
    {
        _cursor = _activeParticles.begin();
        _cursorReleased = false;
        return _cursor == _activeParticles.end() ? nullptr : *_cursor;
    }

    P next()
    {
        if (_cursor == _activeParticles.end()) return nullptr;
        if (_cursorReleased)
            _cursorReleased = false;
        else
            ++_cursor;
        return _cursor == _activeParticles.end() ? nullptr : *_cursor;
    }

    bool empty() const { return _activeParticles.empty(); }
    size_t activeCount() const { return _activeParticles.size(); }
    size_t freeCount() const { return _freeParticles.size(); }
    PoolList& getActiveParticles() { return _activeParticles; }
    const PoolList& getActiveParticles() const { return _activeParticles; }
    PoolList& getFreeParticles() { return _freeParticles; }

private:
    PoolList _activeParticles;
    PoolList _freeParticles;
    typename PoolList::iterator _cursor = _activeParticles.begin();
    // The cursor's particle was released: the cursor already stands on its follower.
    bool _cursorReleased = false;
};

} // namespace vexel
