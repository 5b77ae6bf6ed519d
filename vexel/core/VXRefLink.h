#pragma once

#include "vexel/core/VXRef.h"

namespace vexel {

// A link to an object that its holder keeps without a reference: an action's target, a child's
// parent, a timeline's node, a shown display, a delegate. The object knows every link to it and
// tells each one when it dies, so no pointer outlives the object it names: a dead object reads as
// null, never as freed memory. Linking and unlinking are a few pointer writes (the object's links
// form a list threaded through the links themselves); reading a link costs nothing.
class RefLink {
public:
    RefLink(const RefLink&) = delete;
    RefLink& operator=(const RefLink&) = delete;

    Ref* linkedRef() const { return _ref; }

protected:
    RefLink() = default;
    virtual ~RefLink() { link(nullptr); }

    // Moves the link to `ref` (none for null).
    void link(Ref* ref);
    // Called by the dying object, once the link no longer names it.
    virtual void forget() = 0;

private:
    friend class Ref;
    Ref* _ref = nullptr;
    RefLink* _prev = nullptr;
    RefLink* _next = nullptr;
};

// Watches a pointer field of its holder: the holder writes the field through `set` only, and the
// death of the object sets it to null. For fields the holder's own code reads as plain pointers.
template <class T>
class RefPointerLink final : public RefLink {
public:
    explicit RefPointerLink(T** field) : _field(field) {}
    ~RefPointerLink() override = default;

    void set(T* object)
    {
        *_field = object;
        link(object);
    }

private:
    void forget() override { *_field = nullptr; }

    T** _field;
};

// A weak pointer: reads as the object while it lives and as null once it has died. Copies link
// themselves to the same object, so weak links may sit in containers.
template <class T>
class WeakLink final : public RefLink {
public:
    WeakLink() = default;
    explicit WeakLink(T* object) { set(object); }
    WeakLink(const WeakLink& other) : RefLink() { set(other._object); }
    WeakLink& operator=(const WeakLink& other)
    {
        set(other._object);
        return *this;
    }
    WeakLink& operator=(T* object)
    {
        set(object);
        return *this;
    }
    ~WeakLink() override = default;

    void set(T* object)
    {
        _object = object;
        link(object);
    }
    T* get() const { return _object; }
    operator T*() const { return _object; }
    T* operator->() const { return _object; }

private:
    void forget() override { _object = nullptr; }

    T* _object = nullptr;
};

// Held for the length of a call out of the engine to code that may free anything (a script's
// listener, delegate, data source, callback or handler): it keeps the object making the call, and
// whatever the caller goes on using after the call returns, alive until the scope ends. The caller
// re-reads its links after the call instead of trusting what it read before it.
class CallOutScope {
public:
    explicit CallOutScope(Ref* sender, Ref* a = nullptr, Ref* b = nullptr, Ref* c = nullptr)
        : _held{sender, a, b, c}
    {
        for (Ref* ref : _held) {
            if (ref) ref->retain();
        }
    }
    ~CallOutScope()
    {
        for (Ref* ref : _held) {
            if (ref) ref->release();
        }
    }
    CallOutScope(const CallOutScope&) = delete;
    CallOutScope& operator=(const CallOutScope&) = delete;

private:
    Ref* _held[4];
};

} // namespace vexel
