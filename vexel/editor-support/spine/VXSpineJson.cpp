#include "vexel/editor-support/spine/VXSpineJson.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "vexel/editor-support/spine/VXSpineExtension.h"

namespace {
const char* errorPosition = nullptr;
// Values the text being parsed may still make.
long long valuesLeft = 0;
bool tooManyValues = false;

const char* fail(const char* position)
{
    errorPosition = position;
    return nullptr;
}

const char* skip(const char* text)
{
    if (!text) return nullptr;
    while (*text && static_cast<unsigned char>(*text) <= 32) ++text;
    return text;
}

int toLower(int c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

bool equalsIgnoringCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (toLower(static_cast<unsigned char>(*a)) != toLower(static_cast<unsigned char>(*b))) return false;
    return *a == *b;
}

int saturatedInt(double value)
{
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// Out-of-range values become infinities, as the hardware would give, without an undefined conversion.
float toFloat(double value)
{
    if (value > FLT_MAX) return HUGE_VALF;
    if (value < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(value);
}

Json* newNode()
{
    if (valuesLeft <= 0) {
        tooManyValues = true;
        return nullptr;
    }
    --valuesLeft;
    return SP_NEW(Json);
}

// Four hexadecimal digits, or -1 when they are not all there (the text may end among them).
int readHex4(const char* text)
{
    int value = 0;
    for (int i = 0; i < 4; ++i) {
        char c = text[i];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return -1;
        value = value * 16 + digit;
    }
    return value;
}

int writeUTF8(unsigned codePoint, char* out)
{
    if (codePoint < 0x80) {
        out[0] = static_cast<char>(codePoint);
        return 1;
    }
    if (codePoint < 0x800) {
        out[0] = static_cast<char>(0xC0 | (codePoint >> 6));
        out[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 2;
    }
    if (codePoint < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (codePoint >> 12));
        out[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (codePoint >> 18));
    out[1] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 4;
}

// A string from its opening quote; the copy goes to *out. Ends at the closing quote (consumed) or
// at the end of the text. Never reads past the terminating zero, even inside an escape.
const char* parseString(const char* text, const char** out)
{
    const char* start = text + 1;
    // Each escape yields at most as many bytes as it takes in the text (\uXXXX: 6 bytes for at
    // most 3; a pair: 12 for 4), so the text's length bounds the copy.
    size_t length = 0;
    for (const char* p = start; *p && *p != '"'; ++p, ++length)
        if (*p == '\\' && p[1]) ++p;
    char* copy = static_cast<char*>(spMalloc(length + 1, __FILE__, __LINE__));
    if (!copy) return nullptr;
    char* write = copy;
    const char* p = start;
    while (*p && *p != '"') {
        if (*p != '\\') {
            *write++ = *p++;
            continue;
        }
        ++p;
        switch (*p) {
        case '\0': break;
        case 'b': *write++ = '\b'; ++p; break;
        case 'f': *write++ = '\f'; ++p; break;
        case 'n': *write++ = '\n'; ++p; break;
        case 'r': *write++ = '\r'; ++p; break;
        case 't': *write++ = '\t'; ++p; break;
        case 'u': {
            int value = readHex4(p + 1);
            if (value < 0) {
                // A broken escape: skip what there is of it, up to the end of the string. A
                // backslash starts the next escape, as the count took it: skipped, it would let
                // the quote after it end the count but not the copy.
                ++p;
                for (int i = 0; i < 4 && *p && *p != '"' && *p != '\\'; ++i) ++p;
                break;
            }
            p += 5;
            unsigned codePoint = static_cast<unsigned>(value);
            if (codePoint == 0 || (codePoint >= 0xDC00 && codePoint <= 0xDFFF)) break;
            if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
                int low = p[0] == '\\' && p[1] == 'u' ? readHex4(p + 2) : -1;
                if (low < 0xDC00 || low > 0xDFFF) break;
                p += 6;
                codePoint = 0x10000 + (((codePoint & 0x3FF) << 10) | (static_cast<unsigned>(low) & 0x3FF));
            }
            write += writeUTF8(codePoint, write);
            break;
        }
        default: *write++ = *p++; break;
        }
    }
    *write = '\0';
    if (*p == '"') ++p;
    *out = copy;
    return p;
}

const char* parseValue(Json* item, const char* text, int depth);

const char* parseNumber(Json* item, const char* text)
{
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text) return fail(text);
    item->type = Json_Number;
    item->valueFloat = toFloat(value);
    item->valueInt = saturatedInt(value);
    return end;
}

const char* parseArray(Json* item, const char* text, int depth)
{
    item->type = Json_Array;
    text = skip(text + 1);
    if (*text == ']') return text + 1;
    Json* last = nullptr;
    while (true) {
        Json* child = newNode();
        if (!child) return nullptr;
        if (last) last->next = child;
        else item->child = child;
        last = child;
        ++item->size;
        text = skip(parseValue(child, skip(text), depth + 1));
        if (!text) return nullptr;
        if (*text == ']') return text + 1;
        if (*text != ',') return fail(text);
        ++text;
    }
}

const char* parseObject(Json* item, const char* text, int depth)
{
    item->type = Json_Object;
    text = skip(text + 1);
    if (*text == '}') return text + 1;
    Json* last = nullptr;
    while (true) {
        text = skip(text);
        if (*text != '"') return fail(text);
        Json* child = newNode();
        if (!child) return nullptr;
        if (last) last->next = child;
        else item->child = child;
        last = child;
        ++item->size;
        text = skip(parseString(text, &child->name));
        if (!text) return nullptr;
        if (*text != ':') return fail(text);
        text = skip(parseValue(child, skip(text + 1), depth + 1));
        if (!text) return nullptr;
        if (*text == '}') return text + 1;
        if (*text != ',') return fail(text);
        ++text;
    }
}

const char* parseValue(Json* item, const char* text, int depth)
{
    if (!text) return nullptr;
    switch (*text) {
    case '"':
        item->type = Json_String;
        return parseString(text, &item->valueString);
    case '[':
        if (depth >= JSON_MAX_DEPTH) return fail(text);
        return parseArray(item, text, depth);
    case '{':
        if (depth >= JSON_MAX_DEPTH) return fail(text);
        return parseObject(item, text, depth);
    case 't':
        if (std::strncmp(text + 1, "rue", 3) != 0) return fail(text);
        item->type = Json_True;
        item->valueInt = 1;
        return text + 4;
    case 'f':
        if (std::strncmp(text + 1, "alse", 4) != 0) return fail(text);
        item->type = Json_False;
        return text + 5;
    case 'n':
        if (std::strncmp(text + 1, "ull", 3) != 0) return fail(text);
        item->type = Json_NULL;
        return text + 4;
    default:
        if (*text == '-' || (*text >= '0' && *text <= '9')) return parseNumber(item, text);
        return fail(text);
    }
}
} // namespace

Json* Json_create(const char* text)
{
    errorPosition = nullptr;
    valuesLeft = vexel::limits::kMaxSkeletonJsonValues;
    tooManyValues = false;
    if (!text) return nullptr;
    Json* root = newNode();
    if (!root) return nullptr;
    if (!parseValue(root, skip(text), 0)) {
        Json_dispose(root);
        return nullptr;
    }
    return root;
}

const char* Json_getError()
{
    return errorPosition;
}

bool Json_hadTooManyValues()
{
    return tooManyValues;
}

void Json_dispose(Json* node)
{
    while (node) {
        Json* next = node->next;
        Json_dispose(node->child);
        spFree(const_cast<char*>(node->valueString));
        spFree(const_cast<char*>(node->name));
        spFree(node);
        node = next;
    }
}

Json* Json_getItem(Json* object, const char* name)
{
    if (!object) return nullptr;
    for (Json* child = object->child; child; child = child->next) {
        if (!name) {
            if (!child->name) return child;
        } else if (child->name && equalsIgnoringCase(child->name, name)) {
            return child;
        }
    }
    return nullptr;
}

const char* Json_getString(Json* object, const char* name, const char* defaultValue)
{
    Json* item = Json_getItem(object, name);
    return item ? item->valueString : defaultValue;
}

float Json_getFloat(Json* object, const char* name, float defaultValue)
{
    Json* item = Json_getItem(object, name);
    return item ? item->valueFloat : defaultValue;
}

int Json_getInt(Json* object, const char* name, int defaultValue)
{
    Json* item = Json_getItem(object, name);
    return item ? item->valueInt : defaultValue;
}
