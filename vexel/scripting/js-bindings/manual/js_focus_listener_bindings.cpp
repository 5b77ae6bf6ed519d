#include "vexel/scripting/js-bindings/manual/js_focus_listener_bindings.h"

#include "vexel/core/VXEventListenerFocus.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"

using namespace vexel;

bool js_EventListenerFocus_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 0) {
        jsb_raise_error(cx, "wrong number of arguments: %u, was expecting %u", argc, 0u);
        return false;
    }
    EventListenerFocus* listener = EventListenerFocus::create();
    if (listener) {
        // The forwarder holds the listener unretained: it runs only while the dispatcher holds it.
        listener->onFocusChanged = [listener](ui::Widget* lost, ui::Widget* got) {
            ScriptingCore::getInstance()->onFocusEvent(listener, lost, got);
        };
    }
    JSObject* obj = listener ? jsb_get_or_create_jsobject(cx, listener) : nullptr;
    args.rval().setObjectOrNull(obj);
    return true;
}
