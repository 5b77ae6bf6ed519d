// The focus entry of the script host: focus listeners made by scripts call it when focus moves
// between widgets.
#include <js/PropertyAndElement.h>

#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"
#include "vexel/ui/VXWidget.h"

using vexel::ui::Widget;

namespace {

JS::Value widgetValue(JSContext* cx, Widget* widget)
{
    JSObject* obj = jsb_get_or_create_jsobject(cx, widget);
    return obj ? JS::ObjectValue(*obj) : JS::NullValue();
}

} // namespace

bool ScriptingCore::onFocusEvent(void* target, Widget* lost, Widget* got)
{
    if (!_cx || !getGlobalObject()) return false;
    JSAutoRealm realm(_cx, getGlobalObject());
    JSProxy* proxy = jsb_proxy_for_native(target);
    if (!proxy) return false;
    JS::RootedValue owner(_cx, JS::ObjectValue(*proxy->obj));
    JS::RootedValueArray<2> args(_cx);
    args[0].set(widgetValue(_cx, lost));
    args[1].set(widgetValue(_cx, got));
    return callFunctionOnOwnerNoRetval(owner, "onFocusChanged", args);
}
