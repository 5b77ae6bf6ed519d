#include "vexel/core/VXRef.h"

#include <cstdlib>
#include <new>
#include <vector>

#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/core/VXScriptEngineManager.h"

namespace vexel {

namespace {
// Process-wide id counter: incremented before use, so the first object gets id 1. Engine thread only.
unsigned int s_lastObjectId = 0;
constexpr int kJavaScriptEngineKind = 2;
// The delete holds under way, and the objects they keep.
int s_deleteHolds = 0;
std::vector<Ref*> s_heldDeletes;
// What is no Ref, held with the call that ends it (a delete of its type, or a free).
struct HeldDestroy {
    void* object;
    void (*destroy)(void*);
};
std::vector<HeldDestroy> s_heldDestroys;
// The count of an object kept for deletion: a stray retain and release of it never reach zero again.
constexpr unsigned int kHeldDeleteCount = 1u << 30;
} // namespace

Ref::Ref() : _id(++s_lastObjectId) {}

Ref::~Ref()
{
    clearLinks();
    dropScriptTwin();
}

void Ref::dropScriptTwin()
{
    // A JavaScript host is told even when it never gave the object an id, since it may still hold a
    // proxy for it. Objects that outlive the manager (at shutdown) must not bring it back to life.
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
    if (__builtin_expect(t_inFramePassWork, 0)) noteReferenceCountChangeInPass();
    --_referenceCount;
    if (_referenceCount != 0) return;
    if (s_deleteHolds > 0 && keptByDeleteHolds()) {
        holdDelete();
        return;
    }
    delete this;
}

void Ref::holdDelete()
{
    try {
        s_heldDeletes.push_back(this);
    } catch (const std::bad_alloc&) {
        delete this;
        return;
    }
    _referenceCount = kHeldDeleteCount;
    clearLinks();
    dropScriptTwin();
}

void Ref::holdDeletes()
{
    ++s_deleteHolds;
}

void Ref::endDeleteHold()
{
    if (s_deleteHolds == 0 || --s_deleteHolds > 0) return;
    // What these deletes release goes at once: no hold is left.
    std::vector<Ref*> held;
    held.swap(s_heldDeletes);
    for (Ref* object : held) delete object;
    std::vector<HeldDestroy> destroys;
    destroys.swap(s_heldDestroys);
    for (const HeldDestroy& destroy : destroys) destroy.destroy(destroy.object);
}

void Ref::freeWhenHoldsEnd(void* memory)
{
    destroyWhenHoldsEnd(memory, [](void* block) { std::free(block); });
}

void Ref::destroyWhenHoldsEnd(void* object, void (*destroy)(void*))
{
    if (!object) return;
    if (s_deleteHolds > 0) {
        try {
            s_heldDestroys.push_back({object, destroy});
            return;
        } catch (const std::bad_alloc&) {
        }
    }
    destroy(object);
}

Ref* Ref::autorelease()
{
    PoolManager::getInstance()->getCurrentPool()->addObject(this);
    return this;
}

} // namespace vexel
