// uthash is configured by macros before its header; this file is kept out of unity units.
#include <cstdlib>
// A table that cannot get memory must not end the process: uthash then leaves the record out.
#define HASH_NONFATAL_OOM 1
#include <uthash.h>

#include "vexel/text/VXBMFontConfiguration.h"

#include <cstdio>
#include <cstring>

#include "vexel/core/VXData.h"
#include "vexel/core/VXMap.h"
#include "vexel/platform/VXFileUtils.h"

namespace vexel {

struct BMFontCharRecord {
    BMFontDef fontDef; // first, so a definition's address is its record's
    uint32_t key;
    UT_hash_handle hh;
};

struct BMFontKerningRecord {
    uint32_t key; // (first << 16) | second
    int amount;
    UT_hash_handle hh;
};

namespace bmfontconfiguration {

Map<std::string, BMFontConfiguration*>* configurations = nullptr;

// Longest text line examined; longer lines are cut to it.
const size_t maxLineLength = 511;

uint16_t readU16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

int16_t readS16(const unsigned char* p)
{
    return static_cast<int16_t>(readU16(p));
}

uint32_t readU32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

bool startsWith(const char* line, const char* prefix)
{
    return std::strncmp(line, prefix, std::strlen(prefix)) == 0;
}

// The text after `key`, searched from `from`; null when the key is absent.
const char* valueAfter(const char* from, const char* key)
{
    const char* found = std::strstr(from, key);
    return found ? found + std::strlen(key) : nullptr;
}

} // namespace bmfontconfiguration

BMFontConfiguration* BMFontConfiguration::create(const std::string& fntFile)
{
    using bmfontconfiguration::configurations;
    if (!configurations) configurations = new Map<std::string, BMFontConfiguration*>();
    if (BMFontConfiguration* cached = configurations->at(fntFile)) return cached;

    auto* configuration = new (std::nothrow) BMFontConfiguration();
    if (!configuration) return nullptr;
    if (!configuration->initWithFNTfile(fntFile)) {
        configuration->release();
        return nullptr;
    }
    configuration->autorelease();
    configurations->insert(fntFile, configuration);
    return configuration;
}

void BMFontConfiguration::purgeCachedData()
{
    delete bmfontconfiguration::configurations;
    bmfontconfiguration::configurations = nullptr;
}

BMFontConfiguration::~BMFontConfiguration()
{
    purgeFontDefDictionary();
    purgeKerningDictionary();
    _atlasName.clear();
    delete _characterSet;
}

bool BMFontConfiguration::initWithFNTfile(const std::string& fntFile)
{
    _characterSet = parseConfigFile(fntFile);
    return _characterSet != nullptr;
}

std::set<unsigned int>* BMFontConfiguration::parseConfigFile(const std::string& fntFile)
{
    const Data data = FileUtils::getInstance()->getDataFromFile(fntFile);
    return parseData(data.getBytes(), data.isNull() ? 0 : static_cast<size_t>(data.getSize()), fntFile);
}

std::set<unsigned int>* BMFontConfiguration::parseData(const unsigned char* data, size_t size,
                                                       const std::string& fntFile)
{
    using namespace bmfontconfiguration;
    if (!data || size == 0) return nullptr;
    if (size >= 3 && std::memcmp(data, "BMF", 3) == 0) return parseBinaryConfigFile(data, size, fntFile);
    if (data[0] == 0) return nullptr;

    auto* validCharsString = new (std::nothrow) std::set<unsigned int>();
    if (!validCharsString) return nullptr;

    char line[maxLineLength + 1];
    size_t position = 0;
    while (position < size) {
        const void* newline = std::memchr(data + position, '\n', size - position);
        // A last line without its newline is not examined.
        if (!newline) break;
        const size_t end = static_cast<const unsigned char*>(newline) - data;
        const size_t length = std::min(end - position, maxLineLength);
        std::memcpy(line, data + position, length);
        line[length] = '\0';
        position = end + 1;

        if (startsWith(line, "info face")) {
            parseInfoArguments(line);
        } else if (startsWith(line, "common lineHeight")) {
            parseCommonArguments(line);
        } else if (startsWith(line, "page id")) {
            parseImageFileName(line, fntFile);
        } else if (startsWith(line, "chars c")) {
            // the count line
        } else if (startsWith(line, "char")) {
            BMFontDef characterDefinition;
            parseCharacterDefinition(line, characterDefinition);
            addCharacter(characterDefinition);
            validCharsString->insert(characterDefinition.charID);
        } else if (startsWith(line, "kerning first")) {
            parseKerningEntry(line);
        }
    }
    return validCharsString;
}

std::set<unsigned int>* BMFontConfiguration::parseBinaryConfigFile(const unsigned char* data, size_t size,
                                                                   const std::string& fntFile)
{
    using namespace bmfontconfiguration;
    auto* validCharsString = new (std::nothrow) std::set<unsigned int>();
    if (!validCharsString) return nullptr;

    size_t remains = size > 4 ? size - 4 : 0;
    const unsigned char* p = data + (size > 4 ? 4 : size);
    while (remains >= 5) {
        const unsigned char blockId = p[0];
        const uint32_t blockSize = readU32(p + 1);
        p += 5;
        remains -= 5;
        if (blockSize > remains) break;
        const unsigned char* block = p;

        if (blockId == 1) {
            // Padding at content offsets 7 to 10; a shorter block holds none.
            if (blockSize >= 11) {
                _padding.top = block[7];
                _padding.right = block[8];
                _padding.bottom = block[9];
                _padding.left = block[10];
            }
        } else if (blockId == 2) {
            if (blockSize >= 2) _commonHeight = readU16(block);
        } else if (blockId == 3) {
            // The first page's name ends at its zero byte or at the end of the block.
            const void* zero = std::memchr(block, 0, blockSize);
            const size_t nameLength = zero ? static_cast<const unsigned char*>(zero) - block : blockSize;
            const std::string pageName(reinterpret_cast<const char*>(block), nameLength);
            _atlasName = FileUtils::getInstance()->fullPathForReferencedFile(pageName, fntFile);
        } else if (blockId == 4) {
            for (uint32_t i = 0; i + 20 <= blockSize; i += 20) {
                const unsigned char* record = block + i;
                BMFontDef definition;
                definition.charID = readU32(record);
                definition.x = readU16(record + 4);
                definition.y = readU16(record + 6);
                definition.width = readU16(record + 8);
                definition.height = readU16(record + 10);
                definition.xOffset = readS16(record + 12);
                definition.yOffset = readS16(record + 14);
                definition.xAdvance = readS16(record + 16);
                addCharacter(definition);
                validCharsString->insert(definition.charID);
            }
        } else if (blockId == 5) {
            for (uint32_t i = 0; i + 10 <= blockSize; i += 10) {
                const unsigned char* record = block + i;
                const uint32_t first = readU32(record);
                const uint32_t second = readU32(record + 4);
                addKerning((first << 16) | (second & 0xFFFF), readS16(record + 8));
            }
        }
        p += blockSize;
        remains -= blockSize;
    }
    return validCharsString;
}

void BMFontConfiguration::parseInfoArguments(const char* line)
{
    const char* value = bmfontconfiguration::valueAfter(line, "padding=");
    if (!value) return;
    std::sscanf(value, "%d,%d,%d,%d", &_padding.top, &_padding.right, &_padding.bottom, &_padding.left);
}

void BMFontConfiguration::parseCommonArguments(const char* line)
{
    const char* value = bmfontconfiguration::valueAfter(line, "lineHeight=");
    if (value) std::sscanf(value, "%d", &_commonHeight);
}

void BMFontConfiguration::parseImageFileName(const char* line, const std::string& fntFile)
{
    int pageId = 0;
    std::sscanf(line, "page id=%d", &pageId);
    const char* quote = std::strchr(line, '"');
    if (!quote) return;
    char fileName[255] = {0};
    if (std::sscanf(quote + 1, "%254[^\"]", fileName) != 1) return;
    _atlasName = FileUtils::getInstance()->fullPathForReferencedFile(fileName, fntFile);
}

void BMFontConfiguration::parseCharacterDefinition(const char* line, BMFontDef& characterDefinition)
{
    using bmfontconfiguration::valueAfter;
    // Each key is searched after the previous one; a missing key leaves its field alone.
    const char* from = line;
    auto read = [&from](const char* key, const char* format, void* field) {
        const char* value = valueAfter(from, key);
        if (!value) return;
        std::sscanf(value, format, field);
        from = value;
    };
    read("id=", "%u", &characterDefinition.charID);
    read("x=", "%f", &characterDefinition.x);
    read("y=", "%f", &characterDefinition.y);
    read("width=", "%f", &characterDefinition.width);
    read("height=", "%f", &characterDefinition.height);
    read("xoffset=", "%hd", &characterDefinition.xOffset);
    read("yoffset=", "%hd", &characterDefinition.yOffset);
    read("xadvance=", "%hd", &characterDefinition.xAdvance);
}

void BMFontConfiguration::parseKerningEntry(const char* line)
{
    using bmfontconfiguration::valueAfter;
    int first = 0, second = 0, amount = 0;
    const char* value = valueAfter(line, "first=");
    if (value) std::sscanf(value, "%d", &first);
    value = valueAfter(value ? value : line, "second=");
    if (value) std::sscanf(value, "%d", &second);
    value = valueAfter(value ? value : line, "amount=");
    if (value) std::sscanf(value, "%d", &amount);
    addKerning((static_cast<uint32_t>(first) << 16) | static_cast<uint32_t>(second), amount);
}

void BMFontConfiguration::addCharacter(const BMFontDef& definition)
{
    BMFontCharRecord* record = nullptr;
    const uint32_t key = definition.charID;
    HASH_FIND_INT(_fontDefDictionary, &key, record);
    if (record) {
        // A repeated id replaces the earlier record, as a later line of the file means to.
        record->fontDef = definition;
        return;
    }
    record = static_cast<BMFontCharRecord*>(std::calloc(1, sizeof(BMFontCharRecord)));
    if (!record) return;
    record->fontDef = definition;
    record->key = key;
    HASH_ADD_INT(_fontDefDictionary, key, record);
    if (!record->hh.tbl) std::free(record); // the table had no room for it
}

void BMFontConfiguration::addKerning(uint32_t key, int amount)
{
    BMFontKerningRecord* record = nullptr;
    HASH_FIND_INT(_kerningDictionary, &key, record);
    if (record) {
        record->amount = amount;
        return;
    }
    record = static_cast<BMFontKerningRecord*>(std::calloc(1, sizeof(BMFontKerningRecord)));
    if (!record) return;
    record->key = key;
    record->amount = amount;
    HASH_ADD_INT(_kerningDictionary, key, record);
    if (!record->hh.tbl) std::free(record); // the table had no room for it
}

const BMFontDef* BMFontConfiguration::getCharacterDefinition(uint32_t charID) const
{
    BMFontCharRecord* record = nullptr;
    HASH_FIND_INT(_fontDefDictionary, &charID, record);
    return record ? &record->fontDef : nullptr;
}

size_t BMFontConfiguration::getCharacterCount() const
{
    return HASH_COUNT(_fontDefDictionary);
}

const BMFontDef* BMFontConfiguration::firstCharacter() const
{
    return _fontDefDictionary ? &_fontDefDictionary->fontDef : nullptr;
}

const BMFontDef* BMFontConfiguration::nextCharacter(const BMFontDef* definition)
{
    const auto* record = reinterpret_cast<const BMFontCharRecord*>(definition);
    const auto* next = static_cast<const BMFontCharRecord*>(record->hh.next);
    return next ? &next->fontDef : nullptr;
}

int BMFontConfiguration::getKerningAmount(uint32_t key) const
{
    BMFontKerningRecord* record = nullptr;
    HASH_FIND_INT(_kerningDictionary, &key, record);
    return record ? record->amount : 0;
}

void BMFontConfiguration::purgeKerningDictionary()
{
    BMFontKerningRecord* current = nullptr;
    BMFontKerningRecord* tmp = nullptr;
    HASH_ITER(hh, _kerningDictionary, current, tmp) {
        HASH_DEL(_kerningDictionary, current);
        std::free(current);
    }
}

void BMFontConfiguration::purgeFontDefDictionary()
{
    BMFontCharRecord* current = nullptr;
    BMFontCharRecord* tmp = nullptr;
    HASH_ITER(hh, _fontDefDictionary, current, tmp) {
        HASH_DEL(_fontDefDictionary, current);
        std::free(current);
    }
}

} // namespace vexel
