#pragma once

// The script engine of the fuzz targets that read script data: one context for the process, shut
// down at exit (before the leak check), and a fresh global per input.
#include <jsapi.h>
#include <js/Initialization.h>

#include <cstdlib>

namespace vexel_fuzz {

inline const JSClass kFuzzGlobalClass = {"global", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps, nullptr, nullptr,
                                         nullptr};

// `prepare` runs once, after the context is made.
inline JSContext* fuzzContext(void (*prepare)() = nullptr)
{
    static JSContext* cx = [prepare] {
        JS_Init();
        JSContext* context = JS_NewContext(32 * 1024 * 1024);
        if (!context || !JS::InitSelfHostedCode(context)) return static_cast<JSContext*>(nullptr);
        if (prepare) prepare();
        // The library's own allocations go with the context, before the leak check at exit.
        std::atexit([] {
            JS_DestroyContext(fuzzContext());
            JS_ShutDown();
        });
        return context;
    }();
    return cx;
}

inline JSObject* fuzzGlobal(JSContext* cx)
{
    JS::RealmOptions options;
    return JS_NewGlobalObject(cx, &kFuzzGlobalClass, nullptr, JS::FireOnNewGlobalHook, options);
}

} // namespace vexel_fuzz
