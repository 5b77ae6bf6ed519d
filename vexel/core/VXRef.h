#pragma once

#include <cstdint>

namespace vexel {

class RefLink;

// Set on a thread while it runs the work of a frame pass (see FrameWorkers), where no reference
// count may change; a change made there is counted, for the tests that check the rule.
extern __thread bool t_inFramePassWork;
void noteReferenceCountChangeInPass();

// Base of every engine object. Objects are shared by reference counting: whoever keeps a pointer
// beyond the current call retains it and releases it when done; the object deletes itself when the
// count reaches zero. Counts are plain integers of the engine thread: workers never touch them.
class Ref {
public:
    virtual ~Ref();

    void retain()
    {
        if (__builtin_expect(t_inFramePassWork, 0)) noteReferenceCountChangeInPass();
        ++_referenceCount;
    }
    void release();
    // While deletes are held (a renderer holds queued commands, which point into their owners), an
    // object of a kind that owns such commands (keptByDeleteHolds) whose count reaches zero is cut
    // off at once (its weak links cleared, its script twin dropped) and deleted when the last hold
    // ends: a script run during a visit may free what the visit queued already. Holds nest; engine
    // thread only.
    static void holdDeletes();
    static void endDeleteHold();
    // Frees heap memory that queued commands may still read (the vertex arrays an object gives up
    // when it is set up again, which a script drawing in the middle of the render may ask for): at
    // once without holds, when the last hold ends otherwise.
    static void freeWhenHoldsEnd(void* memory);
    // Deletes an object that is no Ref but owns queued commands (a helper of a node's or a render's
    // that it gives up): at once without holds, when the last hold ends otherwise.
    template <typename T>
    static void deleteWhenHoldsEnd(T* object)
    {
        destroyWhenHoldsEnd(object, [](void* held) { delete static_cast<T*>(held); });
    }
    // Hands one pending release to the current autorelease pool and returns the object.
    Ref* autorelease();

    unsigned int getReferenceCount() const { return _referenceCount; }
    unsigned int getObjectId() const { return _id; }

    // The script host's handle on this object; 0 while no script engine holds one.
    int _scriptId = 0;
    // Reserved for the script host's own link to this object.
    void* _scriptObject = nullptr;

protected:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // Whether the object is of a kind whose render commands a renderer queues (nodes and meshes) or
    // that queued commands read (materials and their techniques and passes, program states,
    // programs, state blocks, texture atlases, primitives). Others are deleted as their count
    // reaches zero, holds or not (a director must be gone when it says so).
    virtual bool keptByDeleteHolds() const { return false; }
    // Tells every weak link to this object that it is gone. The destructor does it last of all; a
    // class whose own teardown must not find itself through its links calls it sooner.
    void clearLinks();

    unsigned int _referenceCount = 1;
    unsigned int _id = 0;

private:
    friend class RefLink;
    // Cuts the object off and keeps it for deletion at the end of the holds.
    void holdDelete();
    static void destroyWhenHoldsEnd(void* object, void (*destroy)(void*));
    // Lets the script host drop this object's script-side twin.
    void dropScriptTwin();
    // The links that name this object (see VXRefLink.h), threaded through the links.
    RefLink* _links = nullptr;
};

// Two-phase construction shared by every create function: allocate without throwing, run init,
// autorelease on success, delete and answer null on failure.
template <typename T, typename Init>
T* createAutoreleased(T* object, Init&& init)
{
    if (object && init(object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

} // namespace vexel

#define VX_SAFE_RETAIN(p) do { if (p) { (p)->retain(); } } while (0)
#define VX_SAFE_RELEASE(p) do { if (p) { (p)->release(); } } while (0)
#define VX_SAFE_RELEASE_NULL(p) do { if (p) { (p)->release(); (p) = nullptr; } } while (0)
#define VX_SAFE_DELETE(p) do { delete (p); (p) = nullptr; } while (0)
