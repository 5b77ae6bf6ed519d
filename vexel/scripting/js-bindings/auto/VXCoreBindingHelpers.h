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

// Ends the simple audio engine after dropping its script object's pair: the engine is no Ref, so
// nothing else would, and a script object kept from before answers "Invalid Native Object" instead
// of reaching the deleted engine.
void jsb_audio_end();
