#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace hostkit {

// One object of a property list, as the platform's property-list services hand it out.
struct PropertyListObject {
    enum class Kind {
        String,
        Boolean,
        Integer,
        Real,
        Dictionary,
        Array,
        // Data, dates and archiver ids: recognised so that the list parses, carried without payload.
        Other,
    };

    Kind kind = Kind::String;
    std::string text;  // String: UTF-8 text
    bool boolean = false;
    int64_t integer = 0;
    double real = 0;
    // The number's type code: 'f' for a 4-byte real (binary lists only), 'd' for other reals, 'q'
    // for integers, 'c' for booleans.
    char typeCode = 0;
    std::vector<std::pair<std::string, PropertyListObject>> entries;  // Dictionary, in file order
    std::vector<PropertyListObject> elements;                         // Array

    static PropertyListObject makeString(std::string value);
    static PropertyListObject makeBoolean(bool value);
    static PropertyListObject makeInteger(int64_t value);
    static PropertyListObject makeReal(double value, char typeCode = 'd');
    static PropertyListObject makeDictionary();
    static PropertyListObject makeArray();
};

// What one parse may make. Counts of 0 take the defaults: objects, 8 for each byte of the list and at
// least 65,536; text (the bytes of strings and keys), unbounded. A binary list shares an object from
// as many places as it likes, and the parse copies it into each: these bound the copies.
struct PropertyListBounds {
    size_t maxObjects = 0;
    size_t maxTextBytes = 0;
};

// Parses an XML or binary ("bplist00") property list. False for anything malformed, or past the
// bounds; *why, when given, then says what was wrong.
bool parsePropertyList(const void* bytes, size_t size, PropertyListObject& out);
bool parsePropertyList(const void* bytes, size_t size, PropertyListObject& out, const PropertyListBounds& bounds,
                       std::string* why);
bool readPropertyListFile(const std::string& path, PropertyListObject& out);

// The XML form of a property list (objects of kind Other are left out).
std::string xmlPropertyList(const PropertyListObject& root);
// Writes the XML form atomically (temporary file and rename). False when the write fails.
bool writePropertyListFile(const PropertyListObject& root, const std::string& path);

} // namespace hostkit
