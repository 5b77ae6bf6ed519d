#pragma once

#include <cstdint>
#include <string>

namespace vexel {

class Ref;

// What kind of script engine made a node (the node's script kind) or is installed.
enum ScriptType : int32_t { kScriptTypeNone = 0, kScriptTypeLua = 1, kScriptTypeJavascript = 2 };

// Kinds of the script event record.
enum ScriptEventType : int32_t {
    kNodeEvent = 0,
    kMenuClickedEvent = 1,
    kScriptUpdateEvent = 3,
    kTouchEvent = 4,
    kTouchesEvent = 5,
    kKeypadEvent = 6,
    kAccelerometerEvent = 7,
    kControlEvent = 8,
    kCommonEvent = 9,
    kComponentEvent = 10,
    kRestartGame = 11,
};

// Action codes of node and component events.
enum NodeEventAction : int32_t {
    kNodeOnEnter = 0,
    kNodeOnExit = 1,
    kNodeOnEnterTransitionDidFinish = 2,
    kNodeOnExitTransitionDidStart = 3,
    kNodeOnCleanup = 4,
};

enum ComponentEventAction : int32_t {
    kComponentOnEnter = 0,
    kComponentOnExit = 1,
    kComponentOnAdd = 2,
    kComponentOnRemove = 3,
    kComponentOnUpdate = 4,
};

// Data of a node event (type 0) and of a component event (type 10): the object and its action code.
struct BasicScriptData {
    void* nativeObject;
    void* value;
    BasicScriptData(void* object, void* v = nullptr) : nativeObject(object), value(v) {}
};

// Data of a script update event (type 3); nothing in this system sends one.
struct SchedulerScriptData {
    int handler;
    float elapse;
    void* node;
    SchedulerScriptData(int h, float e, void* n = nullptr) : handler(h), elapse(e), node(n) {}
};

// Data of one-touch (type 4) and several-touches (type 5) events of layers.
struct TouchScriptData {
    uint32_t actionType;
    void* nativeObject;
    void* touch;
    void* event;
};

struct TouchesScriptData {
    uint32_t actionType;
    void* nativeObject;
    void* touches;
    void* event;
};

// Data of a key-released event (type 6).
struct KeypadScriptData {
    int32_t actionType;
    void* nativeObject;
};

// Data of a text-field event (type 9): the event name is at most 64 characters.
struct CommonScriptData {
    int handler;
    char eventName[64];
    void* eventSource;
    char eventSourceClassName[64];
};

// The record handed to the script engine; it and its data live on the sender's stack for the call.
struct ScriptEvent {
    ScriptEventType type;
    void* data;
    ScriptEvent(ScriptEventType t, void* d) : type(t), data(d) {}
};

// How engine objects talk to the installed script host without depending on it.
class ScriptEngineProtocol {
public:
    virtual ~ScriptEngineProtocol() = default;

    virtual int32_t getEngineKind() const = 0;
    // Called from the destructor of every Ref: drop the object's script twin, if it has one.
    virtual void releaseScriptObject(Ref* object) = 0;
    virtual void removeScriptHandler(int handler) { (void)handler; }

    // Entry points the engine never calls; a JavaScript host answers 0.
    virtual int reallocateScriptHandler(int handler) { (void)handler; return 0; }
    virtual int executeString(const char* codes) { (void)codes; return 0; }
    virtual int executeScriptFile(const char* filename) { (void)filename; return 0; }
    virtual int executeGlobalFunction(const char* functionName) { (void)functionName; return 0; }

    // 0 means not handled.
    virtual int32_t handleScriptEvent(ScriptEvent* event) = 0;

    // Another entry point the engine never calls.
    virtual bool handleAssert(const char* message) { (void)message; return false; }

    // The called-from-script flag: set by the script bindings of the five node operations just
    // before they call the native operation, so the event is not sent back to the script.
    virtual void setInScriptCall(bool inScriptCall) = 0;
    virtual bool isInScriptCall() const = 0;

    // A configuration of the given type and content for the script engine; false when not handled.
    virtual bool onParseConfig(int type, const std::string& content)
    {
        (void)type;
        (void)content;
        return false;
    }
};

} // namespace vexel
