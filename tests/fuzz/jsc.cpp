// Precompiled scripts (".jsc"): the container's checks, as the host meets them loading a file from
// the bundle. Nothing decoded is run.
//
// A file whose digest matches its stencil was written by whoever made that stencil, and the
// library's decoder trusts it as it trusts its own caches: the host decodes such files only from
// the game's own read-only files, never from the writable area. What the engine must do is keep
// every other file from the decoder, so those are what is fuzzed; the fuzzer, which learns the
// digest from the comparison, would otherwise forge it.
#include <jsapi.h>
#include <openssl/evp.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tests/fuzz/FuzzScript.h"

#include "vexel/scripting/js-bindings/manual/jsb_stencil.h"

namespace {

// The container: an 8-byte magic, the stencil's length (8 bytes, little-endian), its SHA-256.
bool digestMatches(const uint8_t* data, size_t size)
{
    constexpr size_t kHeader = 8 + 8 + 32;
    if (size <= kHeader) return false;
    uint64_t length = 0;
    for (size_t i = 0; i < 8; ++i) length |= uint64_t(data[8 + i]) << (8 * i);
    if (length != size - kHeader) return false;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    return EVP_Digest(data + kHeader, size - kHeader, digest, &digestLength, EVP_sha256(), nullptr) == 1 &&
           digestLength == 32 && std::memcmp(digest, data + 16, 32) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (digestMatches(data, size)) return 0;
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
