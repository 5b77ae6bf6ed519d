#include "vexel/core/VXCArray.h"

#include <cstdlib>
#include <cstring>

#include "vexel/core/VXLog.h"
#include "vexel/core/VXRef.h"

namespace vexel {

namespace c_array {
constexpr ssize_t kDefaultCapacity = 7;
} // namespace c_array

vxArray* vxArrayNew(ssize_t capacity)
{
    if (capacity <= 0) capacity = c_array::kDefaultCapacity;
    auto* array = static_cast<vxArray*>(std::malloc(sizeof(vxArray)));
    if (!array) return nullptr;
    array->count = 0;
    array->capacity = capacity;
    array->items = static_cast<Ref**>(std::calloc(static_cast<size_t>(capacity), sizeof(Ref*)));
    if (!array->items) {
        std::free(array);
        return nullptr;
    }
    return array;
}

void vxArrayFree(vxArray*& array)
{
    if (!array) return;
    vxArrayRemoveAllObjects(array);
    std::free(array->items);
    std::free(array);
    array = nullptr;
}

bool vxArrayDoubleCapacity(vxArray* array)
{
    if (!array) return false;
    const ssize_t capacity = array->capacity * 2;
    auto* items = static_cast<Ref**>(std::realloc(array->items, static_cast<size_t>(capacity) * sizeof(Ref*)));
    if (!items) {
        log("vxArray: out of memory growing to %zd items", capacity);
        return false;
    }
    // Slots at and above count stay null, as calloc left the first ones.
    std::memset(items + array->capacity, 0, static_cast<size_t>(capacity - array->capacity) * sizeof(Ref*));
    array->items = items;
    array->capacity = capacity;
    return true;
}

bool vxArrayEnsureExtraCapacity(vxArray* array, ssize_t extra)
{
    if (!array) return false;
    while (array->capacity < array->count + extra) {
        if (!vxArrayDoubleCapacity(array)) return false;
    }
    return true;
}

ssize_t vxArrayGetIndexOfObject(vxArray* array, Ref* object)
{
    if (!array) return -1;
    for (ssize_t i = 0; i < array->count; ++i) {
        if (array->items[i] == object) return i;
    }
    return -1;
}

bool vxArrayContainsObject(vxArray* array, Ref* object)
{
    return vxArrayGetIndexOfObject(array, object) != -1;
}

void vxArrayAppendObject(vxArray* array, Ref* object)
{
    if (!array || !object) return;
    if (array->count >= array->capacity && !vxArrayDoubleCapacity(array)) return;
    object->retain();
    array->items[array->count++] = object;
}

void vxArrayAppendObjectWithResize(vxArray* array, Ref* object)
{
    if (!vxArrayEnsureExtraCapacity(array, 1)) return;
    vxArrayAppendObject(array, object);
}

void vxArrayRemoveAllObjects(vxArray* array)
{
    if (!array) return;
    while (array->count > 0) {
        Ref* object = array->items[--array->count];
        array->items[array->count] = nullptr;
        VX_SAFE_RELEASE(object);
    }
}

void vxArrayRemoveObjectAtIndex(vxArray* array, ssize_t index, bool releaseObject)
{
    if (!array || index < 0 || index >= array->count) return;
    Ref* object = array->items[index];
    array->count--;
    std::memmove(array->items + index, array->items + index + 1,
                 static_cast<size_t>(array->count - index) * sizeof(Ref*));
    array->items[array->count] = nullptr;
    if (releaseObject) VX_SAFE_RELEASE(object);
}

void vxArrayRemoveObject(vxArray* array, Ref* object, bool releaseObject)
{
    ssize_t index = vxArrayGetIndexOfObject(array, object);
    if (index != -1) vxArrayRemoveObjectAtIndex(array, index, releaseObject);
}

vxCArray* vxCArrayNew(ssize_t capacity)
{
    if (capacity <= 0) capacity = c_array::kDefaultCapacity;
    auto* array = static_cast<vxCArray*>(std::malloc(sizeof(vxCArray)));
    if (!array) return nullptr;
    array->count = 0;
    array->capacity = capacity;
    array->items = static_cast<void**>(std::malloc(static_cast<size_t>(capacity) * sizeof(void*)));
    if (!array->items) {
        std::free(array);
        return nullptr;
    }
    return array;
}

void vxCArrayFree(vxCArray* array)
{
    if (!array) return;
    array->count = 0;
    std::free(array->items);
    std::free(array);
}

void vxCArrayInsertValueAtIndex(vxCArray* array, void* value, ssize_t index)
{
    if (!array || index < 0 || index > array->count) return;
    if (array->count + 1 >= array->capacity) {
        const ssize_t capacity = 2 * (array->count + 1);
        auto* items = static_cast<void**>(std::realloc(array->items, static_cast<size_t>(capacity) * sizeof(void*)));
        if (!items) {
            log("vxCArray: out of memory growing to %zd values", capacity);
            return;
        }
        array->items = items;
        array->capacity = capacity;
    }
    std::memmove(array->items + index + 1, array->items + index,
                 static_cast<size_t>(array->count - index) * sizeof(void*));
    array->items[index] = value;
    array->count++;
}

void vxCArrayRemoveValueAtIndex(vxCArray* array, ssize_t index)
{
    if (!array || index < 0 || index >= array->count) return;
    std::memmove(array->items + index, array->items + index + 1,
                 static_cast<size_t>(array->count - index - 1) * sizeof(void*));
    array->count--;
}

} // namespace vexel
