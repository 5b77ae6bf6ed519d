#include "vexel/scripting/js-bindings/manual/jsb_stencil.h"

#include <js/BuildId.h>
#include <js/CompileOptions.h>
#include <js/SourceText.h>
#include <js/experimental/JSStencil.h>

#include <openssl/evp.h>

#include <cstdint>
#include <cstring>
#include <utility>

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

constexpr unsigned char kMagic[8] = {'V', 'X', 'J', 'S', 'C', 0, 0, 1};
constexpr size_t kLengthSize = 8;
constexpr size_t kDigestSize = 32;
constexpr size_t kHeaderSize = sizeof(kMagic) + kLengthSize + kDigestSize;

bool sha256(const unsigned char* bytes, size_t length, unsigned char digest[kDigestSize])
{
    unsigned int digestLength = 0;
    return EVP_Digest(bytes, length, digest, &digestLength, EVP_sha256(), nullptr) == 1 &&
           digestLength == kDigestSize;
}

// The stencil inside a ".jsc", or {nullptr, 0} when the header does not match the bytes after it.
std::pair<const unsigned char*, size_t> checkedStencil(const unsigned char* bytes, size_t length)
{
    if (!bytes || length <= kHeaderSize || std::memcmp(bytes, kMagic, sizeof(kMagic)) != 0) return {nullptr, 0};
    uint64_t declared = 0;
    for (size_t i = 0; i < kLengthSize; ++i) declared |= uint64_t(bytes[sizeof(kMagic) + i]) << (8 * i);
    const unsigned char* stencil = bytes + kHeaderSize;
    const size_t stencilLength = length - kHeaderSize;
    if (declared != stencilLength) return {nullptr, 0};
    unsigned char digest[kDigestSize];
    if (!sha256(stencil, stencilLength, digest) ||
        std::memcmp(digest, bytes + sizeof(kMagic) + kLengthSize, kDigestSize) != 0)
        return {nullptr, 0};
    return {stencil, stencilLength};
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
    JS::TranscodeBuffer encoded;
    if (JS::EncodeStencil(cx, stencil, encoded) != JS::TranscodeResult::Ok) return false;

    unsigned char header[kHeaderSize];
    std::memcpy(header, kMagic, sizeof(kMagic));
    const uint64_t stencilLength = encoded.length();
    for (size_t i = 0; i < kLengthSize; ++i) header[sizeof(kMagic) + i] = static_cast<unsigned char>(stencilLength >> (8 * i));
    if (!sha256(encoded.begin(), encoded.length(), header + sizeof(kMagic) + kLengthSize)) return false;
    out.clear();
    return out.append(header, kHeaderSize) && out.append(encoded.begin(), encoded.length());
}

bool jsb_stencil_header_matches(const unsigned char* bytes, size_t length)
{
    return checkedStencil(bytes, length).first != nullptr;
}

JSScript* jsb_decode_script(JSContext* cx, const unsigned char* bytes, size_t length, const char* filename)
{
    const auto [stencilBytes, stencilLength] = checkedStencil(bytes, length);
    if (!stencilBytes) return nullptr;
    // The decoder reads from aligned storage.
    JS::TranscodeBuffer copy;
    if (!copy.append(stencilBytes, stencilLength)) return nullptr;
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
