#include "extensions/particle3d/VXPUObserver.h"

namespace vexel {

PUObserver::PUObserver() = default;
PUObserver::~PUObserver() = default;

void PUObserver::setEnabled(bool enabled)
{
    _enabled = enabled;
    if (_initialEnabledSet) return;
    _initialEnabled = enabled;
    _initialEnabledSet = true;
}

void PUObserver::handleSystemStart()
{
    setEnabled(_initialEnabled);
}

void PUObserver::copyAttributesTo(PUObserver* target) const
{
    target->_enabled = _enabled;
    target->_initialEnabled = _initialEnabled;
    target->_initialEnabledSet = _initialEnabledSet;
    target->_observerType = _observerType;
    target->_name = _name;
    target->_parentTechnique = _parentTechnique;
    target->_observerScale = _observerScale;
}

} // namespace vexel
