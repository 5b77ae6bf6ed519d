#pragma once

// What the editor readers share: number conversions of files, the XML conversions' attribute
// rules and file entries, and the file test of the options tables.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <tinyxml2.h>

#include "vexel/editor-support/vexelstudio/VXExportSerializeContext.h"
#include "vexel/editor-support/vexelstudio/VXWidgetOptions.h"
#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXTypes.h"

namespace vexelstudio {

// A number of a file cut toward zero to an int, saturating at the int range (NaN gives 0): a plain
// cast of a float outside that range is undefined.
inline int truncateToInt(double value)
{
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// Editor XML attributes: a flag is set only by the exact text "True"; numbers convert as the C
// library does (0 for text that is no number).
inline bool xmlIsTrue(const char* text) { return text && std::strcmp(text, "True") == 0; }
inline float xmlFloat(const char* text) { return text ? static_cast<float>(std::atof(text)) : 0.0f; }
inline int xmlInt(const char* text) { return text ? std::atoi(text) : 0; }
inline uint8_t xmlByte(const char* text) { return static_cast<uint8_t>(xmlInt(text)); }

// Calls f(name, value) for every attribute of the element, in document order.
template <typename F>
void forEachXmlAttribute(const tinyxml2::XMLElement* element, F&& f)
{
    for (const tinyxml2::XMLAttribute* a = element ? element->FirstAttribute() : nullptr; a; a = a->Next())
        f(std::string(a->Name()), a->Value());
}

// Calls f(name, child) for every child element, in document order.
template <typename F>
void forEachXmlChild(const tinyxml2::XMLElement* element, F&& f)
{
    for (const tinyxml2::XMLElement* child = element ? element->FirstChildElement() : nullptr; child;
         child = child->NextSiblingElement())
        f(std::string(child->Name()), child);
}

// The "A", "R", "G", "B" attributes of a colour element over a starting colour; the alpha only
// when it is read.
inline OptionsColor xmlColor(const tinyxml2::XMLElement* element, OptionsColor start, bool readsAlpha)
{
    uint8_t argb[4] = {start.a(), start.r(), start.g(), start.b()};
    forEachXmlAttribute(element, [&](const std::string& name, const char* value) {
        if (name == "A" && readsAlpha) argb[0] = xmlByte(value);
        else if (name == "R") argb[1] = xmlByte(value);
        else if (name == "G") argb[2] = xmlByte(value);
        else if (name == "B") argb[3] = xmlByte(value);
    });
    return OptionsColor(argb[0], argb[1], argb[2], argb[3]);
}

inline std::string optionsText(const flatbuffers::String* text) { return text ? text->str() : std::string(); }
// A size of an options table, 0 by 0 when absent; the size of a widget-options table.
inline vexel::Size optionsSize(const OptionsSize* size) { return size ? vexel::Size(size->width(), size->height()) : vexel::Size(0, 0); }
inline vexel::Size widgetOptionsSize(const WidgetOptionsTable* options)
{
    return optionsSize(options ? options->size() : nullptr);
}
inline vexel::Rect optionsRect(const OptionsCapInsets& r) { return vexel::Rect(r.x(), r.y(), r.width(), r.height()); }
inline vexel::Color3B rgbOf(const OptionsColor& c) { return vexel::Color3B(c.r(), c.g(), c.b()); }
inline vexel::Color4B rgbaOf(const OptionsColor& c) { return vexel::Color4B(c.r(), c.g(), c.b(), c.a()); }

// One file reference of an editor element ("Path", "Type", "Plist").
struct OptionsFileEntry {
    std::string path;
    std::string plist;
    int resourceType = 0;
};

// Reads a file element, its "Type" only when readsType. When recordsSheet and it names a sprite
// frame, the sheet's name is recorded in the export context.
OptionsFileEntry readOptionsFileEntry(const tinyxml2::XMLElement* element, flatbuffers::FlatBufferBuilder& builder,
                                      bool readsType, bool recordsSheet);
flatbuffers::Offset<FileData> buildOptionsFileData(flatbuffers::FlatBufferBuilder& builder, const OptionsFileEntry& entry);

// Whether an options table's file can be loaded, and how: a plain file that exists (and that names
// no file outside the game's folders), or a sprite frame in the cache. An absent entry finds nothing.
bool findOptionsFile(const FileData* data, std::string* path, int* resourceType);
// The path of an options table's font file when that file exists, else the empty text; its
// resource type is not consulted (a font is a plain file).
std::string existingFontFile(const FileData* data);

} // namespace vexelstudio
