// Bitmap-font descriptions (".fnt"), in their text and binary forms.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>

#include "vexel/text/VXBMFontConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vexel::BMFontConfiguration configuration;
    std::unique_ptr<std::set<unsigned int>> characters(configuration.parseData(data, size, "/fonts/fuzz.fnt"));
    if (characters) {
        for (unsigned int id : *characters) configuration.getCharacterDefinition(id);
    }
    return 0;
}
