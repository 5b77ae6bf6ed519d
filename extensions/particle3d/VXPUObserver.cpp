#include "extensions/particle3d/VXPUObserver.h"

#include "extensions/particle3d/VXPUEventHandler.h"
#include "extensions/particle3d/VXPUEventHandlerManager.h"

namespace vexel {

PUObserver::PUObserver() = default;

PUObserver::~PUObserver()
{
    for (PUEventHandler* handler : _eventHandlers) handler->release();
}

void PUObserver::setEnabled(bool enabled)
{
    _enabled = enabled;
    if (_initialEnabledSet) return;
    _initialEnabled = enabled;
    _initialEnabledSet = true;
}

void PUObserver::handleSystemStart()
{
    _eventHandlersFired = false;
    _intervalElapsed = true;
    setEnabled(_initialEnabled);
}

void PUObserver::handleSystemStop()
{
    for (PUEventHandler* handler : _eventHandlers) handler->handleSystemStop();
}

void PUObserver::handleRescale(const Vec3& scale)
{
    _observerScale = scale;
    for (PUEventHandler* handler : _eventHandlers) handler->handleRescale(scale);
}

void PUObserver::beforeParticlePass(float dt)
{
    if (!_enabled || !_observeIntervalSet) return;
    _intervalRemaining -= dt;
    if (_intervalRemaining < 0) {
        // Added back once: with frames longer than the interval every frame is allowed.
        _intervalRemaining += _observeInterval;
        _intervalElapsed = true;
    } else {
        _intervalElapsed = false;
    }
}

void PUObserver::processParticle(PUParticle3D* particle, bool firstParticle, float dt)
{
    if (!_enabled) return;
    if (firstParticle) firstParticleOfPass(particle, dt);
    if (!_particleTypeToObserveSet || particle->kind == _particleTypeToObserve) runDetection(particle, dt);
}

void PUObserver::runDetection(PUParticle3D* particle, float dt)
{
    if (!_enabled || !_intervalElapsed || (_observeUntilEvent && _eventHandlersFired)) return;
    if (detectEvent(particle, dt)) fireEventHandlers(particle, dt);
}

void PUObserver::fireEventHandlers(PUParticle3D* particle, float dt)
{
    if (_eventHandlers.empty()) return;
    for (PUEventHandler* handler : _eventHandlers) handler->handleEvent(_parentTechnique, particle, dt);
    _eventHandlersFired = true;
}

void PUObserver::addEventHandler(PUEventHandler* handler)
{
    if (!handler) return;
    handler->retain();
    _eventHandlers.push_back(handler);
    handler->setParentObserver(this);
    handler->handleRescale(_observerScale);
}

void PUObserver::setObserveInterval(float seconds)
{
    _observeInterval = seconds;
    _observeIntervalSet = true;
}

void PUObserver::setParticleTypeToObserve(ParticleKind kind)
{
    _particleTypeToObserve = kind;
    _particleTypeToObserveSet = true;
}

void PUObserver::copyAttributesTo(PUObserver* target) const
{
    target->_name = _name;
    target->_observerType = _observerType;
    target->_particleTypeToObserve = _particleTypeToObserve;
    target->_particleTypeToObserveSet = _particleTypeToObserveSet;
    target->_parentTechnique = _parentTechnique;
    target->_observerScale = _observerScale;
    target->_observeInterval = _observeInterval;
    target->_intervalRemaining = _intervalRemaining;
    target->_observeIntervalSet = _observeIntervalSet;
    target->_observeUntilEvent = _observeUntilEvent;
    target->_eventHandlersFired = _eventHandlersFired;
    target->_enabled = _enabled;
    target->_initialEnabled = _initialEnabled;
    target->_initialEnabledSet = _initialEnabledSet;
    for (PUEventHandler* handler : _eventHandlers) {
        PUEventHandler* copy = PUEventHandlerManager::getInstance()->createEventHandler(handler->getEventHandlerType());
        if (!copy) continue;
        handler->copyAttributesTo(copy);
        target->addEventHandler(copy);
    }
}

} // namespace vexel
