#include "vexel/core/VXArray.h"

#include <algorithm>
#include <new>

#include "vexel/core/VXDataVisitor.h"

namespace vexel {

namespace legacy_array {
constexpr ssize_t kInitialCapacity = 7;
} // namespace legacy_array

__Array::~__Array()
{
    vxArrayFree(_data);
}

__Array* __Array::create()
{
    auto* array = new (std::nothrow) __Array();
    return createAutoreleased(array, [](__Array* a) { return a->init(); });
}

bool __Array::init()
{
    vxArrayFree(_data);
    _data = vxArrayNew(legacy_array::kInitialCapacity);
    return _data != nullptr;
}

Ref* __Array::getObjectAtIndex(ssize_t index) const
{
    if (!_data || index < 0 || index >= _data->count) return nullptr;
    return _data->items[index];
}

void __Array::addObject(Ref* object)
{
    // An array made with the constructor alone gets its store on first use.
    if (!_data && !init()) return;
    vxArrayAppendObjectWithResize(_data, object);
}

void __Array::removeObject(Ref* object, bool releaseObject)
{
    vxArrayRemoveObject(_data, object, releaseObject);
}

void __Array::removeAllObjects()
{
    vxArrayRemoveAllObjects(_data);
}

void __Array::acceptVisitor(DataVisitor& visitor)
{
    visitor.visit(this);
}

__Array* __Array::clone() const
{
    auto* copy = new (std::nothrow) __Array();
    if (!copy) return nullptr;
    copy->_data = vxArrayNew(std::max<ssize_t>(count(), 1));
    if (!copy->_data) {
        delete copy;
        return nullptr;
    }
    copy->autorelease();
    for (ssize_t i = 0; i < count(); ++i) {
        Ref* object = _data->items[i];
        if (!object) break;
        auto* clonable = dynamic_cast<Clonable*>(object);
        if (!clonable) continue;
        Clonable* cloned = clonable->clone();
        if (Ref* clonedRef = dynamic_cast<Ref*>(cloned)) {
            copy->addObject(clonedRef);
        } else {
            delete cloned; // not a Ref, so nothing autoreleased it
        }
    }
    return copy;
}

} // namespace vexel
