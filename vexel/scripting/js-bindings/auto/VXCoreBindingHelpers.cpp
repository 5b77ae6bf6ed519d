#include "vexel/scripting/js-bindings/auto/VXCoreBindingHelpers.h"

#include "vexel/audio/VXSimpleAudioEngine.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"
#include "vexel/tilemap/VXTMXLayer.h"
#include "vexel/tilemap/VXTMXTiledMap.h"

uint32_t jsb_tmxlayer_getTileGIDAt(vexel::TMXLayer* layer, const vexel::Vec2& tileCoordinate, uint32_t)
{
    vexel::TMXTileFlags flags = static_cast<vexel::TMXTileFlags>(0);
    return layer->getTileGIDAt(tileCoordinate, &flags);
}

bool jsb_tmxmap_hasPropertiesForGID(vexel::TMXTiledMap* map, int gid, vexel::Ref*)
{
    vexel::Value* stored = nullptr;
    return map->getPropertiesForGID(gid, &stored);
}

namespace {

void dropAudioEngineObject(VexelAudio::SimpleAudioEngine* engine)
{
    // The pair tables need no context; after the host has shut down they are empty.
    jsb_proxy_remove_for_native(nullptr, engine);
}

} // namespace

VexelAudio::SimpleAudioEngine* jsb_audio_getInstance()
{
    VexelAudio::SimpleAudioEngine::setDestructionHook(dropAudioEngineObject);
    return VexelAudio::SimpleAudioEngine::getInstance();
}
