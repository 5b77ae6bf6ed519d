// vexel-jsc: compiles script files into ".jsc" stencils that the script host runs in place of their
// sources. Built against the same SpiderMonkey library as the host, whose build id the files carry.
//
//   vexel-jsc <input.js> [output.jsc]     (the output defaults to the input with ".jsc")

#include <jsapi.h>
#include <js/Initialization.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/WriteAtomically.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/jsb_stencil.h"

namespace {

std::string defaultOutput(const std::string& input)
{
    const size_t dot = input.rfind('.');
    const size_t slash = input.rfind('/');
    const bool hasExtension = dot != std::string::npos && dot != 0 && (slash == std::string::npos || dot > slash + 1);
    return (hasExtension ? input.substr(0, dot) : input) + ".jsc";
}

const JSClass kGlobalClass = {"global", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps, nullptr, nullptr, nullptr};

int compile(JSContext* cx, const std::string& input, const std::string& output)
{
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "vexel-jsc: cannot read %s\n", input.c_str());
        return 1;
    }
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    JS::RealmOptions options;
    JS::RootedObject global(cx, JS_NewGlobalObject(cx, &kGlobalClass, nullptr, JS::FireOnNewGlobalHook, options));
    if (!global) return 1;
    JSAutoRealm realm(cx, global);
    JS::TranscodeBuffer bytes;
    if (!jsb_encode_script(cx, source.data(), source.size(), input.c_str(), bytes)) {
        jsb_report_pending_exception(cx);
        std::fprintf(stderr, "vexel-jsc: %s does not compile\n", input.c_str());
        return 1;
    }
    if (!writeAtomically(output, bytes.begin(), bytes.length())) {
        std::fprintf(stderr, "vexel-jsc: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: vexel-jsc <input.js> [output.jsc]\n");
        return 2;
    }
    if (!JS_Init()) return 1;
    jsb_install_stencil_build_id();
    JSContext* cx = JS_NewContext(ScriptingCore::kHeapBytes);
    int status = 1;
    if (cx && JS::InitSelfHostedCode(cx)) {
        status = compile(cx, argv[1], argc == 3 ? argv[2] : defaultOutput(argv[1]));
    }
    if (cx) JS_DestroyContext(cx);
    JS_ShutDown();
    return status;
}
