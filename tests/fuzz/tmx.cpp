// TMX maps: layers in every encoding, tile sets, objects and properties.
#include <cstddef>
#include <cstdint>
#include <string>

#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/tilemap/VXTMXXMLParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (vexel::TMXMapInfo* info = vexel::TMXMapInfo::createWithXML(text, "/tmp/vexel-fuzz-tmx")) {
        volatile uint32_t sink = 0;
        for (vexel::TMXLayerInfo* layer : info->getLayers()) {
            const size_t cells = layer->getCellCount();
            if (layer->_tiles && cells > 0) sink = sink ^ layer->_tiles[0] ^ layer->_tiles[cells - 1];
        }
    }
    // The map and its layers are autoreleased: they go with the pool, as after a frame.
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
