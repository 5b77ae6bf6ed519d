#include "vexel/core/VXConvertUTF.h"

#include <cstring>

namespace vexel {

namespace convert_utf {

constexpr UTF32 kReplacementChar = 0xFFFD;
constexpr UTF32 kMaxLegalUTF32 = 0x10FFFF;
constexpr UTF32 kMaxBMP = 0xFFFF;
constexpr UTF32 kSurrogateHighStart = 0xD800;
constexpr UTF32 kSurrogateHighEnd = 0xDBFF;
constexpr UTF32 kSurrogateLowStart = 0xDC00;
constexpr UTF32 kSurrogateLowEnd = 0xDFFF;

// Bytes in the sequence a lead byte starts; 0 for bytes that cannot lead (continuation bytes, the
// overlong leads C0 and C1, and F5 to FF).
int sequenceLength(UTF8 lead)
{
    if (lead < 0x80) return 1;
    if (lead < 0xC2) return 0;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF5) return 4;
    return 0;
}

bool isSurrogate(UTF32 c)
{
    return c >= kSurrogateHighStart && c <= kSurrogateLowEnd;
}

// Decodes one legal sequence of the given length.
UTF32 decodeSequence(const UTF8* s, int length)
{
    switch (length) {
    case 1:
        return s[0];
    case 2:
        return (UTF32(s[0] & 0x1F) << 6) | UTF32(s[1] & 0x3F);
    case 3:
        return (UTF32(s[0] & 0x0F) << 12) | (UTF32(s[1] & 0x3F) << 6) | UTF32(s[2] & 0x3F);
    default:
        return (UTF32(s[0] & 0x07) << 18) | (UTF32(s[1] & 0x3F) << 12) | (UTF32(s[2] & 0x3F) << 6) |
               UTF32(s[3] & 0x3F);
    }
}

int encodedLength(UTF32 c)
{
    if (c < 0x80) return 1;
    if (c < 0x800) return 2;
    if (c < 0x10000) return 3;
    return 4;
}

void encodeSequence(UTF32 c, int length, UTF8* out)
{
    switch (length) {
    case 1:
        out[0] = static_cast<UTF8>(c);
        break;
    case 2:
        out[0] = static_cast<UTF8>(0xC0 | (c >> 6));
        out[1] = static_cast<UTF8>(0x80 | (c & 0x3F));
        break;
    case 3:
        out[0] = static_cast<UTF8>(0xE0 | (c >> 12));
        out[1] = static_cast<UTF8>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<UTF8>(0x80 | (c & 0x3F));
        break;
    default:
        out[0] = static_cast<UTF8>(0xF0 | (c >> 18));
        out[1] = static_cast<UTF8>(0x80 | ((c >> 12) & 0x3F));
        out[2] = static_cast<UTF8>(0x80 | ((c >> 6) & 0x3F));
        out[3] = static_cast<UTF8>(0x80 | (c & 0x3F));
        break;
    }
}

// Whether the first length bytes of a sequence are right so far: the lead starts a sequence at least
// that long and each later byte is in its allowed range.
bool isLegalPrefix(const UTF8* source, int length)
{
    const UTF8 lead = source[0];
    if (length < 1 || sequenceLength(lead) < length) return false;
    for (int i = 1; i < length; ++i) {
        UTF8 b = source[i];
        UTF8 low = 0x80, high = 0xBF;
        if (i == 1) {
            // The second byte carries the shortest-form, surrogate and range rules.
            if (lead == 0xE0) low = 0xA0;
            else if (lead == 0xED) high = 0x9F;
            else if (lead == 0xF0) low = 0x90;
            else if (lead == 0xF4) high = 0x8F;
        }
        if (b < low || b > high) return false;
    }
    return true;
}

// Reads the next character of UTF-8 input. On failure the cursor stays put.
ConversionResult nextUTF8(const UTF8*& source, const UTF8* sourceEnd, UTF32& c)
{
    int length = sequenceLength(*source);
    if (length == 0) return SOURCE_ILLEGAL;
    if (length > sourceEnd - source) {
        // A cut-short sequence whose bytes so far are already wrong is illegal, not merely short.
        return isLegalPrefix(source, static_cast<int>(sourceEnd - source)) ? SOURCE_EXHAUSTED : SOURCE_ILLEGAL;
    }
    if (!isLegalPrefix(source, length)) return SOURCE_ILLEGAL;
    c = decodeSequence(source, length);
    source += length;
    return CONVERSION_OK;
}

// Writes one character as UTF-8. TARGET_EXHAUSTED leaves the target untouched.
ConversionResult putUTF8(UTF32 c, UTF8*& target, UTF8* targetEnd, ConversionFlags flags)
{
    if (c > kMaxLegalUTF32 || isSurrogate(c)) {
        if (flags == STRICT_CONVERSION) return SOURCE_ILLEGAL;
        c = kReplacementChar;
    }
    int length = encodedLength(c);
    if (targetEnd - target < length) return TARGET_EXHAUSTED;
    encodeSequence(c, length, target);
    target += length;
    return CONVERSION_OK;
}

// Decodes UTF-8 and hands each character to put, which answers false when the target has no room
// for it (and then writes nothing).
template <class Unit, class Put>
ConversionResult convertFromUTF8(const UTF8** sourceStart, const UTF8* sourceEnd, Unit** targetStart, Unit* targetEnd,
                                 ConversionFlags flags, Put put)
{
    ConversionResult result = CONVERSION_OK;
    const UTF8* source = *sourceStart;
    Unit* target = *targetStart;
    while (source < sourceEnd) {
        const UTF8* start = source;
        UTF32 c = 0;
        result = nextUTF8(source, sourceEnd, c);
        if (result != CONVERSION_OK) break;
        if (c > kMaxLegalUTF32 || isSurrogate(c)) {
            if (flags == STRICT_CONVERSION) {
                source = start;
                result = SOURCE_ILLEGAL;
                break;
            }
            c = kReplacementChar;
        }
        if (!put(c, target, targetEnd)) {
            source = start;
            result = TARGET_EXHAUSTED;
            break;
        }
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

} // namespace convert_utf

bool isLegalUTF8(const UTF8* source, int length)
{
    if (!source || length < 1) return false;
    return convert_utf::sequenceLength(source[0]) == length && convert_utf::isLegalPrefix(source, length);
}

bool isLegalUTF8String(const UTF8** source, const UTF8* sourceEnd)
{
    if (!source || !*source) return false;
    while (*source < sourceEnd) {
        int length = convert_utf::sequenceLength(**source);
        if (length == 0 || length > sourceEnd - *source || !isLegalUTF8(*source, length)) return false;
        *source += length;
    }
    return true;
}

int getUTF8StringLength(const UTF8* utf8)
{
    if (!utf8) return 0;
    int count = 0;
    const UTF8* p = utf8;
    while (*p) {
        int length = convert_utf::sequenceLength(*p);
        // The terminating zero is no continuation byte, so a cut-short sequence fails here too.
        if (length == 0 || !isLegalUTF8(p, length)) return 0;
        p += length;
        ++count;
    }
    return count;
}

ConversionResult convertUTF8toUTF16(const UTF8** sourceStart, const UTF8* sourceEnd, UTF16** targetStart,
                                    UTF16* targetEnd, ConversionFlags flags)
{
    return convert_utf::convertFromUTF8(sourceStart, sourceEnd, targetStart, targetEnd, flags,
                                        [](UTF32 c, UTF16*& target, UTF16* end) {
                                            if (c <= convert_utf::kMaxBMP) {
                                                if (target >= end) return false;
                                                *target++ = static_cast<UTF16>(c);
                                                return true;
                                            }
                                            if (end - target < 2) return false;
                                            c -= 0x10000;
                                            *target++ = static_cast<UTF16>(convert_utf::kSurrogateHighStart + (c >> 10));
                                            *target++ = static_cast<UTF16>(convert_utf::kSurrogateLowStart + (c & 0x3FF));
                                            return true;
                                        });
}

ConversionResult convertUTF8toUTF32(const UTF8** sourceStart, const UTF8* sourceEnd, UTF32** targetStart,
                                    UTF32* targetEnd, ConversionFlags flags)
{
    return convert_utf::convertFromUTF8(sourceStart, sourceEnd, targetStart, targetEnd, flags,
                                        [](UTF32 c, UTF32*& target, UTF32* end) {
                                            if (target >= end) return false;
                                            *target++ = c;
                                            return true;
                                        });
}

ConversionResult convertUTF16toUTF8(const UTF16** sourceStart, const UTF16* sourceEnd, UTF8** targetStart,
                                    UTF8* targetEnd, ConversionFlags flags)
{
    ConversionResult result = CONVERSION_OK;
    const UTF16* source = *sourceStart;
    UTF8* target = *targetStart;
    while (source < sourceEnd) {
        const UTF16* start = source;
        UTF32 c = *source++;
        if (c >= convert_utf::kSurrogateHighStart && c <= convert_utf::kSurrogateHighEnd) {
            if (source >= sourceEnd) {
                source = start;
                result = SOURCE_EXHAUSTED;
                break;
            }
            UTF32 low = *source;
            if (low >= convert_utf::kSurrogateLowStart && low <= convert_utf::kSurrogateLowEnd) {
                c = ((c - convert_utf::kSurrogateHighStart) << 10) + (low - convert_utf::kSurrogateLowStart) + 0x10000;
                ++source;
            } else if (flags == STRICT_CONVERSION) {
                source = start;
                result = SOURCE_ILLEGAL;
                break;
            }
        } else if (c >= convert_utf::kSurrogateLowStart && c <= convert_utf::kSurrogateLowEnd &&
                   flags == STRICT_CONVERSION) {
            source = start;
            result = SOURCE_ILLEGAL;
            break;
        }
        result = convert_utf::putUTF8(c, target, targetEnd, flags);
        if (result != CONVERSION_OK) {
            source = start;
            break;
        }
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

ConversionResult convertUTF32toUTF8(const UTF32** sourceStart, const UTF32* sourceEnd, UTF8** targetStart,
                                    UTF8* targetEnd, ConversionFlags flags)
{
    ConversionResult result = CONVERSION_OK;
    const UTF32* source = *sourceStart;
    UTF8* target = *targetStart;
    while (source < sourceEnd) {
        result = convert_utf::putUTF8(*source, target, targetEnd, flags);
        if (result != CONVERSION_OK) break;
        ++source;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

bool convertUTF8(unsigned unitSize, const std::string& text, char*& resultPtr, const UTF8*& errorPtr)
{
    const UTF8* source = reinterpret_cast<const UTF8*>(text.data());
    const UTF8* sourceEnd = source + text.size();
    switch (unitSize) {
    case 1: {
        const UTF8* cursor = source;
        if (!isLegalUTF8String(&cursor, sourceEnd)) {
            errorPtr = cursor;
            return false;
        }
        if (!text.empty()) std::memcpy(resultPtr, text.data(), text.size());
        resultPtr += text.size();
        return true;
    }
    case 2: {
        UTF16* target = reinterpret_cast<UTF16*>(resultPtr);
        ConversionResult result =
            convertUTF8toUTF16(&source, sourceEnd, &target, target + text.size(), STRICT_CONVERSION);
        if (result != CONVERSION_OK) {
            errorPtr = source;
            return false;
        }
        resultPtr = reinterpret_cast<char*>(target);
        return true;
    }
    case 4: {
        UTF32* target = reinterpret_cast<UTF32*>(resultPtr);
        ConversionResult result =
            convertUTF8toUTF32(&source, sourceEnd, &target, target + text.size(), STRICT_CONVERSION);
        if (result != CONVERSION_OK) {
            errorPtr = source;
            return false;
        }
        resultPtr = reinterpret_cast<char*>(target);
        return true;
    }
    default:
        return true;
    }
}

} // namespace vexel
