#include "hostkit/foundation/PropertyList.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <tinyxml2.h>

#include "hostkit/foundation/FileWriting.h"

namespace hostkit {

namespace plist_reading {

// Nesting deeper than this is refused rather than recursed into.
constexpr int kMaxDepth = 256;
// A binary list may share one object from many places; copying it into a tree could multiply
// without bound. Honest lists produce about one object per reference, so the count is capped by
// the size of the list unless the caller bounds it.
size_t maxProducedObjects(size_t listSize)
{
    return std::max<size_t>(size_t(1) << 16, listSize * 8);
}

// What one parse has made against its bounds, and the first reason it stopped.
class ParseBudget {
public:
    ParseBudget(size_t listSize, const PropertyListBounds& bounds, std::string* why)
        : _maxObjects(bounds.maxObjects ? bounds.maxObjects : maxProducedObjects(listSize)),
          _maxText(bounds.maxTextBytes ? bounds.maxTextBytes : SIZE_MAX), _why(why)
    {
    }

    bool object()
    {
        if (++_objects <= _maxObjects) return true;
        return fail("more than " + std::to_string(_maxObjects) + " objects" +
                    (_shared ? " once its shared references are copied" : ""));
    }

    bool text(size_t bytes)
    {
        _text += bytes;
        if (_text <= _maxText) return true;
        return fail("more than " + std::to_string(_maxText) + " bytes of text" +
                    (_shared ? " once its shared references are copied" : ""));
    }

    // Keeps the first reason only: the innermost failure says what was wrong.
    bool fail(const std::string& reason)
    {
        if (_why && _why->empty()) *_why = reason;
        return false;
    }

    void sharesReferences() { _shared = true; }

private:
    size_t _maxObjects;
    size_t _maxText;
    size_t _objects = 0;
    size_t _text = 0;
    bool _shared = false;
    std::string* _why;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string trimmed(const char* text)
{
    std::string s = text ? text : "";
    size_t begin = 0;
    while (begin < s.size() && isBlank(s[begin])) ++begin;
    size_t end = s.size();
    while (end > begin && isBlank(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

bool parseInteger(const char* text, int64_t& out)
{
    std::string s = trimmed(text);
    if (s.empty()) return false;
    bool negative = false;
    size_t i = 0;
    if (s[0] == '-' || s[0] == '+') {
        negative = s[0] == '-';
        i = 1;
    }
    int base = 10;
    if (s.size() > i + 1 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= s.size()) return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long magnitude = std::strtoull(s.c_str() + i, &end, base);
    if (errno != 0 || *end != '\0' || s[i] == '-' || s[i] == '+') return false;
    if (!negative) {
        // Unsigned 64-bit values are kept by their bit pattern, as the platform keeps them.
        out = static_cast<int64_t>(magnitude);
        return true;
    }
    // Negative values reach down to the smallest 64-bit integer, which has no positive twin.
    constexpr unsigned long long kSmallestMagnitude = 9223372036854775808ULL;
    if (magnitude > kSmallestMagnitude) return false;
    out = magnitude == kSmallestMagnitude ? INT64_MIN : -static_cast<int64_t>(magnitude);
    return true;
}

bool parseReal(const char* text, double& out)
{
    std::string s = trimmed(text);
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return *end == '\0';
}

bool readXMLObject(const tinyxml2::XMLElement* element, int depth, PropertyListObject& out, ParseBudget& budget)
{
    if (depth > kMaxDepth) return budget.fail("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
    if (!budget.object()) return false;
    const char* name = element->Name();
    const auto where = [&] { return " at line " + std::to_string(element->GetLineNum()); };
    if (std::strcmp(name, "dict") == 0) {
        out = PropertyListObject::makeDictionary();
        const tinyxml2::XMLElement* child = element->FirstChildElement();
        while (child) {
            if (std::strcmp(child->Name(), "key") != 0) return budget.fail(std::string("a <") + child->Name() + "> where a <key> belongs" + where());
            const tinyxml2::XMLElement* value = child->NextSiblingElement();
            if (!value) return budget.fail("a <key> without a value" + where());
            const char* key = child->GetText() ? child->GetText() : "";
            if (!budget.text(std::strlen(key))) return false;
            PropertyListObject object;
            if (!readXMLObject(value, depth + 1, object, budget)) return false;
            out.entries.emplace_back(key, std::move(object));
            child = value->NextSiblingElement();
        }
        return true;
    }
    if (std::strcmp(name, "array") == 0) {
        out = PropertyListObject::makeArray();
        for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            PropertyListObject object;
            if (!readXMLObject(child, depth + 1, object, budget)) return false;
            out.elements.push_back(std::move(object));
        }
        return true;
    }
    if (std::strcmp(name, "string") == 0) {
        const char* text = element->GetText() ? element->GetText() : "";
        if (!budget.text(std::strlen(text))) return false;
        out = PropertyListObject::makeString(text);
        return true;
    }
    if (std::strcmp(name, "integer") == 0) {
        int64_t value = 0;
        if (!parseInteger(element->GetText(), value)) return budget.fail("an <integer> that is not one" + where());
        out = PropertyListObject::makeInteger(value);
        return true;
    }
    if (std::strcmp(name, "real") == 0) {
        double value = 0;
        if (!parseReal(element->GetText(), value)) return budget.fail("a <real> that is not a number" + where());
        out = PropertyListObject::makeReal(value, 'd');
        return true;
    }
    if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        out = PropertyListObject::makeBoolean(name[0] == 't');
        return true;
    }
    if (std::strcmp(name, "data") == 0 || std::strcmp(name, "date") == 0) {
        out = PropertyListObject();
        out.kind = PropertyListObject::Kind::Other;
        return true;
    }
    return budget.fail(std::string("an element <") + name + "> no property list holds" + where());
}

bool parseXML(const char* bytes, size_t size, PropertyListObject& out, ParseBudget& budget)
{
    tinyxml2::XMLDocument document;
    if (document.Parse(bytes, size) != tinyxml2::XML_SUCCESS) {
        return budget.fail(std::string("XML: ") + document.ErrorName() + " at line " +
                           std::to_string(document.ErrorLineNum()));
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root) return budget.fail("XML without an element");
    if (std::strcmp(root->Name(), "plist") == 0) {
        root = root->FirstChildElement();
        if (!root) return budget.fail("a <plist> that holds nothing");
    }
    return readXMLObject(root, 0, out, budget);
}

void appendUTF8(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The binary format: "bplist00", the objects, an offset table and a 32-byte trailer. Every
// offset, count and reference is checked against the buffer before it is used.
class BinaryReader {
public:
    BinaryReader(const uint8_t* bytes, size_t size, ParseBudget& budget) : _bytes(bytes), _size(size), _budget(budget) {}

    bool read(PropertyListObject& out)
    {
        if (_size < 8 + 32 || std::memcmp(_bytes, "bplist00", 8) != 0) return _budget.fail("not a binary property list");
        const uint8_t* trailer = _bytes + _size - 32;
        _offsetSize = trailer[6];
        _refSize = trailer[7];
        uint64_t count = bigEndian(trailer + 8, 8);
        uint64_t top = bigEndian(trailer + 16, 8);
        uint64_t table = bigEndian(trailer + 24, 8);
        _objectsEnd = _size - 32;
        if (_offsetSize < 1 || _offsetSize > 8 || _refSize < 1 || _refSize > 8 || count == 0 || top >= count ||
            table < 8 || table > _objectsEnd || count > (_objectsEnd - table) / _offsetSize) {
            return _budget.fail("a binary trailer whose sizes and offsets do not fit the list");
        }
        _count = count;
        _table = static_cast<size_t>(table);
        _objectsEnd = _table;
        _inProgress.assign(static_cast<size_t>(count), false);
        _read.assign(static_cast<size_t>(count), false);
        return readObject(top, 0, out);
    }

private:
    static uint64_t bigEndian(const uint8_t* p, size_t n)
    {
        uint64_t value = 0;
        for (size_t i = 0; i < n; ++i) value = (value << 8) | p[i];
        return value;
    }

    bool has(size_t offset, uint64_t length) const
    {
        return offset <= _objectsEnd && length <= _objectsEnd - offset;
    }

    // The count of a container or string: the marker's low nibble, or an integer object after it.
    bool readCount(size_t& offset, uint8_t low, uint64_t& count) const
    {
        if (low != 0xF) {
            count = low;
            return true;
        }
        if (!has(offset, 1)) return false;
        uint8_t marker = _bytes[offset];
        if ((marker >> 4) != 0x1 || (marker & 0xF) > 3) return false;
        size_t width = size_t(1) << (marker & 0xF);
        if (!has(offset + 1, width)) return false;
        count = bigEndian(_bytes + offset + 1, width);
        offset += 1 + width;
        return true;
    }

    bool readRef(size_t& offset, uint64_t& ref) const
    {
        if (!has(offset, _refSize)) return false;
        ref = bigEndian(_bytes + offset, _refSize);
        offset += _refSize;
        return ref < _count;
    }

    bool readString(size_t offset, uint8_t high, uint8_t low, std::string& out) const
    {
        uint64_t count = 0;
        if (!readCount(offset, low, count)) return false;
        if (high == 0x5) {
            if (!has(offset, count)) return false;
            out.assign(reinterpret_cast<const char*>(_bytes + offset), static_cast<size_t>(count));
            return true;
        }
        if (count > _objectsEnd / 2 || !has(offset, count * 2)) return false;
        out.clear();
        for (uint64_t i = 0; i < count; ++i) {
            uint32_t unit = static_cast<uint32_t>(bigEndian(_bytes + offset + 2 * i, 2));
            if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < count) {
                uint32_t next = static_cast<uint32_t>(bigEndian(_bytes + offset + 2 * (i + 1), 2));
                if (next >= 0xDC00 && next < 0xE000) {
                    appendUTF8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                    ++i;
                    continue;
                }
            }
            appendUTF8(out, unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit);
        }
        return true;
    }

    bool readObject(uint64_t index, int depth, PropertyListObject& out)
    {
        if (depth > kMaxDepth) return _budget.fail("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
        if (_inProgress[index]) return _budget.fail("an object that holds itself");
        // An object read a second time is a shared reference, copied again.
        if (_read[index]) _budget.sharesReferences();
        _read[index] = true;
        if (!_budget.object()) return false;
        if (!readObjectAt(index, depth, out)) {
            return _budget.fail("object " + std::to_string(index) + " cannot be read");
        }
        return true;
    }

    bool readObjectAt(uint64_t index, int depth, PropertyListObject& out)
    {
        uint64_t offset64 = bigEndian(_bytes + _table + index * _offsetSize, _offsetSize);
        if (offset64 < 8 || offset64 >= _objectsEnd) return false;
        size_t offset = static_cast<size_t>(offset64);
        const uint8_t marker = _bytes[offset++];
        const uint8_t high = marker >> 4;
        const uint8_t low = marker & 0xF;

        switch (high) {
        case 0x0:
            if (marker != 0x08 && marker != 0x09) return false;
            out = PropertyListObject::makeBoolean(marker == 0x09);
            return true;
        case 0x1: {
            if (low > 4) return false;
            size_t width = size_t(1) << low;
            if (!has(offset, width)) return false;
            // A 16-byte integer keeps its low 8 bytes.
            size_t skip = width > 8 ? width - 8 : 0;
            uint64_t bits = bigEndian(_bytes + offset + skip, width - skip);
            // Widths below 8 bytes are unsigned in this format; 8 and 16 bytes are signed.
            out = PropertyListObject::makeInteger(static_cast<int64_t>(bits));
            return true;
        }
        case 0x2: {
            if (low != 2 && low != 3) return false;
            size_t width = size_t(1) << low;
            if (!has(offset, width)) return false;
            uint64_t bits = bigEndian(_bytes + offset, width);
            if (low == 2) {
                uint32_t narrow = static_cast<uint32_t>(bits);
                float value;
                std::memcpy(&value, &narrow, 4);
                out = PropertyListObject::makeReal(value, 'f');
            } else {
                double value;
                std::memcpy(&value, &bits, 8);
                out = PropertyListObject::makeReal(value, 'd');
            }
            return true;
        }
        case 0x3:
            if (marker != 0x33 || !has(offset, 8)) return false;
            out = PropertyListObject();
            out.kind = PropertyListObject::Kind::Other;
            return true;
        case 0x4:
        case 0x8: {
            // Data and archiver ids: checked for size, carried without payload.
            uint64_t length = low + 1;
            if (high == 0x4 && !readCount(offset, low, length)) return false;
            if (!has(offset, length)) return false;
            out = PropertyListObject();
            out.kind = PropertyListObject::Kind::Other;
            return true;
        }
        case 0x5:
        case 0x6: {
            std::string text;
            if (!readString(offset, high, low, text) || !_budget.text(text.size())) return false;
            out = PropertyListObject::makeString(std::move(text));
            return true;
        }
        case 0xA:
        case 0xD:
            return readContainer(index, offset, high == 0xD, low, depth, out);
        default:
            return false;
        }
    }

    bool readContainer(uint64_t index, size_t offset, bool dictionary, uint8_t low, int depth,
                       PropertyListObject& out)
    {
        uint64_t count = 0;
        if (!readCount(offset, low, count)) return false;
        const uint64_t refs = dictionary ? 2 : 1;
        if (count > _objectsEnd / (refs * _refSize) || !has(offset, count * refs * _refSize)) return false;

        _inProgress[index] = true;
        bool ok = true;
        if (dictionary) {
            out = PropertyListObject::makeDictionary();
            size_t keyOffset = offset;
            size_t valueOffset = offset + static_cast<size_t>(count) * _refSize;
            for (uint64_t i = 0; ok && i < count; ++i) {
                uint64_t keyRef = 0;
                uint64_t valueRef = 0;
                PropertyListObject key;
                PropertyListObject value;
                ok = readRef(keyOffset, keyRef) && readRef(valueOffset, valueRef) &&
                     readObject(keyRef, depth + 1, key) && key.kind == PropertyListObject::Kind::String &&
                     readObject(valueRef, depth + 1, value);
                if (ok) out.entries.emplace_back(std::move(key.text), std::move(value));
            }
        } else {
            out = PropertyListObject::makeArray();
            for (uint64_t i = 0; ok && i < count; ++i) {
                uint64_t ref = 0;
                PropertyListObject element;
                ok = readRef(offset, ref) && readObject(ref, depth + 1, element);
                if (ok) out.elements.push_back(std::move(element));
            }
        }
        _inProgress[index] = false;
        return ok;
    }

    const uint8_t* _bytes;
    size_t _size;
    size_t _offsetSize = 0;
    size_t _refSize = 0;
    uint64_t _count = 0;
    size_t _table = 0;
    size_t _objectsEnd = 0;
    ParseBudget& _budget;
    std::vector<bool> _inProgress;  // guards against reference cycles
    std::vector<bool> _read;        // objects already copied once
};

} // namespace plist_reading

namespace plist_writing {

void appendEscaped(std::string& out, const std::string& text)
{
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c; break;
        }
    }
}

std::string realText(double value)
{
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "+infinity" : "-infinity";
    char buffer[40];
    std::snprintf(buffer, sizeof(buffer), "%.17g", value);
    return buffer;
}

void appendObject(std::string& out, const PropertyListObject& object, int depth)
{
    using Kind = PropertyListObject::Kind;
    const std::string indent(static_cast<size_t>(depth), '\t');
    switch (object.kind) {
    case Kind::String:
        out += indent + "<string>";
        appendEscaped(out, object.text);
        out += "</string>\n";
        break;
    case Kind::Boolean:
        out += indent + (object.boolean ? "<true/>\n" : "<false/>\n");
        break;
    case Kind::Integer:
        out += indent + "<integer>" + std::to_string(object.integer) + "</integer>\n";
        break;
    case Kind::Real:
        out += indent + "<real>" + realText(object.real) + "</real>\n";
        break;
    case Kind::Dictionary: {
        std::vector<const std::pair<std::string, PropertyListObject>*> entries;
        for (const auto& entry : object.entries) {
            if (entry.second.kind != Kind::Other) entries.push_back(&entry);
        }
        if (entries.empty()) {
            out += indent + "<dict/>\n";
            break;
        }
        // Keys in sorted order, as the platform writes them, so that equal maps give equal files.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto* a, const auto* b) { return a->first < b->first; });
        out += indent + "<dict>\n";
        for (const auto* entry : entries) {
            out += indent + "\t<key>";
            appendEscaped(out, entry->first);
            out += "</key>\n";
            appendObject(out, entry->second, depth + 1);
        }
        out += indent + "</dict>\n";
        break;
    }
    case Kind::Array: {
        bool any = std::any_of(object.elements.begin(), object.elements.end(),
                               [](const PropertyListObject& e) { return e.kind != Kind::Other; });
        if (!any) {
            out += indent + "<array/>\n";
            break;
        }
        out += indent + "<array>\n";
        for (const auto& element : object.elements) {
            if (element.kind != Kind::Other) appendObject(out, element, depth + 1);
        }
        out += indent + "</array>\n";
        break;
    }
    case Kind::Other:
        break;
    }
}

} // namespace plist_writing

PropertyListObject PropertyListObject::makeString(std::string value)
{
    PropertyListObject object;
    object.kind = Kind::String;
    object.text = std::move(value);
    return object;
}

PropertyListObject PropertyListObject::makeBoolean(bool value)
{
    PropertyListObject object;
    object.kind = Kind::Boolean;
    object.boolean = value;
    object.typeCode = 'c';
    return object;
}

PropertyListObject PropertyListObject::makeInteger(int64_t value)
{
    PropertyListObject object;
    object.kind = Kind::Integer;
    object.integer = value;
    object.typeCode = 'q';
    return object;
}

PropertyListObject PropertyListObject::makeReal(double value, char typeCode)
{
    PropertyListObject object;
    object.kind = Kind::Real;
    object.real = value;
    object.typeCode = typeCode;
    return object;
}

PropertyListObject PropertyListObject::makeDictionary()
{
    PropertyListObject object;
    object.kind = Kind::Dictionary;
    return object;
}

PropertyListObject PropertyListObject::makeArray()
{
    PropertyListObject object;
    object.kind = Kind::Array;
    return object;
}

bool parsePropertyList(const void* bytes, size_t size, PropertyListObject& out)
{
    return parsePropertyList(bytes, size, out, PropertyListBounds(), nullptr);
}

bool parsePropertyList(const void* bytes, size_t size, PropertyListObject& out, const PropertyListBounds& bounds,
                       std::string* why)
{
    plist_reading::ParseBudget budget(size, bounds, why);
    if (!bytes || size == 0) return budget.fail("no bytes");
    const auto* p = static_cast<const uint8_t*>(bytes);
    if (size >= 8 && std::memcmp(p, "bplist", 6) == 0) {
        return plist_reading::BinaryReader(p, size, budget).read(out);
    }
    if (bounds.maxObjects) {
        // An object takes at most three tags (a dictionary's value with the opening and closing tags
        // of its key): a text of more tags than that many objects can have is refused before the
        // document, which costs about a hundred bytes a tag, is built.
        const char* text = static_cast<const char*>(bytes);
        size_t tags = 0;
        for (const char* at = text; (at = static_cast<const char*>(std::memchr(at, '<', size - (at - text))));
             ++at) {
            ++tags;
        }
        const size_t mostTags = bounds.maxObjects * 4 + 64;
        if (tags > mostTags) {
            return budget.fail(std::to_string(tags) + " tags, more than " + std::to_string(bounds.maxObjects) +
                               " objects need");
        }
    }
    return plist_reading::parseXML(static_cast<const char*>(bytes), size, out, budget);
}

bool readPropertyListFile(const std::string& path, PropertyListObject& out)
{
    FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!file) return false;
    struct stat info;
    std::string bytes;
    bool ok = fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
    if (ok) {
        bytes.resize(static_cast<size_t>(info.st_size));
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return ok && parsePropertyList(bytes.data(), bytes.size(), out);
}

std::string xmlPropertyList(const PropertyListObject& root)
{
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    plist_writing::appendObject(out, root, 0);
    out += "</plist>\n";
    return out;
}

bool writePropertyListFile(const PropertyListObject& root, const std::string& path)
{
    if (root.kind == PropertyListObject::Kind::Other) return false;
    const std::string xml = xmlPropertyList(root);
    return writeFileAtomically(path, xml.data(), xml.size());
}

} // namespace hostkit
