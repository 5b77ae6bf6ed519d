#include "vexel/scripting/js-bindings/manual/jsb_ref_natives.h"

#include <unordered_map>

#include "vexel/core/VXLog.h"
#include "vexel/core/VXRef.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"

namespace {

// The references scripts hold through "retain", by native. A native with an entry cannot be
// destroyed, so an entry never outlives its native.
std::unordered_map<const vexel::Ref*, unsigned> s_scriptRetains;

// The engine object of `this`, or null after the precondition report.
vexel::Ref* scriptRetainTarget(JSContext* cx, const JS::CallArgs& args, const char* function)
{
    JSProxy* proxy = args.thisv().isObject() ? jsb_proxy_for_jsobject(&args.thisv().toObject()) : nullptr;
    if (proxy && proxy->ref) return proxy->ref;
    jsb_report_logged_error(cx, __FILE__, __LINE__, function, "%s : Invalid Native Object", function);
    return nullptr;
}

} // namespace

bool js_vexel_retain(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    vexel::Ref* native = scriptRetainTarget(cx, args, "js_vexel_retain");
    if (!native) return false;
    native->retain();
    ++s_scriptRetains[native];
    args.rval().setUndefined();
    return true;
}

bool js_vexel_release(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    vexel::Ref* native = scriptRetainTarget(cx, args, "js_vexel_release");
    if (!native) return false;
    args.rval().setUndefined();
    auto held = s_scriptRetains.find(native);
    if (held == s_scriptRetains.end()) {
        vexel::log("js_vexel_release: the script holds no reference to release");
        return true;
    }
    if (--held->second == 0) s_scriptRetains.erase(held);
    native->release();
    return true;
}
