#pragma once

// Native calls of the core tables of sprite batches, tile maps and the simple audio engine that are
// more than one engine call: each is named in its table row as "@function".

#include <cstdint>

namespace vexel {
class Ref;
class TMXLayer;
class TMXTiledMap;
class Vec2;
} // namespace vexel

// The tile's GID without its flip bits; the script's flags argument is converted but never written.
uint32_t jsb_tmxlayer_getTileGIDAt(vexel::TMXLayer* layer, const vexel::Vec2& tileCoordinate, uint32_t flags);

// Whether the map holds properties for the GID; the holder object is never written.
bool jsb_tmxmap_hasPropertiesForGID(vexel::TMXTiledMap* map, int gid, vexel::Ref* holder);

namespace VexelAudio {
class SimpleAudioEngine;
}

// The simple audio engine, which from then on drops its script object's pair as it is destroyed
// (by end, from a script or from native code): the engine is no Ref, so nothing else would, and an
// object kept from before answers "Invalid Native Object" instead of reaching the deleted engine.
VexelAudio::SimpleAudioEngine* jsb_audio_getInstance();
