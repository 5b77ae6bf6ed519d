// vexel-selfhosted-cache: has the SpiderMonkey library encode its self-hosted code and writes the
// self-hosted code cache the script host links in (see jsb_selfhosted_cache.h). It checks that a
// fresh context starts from what it wrote; when anything fails it writes an empty file, and the
// host then parses the self-hosted code as it would without a cache.
//
//   vexel-selfhosted-cache <output>

#include <jsapi.h>
#include <js/Initialization.h>

#include <cstdio>
#include <string>

#include "tools/WriteAtomically.h"
#include "vexel/scripting/js-bindings/manual/jsb_selfhosted_cache.h"
#include "vexel/scripting/js-bindings/manual/jsb_stencil.h"

namespace {

// Room enough for the self-hosted code; the encoding does not depend on it.
constexpr uint32_t kHeapBytes = 8 * 1024 * 1024;

std::string s_encoding;

bool keepEncoding(JSContext*, JS::SelfHostedCache encoding)
{
    s_encoding.assign(reinterpret_cast<const char*>(encoding.data()), encoding.size());
    return true;
}

// The cache for the loaded library, or "" when the library cannot make one that a fresh context
// starts from.
std::string makeCache()
{
    const std::string buildId = jsb_script_library_build_id();
    if (buildId.empty()) {
        std::fprintf(stderr, "vexel-selfhosted-cache: the script library has no build id; no cache\n");
        return {};
    }
    JSContext* cx = JS_NewContext(kHeapBytes);
    if (!cx) return {};
    const bool encoded = JS::InitSelfHostedCode(cx, nullptr, keepEncoding) && !s_encoding.empty();
    JS_DestroyContext(cx);
    if (!encoded) return {};
    const std::string cache = jsb_selfhosted_cache_file(
        buildId, reinterpret_cast<const uint8_t*>(s_encoding.data()), s_encoding.size());
    const JS::SelfHostedCache encoding =
        jsb_selfhosted_encoding(reinterpret_cast<const uint8_t*>(cache.data()), cache.size());
    JSContext* check = JS_NewContext(kHeapBytes);
    if (!check) return {};
    const bool decodes = !encoding.empty() && JS::InitSelfHostedCode(check, encoding);
    JS_DestroyContext(check);
    if (!decodes) {
        std::fprintf(stderr, "vexel-selfhosted-cache: a context does not start from the encoding; no cache\n");
        return {};
    }
    return cache;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vexel-selfhosted-cache <output>\n");
        return 2;
    }
    std::string cache;
    if (JS_Init()) {
        jsb_install_stencil_build_id();
        cache = makeCache();
        JS_ShutDown();
    }
    if (!writeAtomically(argv[1], cache.data(), cache.size())) {
        std::fprintf(stderr, "vexel-selfhosted-cache: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
