#pragma once

// Small helpers shared by the hand-written core natives (vexel_specifics_*.cpp). Named, not file
// local: the unity build joins those files into one unit.

#include <jsapi.h>

#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"

namespace jsb_core {

inline JS::Value objectOrNull(JSObject* obj)
{
    return obj ? JS::ObjectValue(*obj) : JS::NullValue();
}

// The native of `this` when it is a T; null (nothing reported) otherwise or when `this` cannot be
// made an object.
template <typename T>
T* thisNative(JSContext* cx, const JS::CallArgs& args, JS::MutableHandleObject thisObj)
{
    if (!args.computeThis(cx, thisObj)) {
        JS_ClearPendingException(cx);
        return nullptr;
    }
    return jsb_native_cast<T>(thisObj);
}

// The same for natives that use nothing of `this` but its native: an object `this` needs no handle.
template <typename T>
T* thisNative(JSContext* cx, const JS::CallArgs& args)
{
    if (args.thisv().isObject()) return jsb_native_cast<T>(&args.thisv().toObject());
    JS::RootedObject thisObj(cx);
    return thisNative<T>(cx, args, &thisObj);
}

} // namespace jsb_core
