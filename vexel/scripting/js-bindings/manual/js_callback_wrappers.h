#pragma once

// Engine objects that hold script functions. A callback wrapper keeps its function, this object and
// extra data alive while it exists; schedule wrappers are the scheduler's targets for script
// schedules and are kept in two tables, by function and by target script object, so that they can
// be found again. Neither table is keyed by an address: both are hash tables of traced handles,
// hashed by the objects' identity, so finding and dropping a wrapper takes the same time however many
// there are. At shutdown every wrapper lets go of its values and both tables are emptied.

#include <jsapi.h>

#include <functional>
#include <memory>
#include <vector>

#include "vexel/core/VXRef.h"
#include "vexel/core/VXVector.h"

namespace vexel {
class Node;
class Scheduler;
}

class JSCallbackWrapper : public vexel::Ref {
public:
    JSCallbackWrapper();
    ~JSCallbackWrapper() override;

    void setCallbackFunction(JS::HandleValue callback);
    void setCallbackThis(JS::HandleValue thisObj);
    void setExtraData(JS::HandleValue data);
    JS::Value getCallbackFunction() const { return _jsCallback; }
    JS::Value getCallbackThis() const { return _jsThisObj; }
    JS::Value getExtraData() const { return _extraData; }

    static void traceAll(JSTracer* trc);
    static void releaseAll(JSContext* cx);
    // Wrappers alive now, in every table and callback.
    static size_t getLiveCount();

protected:
    JS::Heap<JS::Value> _jsCallback;
    JS::Heap<JS::Value> _jsThisObj;
    JS::Heap<JS::Value> _extraData;
};

class JSScheduleWrapper : public JSCallbackWrapper {
public:
    using List = vexel::Vector<JSScheduleWrapper*>;

    JSScheduleWrapper() = default;
    ~JSScheduleWrapper() override;

    void setTarget(vexel::Ref* target) { _target = target; }
    vexel::Ref* getTarget() const { return _target; }
    // A target that is a plain script object, with no engine object: kept alive by the wrapper.
    void setPureJSTarget(JSObject* target) { _pureJSTarget = target; }
    JSObject* getPureJSTarget() const { return _pureJSTarget; }
    void setPriority(int priority) { _priority = priority; }
    int getPriority() const { return _priority; }
    void setUpdateSchedule(bool update) { _updateSchedule = update; }
    bool isUpdateSchedule() const { return _updateSchedule; }

    // The timer callback: calls the function with (frame time) on the this target.
    void scheduleFunc(float dt);
    // The per-frame callback: calls "update" (frame time) of the this target when it has one.
    void update(float dt);

    static void addForCallback(JS::HandleValue callback, JSScheduleWrapper* wrapper);
    static List* findForCallback(JS::HandleValue callback);
    static void addForTarget(JSObject* target, JSScheduleWrapper* wrapper);
    static List* findForTarget(JSObject* target);
    static void removeAll();
    static void removeAllWithMinPriority(int minPriority);
    static void removeAllForTarget(JSObject* target);
    static void removeForTarget(JSObject* target, JSScheduleWrapper* wrapper);

    static void traceTables(JSTracer* trc);
    // Shutdown: unschedules every wrapper from the director's scheduler and empties both tables.
    static void clearTables(JSContext* cx);

    // The wrapper's place in its function's list of the callback table (-1: in none).
    void setCallbackSlot(ssize_t slot) { _callbackSlot = slot; }
    ssize_t getCallbackSlot() const { return _callbackSlot; }

private:
    friend class JSCallbackWrapper;
    vexel::Ref* _target = nullptr;
    JS::Heap<JSObject*> _pureJSTarget;
    int _priority = 0;
    bool _updateSchedule = false;
    ssize_t _callbackSlot = -1;
};

// The action callback of a script CallFunc: calls the wrapper's function with the wrapper's this
// target and (node[, extra data]); with a null node, with no arguments. Errors are reported.
std::function<void(vexel::Node*)> jsb_callfunc_callback(JSContext* cx, std::shared_ptr<JSCallbackWrapper> wrapper);

// The script function "initWithFunction" of the prototype of the script class CallFunc:
// (function[, this object[, data]]).
bool js_vexel_CallFunc_initWithFunction(JSContext* cx, unsigned argc, JS::Value* vp);
