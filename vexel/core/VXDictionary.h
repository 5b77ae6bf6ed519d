#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vexel/core/VXClonable.h"
#include "vexel/core/VXRef.h"

namespace vexel {

class DataVisitor;
struct DictElement;

// The legacy reference-counted dictionary of retained objects, over a uthash table. Its keys are
// all strings or all integers, fixed by the first key set. String keys hold at most 255 characters:
// longer keys are refused with a log line by every operation alike.
class __Dictionary : public Ref, public Clonable {
public:
    static constexpr size_t kMaxKeyLength = 255;

    enum class DictType {
        UNKNOWN = 0,
        STR_KEY,
        INT_KEY
    };

    __Dictionary() = default;
    ~__Dictionary() override;

    // Autoreleased; null when it cannot be allocated.
    static __Dictionary* create();

    // Stores object (retained) under the key, releasing an object stored before under it. A key of
    // the other kind than the dictionary's, an over-long key, a null object or a table that cannot
    // get memory is refused with a log line.
    void setObject(Ref* object, const std::string& key);
    void setObject(Ref* object, intptr_t key);

    // Null when absent.
    Ref* objectForKey(const std::string& key) const;
    Ref* objectForKey(intptr_t key) const;

    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(intptr_t key);
    void removeAllObjects();

    unsigned int count() const;
    DictType getType() const { return _dictType; }

    virtual void acceptVisitor(DataVisitor& visitor);
    // The Clonable objects cloned under the same keys; other objects are left out.
    __Dictionary* clone() const override;

private:
    bool acceptsKeyType(DictType type);
    DictElement* findElement(const std::string& key) const;
    DictElement* findElement(intptr_t key) const;
    void addElement(DictElement* element);
    void removeElement(DictElement* element);

    DictElement* _elements = nullptr;
    DictType _dictType = DictType::UNKNOWN;
};

} // namespace vexel
