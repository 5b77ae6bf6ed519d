#pragma once

// The hand-written 3D bindings, run right after the generated 3D module: bounding boxes, vertex
// attributes, cube-map parameters, terrain from a description, height data, triangle lists and the
// asynchronous model load, added to the classes the generated registrations made. The conversions
// and helpers below are what the generated 3D module calls as well.

#include <jsapi.h>

#include <string>
#include <vector>

#include "vexel/3d/VXTerrain.h"

namespace vexel {
class Bundle3D;
class Ray;
class Vec3;
} // namespace vexel

void register_all_vexel_3d_manual(JSContext* cx, JS::HandleObject global);

// {file, size}: the path of a detail texture and how often it repeats.
bool jsval_to_DetailMap(JSContext* cx, JS::HandleValue value, vexel::Terrain::DetailMap* out);
// {heightMap, alphaMap, chunkSize, mapHeight, mapScale, detailMap: [{file, size}, ...]}. At most four
// detail maps are taken; an element that does not convert is reported and keeps the default map.
bool jsval_to_TerrainData(JSContext* cx, JS::HandleValue value, vexel::Terrain::TerrainData* out);
// A new array of {x, y, z} objects; null when it cannot be made.
JS::Value std_vector_Vec3_to_jsval(JSContext* cx, const std::vector<vexel::Vec3>& positions);

// The terrain's methods that name a map file, from script: a file outside those scripts may read is
// refused with a log line, as the description's maps are (false for the height map).
bool jsb_terrain_initHeightMap(vexel::Terrain* terrain, const std::string& heightMap);
void jsb_terrain_resetHeightMap(vexel::Terrain* terrain, const std::string& heightMap);
void jsb_terrain_setLightMap(vexel::Terrain* terrain, const std::string& lightMap);

// Deletes a model reader at once; its script object no longer reaches it (nor deletes it again).
void jsb_destroyBundle3D(vexel::Bundle3D* bundle);
// Deletes the model-data cache; its script object no longer reaches it.
void jsb_destroySprite3DCache();

namespace jsb {
bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Ray* out);
bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Terrain::TerrainData* out);
} // namespace jsb
