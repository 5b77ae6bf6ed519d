// Character-map descriptions (a property list naming the sheet and its cells), for fonts and for
// atlas labels.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/FuzzFiles.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/text/VXFontCharMap.h"
#include "vexel/text/VXLabelAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = vexel_fuzz::writeInputFile(data, size, "charmap.plist");
    vexel::FontCharMap::create(path);
    vexel::LabelAtlas* label = vexel::LabelAtlas::create();
    if (label) label->initWithString("0123", path);
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
