#include "vexel/scripting/js-bindings/manual/jsb_stencil.h"

#include <js/BuildId.h>
#include <js/CompileOptions.h>
#include <js/SourceText.h>
#include <js/experimental/JSStencil.h>

#include <cstring>

namespace {

// Stencils of another library version or word size must not decode: the id names both.
#define JSB_STRINGIFY2(x) #x
#define JSB_STRINGIFY(x) JSB_STRINGIFY2(x)
constexpr char kBuildId[] = "vexel-jsc-mozjs-" JSB_STRINGIFY(MOZJS_MAJOR_VERSION) "." JSB_STRINGIFY(
    MOZJS_MINOR_VERSION) "-ptr" JSB_STRINGIFY(__SIZEOF_POINTER__);

bool stencilBuildId(JS::BuildIdCharVector* buildId)
{
    return buildId->append(kBuildId, sizeof(kBuildId) - 1);
}

} // namespace

void jsb_install_stencil_build_id()
{
    JS::SetProcessBuildIdOp(stencilBuildId);
}

void jsb_set_script_compile_options(JS::CompileOptions& options, const char* filename)
{
    options.setFileAndLine(filename, 1);
}

bool jsb_encode_script(JSContext* cx, const char* source, size_t length, const char* filename,
                       JS::TranscodeBuffer& out)
{
    JS::CompileOptions options(cx);
    jsb_set_script_compile_options(options, filename);
    JS::SourceText<mozilla::Utf8Unit> text;
    if (!text.init(cx, source, length, JS::SourceOwnership::Borrowed)) return false;
    RefPtr<JS::Stencil> stencil = JS::CompileGlobalScriptToStencil(cx, options, text);
    if (!stencil) return false;
    return JS::EncodeStencil(cx, stencil, out) == JS::TranscodeResult::Ok;
}

JSScript* jsb_decode_script(JSContext* cx, const unsigned char* bytes, size_t length, const char* filename)
{
    if (!bytes || length == 0) return nullptr;
    // The decoder reads from aligned storage.
    JS::TranscodeBuffer copy;
    if (!copy.append(bytes, length)) return nullptr;
    JS::DecodeOptions options;
    JS::Stencil* raw = nullptr;
    JS::TranscodeResult result = JS::DecodeStencil(cx, options, JS::TranscodeRange(copy.begin(), copy.length()), &raw);
    RefPtr<JS::Stencil> stencil{already_AddRefed<JS::Stencil>(raw)};
    if (result != JS::TranscodeResult::Ok || !stencil) {
        JS_ClearPendingException(cx);
        return nullptr;
    }
    JS::InstantiateOptions instantiate;
    JSScript* script = JS::InstantiateGlobalStencil(cx, instantiate, stencil);
    if (!script) JS_ClearPendingException(cx);
    return script;
}
