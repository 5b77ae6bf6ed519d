#include "vexel/scripting/js-bindings/manual/js_event_listener_bindings.h"

#include <js/Conversions.h>
#include <js/PropertyAndElement.h>

#include "vexel/core/VXEventListenerKeyboard.h"
#include "vexel/core/VXEventListenerMouse.h"
#include "vexel/core/VXEventListenerTouch.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/js_focus_listener_bindings.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"

using namespace vexel;

namespace {

bool noArguments(JSContext* cx, unsigned argc)
{
    if (argc == 0) return true;
    jsb_raise_error(cx, "wrong number of arguments: %u, was expecting %u", argc, 0u);
    return false;
}

template <typename Listener>
bool returnListener(JSContext* cx, const JS::CallArgs& args, Listener* listener)
{
    JSObject* obj = listener ? jsb_get_or_create_jsobject(cx, listener) : nullptr;
    args.rval().setObjectOrNull(obj);
    return true;
}

} // namespace

bool js_EventListenerTouchOneByOne_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!noArguments(cx, argc)) return false;
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    if (!listener) return returnListener(cx, args, listener);
    // The forwarders hold the listener unretained: they run only while the dispatcher holds it.
    listener->onTouchBegan = [listener](Touch* touch, Event* event) {
        ScriptingCore* core = ScriptingCore::getInstance();
        JSContext* context = core->getGlobalContext();
        if (!context || !core->getGlobalObject()) return false;
        JSAutoRealm realm(context, core->getGlobalObject());
        JS::RootedValue result(context);
        // The listener takes the touch only when its handler ran and answered true.
        return core->onTouchEventWithRetval(listener, 0, touch, event, &result) && JS::ToBoolean(result);
    };
    listener->onTouchMoved = [listener](Touch* touch, Event* event) {
        ScriptingCore::getInstance()->onTouchEvent(listener, 1, touch, event);
    };
    listener->onTouchEnded = [listener](Touch* touch, Event* event) {
        ScriptingCore::getInstance()->onTouchEvent(listener, 2, touch, event);
    };
    listener->onTouchCancelled = [listener](Touch* touch, Event* event) {
        ScriptingCore::getInstance()->onTouchEvent(listener, 3, touch, event);
    };
    return returnListener(cx, args, listener);
}

bool js_EventListenerTouchAllAtOnce_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!noArguments(cx, argc)) return false;
    EventListenerTouchAllAtOnce* listener = EventListenerTouchAllAtOnce::create();
    if (!listener) return returnListener(cx, args, listener);
    auto forward = [listener](int action) {
        return [listener, action](const std::vector<Touch*>& touches, Event* event) {
            ScriptingCore::getInstance()->onTouchesEvent(listener, action, touches, event);
        };
    };
    listener->onTouchesBegan = forward(0);
    listener->onTouchesMoved = forward(1);
    listener->onTouchesEnded = forward(2);
    listener->onTouchesCancelled = forward(3);
    return returnListener(cx, args, listener);
}

bool js_EventListenerMouse_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!noArguments(cx, argc)) return false;
    EventListenerMouse* listener = EventListenerMouse::create();
    if (!listener) return returnListener(cx, args, listener);
    auto forward = [listener](int kind) {
        return [listener, kind](Event* event) { ScriptingCore::getInstance()->onMouseEvent(listener, kind, event); };
    };
    listener->onMouseDown = forward(1);
    listener->onMouseUp = forward(2);
    listener->onMouseMove = forward(3);
    listener->onMouseScroll = forward(4);
    return returnListener(cx, args, listener);
}

bool js_EventListenerKeyboard_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!noArguments(cx, argc)) return false;
    EventListenerKeyboard* listener = EventListenerKeyboard::create();
    if (!listener) return returnListener(cx, args, listener);
    auto forward = [listener](bool pressed) {
        return [listener, pressed](EventKeyboard::KeyCode code, Event* event) {
            ScriptingCore::getInstance()->onKeyboardEvent(listener, static_cast<int>(code), pressed, event);
        };
    };
    listener->onKeyPressed = forward(true);
    listener->onKeyReleased = forward(false);
    return returnListener(cx, args, listener);
}

bool jsb_register_event_listener_creates(JSContext* cx, JS::HandleObject vx)
{
    struct Create {
        const char* className;
        JSNative native;
    };
    const Create creates[] = {
        {"EventListenerTouchOneByOne", js_EventListenerTouchOneByOne_create},
        {"EventListenerTouchAllAtOnce", js_EventListenerTouchAllAtOnce_create},
        {"EventListenerMouse", js_EventListenerMouse_create},
        {"EventListenerKeyboard", js_EventListenerKeyboard_create},
        {"EventListenerFocus", js_EventListenerFocus_create},
    };
    JS::RootedValue constructor(cx);
    JS::RootedObject obj(cx);
    for (const Create& create : creates) {
        if (!JS_GetProperty(cx, vx, create.className, &constructor)) return false;
        if (!constructor.isObject()) continue;
        obj = &constructor.toObject();
        if (!JS_DefineFunction(cx, obj, "create", create.native, 0, JSPROP_READONLY | JSPROP_PERMANENT)) return false;
    }
    return true;
}
