// Precompiled scripts (".jsc"): the container's checks, as the host meets them loading a file from
// the bundle. Nothing decoded is run.
//
// A file whose digest matches its stencil was written by whoever made that stencil, and the
// library's decoder trusts it as it trusts its own caches: the host decodes such files only from
// the game's own read-only files, never from the writable area. What the engine must do is keep
// every other file from the decoder, so those are what is fuzzed; the fuzzer, which learns the
// digest from the comparison, would otherwise forge it.
#include <jsapi.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tests/fuzz/FuzzScript.h"

#include "vexel/scripting/js-bindings/manual/jsb_stencil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (jsb_stencil_header_matches(data, size)) return 0;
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
