#include "vexel/core/VXStringUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <type_traits>

#include "vexel/core/VXConvertUTF.h"

namespace vexel {
namespace StringUtils {

namespace string_conversion {

// Runs one of the strict conversions over a whole string through a buffer of unitsPerInput output
// units for each input unit; out is replaced only on success.
template <class In, class Out, class Convert>
bool convertString(const In& in, Out& out, size_t unitsPerInput, Convert convert)
{
    using InUnit = std::conditional_t<sizeof(typename In::value_type) == 1, UTF8, typename In::value_type>;
    using OutUnit = std::conditional_t<sizeof(typename Out::value_type) == 1, UTF8, typename Out::value_type>;
    if (in.empty()) {
        out.clear();
        return true;
    }
    Out buffer(in.size() * unitsPerInput, typename Out::value_type());
    const InUnit* source = reinterpret_cast<const InUnit*>(in.data());
    OutUnit* begin = reinterpret_cast<OutUnit*>(&buffer[0]);
    OutUnit* target = begin;
    if (convert(&source, source + in.size(), &target, begin + buffer.size(), STRICT_CONVERSION) != CONVERSION_OK) {
        return false;
    }
    buffer.resize(static_cast<size_t>(target - begin));
    out = std::move(buffer);
    return true;
}

} // namespace string_conversion

bool formatList(std::string& out, const char* format, va_list args)
{
    if (!format) {
        out.clear();
        return true;
    }
    char* buffer = static_cast<char*>(std::malloc(kFormatBufferSize));
    if (!buffer) return false;
    int length = std::vsnprintf(buffer, kFormatBufferSize, format, args);
    if (length < 0) {
        buffer[0] = '\0'; // an encoding error: nothing usable was written
    }
    out.assign(buffer);
    std::free(buffer);
    return true;
}

std::string format(const char* format, ...)
{
    std::string out;
    va_list args;
    va_start(args, format);
    formatList(out, format, args);
    va_end(args);
    return out;
}

bool UTF8ToUTF16(const std::string& utf8, std::u16string& out)
{
    // One UTF-16 unit per UTF-8 byte always suffices.
    std::u16string converted;
    if (!string_conversion::convertString(utf8, converted, 1, convertUTF8toUTF16)) return false;
    // The text ends at its first zero unit, as it would in a C string.
    out.assign(converted.c_str());
    return true;
}

bool UTF16ToUTF8(const std::u16string& utf16, std::string& out)
{
    // A UTF-16 unit never takes more than three UTF-8 bytes (a surrogate pair takes four for two).
    return string_conversion::convertString(utf16, out, 3, convertUTF16toUTF8);
}

bool UTF8ToUTF32(const std::string& utf8, std::u32string& out)
{
    return string_conversion::convertString(utf8, out, 1, convertUTF8toUTF32);
}

bool UTF32ToUTF8(const std::u32string& utf32, std::string& out)
{
    return string_conversion::convertString(utf32, out, 4, convertUTF32toUTF8);
}

char16_t* utf8ToUtf16Array(const char* text, int* outLength)
{
    if (!text) return nullptr;
    std::u16string converted;
    if (!UTF8ToUTF16(text, converted)) return nullptr;
    auto* array = new (std::nothrow) char16_t[converted.size() + 1];
    if (!array) return nullptr;
    std::copy(converted.begin(), converted.end(), array);
    array[converted.size()] = 0;
    if (outLength) *outLength = static_cast<int>(converted.size());
    return array;
}

char16_t* utf8ToUtf16Array(const char* text, int /*unusedLength*/, int* outLength)
{
    return utf8ToUtf16Array(text, outLength);
}

long getCharacterCountInUTF8String(const std::string& text)
{
    return getUTF8StringLength(reinterpret_cast<const UTF8*>(text.c_str()));
}

bool isUnicodeSpace(char16_t c)
{
    return (c >= 0x0009 && c <= 0x000D) || c == 0x0020 || c == 0x0085 || c == 0x00A0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

bool isCJKUnicode(char16_t c)
{
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x2FF0 && c <= 0x9FBF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F);
}

} // namespace StringUtils
} // namespace vexel
