#include "vexel/core/VXDictionary.h"

#include <cstring>
#include <new>

// A table that cannot get memory must not end the process: uthash then leaves the element out and
// clears its table pointer, which addElement checks.
#define HASH_NONFATAL_OOM 1
#include <uthash.h>

#include "vexel/core/VXDataVisitor.h"
#include "vexel/core/VXLog.h"

namespace vexel {

struct DictElement {
    char strKey[__Dictionary::kMaxKeyLength + 1];
    intptr_t intKey;
    Ref* object;
    UT_hash_handle hh;
};

namespace legacy_dictionary {

DictElement* newElement(Ref* object)
{
    auto* element = new (std::nothrow) DictElement();
    if (!element) return nullptr;
    element->object = object;
    object->retain();
    return element;
}

bool keyFits(const std::string& key)
{
    if (key.size() <= __Dictionary::kMaxKeyLength) return true;
    log("__Dictionary: key of %zu characters refused (at most %zu)", key.size(), __Dictionary::kMaxKeyLength);
    return false;
}

} // namespace legacy_dictionary

__Dictionary::~__Dictionary()
{
    removeAllObjects();
}

__Dictionary* __Dictionary::create()
{
    auto* dictionary = new (std::nothrow) __Dictionary();
    if (dictionary) dictionary->autorelease();
    return dictionary;
}

bool __Dictionary::acceptsKeyType(DictType type)
{
    if (_dictType == DictType::UNKNOWN) _dictType = type;
    if (_dictType == type) return true;
    log("__Dictionary: %s key used in a dictionary of %s keys", type == DictType::STR_KEY ? "string" : "integer",
        type == DictType::STR_KEY ? "integer" : "string");
    return false;
}

DictElement* __Dictionary::findElement(const std::string& key) const
{
    if (_dictType != DictType::STR_KEY || key.size() > kMaxKeyLength) return nullptr;
    DictElement* found = nullptr;
    HASH_FIND(hh, _elements, key.c_str(), static_cast<unsigned>(key.size()), found);
    return found;
}

DictElement* __Dictionary::findElement(intptr_t key) const
{
    if (_dictType != DictType::INT_KEY) return nullptr;
    DictElement* found = nullptr;
    HASH_FIND(hh, _elements, &key, sizeof(key), found);
    return found;
}

void __Dictionary::addElement(DictElement* element)
{
    if (_dictType == DictType::STR_KEY) {
        HASH_ADD(hh, _elements, strKey[0], static_cast<unsigned>(std::strlen(element->strKey)), element);
    } else {
        HASH_ADD(hh, _elements, intKey, sizeof(element->intKey), element);
    }
    if (element->hh.tbl == nullptr) {
        log("__Dictionary: out of memory, object not stored");
        element->object->release();
        delete element;
    }
}

void __Dictionary::removeElement(DictElement* element)
{
    HASH_DEL(_elements, element);
    Ref* object = element->object;
    delete element;
    object->release();
}

void __Dictionary::setObject(Ref* object, const std::string& key)
{
    if (!object || !legacy_dictionary::keyFits(key) || !acceptsKeyType(DictType::STR_KEY)) return;
    DictElement* existing = findElement(key);
    if (existing && existing->object == object) return;
    DictElement* element = legacy_dictionary::newElement(object);
    if (!element) return;
    std::memcpy(element->strKey, key.c_str(), key.size() + 1);
    // The new element goes in before the old one's object is released: releasing may run a
    // destructor that looks at this dictionary.
    if (existing) HASH_DEL(_elements, existing);
    addElement(element);
    if (existing) {
        existing->object->release();
        delete existing;
    }
}

void __Dictionary::setObject(Ref* object, intptr_t key)
{
    if (!object || !acceptsKeyType(DictType::INT_KEY)) return;
    DictElement* existing = findElement(key);
    if (existing && existing->object == object) return;
    DictElement* element = legacy_dictionary::newElement(object);
    if (!element) return;
    element->intKey = key;
    if (existing) HASH_DEL(_elements, existing);
    addElement(element);
    if (existing) {
        existing->object->release();
        delete existing;
    }
}

Ref* __Dictionary::objectForKey(const std::string& key) const
{
    if (key.size() > kMaxKeyLength) {
        legacy_dictionary::keyFits(key);
        return nullptr;
    }
    DictElement* element = findElement(key);
    return element ? element->object : nullptr;
}

Ref* __Dictionary::objectForKey(intptr_t key) const
{
    DictElement* element = findElement(key);
    return element ? element->object : nullptr;
}

void __Dictionary::removeObjectForKey(const std::string& key)
{
    if (!legacy_dictionary::keyFits(key)) return;
    if (DictElement* element = findElement(key)) removeElement(element);
}

void __Dictionary::removeObjectForKey(intptr_t key)
{
    if (DictElement* element = findElement(key)) removeElement(element);
}

void __Dictionary::removeAllObjects()
{
    // The table is emptied before any object is released: a destructor may look at this dictionary.
    std::vector<Ref*> objects;
    objects.reserve(count());
    DictElement* element = nullptr;
    DictElement* next = nullptr;
    HASH_ITER(hh, _elements, element, next) {
        HASH_DEL(_elements, element);
        objects.push_back(element->object);
        delete element;
    }
    for (Ref* object : objects) object->release();
}

unsigned int __Dictionary::count() const
{
    return HASH_COUNT(_elements);
}

void __Dictionary::acceptVisitor(DataVisitor& visitor)
{
    visitor.visit(this);
}

__Dictionary* __Dictionary::clone() const
{
    __Dictionary* copy = create();
    if (!copy) return nullptr;
    DictElement* element = nullptr;
    DictElement* next = nullptr;
    HASH_ITER(hh, _elements, element, next) {
        auto* clonable = dynamic_cast<Clonable*>(element->object);
        if (!clonable) continue;
        Clonable* cloned = clonable->clone();
        Ref* clonedRef = dynamic_cast<Ref*>(cloned);
        if (!clonedRef) {
            delete cloned; // not a Ref, so nothing autoreleased it
            continue;
        }
        if (_dictType == DictType::STR_KEY) {
            copy->setObject(clonedRef, std::string(element->strKey));
        } else {
            copy->setObject(clonedRef, element->intKey);
        }
    }
    return copy;
}

} // namespace vexel
