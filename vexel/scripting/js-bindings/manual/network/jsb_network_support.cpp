#include "vexel/scripting/js-bindings/manual/network/jsb_network_support.h"

#include <js/ArrayBuffer.h>
#include <js/experimental/TypedData.h>

#include <cstring>

#include "vexel/scripting/js-bindings/manual/js_manual_conversions.h"

bool jsb_binary_bytes(JSContext* cx, JS::HandleValue value, std::vector<char>* out)
{
    if (!value.isObject()) return false;
    JSObject* obj = &value.toObject();
    bool shared = false;
    JS::AutoCheckCannotGC nogc;
    const char* data = nullptr;
    size_t length = 0;
    if (JS::IsArrayBufferObject(obj)) {
        length = JS::GetArrayBufferByteLength(obj);
        data = reinterpret_cast<const char*>(JS::GetArrayBufferData(obj, &shared, nogc));
    } else if (JS_IsArrayBufferViewObject(obj)) {
        length = JS_GetArrayBufferViewByteLength(obj);
        data = reinterpret_cast<const char*>(JS_GetArrayBufferViewData(obj, &shared, nogc));
    } else {
        return false;
    }
    // A detached buffer has no data and a length of 0.
    if (data && length) {
        out->assign(data, data + length);
    } else {
        out->clear();
    }
    return true;
}

bool jsb_utf8_bytes(JSContext* cx, JS::HandleString str, std::vector<char>* out)
{
    JS::RootedValue value(cx, JS::StringValue(str));
    std::string text;
    if (!jsval_to_whole_std_string(cx, value, &text)) return false;
    out->assign(text.begin(), text.end());
    return true;
}

JSObject* jsb_new_array_buffer_copy(JSContext* cx, const char* bytes, size_t length)
{
    JS::RootedObject buffer(cx, JS::NewArrayBuffer(cx, length));
    if (!buffer) {
        JS_ClearPendingException(cx);
        return nullptr;
    }
    if (length) {
        bool shared = false;
        JS::AutoCheckCannotGC nogc;
        std::memcpy(JS::GetArrayBufferData(buffer, &shared, nogc), bytes, length);
    }
    return buffer;
}

std::string jsb_url_for_log(const std::string& url)
{
    std::string shown = url.substr(0, url.find_first_of("?#"));
    // "scheme://user:password@host/...": the credentials never reach the log.
    const size_t scheme = shown.find("://");
    const size_t authorityStart = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t authorityEnd = shown.find('/', authorityStart);
    const size_t at = shown.rfind('@', authorityEnd == std::string::npos ? std::string::npos : authorityEnd);
    if (at != std::string::npos && at >= authorityStart) shown.erase(authorityStart, at + 1 - authorityStart);
    return shown;
}
