// Precompiled scripts (".jsc"): stencil bytes decoded and instantiated as the host loads them
// from the bundle or from hot-update storage. Nothing decoded is run.
#include <jsapi.h>
#include <js/Initialization.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "vexel/scripting/js-bindings/manual/jsb_stencil.h"

namespace {

const JSClass kFuzzGlobalClass = {"global", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps, nullptr, nullptr, nullptr};

JSContext* fuzzContext()
{
    static JSContext* cx = [] {
        JS_Init();
        JSContext* context = JS_NewContext(32 * 1024 * 1024);
        if (!context || !JS::InitSelfHostedCode(context)) return static_cast<JSContext*>(nullptr);
        jsb_install_stencil_build_id();
        // The library's own allocations go with the context, before the leak check at exit.
        std::atexit([] {
            JS_DestroyContext(fuzzContext());
            JS_ShutDown();
        });
        return context;
    }();
    return cx;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    JSContext* cx = fuzzContext();
    if (!cx) return 0;
    JS::RealmOptions options;
    JS::RootedObject global(cx, JS_NewGlobalObject(cx, &kFuzzGlobalClass, nullptr, JS::FireOnNewGlobalHook, options));
    if (!global) return 0;
    {
        JSAutoRealm realm(cx, global);
        JS::RootedScript script(cx, jsb_decode_script(cx, data, size, "fuzz.jsc"));
        JS_ClearPendingException(cx);
    }
    JS_GC(cx);
    return 0;
}
