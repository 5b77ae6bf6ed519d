#include "vexel/editor-support/vexelbuilder/VXBSequence.h"

#include <new>

namespace vexelbuilder {

namespace {

template <class T>
T* createAutoreleased()
{
    T* object = new (std::nothrow) T();
    if (object) object->autorelease();
    return object;
}

// Retains the new object before releasing the old, so that setting the same object twice is safe.
template <class T>
void replaceRetained(T*& slot, T* object)
{
    if (object) object->retain();
    if (slot) slot->release();
    slot = object;
}

} // namespace

VXBKeyframe* VXBKeyframe::create() { return createAutoreleased<VXBKeyframe>(); }

VXBKeyframe::~VXBKeyframe()
{
    if (_object) _object->release();
}

void VXBKeyframe::setObject(vexel::Ref* object) { replaceRetained(_object, object); }

VXBSequenceProperty* VXBSequenceProperty::create() { return createAutoreleased<VXBSequenceProperty>(); }

VXBSequence* VXBSequence::create() { return createAutoreleased<VXBSequence>(); }

VXBSequence::~VXBSequence()
{
    if (_callbackChannel) _callbackChannel->release();
    if (_soundChannel) _soundChannel->release();
}

void VXBSequence::setCallbackChannel(VXBSequenceProperty* channel) { replaceRetained(_callbackChannel, channel); }

void VXBSequence::setSoundChannel(VXBSequenceProperty* channel) { replaceRetained(_soundChannel, channel); }

} // namespace vexelbuilder
