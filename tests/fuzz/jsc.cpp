// Precompiled scripts (".jsc"): stencil bytes decoded and instantiated as the host loads them
// from the bundle or from hot-update storage. Nothing decoded is run.
#include <jsapi.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tests/fuzz/FuzzScript.h"

#include "vexel/scripting/js-bindings/manual/jsb_stencil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    JSContext* cx = vexel_fuzz::fuzzContext(jsb_install_stencil_build_id);
    if (!cx) return 0;
    JS::RootedObject global(cx, vexel_fuzz::fuzzGlobal(cx));
    if (!global) return 0;
    {
        JSAutoRealm realm(cx, global);
        JS::RootedScript script(cx, jsb_decode_script(cx, data, size, "fuzz.jsc"));
        JS_ClearPendingException(cx);
    }
    JS_GC(cx);
    return 0;
}
