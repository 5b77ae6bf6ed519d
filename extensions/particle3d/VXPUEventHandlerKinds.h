#pragma once

// The seven event-handler kinds and their translators.

#include <cstdint>
#include <string>

#include "extensions/particle3d/VXPUEventHandler.h"
#include "extensions/particle3d/VXPUListener.h"
#include "extensions/particle3d/VXPUParticle3D.h"
#include "extensions/particle3d/VXPUScriptTranslator.h"
#include "vexel/core/VXRefLink.h"

namespace vexel {

class PUEmitter;

// Runs a named affector of the technique, or of a sibling technique, on the particle.
class PUDoAffectorEventHandler : public PUEventHandler {
public:
    static PUDoAffectorEventHandler* create();

    void handleEvent(PUParticleSystem3D* technique, PUParticle3D* particle, float dt) override;
    void copyAttributesTo(PUEventHandler* target) const override;

    const std::string& getAffectorName() const { return _affectorName; }
    void setAffectorName(const std::string& name) { _affectorName = name; }
    bool getPrePost() const { return _prePost; }
    void setPrePost(bool prePost) { _prePost = prePost; }

private:
    std::string _affectorName;
    bool _prePost = false;
};

enum EnableComponentKind : int32_t {
    COMPONENT_TECHNIQUE = 2,
    COMPONENT_EMITTER = 3,
    COMPONENT_AFFECTOR = 4,
    COMPONENT_OBSERVER = 5,
};

// Switches a named technique, emitter, affector or observer on or off.
class PUDoEnableComponentEventHandler : public PUEventHandler {
public:
    static PUDoEnableComponentEventHandler* create();

    void handleEvent(PUParticleSystem3D* technique, PUParticle3D* particle, float dt) override;
    void copyAttributesTo(PUEventHandler* target) const override;

    const std::string& getComponentName() const { return _componentName; }
    void setComponentName(const std::string& name) { _componentName = name; }
    EnableComponentKind getComponentType() const { return _componentType; }
    void setComponentType(EnableComponentKind type) { _componentType = type; }
    bool isComponentEnabled() const { return _enableComponent; }
    void setComponentEnabled(bool enable) { _enableComponent = enable; }

private:
    std::string _componentName;
    EnableComponentKind _componentType = COMPONENT_EMITTER;
    bool _enableComponent = true;
};

// Ends the particle's life: the technique expires it in its next particle pass.
class PUDoExpireEventHandler : public PUEventHandler {
public:
    static PUDoExpireEventHandler* create();
    void handleEvent(PUParticleSystem3D* technique, PUParticle3D* particle, float dt) override;
};

// Stops the particle's motion until it is emitted again.
class PUDoFreezeEventHandler : public PUEventHandler {
public:
    static PUDoFreezeEventHandler* create();
    void handleEvent(PUParticleSystem3D* technique, PUParticle3D* particle, float dt) override;
};

// Emits particles from a named emitter at the place of the particle that caused the event. The
// emitting technique does not retain its listeners: the handler holds the emitter while it is
// registered, takes itself off when its own technique stops and when it goes, and forgets the
// emitting technique when that one goes first (through a link its death clears, which holds also
// when a script took the handler off the technique's listeners).
class PUDoPlacementParticleEventHandler : public PUEventHandler, public PUListener {
public:
    static PUDoPlacementParticleEventHandler* create();
    ~PUDoPlacementParticleEventHandler() override;

    void handleEvent(PUParticleSystem3D* technique, PUParticle3D* particle, float dt) override;
    void copyAttributesTo(PUEventHandler* target) const override;
    void handleSystemStop() override;
    void onParticleEmitted(PUParticleSystem3D* technique, PUParticle3D* particle) override;
    void onParticleExpired(PUParticleSystem3D* technique, PUParticle3D* particle) override {}
    void onTechniqueDestroyed(PUParticleSystem3D* technique) override;
    void onListenerRemoved(PUParticleSystem3D* technique) override;

    const std::string& getForceEmitterName() const { return _forceEmitterName; }
    void setForceEmitterName(const std::string& name) { _forceEmitterName = name; }
    unsigned getNumberOfParticles() const { return _numberOfParticles; }
    void setNumberOfParticles(unsigned count) { _numberOfParticles = count; }
    PUParticleSystem3D* getEmitterTechnique() const { return _emitterTechnique.get(); }
    PUEmitter* getForceEmitter() const { return _forceEmitter; }

    void setInheritPosition(bool inherit) { _inheritPosition = inherit; }
    void setInheritDirection(bool inherit) { _inheritDirection = inherit; }
    void setInheritOrientation(bool inherit) { _inheritOrientation = inherit; }
    void setInheritTimeToLive(bool inherit) { _inheritTimeToLive = inherit; }
    void setInheritMass(bool inherit) { _inheritMass = inherit; }
    void setInheritTextureCoord(bool inherit) { _inheritTextureCoord = inherit; }
    void setInheritColour(bool inherit) { _inheritColour = inherit; }
    void setInheritWidth(bool inherit) { _inheritWidth = inherit; }
    void setInheritHeight(bool inherit) { _inheritHeight = inherit; }
    void setInheritDepth(bool inherit) { _inheritDepth = inherit; }

private:
    void unregister();
    void forgetEmitter();

    std::string _forceEmitterName;
    unsigned _numberOfParticles = 1;
    WeakLink<PUParticleSystem3D> _emitterTechnique; // not retained
    PUEmitter* _forceEmitter = nullptr; // retained while registered
    bool _emitterFound = false;
    // What a placement takes from the particle that caused it, read before the emission: an
    // expired particle is back in its pool when its observers run, and the emission may take it up
    // again as one of the placed particles, whose new values it would then read.
    struct Base {
        int placementGeneration = 0;
        ParticleKind kind = VISUAL_PARTICLE;
        Vec3 position;
        Vec3 direction;
        float emissionDirectionLength = 0;
        float emissionSpeed = 0;
        float emissionVelocityLength = 0;
        Quaternion orientation;
        Quaternion emissionOrientation;
        float timeToLive = 0;
        float totalTimeToLive = 0;
        float lifeFraction = 0;
        float mass = 0;
        float textureAnimationStep = 0;
        float textureAnimationElapsed = 0;
        uint16_t textureCoord = 0;
        bool textureAnimationAscending = true;
        Vec4 color;
        Vec4 emissionColor;
        float width = 0;
        float height = 0;
        float depth = 0;
    };
    Base _base;
    bool _placing = false; // set only while the forced emission runs
    bool _chainRefused = false;
    bool _inheritPosition = true;
    bool _inheritDirection = false;
    bool _inheritOrientation = false;
    bool _inheritTimeToLive = false;
    bool _inheritMass = false;
    bool _inheritTextureCoord = false;
    bool _inheritColour = false;
    bool _inheritWidth = false;
    bool _inheritHeight = false;
    bool _inheritDepth = false;
};

enum ScaleTarget : int32_t {
    SCALE_TIME_TO_LIVE = 0,
    SCALE_VELOCITY = 1,
};

// Shortens the particle's remaining life or speeds it up by a fraction per second.
class PUDoScaleEventHandler : public PUEventHandler {
public:
    static PUDoScaleEventHandler* create();

    void handleEvent(PUParticleSystem3D* technique, PUParticle3D* particle, float dt) override;
    void copyAttributesTo(PUEventHandler* target) const override;

    float getScaleFraction() const { return _scaleFraction; }
    void setScaleFraction(float fraction) { _scaleFraction = fraction; }
    ScaleTarget getScaleType() const { return _scaleType; }
    void setScaleType(ScaleTarget type) { _scaleType = type; }

private:
    float _scaleFraction = 0.2f;
    ScaleTarget _scaleType = SCALE_TIME_TO_LIVE;
};

// Stops the whole system the technique belongs to.
class PUDoStopSystemEventHandler : public PUEventHandler {
public:
    static PUDoStopSystemEventHandler* create();
    void handleEvent(PUParticleSystem3D* technique, PUParticle3D* particle, float dt) override;
};

// The kind translators read the kind's own keywords; none takes child objects. The kinds without
// keywords have the base translator, which takes nothing.
using PUDoExpireEventHandlerTranslator = PUScriptTranslator;
using PUDoFreezeEventHandlerTranslator = PUScriptTranslator;
using PUDoStopSystemEventHandlerTranslator = PUScriptTranslator;

class PUDoAffectorEventHandlerTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

class PUDoEnableComponentEventHandlerTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

class PUDoPlacementParticleEventHandlerTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

class PUDoScaleEventHandlerTranslator : public PUScriptTranslator {
public:
    bool applyChildProperty(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

} // namespace vexel
