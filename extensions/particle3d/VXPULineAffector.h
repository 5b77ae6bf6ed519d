#pragma once

// The motion affectors: line, align, flock centering, path follower, particle follower, and the
// velocity matching and collision avoidance settings.

#include "extensions/particle3d/VXPUAffector.h"
#include "extensions/particle3d/VXPUHermiteSpline.h"
#include "extensions/particle3d/VXPUScriptTranslator.h"

namespace vexel {

// Jitters particles sideways about the line through their emission position.
class PULineAffector : public PUAffector {
public:
    static PULineAffector* create();
    void setMaxDeviation(float deviation);
    float getMaxDeviation() const { return _maxDeviation; }
    void setEnd(const Vec3& end) { _end = end; }
    const Vec3& getEnd() const { return _end; }
    void setTimeStep(float seconds) { _timeStep = seconds; }
    float getTimeStep() const { return _timeStep; }
    void setDrift(float drift);
    float getDrift() const { return _drift; }
    float getTimeSinceLastUpdate() const { return _timeSinceLastUpdate; }
    bool isUpdateDue() const { return _update; }

    void handleRescale(const Vec3& scale) override;
    void beforeParticlePass(float dt) override;
    void firstParticleOfPass(PUParticle3D* particle, float dt) override { _first = true; }
    void affectParticle(PUParticle3D* particle, float dt) override;
    void afterParticlePass(float dt) override { _update = false; }
    void copyAttributesTo(PUAffector* target) override;

private:
    float _maxDeviation = 1;
    float _scaledMaxDeviation = 1;
    Vec3 _end;
    float _timeSinceLastUpdate = 0;
    float _timeStep = 0.1f;
    float _drift = 0;
    float _oneMinusDrift = 1;
    bool _update = true;
    bool _first = true;
};

class PULineAffectorTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

// Turns each particle towards the one processed before it.
class PUAlignAffector : public PUAffector {
public:
    static PUAlignAffector* create();
    void setResizeEnabled(bool resize) { _resize = resize; }
    bool isResizeEnabled() const { return _resize; }
    void firstParticleOfPass(PUParticle3D* particle, float dt) override { _previousParticle = particle; }
    void affectParticle(PUParticle3D* particle, float dt) override;
    void copyAttributesTo(PUAffector* target) override;

private:
    bool _resize = false;
    PUParticle3D* _previousParticle = nullptr; // not owned
};

class PUAlignAffectorTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

// Steers particles towards the centre of the flock seen in the previous frame.
class PUFlockCenteringAffector : public PUAffector {
public:
    static PUFlockCenteringAffector* create();
    void beforeParticlePass(float dt) override;
    void affectParticle(PUParticle3D* particle, float dt) override;
    void copyAttributesTo(PUAffector* target) override;

private:
    Vec3 _sum;
    Vec3 _average;
    float _count = 0;
};

class PUFlockCenteringAffectorTranslator : public PUScriptTranslator {};

// Carries a radius; it moves no particle.
class PUVelocityMatchingAffector : public PUAffector {
public:
    static PUVelocityMatchingAffector* create();
    void setRadius(float radius) { _radius = radius; }
    float getRadius() const { return _radius; }
    void copyAttributesTo(PUAffector* target) override;

private:
    float _radius = 100;
};

class PUVelocityMatchingAffectorTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

// Carries a radius; it moves no particle.
class PUCollisionAvoidanceAffector : public PUAffector {
public:
    static PUCollisionAvoidanceAffector* create();
    void setRadius(float radius) { _radius = radius; }
    float getRadius() const { return _radius; }
    void copyAttributesTo(PUAffector* target) override;

private:
    float _radius = 100;
};

class PUCollisionAvoidanceAffectorTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

// Moves particles along a spline over their lifetime, on top of their own motion.
class PUPathFollower : public PUAffector {
public:
    static PUPathFollower* create();
    void addPoint(const Vec3& point) { _spline.addPoint(point); }
    const PUHermiteSpline& getSpline() const { return _spline; }
    void affectParticle(PUParticle3D* particle, float dt) override;
    void copyAttributesTo(PUAffector* target) override;

private:
    PUHermiteSpline _spline;
};

class PUPathFollowerTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

// Keeps each particle within reach of the one processed before it.
class PUParticleFollower : public PUAffector {
public:
    static PUParticleFollower* create();
    void setMinDistance(float distance) { _minDistance = distance; }
    float getMinDistance() const { return _minDistance; }
    void setMaxDistance(float distance) { _maxDistance = distance; }
    float getMaxDistance() const { return _maxDistance; }
    void firstParticleOfPass(PUParticle3D* particle, float dt) override { _first = true; }
    void affectParticle(PUParticle3D* particle, float dt) override;
    void copyAttributesTo(PUAffector* target) override;

private:
    float _minDistance = 10;
    float _maxDistance = 3.40282e+38f;
    Vec3 _positionPreviousParticle;
    bool _first = false;
};

class PUParticleFollowerTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace vexel
