#pragma once

#include <sys/types.h>

namespace vexel {

class Ref;

// A growable plain array of retained objects: every item below count is retained once. Slots at
// and above count are null.
struct vxArray {
    ssize_t count;
    ssize_t capacity;
    Ref** items;
};

// A capacity of 0 (or less) means 7. Null when memory runs out.
vxArray* vxArrayNew(ssize_t capacity);
// Releases every object, frees the array and sets the pointer to null; a null array is ignored.
void vxArrayFree(vxArray*& array);
// False (the array unchanged) when memory runs out.
bool vxArrayDoubleCapacity(vxArray* array);
// Doubles the capacity until count + extra fits.
bool vxArrayEnsureExtraCapacity(vxArray* array, ssize_t extra);
// Index of the first entry equal to the pointer, -1 when absent.
ssize_t vxArrayGetIndexOfObject(vxArray* array, Ref* object);
bool vxArrayContainsObject(vxArray* array, Ref* object);
// Retains and appends. Callers make room first; a full array is still grown rather than overrun.
void vxArrayAppendObject(vxArray* array, Ref* object);
void vxArrayAppendObjectWithResize(vxArray* array, Ref* object);
// Releases the objects from the last to the first; the storage stays.
void vxArrayRemoveAllObjects(vxArray* array);
// Removes the entry at index (releasing it when asked) and moves the later ones down; an index
// outside the array is ignored.
void vxArrayRemoveObjectAtIndex(vxArray* array, ssize_t index, bool releaseObject = true);
// The same for the first occurrence; an absent object changes nothing.
void vxArrayRemoveObject(vxArray* array, Ref* object, bool releaseObject = true);

// The variant for plain pointer-sized values: nothing is retained.
struct vxCArray {
    ssize_t count;
    ssize_t capacity;
    void** items;
};

vxCArray* vxCArrayNew(ssize_t capacity);
void vxCArrayFree(vxCArray* array);
// Inserts before index (index == count appends); grows to 2 x (count + 1) when count + 1 reaches
// the capacity. An index outside [0, count] is ignored.
void vxCArrayInsertValueAtIndex(vxCArray* array, void* value, ssize_t index);
void vxCArrayRemoveValueAtIndex(vxCArray* array, ssize_t index);

} // namespace vexel
