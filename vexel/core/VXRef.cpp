#include "vexel/core/VXRef.h"

#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/core/VXScriptEngineManager.h"

namespace vexel {

namespace {
// Process-wide id counter: incremented before use, so the first object gets id 1. Engine thread only.
unsigned int s_lastObjectId = 0;
constexpr int kJavaScriptEngineKind = 2;
} // namespace

Ref::Ref() : _id(++s_lastObjectId) {}

Ref::~Ref()
{
    clearLinks();
    // Let the script host drop this object's script-side twin. A JavaScript host is told even when it
    // never gave the object an id, since it may still hold a proxy for it.
    // Objects that outlive the manager (at shutdown) must not bring it back to life.
    ScriptEngineManager* manager = ScriptEngineManager::getInstanceIfCreated();
    ScriptEngineProtocol* engine = manager ? manager->getScriptEngine() : nullptr;
    if (!engine) return;
    if (_scriptId != 0 || engine->getEngineKind() == kJavaScriptEngineKind) {
        engine->releaseScriptObject(this);
    }
}

void Ref::clearLinks()
{
    while (RefLink* link = _links) {
        _links = link->_next;
        if (_links) _links->_prev = nullptr;
        link->_ref = nullptr;
        link->_prev = link->_next = nullptr;
        link->forget();
    }
}

void RefLink::link(Ref* ref)
{
    if (ref == _ref) return;
    if (_ref) {
        if (_prev) {
            _prev->_next = _next;
        } else {
            _ref->_links = _next;
        }
        if (_next) _next->_prev = _prev;
    }
    _ref = ref;
    _prev = nullptr;
    _next = ref ? ref->_links : nullptr;
    if (_next) _next->_prev = this;
    if (ref) ref->_links = this;
}

void Ref::release()
{
    --_referenceCount;
    if (_referenceCount == 0) delete this;
}

Ref* Ref::autorelease()
{
    PoolManager::getInstance()->getCurrentPool()->addObject(this);
    return this;
}

} // namespace vexel
