#include "vexel/core/VXStringUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "vexel/core/VXConvertUTF.h"

namespace vexel {
namespace StringUtils {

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
    if (utf8.empty()) {
        out.clear();
        return true;
    }
    // One UTF-16 unit per UTF-8 byte always suffices, plus the terminating zero.
    std::vector<UTF16> buffer(utf8.size() + 1, 0);
    const UTF8* source = reinterpret_cast<const UTF8*>(utf8.data());
    UTF16* target = buffer.data();
    if (convertUTF8toUTF16(&source, source + utf8.size(), &target, buffer.data() + utf8.size(), STRICT_CONVERSION) !=
        CONVERSION_OK) {
        return false;
    }
    out.assign(buffer.data());
    return true;
}

bool UTF16ToUTF8(const std::u16string& utf16, std::string& out)
{
    if (utf16.empty()) {
        out.clear();
        return true;
    }
    // A UTF-16 unit never takes more than three UTF-8 bytes (a surrogate pair takes four for two).
    std::string buffer(utf16.size() * 3, '\0');
    const UTF16* source = utf16.data();
    UTF8* begin = reinterpret_cast<UTF8*>(&buffer[0]);
    UTF8* target = begin;
    if (convertUTF16toUTF8(&source, source + utf16.size(), &target, begin + buffer.size(), STRICT_CONVERSION) !=
        CONVERSION_OK) {
        return false;
    }
    buffer.resize(static_cast<size_t>(target - begin));
    out = std::move(buffer);
    return true;
}

bool UTF8ToUTF32(const std::string& utf8, std::u32string& out)
{
    if (utf8.empty()) {
        out.clear();
        return true;
    }
    std::u32string buffer(utf8.size(), U'\0');
    const UTF8* source = reinterpret_cast<const UTF8*>(utf8.data());
    UTF32* begin = &buffer[0];
    UTF32* target = begin;
    if (convertUTF8toUTF32(&source, source + utf8.size(), &target, begin + buffer.size(), STRICT_CONVERSION) !=
        CONVERSION_OK) {
        return false;
    }
    buffer.resize(static_cast<size_t>(target - begin));
    out = std::move(buffer);
    return true;
}

bool UTF32ToUTF8(const std::u32string& utf32, std::string& out)
{
    if (utf32.empty()) {
        out.clear();
        return true;
    }
    std::string buffer(utf32.size() * 4, '\0');
    const UTF32* source = utf32.data();
    UTF8* begin = reinterpret_cast<UTF8*>(&buffer[0]);
    UTF8* target = begin;
    if (convertUTF32toUTF8(&source, source + utf32.size(), &target, begin + buffer.size(), STRICT_CONVERSION) !=
        CONVERSION_OK) {
        return false;
    }
    buffer.resize(static_cast<size_t>(target - begin));
    out = std::move(buffer);
    return true;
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
