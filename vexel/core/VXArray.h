#pragma once

#include <sys/types.h>

#include "vexel/core/VXCArray.h"
#include "vexel/core/VXClonable.h"
#include "vexel/core/VXRef.h"

namespace vexel {

class DataVisitor;

// The legacy reference-counted array of retained objects, over a vxArray.
class __Array : public Ref, public Clonable {
public:
    __Array() = default;
    ~__Array() override;

    // Autoreleased, with room for 7 objects; null when memory runs out.
    static __Array* create();
    // Makes the backing store (capacity 7), releasing any earlier one.
    bool init();

    ssize_t count() const { return _data ? _data->count : 0; }
    Ref* getObjectAtIndex(ssize_t index) const;
    ssize_t getIndexOfObject(Ref* object) const { return vxArrayGetIndexOfObject(_data, object); }

    void addObject(Ref* object);
    bool containsObject(Ref* object) const { return vxArrayContainsObject(_data, object); }
    void removeObject(Ref* object, bool releaseObject = true);
    void removeAllObjects();

    virtual void acceptVisitor(DataVisitor& visitor);
    // The Clonable elements cloned, in order up to the first null; other elements are left out.
    __Array* clone() const override;

    vxArray* _data = nullptr;
};

} // namespace vexel
