#pragma once

#include <string>

namespace vexel {

// Unicode conversion by the Unicode Standard's rules: shortest UTF-8 forms only, no surrogate code
// points in UTF-8, nothing above U+10FFFF, supplementary characters as surrogate pairs in UTF-16.
using UTF8 = unsigned char;
using UTF16 = char16_t;
using UTF32 = char32_t;

enum ConversionResult {
    CONVERSION_OK = 0,  // every character converted
    SOURCE_EXHAUSTED,   // the input ends inside a sequence
    TARGET_EXHAUSTED,   // the output is full
    SOURCE_ILLEGAL      // an illegal sequence or code point
};

// Strict: illegal input fails. Lenient: illegal code points become U+FFFD. The engine's own callers
// use strict.
enum ConversionFlags {
    STRICT_CONVERSION = 0,
    LENIENT_CONVERSION
};

// Whether the one sequence of length bytes at source is legal.
bool isLegalUTF8(const UTF8* source, int length);
// Whether the whole range is legal; the cursor stops at the first bad sequence.
bool isLegalUTF8String(const UTF8** source, const UTF8* sourceEnd);
// Characters in a zero-terminated text; 0 as soon as a sequence is illegal or cut short.
int getUTF8StringLength(const UTF8* utf8);

// On failure the source cursor stops at the start of the offending sequence and the target cursor
// after the last unit written.
ConversionResult convertUTF8toUTF16(const UTF8** sourceStart, const UTF8* sourceEnd, UTF16** targetStart,
                                    UTF16* targetEnd, ConversionFlags flags);
ConversionResult convertUTF8toUTF32(const UTF8** sourceStart, const UTF8* sourceEnd, UTF32** targetStart,
                                    UTF32* targetEnd, ConversionFlags flags);
ConversionResult convertUTF16toUTF8(const UTF16** sourceStart, const UTF16* sourceEnd, UTF8** targetStart,
                                    UTF8* targetEnd, ConversionFlags flags);
ConversionResult convertUTF32toUTF8(const UTF32** sourceStart, const UTF32* sourceEnd, UTF8** targetStart,
                                    UTF8* targetEnd, ConversionFlags flags);

// Converts text into units of unitSize bytes at resultPtr, strictly: 1 validates and copies the
// bytes, 2 converts to UTF-16, 4 to UTF-32; any other size answers true and does nothing. The output
// must have room for text.size() units; resultPtr ends after the last unit written. On failure
// errorPtr receives the offending source position.
bool convertUTF8(unsigned unitSize, const std::string& text, char*& resultPtr, const UTF8*& errorPtr);

} // namespace vexel
