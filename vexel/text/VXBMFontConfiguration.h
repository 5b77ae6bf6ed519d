#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "vexel/core/VXRef.h"

namespace vexel {

struct BMFontDef {
    uint32_t charID = 0;
    float x = 0, y = 0, width = 0, height = 0; // pixels of the page image
    short xOffset = 0;
    short yOffset = 0;
    short xAdvance = 0;
};

struct BMFontPadding {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct BMFontCharRecord;
struct BMFontKerningRecord;

// A bitmap-font description (".fnt", text or binary): its characters, kerning pairs, line height,
// padding and page image. Parsed once per file name and kept in a process-wide cache.
class BMFontConfiguration : public Ref {
public:
    // The cached configuration of exactly this file name, or a new one parsed from the file; null
    // when the file cannot be parsed (nothing is cached then).
    static BMFontConfiguration* create(const std::string& fntFile);
    static void purgeCachedData();

    BMFontConfiguration() = default;
    ~BMFontConfiguration() override;

    bool initWithFNTfile(const std::string& fntFile);
    // Parsers over bytes already in memory; `fntFile` resolves the page image next to it. Both
    // answer the character set (the binary one never null), owned by the configuration.
    std::set<unsigned int>* parseConfigFile(const std::string& fntFile);
    std::set<unsigned int>* parseData(const unsigned char* data, size_t size, const std::string& fntFile);
    std::set<unsigned int>* parseBinaryConfigFile(const unsigned char* data, size_t size, const std::string& fntFile);

    // The record of a character id, null when there is none.
    const BMFontDef* getCharacterDefinition(uint32_t charID) const;
    // Calls `visit` for every character record, in the order they were added.
    template <class Visit>
    void forEachCharacter(Visit&& visit) const;
    size_t getCharacterCount() const;
    int getKerningAmount(uint32_t key) const;
    bool hasKerning() const { return _kerningDictionary != nullptr; }

    const std::set<unsigned int>* getCharacterSet() const { return _characterSet; }
    int getCommonHeight() const { return _commonHeight; }
    const BMFontPadding& getPadding() const { return _padding; }
    const std::string& getAtlasName() const { return _atlasName; }

private:
    void parseInfoArguments(const char* line);
    void parseCommonArguments(const char* line);
    void parseImageFileName(const char* line, const std::string& fntFile);
    void parseCharacterDefinition(const char* line, BMFontDef& characterDefinition);
    void parseKerningEntry(const char* line);
    void addCharacter(const BMFontDef& definition);
    void addKerning(uint32_t key, int amount);
    void purgeKerningDictionary();
    void purgeFontDefDictionary();

    BMFontCharRecord* _fontDefDictionary = nullptr;
    BMFontKerningRecord* _kerningDictionary = nullptr;
    int _commonHeight = 0;
    BMFontPadding _padding;
    std::string _atlasName;
    std::set<unsigned int>* _characterSet = nullptr;

    const BMFontDef* firstCharacter() const;
    static const BMFontDef* nextCharacter(const BMFontDef* definition);
};

template <class Visit>
void BMFontConfiguration::forEachCharacter(Visit&& visit) const
{
    for (const BMFontDef* definition = firstCharacter(); definition; definition = nextCharacter(definition)) {
        visit(*definition);
    }
}

} // namespace vexel
