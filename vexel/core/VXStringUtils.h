#pragma once

#include <cstdarg>
#include <string>

namespace vexel {
namespace StringUtils {

// Texts made by format are cut to this many bytes less one (the buffer's terminating zero).
constexpr size_t kFormatBufferSize = 102400;

// printf-style formatting; results longer than 102399 characters are cut; the empty string when
// the buffer cannot be allocated.
std::string format(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// The same from an argument list, into out; false (out unchanged) when the buffer cannot be allocated.
bool formatList(std::string& out, const char* format, va_list args);

// Strict conversions between UTF-8, UTF-16 and UTF-32 strings. An empty input empties the output
// and answers true; invalid input answers false and leaves the output unchanged. UTF8ToUTF16 stops
// at the first zero unit.
bool UTF8ToUTF16(const std::string& utf8, std::u16string& out);
bool UTF16ToUTF8(const std::u16string& utf16, std::string& out);
bool UTF8ToUTF32(const std::string& utf8, std::u32string& out);
bool UTF32ToUTF8(const std::u32string& utf32, std::string& out);

// A new zero-terminated array of the UTF-16 units of a zero-terminated UTF-8 text (freed by the
// caller with delete[]); its length without the terminator goes to outLength when given. Null for a
// null text or invalid UTF-8. The three-argument form takes a length that is not used, for callers
// that pass one: the text is always read up to its terminating zero.
char16_t* utf8ToUtf16Array(const char* text, int* outLength = nullptr);
char16_t* utf8ToUtf16Array(const char* text, int unusedLength, int* outLength);

// Characters in the text; 0 for invalid or cut-short UTF-8.
long getCharacterCountInUTF8String(const std::string& text);

// The Unicode white-space characters that text wrapping breaks at.
bool isUnicodeSpace(char16_t c);
// CJK characters, after which text wrapping may break a line without a space.
bool isCJKUnicode(char16_t c);

} // namespace StringUtils
} // namespace vexel
