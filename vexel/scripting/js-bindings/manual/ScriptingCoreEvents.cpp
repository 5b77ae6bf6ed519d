// Engine-to-script events: node lifecycle, component, touch, mouse and keyboard events reach the
// script handlers of their objects' script objects.

#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"

#include <js/Array.h>
#include <js/CallAndConstruct.h>
#include <js/PropertyAndElement.h>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEvent.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/core/VXTouch.h"
#include "vexel/scene/VXComponent.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/js_callback_wrappers.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"

using namespace vexel;

namespace {

const char* const kNodeEventNames[] = {"onEnter", "onExit", "onEnterTransitionDidFinish", "onExitTransitionDidStart",
                                       "cleanup"};
const JSNative kNodeEventNatives[] = {js_vexel_Node_onEnter, js_vexel_Node_onExit,
                                      js_vexel_Node_onEnterTransitionDidFinish,
                                      js_vexel_Node_onExitTransitionDidStart, js_vexel_Node_cleanup};
const char* const kComponentEventNames[] = {"onEnter", "onExit", "onAdd", "onRemove", "update"};
const char* const kTouchNames[] = {"onTouchBegan", "onTouchMoved", "onTouchEnded", "onTouchCancelled"};
const char* const kTouchesNames[] = {"onTouchesBegan", "onTouchesMoved", "onTouchesEnded", "onTouchesCancelled"};
const char* const kMouseNames[] = {"onMouseDown", "onMouseUp", "onMouseMove", "onMouseScroll"};

template <size_t N>
const char* nameOf(const char* const (&names)[N], int index)
{
    return index >= 0 && index < static_cast<int>(N) ? names[index] : "";
}

JS::Value objectOrNull(JSObject* obj)
{
    return obj ? JS::ObjectValue(*obj) : JS::NullValue();
}

// The script objects made for the call's touches and events go with the call.
void dropPair(JSContext* cx, const void* native)
{
    if (native) jsb_proxy_remove_for_native(cx, native);
}

JSObject* touchesArray(JSContext* cx, const std::vector<Touch*>& touches)
{
    JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
    if (!array) return nullptr;
    JS::RootedValue element(cx);
    for (size_t i = 0; i < touches.size(); ++i) {
        element = objectOrNull(jsb_get_or_create_jsobject(cx, touches[i]));
        if (!JS_SetElement(cx, array, static_cast<uint32_t>(i), element)) {
            JS_ClearPendingException(cx);
            break;
        }
    }
    return array;
}

Scheduler* schedulerFor(JSProxy* proxy)
{
    if (proxy && proxy->ref) {
        if (auto* node = dynamic_cast<Node*>(proxy->ref)) return node->getScheduler();
        if (auto* component = dynamic_cast<Component*>(proxy->ref)) {
            if (component->getOwner()) return component->getOwner()->getScheduler();
        }
    }
    Director* director = Director::getInstanceIfCreated();
    return director ? director->getScheduler() : nullptr;
}

// Sets the in-script-call flag around the engine's own method, so that it is not sent back to
// the script; the flag never outlives the call.
template <typename Call>
bool callNodeBase(JSContext* cx, unsigned argc, JS::Value* vp, const char* function, Call call)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject thisObj(cx);
    if (!args.computeThis(cx, &thisObj)) return false;
    auto* node = jsb_native_cast<Node>(thisObj);
    if (!node) {
        jsb_report_invalid_native(cx, __FILE__, __LINE__, function);
        return false;
    }
    // Only a node of the script kind consumes the flag in its own first send: for any other node the
    // flag would reach the next script node's event instead and skip that node's override.
    ScriptingCore* core = ScriptingCore::getInstance();
    const bool scriptNode = node->getScriptType() == kScriptTypeJavascript;
    if (scriptNode) core->setInScriptCall(true);
    // The call can let go of the node's last reference (its cleanup stops the action that was the
    // only holder, say) while the node's own code still runs: held for the call's length.
    node->retain();
    call(node);
    node->release();
    if (scriptNode) core->setInScriptCall(false);
    args.rval().setUndefined();
    return true;
}

} // namespace

const char* jsb_touch_event_name(int action)
{
    return nameOf(kTouchNames, action);
}

const char* jsb_touches_event_name(int action)
{
    return nameOf(kTouchesNames, action);
}

bool js_vexel_Node_onEnter(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return callNodeBase(cx, argc, vp, "js_vexel_Node_onEnter", [](Node* node) { node->onEnter(); });
}

bool js_vexel_Node_onExit(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return callNodeBase(cx, argc, vp, "js_vexel_Node_onExit", [](Node* node) { node->onExit(); });
}

bool js_vexel_Node_onEnterTransitionDidFinish(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return callNodeBase(cx, argc, vp, "js_vexel_Node_onEnterTransitionDidFinish",
                        [](Node* node) { node->onEnterTransitionDidFinish(); });
}

bool js_vexel_Node_onExitTransitionDidStart(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return callNodeBase(cx, argc, vp, "js_vexel_Node_onExitTransitionDidStart",
                        [](Node* node) { node->onExitTransitionDidStart(); });
}

bool js_vexel_Node_cleanup(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return callNodeBase(cx, argc, vp, "js_vexel_Node_cleanup", [](Node* node) { node->cleanup(); });
}

int32_t ScriptingCore::dispatchScriptEvent(ScriptEvent* event)
{
    switch (event->type) {
    case kNodeEvent:
        return onNodeEvent(event->data) ? 1 : 0;
    case kComponentEvent:
        return onComponentEvent(event->data) ? 1 : 0;
    case kMenuClickedEvent:
        return onMenuClickedEvent(event->data) ? 1 : 0;
    case kTouchEvent: {
        auto* data = static_cast<TouchScriptData*>(event->data);
        if (!data) return 0;
        JS::RootedValue result(_cx);
        return onTouchEventWithRetval(data->nativeObject, static_cast<int>(data->actionType),
                                      static_cast<Touch*>(data->touch), static_cast<Event*>(data->event), &result)
                   ? 1
                   : 0;
    }
    case kTouchesEvent: {
        auto* data = static_cast<TouchesScriptData*>(event->data);
        if (!data || !data->touches) return 0;
        JS::RootedValue result(_cx);
        return onTouchesEventWithRetval(data->nativeObject, static_cast<int>(data->actionType),
                                        *static_cast<std::vector<Touch*>*>(data->touches),
                                        static_cast<Event*>(data->event), &result)
                   ? 1
                   : 0;
    }
    default:
        return 0;
    }
}

bool ScriptingCore::onMenuClickedEvent(void* data)
{
    auto* record = static_cast<BasicScriptData*>(data);
    JSProxy* proxy = record ? jsb_proxy_for_native(record->nativeObject) : nullptr;
    if (!proxy) return false;
    // The menu-item creators keep the item's callback in slot 0 and its target in slot 1.
    JS::RootedObject obj(_cx, proxy->obj);
    JS::RootedValue callback(_cx, JS::GetReservedSlot(obj, kJSBCallbackSlot0));
    if (!callback.isObject() || !JS::IsCallable(&callback.toObject())) return false;
    JS::RootedValue target(_cx, JS::GetReservedSlot(obj, kJSBCallbackSlot1));
    JS::RootedObject thisObj(_cx, target.isObject() ? &target.toObject() : obj.get());
    JS::RootedValueArray<1> args(_cx);
    args[0].setObject(*obj);
    JS::RootedValue result(_cx);
    if (JS_CallFunctionValue(_cx, thisObj, callback, args, &result)) return true;
    jsb_report_pending_exception(_cx);
    return false;
}

bool ScriptingCore::isFunctionOverriddenInScript(JS::HandleObject owner, const char* name, JSNative native)
{
    if (!_cx || !owner) return false;
    JS::RootedValue value(_cx);
    if (!JS_GetProperty(_cx, owner, name, &value)) {
        JS_ClearPendingException(_cx);
        return false;
    }
    if (!value.isObject() || !JS_ObjectIsFunction(&value.toObject())) return false;
    return !JS_IsNativeFunction(&value.toObject(), native);
}

bool ScriptingCore::onNodeEvent(void* data)
{
    auto* record = static_cast<BasicScriptData*>(data);
    if (!record || !record->nativeObject || !record->value) return false;
    const int action = *static_cast<int*>(record->value);
    JSProxy* proxy = jsb_proxy_for_native(record->nativeObject);
    if (!proxy || action < 0 || action > kNodeOnCleanup) return false;

    JS::RootedObject obj(_cx, proxy->obj);
    JS::RootedValue owner(_cx, JS::ObjectValue(*obj));
    JS::RootedValueArray<1> args(_cx);
    args[0].setInt32(1);
    if (action == kNodeOnCleanup) cleanupScriptSchedules(proxy);
    bool called = false;
    if (isFunctionOverriddenInScript(obj, kNodeEventNames[action], kNodeEventNatives[action])) {
        called = callFunctionOnOwnerNoRetval(owner, kNodeEventNames[action], args);
    }
    // The handler may have dropped the pair (a node destroyed from its own handler).
    proxy = jsb_proxy_for_native(record->nativeObject);
    if (action == kNodeOnEnter) resumeScriptSchedules(proxy);
    if (action == kNodeOnExit) pauseScriptSchedules(proxy);
    return called;
}

bool ScriptingCore::onComponentEvent(void* data)
{
    auto* record = static_cast<BasicScriptData*>(data);
    if (!record || !record->nativeObject || !record->value) return false;
    const int action = *static_cast<int*>(record->value);
    JSProxy* proxy = jsb_proxy_for_native(record->nativeObject);
    if (!proxy || action < 0 || action > kComponentOnUpdate) return false;
    JS::RootedValue owner(_cx, JS::ObjectValue(*proxy->obj));
    JS::RootedValueArray<1> args(_cx);
    args[0].setInt32(1);
    const bool called = callFunctionOnOwnerNoRetval(owner, kComponentEventNames[action], args);
    proxy = jsb_proxy_for_native(record->nativeObject);
    if (action == kComponentOnEnter) resumeScriptSchedules(proxy);
    if (action == kComponentOnExit) pauseScriptSchedules(proxy);
    return called;
}

bool ScriptingCore::onTouchEvent(void* target, int action, Touch* touch, Event* event)
{
    if (!_cx) return false;
    JSAutoRealm realm(_cx, getGlobalObject());
    JS::RootedValue result(_cx);
    return onTouchEventWithRetval(target, action, touch, event, &result);
}

bool ScriptingCore::onTouchEventWithRetval(void* target, int action, Touch* touch, Event* event,
                                           JS::MutableHandleValue result)
{
    if (!_cx || !getGlobalObject()) return false;
    JSAutoRealm realm(_cx, getGlobalObject());
    bool ok = false;
    if (JSProxy* proxy = jsb_proxy_for_native(target)) {
        JS::RootedValue owner(_cx, JS::ObjectValue(*proxy->obj));
        JS::RootedValueArray<2> args(_cx);
        args[0].set(objectOrNull(jsb_get_or_create_jsobject(_cx, touch)));
        args[1].set(objectOrNull(jsb_get_or_create_jsobject(_cx, event)));
        const char* name = jsb_touch_event_name(action);
        ok = name[0] && callFunctionOnOwner(owner, name, args, result);
        dropPair(_cx, touch);
        dropPair(_cx, event);
    }
    return ok;
}

bool ScriptingCore::onTouchesEvent(void* target, int action, const std::vector<Touch*>& touches, Event* event)
{
    if (!_cx) return false;
    JSAutoRealm realm(_cx, getGlobalObject());
    JS::RootedValue result(_cx);
    return onTouchesEventWithRetval(target, action, touches, event, &result);
}

bool ScriptingCore::onTouchesEventWithRetval(void* target, int action, const std::vector<Touch*>& touches,
                                             Event* event, JS::MutableHandleValue result)
{
    if (!_cx || !getGlobalObject()) return false;
    JSAutoRealm realm(_cx, getGlobalObject());
    bool ok = false;
    if (JSProxy* proxy = jsb_proxy_for_native(target)) {
        JS::RootedValue owner(_cx, JS::ObjectValue(*proxy->obj));
        JS::RootedValueArray<2> args(_cx);
        args[0].set(objectOrNull(touchesArray(_cx, touches)));
        args[1].set(objectOrNull(jsb_get_or_create_jsobject(_cx, event)));
        const char* name = jsb_touches_event_name(action);
        ok = name[0] && callFunctionOnOwner(owner, name, args, result);
        for (Touch* touch : touches) dropPair(_cx, touch);
        dropPair(_cx, event);
    }
    return ok;
}

bool ScriptingCore::onMouseEvent(void* target, int kind, Event* event)
{
    if (!_cx) return false;
    JSAutoRealm realm(_cx, getGlobalObject());
    JS::RootedValue result(_cx);
    return onMouseEventWithRetval(target, kind, event, &result);
}

bool ScriptingCore::onMouseEventWithRetval(void* target, int kind, Event* event, JS::MutableHandleValue result)
{
    if (!_cx || !getGlobalObject()) return false;
    JSAutoRealm realm(_cx, getGlobalObject());
    bool ok = false;
    if (JSProxy* proxy = jsb_proxy_for_native(target)) {
        JS::RootedValue owner(_cx, JS::ObjectValue(*proxy->obj));
        JS::RootedValueArray<1> args(_cx);
        args[0].set(objectOrNull(jsb_get_or_create_jsobject(_cx, event)));
        const char* name = nameOf(kMouseNames, kind - 1);
        ok = name[0] && callFunctionOnOwner(owner, name, args, result);
        dropPair(_cx, event);
    }
    return ok;
}

bool ScriptingCore::onKeyboardEvent(void* target, int keyCode, bool pressed, Event* event)
{
    if (!_cx || !getGlobalObject()) return false;
    JSAutoRealm realm(_cx, getGlobalObject());
    JSProxy* proxy = jsb_proxy_for_native(target);
    if (!proxy) return false;
    JS::RootedValue owner(_cx, JS::ObjectValue(*proxy->obj));
    JS::RootedValueArray<2> args(_cx);
    args[0].setInt32(keyCode);
    args[1].set(objectOrNull(jsb_get_or_create_jsobject(_cx, event)));
    const bool ok = callFunctionOnOwnerNoRetval(owner, pressed ? "_onKeyPressed" : "_onKeyReleased", args);
    dropPair(_cx, event);
    return ok;
}

bool ScriptingCore::onTouchesListenerEvent(int action, const std::vector<Touch*>& touches, JS::HandleObject target)
{
    if (!_cx || !target) return true;
    JSAutoRealm realm(_cx, getGlobalObject());
    JS::RootedValue owner(_cx, JS::ObjectValue(*target));
    JS::RootedValueArray<1> args(_cx);
    args[0].set(objectOrNull(touchesArray(_cx, touches)));
    const char* name = jsb_touches_event_name(action);
    if (name[0]) callFunctionOnOwnerNoRetval(owner, name, args);
    for (Touch* touch : touches) dropPair(_cx, touch);
    return true;
}

bool ScriptingCore::onTouchListenerEvent(int action, Touch* touch, JS::HandleObject target)
{
    if (!_cx || !target) return true;
    JSAutoRealm realm(_cx, getGlobalObject());
    JS::RootedValue result(_cx);
    return onTouchListenerEventWithRetval(action, touch, target, &result);
}

bool ScriptingCore::onTouchListenerEventWithRetval(int action, Touch* touch, JS::HandleObject target,
                                                   JS::MutableHandleValue result)
{
    if (!_cx || !target) return true;
    JSAutoRealm realm(_cx, getGlobalObject());
    JS::RootedValue owner(_cx, JS::ObjectValue(*target));
    JS::RootedValueArray<1> args(_cx);
    args[0].set(objectOrNull(jsb_get_or_create_jsobject(_cx, touch)));
    const char* name = jsb_touch_event_name(action);
    if (name[0]) callFunctionOnOwner(owner, name, args, result);
    dropPair(_cx, touch);
    return true;
}

// Applies a scheduler call to every schedule wrapper of the object behind the proxy.
static void forEachScriptSchedule(JSProxy* proxy, void (Scheduler::*call)(void*))
{
    if (!proxy) return;
    Scheduler* scheduler = schedulerFor(proxy);
    JSScheduleWrapper::List* list = JSScheduleWrapper::findForTarget(proxy->obj);
    if (!scheduler || !list) return;
    for (JSScheduleWrapper* wrapper : *list) {
        if (wrapper) (scheduler->*call)(wrapper);
    }
}

void ScriptingCore::pauseScriptSchedules(JSProxy* proxy)
{
    forEachScriptSchedule(proxy, &Scheduler::pauseTarget);
}

void ScriptingCore::resumeScriptSchedules(JSProxy* proxy)
{
    forEachScriptSchedule(proxy, &Scheduler::resumeTarget);
}

void ScriptingCore::cleanupScriptSchedules(JSProxy* proxy)
{
    if (!proxy) return;
    JS::RootedObject obj(_cx, proxy->obj);
    JSScheduleWrapper::List* list = JSScheduleWrapper::findForTarget(obj);
    if (!list) return;
    if (Scheduler* scheduler = schedulerFor(proxy)) {
        for (JSScheduleWrapper* wrapper : *list) {
            if (!wrapper) break;
            scheduler->unscheduleAllForTarget(wrapper);
        }
    }
    JSScheduleWrapper::removeAllForTarget(obj);
}
