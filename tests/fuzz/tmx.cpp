// TMX maps: layers in every encoding, tile sets, objects and properties.
#include <cstddef>
#include <cstdint>
#include <string>

#include "vexel/tilemap/VXTMXXMLParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    vexel::TMXMapInfo* info = vexel::TMXMapInfo::createWithXML(text, "/tmp/vexel-fuzz-tmx");
    if (!info) return 0;
    volatile uint32_t sink = 0;
    for (vexel::TMXLayerInfo* layer : info->getLayers()) {
        const size_t cells = layer->getCellCount();
        if (layer->_tiles && cells > 0) sink = sink ^ layer->_tiles[0] ^ layer->_tiles[cells - 1];
    }
    info->release();
    return 0;
}
