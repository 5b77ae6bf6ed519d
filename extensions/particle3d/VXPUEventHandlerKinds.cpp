#include "extensions/particle3d/VXPUEventHandlerKinds.h"

#include <new>

#include "extensions/particle3d/VXPUAffector.h"
#include "extensions/particle3d/VXPUEmitter.h"
#include "extensions/particle3d/VXPUObserver.h"
#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "extensions/particle3d/VXPUPropertyRules.h"
#include "vexel/core/VXLimits.h"

namespace vexel {

namespace {

template <typename T>
T* createHandlerOf()
{
    T* handler = new (std::nothrow) T();
    if (handler) handler->autorelease();
    return handler;
}

// A component by name: the technique's own first, then its parent system's techniques in order.
// The technique that answered goes to owner.
template <typename T>
T* findComponent(PUParticleSystem3D* technique, T* (PUParticleSystem3D::*lookup)(const std::string&) const,
                 const std::string& name, PUParticleSystem3D** owner = nullptr)
{
    if (!technique) return nullptr;
    T* found = (technique->*lookup)(name);
    if (found) {
        if (owner) *owner = technique;
        return found;
    }
    PUParticleSystem3D* system = technique->getParentParticleSystem();
    if (!system) return nullptr;
    Vector<Node*> children = system->getChildren();
    for (Node* child : children) {
        auto* sibling = dynamic_cast<PUParticleSystem3D*>(child);
        if (!sibling) continue;
        found = (sibling->*lookup)(name);
        if (found) {
            if (owner) *owner = sibling;
            return found;
        }
    }
    return nullptr;
}

// The handler a kind translator fills: the builtObject of its node's parent.
template <typename T>
T* handlerOfNode(PUAbstractNode* node)
{
    return static_cast<T*>(static_cast<PUEventHandler*>(PUScriptTranslator::parentBuiltObject(node)));
}

// Applies the rule for the property to the handler of its node; false when no rule is for it.
template <typename T, size_t N>
bool applyHandlerRule(const PUPropertyRule<T> (&rules)[N], PUAbstractNode* node)
{
    T* handler = handlerOfNode<T>(node);
    return handler && applyPropertyRule(rules, handler, static_cast<PUPropertyAbstractNode*>(node));
}

} // namespace

// DoAffector

PUDoAffectorEventHandler* PUDoAffectorEventHandler::create()
{
    return createHandlerOf<PUDoAffectorEventHandler>();
}

void PUDoAffectorEventHandler::handleEvent(PUParticleSystem3D* technique, PUParticle3D* particle, float dt)
{
    PUAffector* affector = findComponent(technique, &PUParticleSystem3D::getAffector, _affectorName);
    if (!affector) return;
    if (_prePost) affector->beforeParticlePass(dt);
    // An observer that fired for the whole frame gives no particle to affect.
    if (particle) affector->affectParticle(particle, dt);
    if (_prePost) affector->afterParticlePass(dt);
}

void PUDoAffectorEventHandler::copyAttributesTo(PUEventHandler* target) const
{
    PUEventHandler::copyAttributesTo(target);
    auto* handler = static_cast<PUDoAffectorEventHandler*>(target);
    handler->_affectorName = _affectorName;
    handler->_prePost = _prePost;
}

// DoEnableComponent

PUDoEnableComponentEventHandler* PUDoEnableComponentEventHandler::create()
{
    return createHandlerOf<PUDoEnableComponentEventHandler>();
}

void PUDoEnableComponentEventHandler::handleEvent(PUParticleSystem3D* technique, PUParticle3D*, float)
{
    if (!technique) return;
    switch (_componentType) {
    case COMPONENT_TECHNIQUE: {
        PUParticleSystem3D* system = technique->getParentParticleSystem();
        if (!system) return;
        Vector<Node*> children = system->getChildren();
        for (Node* child : children) {
            auto* sibling = dynamic_cast<PUParticleSystem3D*>(child);
            if (sibling && sibling->getName() == _componentName) {
                sibling->setEnabled(_enableComponent);
                return;
            }
        }
        return;
    }
    case COMPONENT_EMITTER:
        if (PUEmitter* emitter = findComponent(technique, &PUParticleSystem3D::getEmitter, _componentName))
            emitter->setEnabled(_enableComponent);
        return;
    case COMPONENT_AFFECTOR:
        if (PUAffector* affector = findComponent(technique, &PUParticleSystem3D::getAffector, _componentName))
            affector->setEnabled(_enableComponent);
        return;
    case COMPONENT_OBSERVER:
        if (PUObserver* observer = findComponent(technique, &PUParticleSystem3D::getObserver, _componentName))
            observer->setEnabled(_enableComponent);
        return;
    }
}

void PUDoEnableComponentEventHandler::copyAttributesTo(PUEventHandler* target) const
{
    PUEventHandler::copyAttributesTo(target);
    auto* handler = static_cast<PUDoEnableComponentEventHandler*>(target);
    handler->_componentType = _componentType;
    handler->_componentName = _componentName;
    handler->_enableComponent = _enableComponent;
}

// DoExpire, DoFreeze

PUDoExpireEventHandler* PUDoExpireEventHandler::create()
{
    return createHandlerOf<PUDoExpireEventHandler>();
}

void PUDoExpireEventHandler::handleEvent(PUParticleSystem3D*, PUParticle3D* particle, float)
{
    if (particle) particle->timeToLive = 0;
}

PUDoFreezeEventHandler* PUDoFreezeEventHandler::create()
{
    return createHandlerOf<PUDoFreezeEventHandler>();
}

void PUDoFreezeEventHandler::handleEvent(PUParticleSystem3D*, PUParticle3D* particle, float)
{
    if (particle) particle->frozen = true;
}

// DoPlacementParticle

PUDoPlacementParticleEventHandler* PUDoPlacementParticleEventHandler::create()
{
    return createHandlerOf<PUDoPlacementParticleEventHandler>();
}

PUDoPlacementParticleEventHandler::~PUDoPlacementParticleEventHandler()
{
    unregister();
}

void PUDoPlacementParticleEventHandler::unregister()
{
    if (!_emitterFound) return;
    if (PUParticleSystem3D* technique = _emitterTechnique.get()) technique->removeListener(this);
    forgetEmitter();
}

void PUDoPlacementParticleEventHandler::forgetEmitter()
{
    _forceEmitter->release();
    _forceEmitter = nullptr;
    _emitterTechnique = nullptr;
    _emitterFound = false;
}

void PUDoPlacementParticleEventHandler::onTechniqueDestroyed(PUParticleSystem3D* technique)
{
    if (_emitterFound && technique == _emitterTechnique) forgetEmitter();
}

void PUDoPlacementParticleEventHandler::onListenerRemoved(PUParticleSystem3D* technique)
{
    if (_emitterFound && technique == _emitterTechnique) forgetEmitter();
}

void PUDoPlacementParticleEventHandler::handleSystemStop()
{
    unregister();
}

void PUDoPlacementParticleEventHandler::handleEvent(PUParticleSystem3D* technique, PUParticle3D* particle, float)
{
    if (!particle) return;
    // The emitting technique died without telling the handler (a script took the handler off its
    // listeners first): the emitter is let go and looked for again.
    if (_emitterFound && !_emitterTechnique.get()) forgetEmitter();
    if (!_emitterFound) {
        PUParticleSystem3D* owner = nullptr;
        PUEmitter* emitter = findComponent(technique, &PUParticleSystem3D::getEmitter, _forceEmitterName, &owner);
        if (!emitter) return;
        _forceEmitter = emitter;
        _forceEmitter->retain();
        _emitterTechnique = owner;
        owner->addListener(this);
        _emitterFound = true;
    }
    // Placed particles may be observed in turn (an observer of the technique placed into) and place
    // more, each from the last: such a chain is cut after a few placements, and said so once.
    if (particle->placementGeneration >= limits::kMaxEmitNesting) {
        if (!_chainRefused)
            limits::withinLimit("PUDoPlacementParticleEventHandler", "placement chain", particle->placementGeneration + 1,
                                limits::kMaxEmitNesting);
        _chainRefused = true;
        return;
    }
    _base.placementGeneration = particle->placementGeneration;
    _base.kind = particle->kind;
    _base.position = particle->position;
    _base.direction = particle->direction;
    _base.emissionDirectionLength = particle->emissionDirectionLength;
    _base.emissionSpeed = particle->emissionSpeed;
    _base.emissionVelocityLength = particle->emissionVelocityLength;
    _base.orientation = particle->orientation;
    _base.emissionOrientation = particle->emissionOrientation;
    _base.timeToLive = particle->timeToLive;
    _base.totalTimeToLive = particle->totalTimeToLive;
    _base.lifeFraction = particle->lifeFraction;
    _base.mass = particle->mass;
    _base.textureAnimationStep = particle->textureAnimationStep;
    _base.textureAnimationElapsed = particle->textureAnimationElapsed;
    _base.textureCoord = particle->textureCoord;
    _base.textureAnimationAscending = particle->textureAnimationAscending;
    _base.color = particle->color;
    _base.emissionColor = particle->emissionColor;
    _base.width = particle->width;
    _base.height = particle->height;
    _base.depth = particle->depth;
    _placing = true;
    _emitterTechnique->emitImmediately(_forceEmitter, _numberOfParticles);
    _placing = false;
}

void PUDoPlacementParticleEventHandler::onParticleEmitted(PUParticleSystem3D*, PUParticle3D* particle)
{
    if (!particle || !_placing || particle->sourceEmitter != _forceEmitter) return;
    const Base* base = &_base;
    particle->placementGeneration = base->placementGeneration + 1;
    const bool bothVisual = particle->kind == VISUAL_PARTICLE && base->kind == VISUAL_PARTICLE;
    if (_inheritPosition) {
        particle->position = base->position;
        particle->emissionPosition = base->position;
    }
    if (_inheritDirection) {
        particle->direction = base->direction;
        particle->emissionDirection = base->direction;
        particle->emissionDirectionLength = base->emissionDirectionLength;
        particle->emissionSpeed = base->emissionSpeed;
        particle->emissionVelocityLength = base->emissionVelocityLength;
    }
    if (_inheritOrientation && bothVisual) {
        particle->orientation = base->orientation;
        particle->emissionOrientation = base->emissionOrientation;
    }
    if (_inheritTimeToLive) {
        particle->timeToLive = base->timeToLive;
        particle->totalTimeToLive = base->totalTimeToLive;
        particle->lifeFraction = base->lifeFraction;
    }
    if (_inheritMass) particle->mass = base->mass;
    if (_inheritTextureCoord && bothVisual) {
        particle->textureAnimationStep = base->textureAnimationStep;
        particle->textureAnimationElapsed = base->textureAnimationElapsed;
        particle->textureCoord = base->textureCoord;
        particle->textureAnimationAscending = base->textureAnimationAscending;
    }
    if (_inheritColour && bothVisual) {
        particle->color = base->color;
        particle->emissionColor = base->emissionColor;
    }
    if (_inheritWidth && bothVisual) particle->setOwnDimensions(base->width, particle->height, particle->depth);
    if (_inheritHeight && bothVisual) particle->setOwnDimensions(particle->width, base->height, particle->depth);
    if (_inheritDepth && bothVisual) particle->setOwnDimensions(particle->width, particle->height, base->depth);
}

void PUDoPlacementParticleEventHandler::copyAttributesTo(PUEventHandler* target) const
{
    PUEventHandler::copyAttributesTo(target);
    auto* handler = static_cast<PUDoPlacementParticleEventHandler*>(target);
    handler->_forceEmitterName = _forceEmitterName;
    handler->_numberOfParticles = _numberOfParticles;
    handler->_inheritPosition = _inheritPosition;
    handler->_inheritDirection = _inheritDirection;
    handler->_inheritOrientation = _inheritOrientation;
    handler->_inheritTimeToLive = _inheritTimeToLive;
    handler->_inheritMass = _inheritMass;
    handler->_inheritTextureCoord = _inheritTextureCoord;
    handler->_inheritColour = _inheritColour;
    handler->_inheritWidth = _inheritWidth;
    handler->_inheritHeight = _inheritHeight;
    handler->_inheritDepth = _inheritDepth;
}

// DoScale

PUDoScaleEventHandler* PUDoScaleEventHandler::create()
{
    return createHandlerOf<PUDoScaleEventHandler>();
}

void PUDoScaleEventHandler::handleEvent(PUParticleSystem3D*, PUParticle3D* particle, float dt)
{
    if (!particle) return;
    const float fraction = _scaleFraction * dt;
    if (_scaleType == SCALE_TIME_TO_LIVE)
        particle->timeToLive -= particle->timeToLive * fraction;
    else
        particle->direction += particle->direction * fraction;
}

void PUDoScaleEventHandler::copyAttributesTo(PUEventHandler* target) const
{
    PUEventHandler::copyAttributesTo(target);
    auto* handler = static_cast<PUDoScaleEventHandler*>(target);
    handler->_scaleFraction = _scaleFraction;
    handler->_scaleType = _scaleType;
}

// DoStopSystem

PUDoStopSystemEventHandler* PUDoStopSystemEventHandler::create()
{
    return createHandlerOf<PUDoStopSystemEventHandler>();
}

void PUDoStopSystemEventHandler::handleEvent(PUParticleSystem3D* technique, PUParticle3D*, float)
{
    if (!technique) return;
    if (PUParticleSystem3D* system = technique->getParentParticleSystem()) system->stopParticleSystem();
}

// The translators

namespace {

using DoAffector = PUDoAffectorEventHandler;
using DoEnable = PUDoEnableComponentEventHandler;
using DoPlacement = PUDoPlacementParticleEventHandler;
using DoScale = PUDoScaleEventHandler;

const PUPropertyRule<DoAffector> doAffectorRules[] = {
    {"force_affector", applyString<DoAffector, &DoAffector::setAffectorName>},
    {"pre_post", applyBool<DoAffector, &DoAffector::setPrePost>},
};

// A component word, a name and a boolean, applied in that order; fewer than three are rejected.
void applyEnableComponent(DoEnable* handler, PUPropertyAbstractNode* property)
{
    if (property->values.size() != 3) return;
    auto value = property->values.begin();
    std::string word;
    if (!PUScriptTranslator::getString(**value, &word)) return;
    const std::pair<const char*, EnableComponentKind> kinds[] = {
        {"emitter_component", COMPONENT_EMITTER},
        {"affector_component", COMPONENT_AFFECTOR},
        {"observer_component", COMPONENT_OBSERVER},
        {"technique_component", COMPONENT_TECHNIQUE},
    };
    for (const auto& kind : kinds)
        if (word == kind.first) {
            handler->setComponentType(kind.second);
            break;
        }
    std::string name;
    if (!PUScriptTranslator::getString(**++value, &name)) return;
    handler->setComponentName(name);
    bool enable = false;
    if (PUScriptTranslator::getBoolean(**++value, &enable)) handler->setComponentEnabled(enable);
}

const PUPropertyRule<DoEnable> doEnableRules[] = {
    {"enable_component", applyEnableComponent},
};

const PUPropertyRule<DoPlacement> doPlacementRules[] = {
    {"force_emitter", applyString<DoPlacement, &DoPlacement::setForceEmitterName>},
    {"number_of_particles", applyUInt<DoPlacement, &DoPlacement::setNumberOfParticles>},
    {"inherit_position", applyBool<DoPlacement, &DoPlacement::setInheritPosition>},
    {"inherit_direction", applyBool<DoPlacement, &DoPlacement::setInheritDirection>},
    {"inherit_orientation", applyBool<DoPlacement, &DoPlacement::setInheritOrientation>},
    {"inherit_time_to_live", applyBool<DoPlacement, &DoPlacement::setInheritTimeToLive>},
    {"inherit_mass", applyBool<DoPlacement, &DoPlacement::setInheritMass>},
    {"inherit_texture_coord", applyBool<DoPlacement, &DoPlacement::setInheritTextureCoord>},
    {"inherit_colour", applyBool<DoPlacement, &DoPlacement::setInheritColour>},
    {"inherit_width", applyBool<DoPlacement, &DoPlacement::setInheritWidth>},
    {"inherit_height", applyBool<DoPlacement, &DoPlacement::setInheritHeight>},
    {"inherit_depth", applyBool<DoPlacement, &DoPlacement::setInheritDepth>},
};

void applyScaleType(DoScale* handler, PUPropertyAbstractNode* property)
{
    std::string word;
    if (!PUScriptTranslator::readSingle(property, &word)) return;
    if (word == "time_to_live" || word == "st_time_to_live")
        handler->setScaleType(SCALE_TIME_TO_LIVE);
    else if (word == "velocity" || word == "st_velocity")
        handler->setScaleType(SCALE_VELOCITY);
}

const PUPropertyRule<DoScale> doScaleRules[] = {
    {"scale_fraction", applyFloat<DoScale, &DoScale::setScaleFraction>},
    {"scale_type", applyScaleType},
};

} // namespace

bool PUDoAffectorEventHandlerTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    return applyHandlerRule(doAffectorRules, node);
}

bool PUDoEnableComponentEventHandlerTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    return applyHandlerRule(doEnableRules, node);
}

bool PUDoPlacementParticleEventHandlerTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    return applyHandlerRule(doPlacementRules, node);
}

bool PUDoScaleEventHandlerTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    return applyHandlerRule(doScaleRules, node);
}

} // namespace vexel
