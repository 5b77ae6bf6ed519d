#include "vexel/editor-support/spine/VXSpineSkeletonJson.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vexel/core/VXLimits.h"
#include "vexel/editor-support/spine/VXSpine.h"
#include "vexel/editor-support/spine/VXSpineAtlas.h"
#include "vexel/editor-support/spine/VXSpineAttachmentLoader.h"
#include "vexel/editor-support/spine/VXSpineJson.h"
#include "vexel/editor-support/spine/VXSpineVexel.h"

namespace {
const size_t maxErrorLength = 255;

void setError(spSkeletonJson* self, const char* message, const char* value)
{
    std::string text = std::string(message) + (value ? value : "");
    if (text.size() > maxErrorLength) text.resize(maxErrorLength);
    spFree(const_cast<char*>(self->error));
    self->error = spCopyString(text.c_str());
}

// How reading an animation ended: read, dropped from the data (an unknown name: the error says
// which), or refused with the whole file (an index outside its range).
enum class Outcome { Read, Dropped, Refused };

// Thrown-away reading state: the animation's timelines so far, released unless they are kept.
struct Timelines {
    ~Timelines()
    {
        for (spTimeline* timeline : list) spTimeline_dispose(timeline);
    }
    void add(spTimeline* timeline, float lastTime)
    {
        if (!timeline) return;
        list.push_back(timeline);
        duration = std::max(duration, lastTime);
    }
    std::vector<spTimeline*> list;
    float duration = 0;
};

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Component index (0 red … 3 alpha) of an RRGGBBAA text: value / 255, or -1 when the text is not
// eight characters long or the pair is not two hexadecimal digits.
float toColor(const char* value, int index)
{
    if (!value || std::strlen(value) != 8) return -1;
    const char* pair = value + index * 2;
    if (!isHexDigit(pair[0]) || !isHexDigit(pair[1])) return -1;
    char digits[3] = {pair[0], pair[1], '\0'};
    return static_cast<float>(std::strtol(digits, nullptr, 16)) / 255;
}

void readColor(Json* map, float* r, float* g, float* b, float* a)
{
    Json* color = Json_getItem(map, "color");
    if (!color) return;
    const char* text = color->valueString;
    *r = toColor(text, 0);
    *g = toColor(text, 1);
    *b = toColor(text, 2);
    *a = toColor(text, 3);
}

// The curve of the segment that starts at key frameIndex.
void readCurve(spCurveTimeline* timeline, int frameIndex, Json* frame)
{
    Json* curve = Json_getItem(frame, "curve");
    if (!curve) return;
    if (curve->type == Json_String && curve->valueString && std::strcmp(curve->valueString, "stepped") == 0) {
        spCurveTimeline_setStepped(timeline, frameIndex);
    } else if (curve->type == Json_Array && curve->size >= 4) {
        Json* cx1 = curve->child;
        Json* cy1 = cx1->next;
        Json* cx2 = cy1->next;
        Json* cy2 = cx2->next;
        spCurveTimeline_setCurve(timeline, frameIndex, cx1->valueFloat, cy1->valueFloat, cx2->valueFloat, cy2->valueFloat);
    }
}

// Curves of every key but the last, which starts no segment.
void readCurves(spCurveTimeline* timeline, Json* frames)
{
    int index = 0;
    for (Json* frame = frames->child; frame && frame->next; frame = frame->next, ++index) readCurve(timeline, index, frame);
}

// The numbers of an array member, each multiplied by scale; null and count 0 without one.
float* readFloats(Json* map, const char* name, float scale, int* count)
{
    *count = 0;
    Json* array = Json_getItem(map, name);
    if (!array || array->type != Json_Array || array->size == 0) return nullptr;
    float* values = SP_NEW_ARRAY(float, array->size);
    if (!values) return nullptr;
    int i = 0;
    for (Json* item = array->child; item; item = item->next) values[i++] = item->valueFloat * scale;
    *count = i;
    return values;
}

int* readInts(Json* map, const char* name, int* count)
{
    *count = 0;
    Json* array = Json_getItem(map, name);
    if (!array || array->type != Json_Array || array->size == 0) return nullptr;
    int* values = SP_NEW_ARRAY(int, array->size);
    if (!values) return nullptr;
    int i = 0;
    for (Json* item = array->child; item; item = item->next) values[i++] = item->valueInt;
    *count = i;
    return values;
}

// Every triangle index names one of the mesh's points.
bool trianglesFit(const int* triangles, int count, int points)
{
    if (count % 3 != 0) return false;
    for (int i = 0; i < count; ++i)
        if (triangles[i] < 0 || triangles[i] >= points) return false;
    return true;
}

class Reader {
public:
    Reader(spSkeletonJson* json, spSkeletonData* data) : _json(json), _data(data), _scale(json->scale) {}

    bool readSkeleton(Json* root)
    {
        if (!withinLimits(root)) return false;
        if (Json* skeleton = Json_getItem(root, "skeleton")) {
            const char* hash = Json_getString(skeleton, "hash", nullptr);
            const char* version = Json_getString(skeleton, "spine", nullptr);
            if (hash) _data->hash = spCopyString(hash);
            if (version) _data->version = spCopyString(version);
            _data->width = Json_getFloat(skeleton, "width", 0);
            _data->height = Json_getFloat(skeleton, "height", 0);
        }
        return readBones(Json_getItem(root, "bones")) && readIk(Json_getItem(root, "ik"))
            && readSlots(Json_getItem(root, "slots")) && readSkins(Json_getItem(root, "skins"))
            && readEvents(Json_getItem(root, "events"));
    }

    // False when the file is refused.
    bool readAnimations(Json* animations)
    {
        if (!animations) return true;
        _data->animations = SP_NEW_ARRAY(spAnimation*, animations->size > 0 ? animations->size : 1);
        for (Json* map = animations->child; map; map = map->next)
            if (readAnimation(map) == Outcome::Refused) return false;
        return true;
    }

private:
    bool fail(const char* message, const char* value)
    {
        setError(_json, message, value);
        return false;
    }

    // "Too many <what>: <asked> is over the limit of <limit>" past the limit.
    bool within(const char* what, long long asked, long long limit)
    {
        if (asked <= limit) return true;
        return fail(("Too many " + std::string(what) + ": ").c_str(),
                    (std::to_string(asked) + " is over the limit of " + std::to_string(limit)).c_str());
    }

    static long long sizeOf(Json* item) { return item ? item->size : 0; }

    // Every count the file declares, against its limit, before anything is built: one pass over the
    // parsed text.
    bool withinLimits(Json* root)
    {
        namespace limits = vexel::limits;
        Json* skins = Json_getItem(root, "skins");
        long long attachments = 0;
        long long meshVertices = 0;
        for (Json* skin = skins ? skins->child : nullptr; skin; skin = skin->next) {
            for (Json* slot = skin->child; slot; slot = slot->next) {
                attachments += slot->size;
                for (Json* attachment = slot->child; attachment; attachment = attachment->next)
                    meshVertices = std::max(meshVertices, sizeOf(Json_getItem(attachment, "vertices")));
            }
        }
        Json* animations = Json_getItem(root, "animations");
        long long timelines = 0;
        long long keys = 0;
        auto countKeys = [&](Json* keyList) {
            ++timelines;
            keys += sizeOf(keyList);
        };
        for (Json* animation = animations ? animations->child : nullptr; animation; animation = animation->next) {
            for (const char* section : {"slots", "bones"}) {
                Json* owners = Json_getItem(animation, section);
                for (Json* owner = owners ? owners->child : nullptr; owner; owner = owner->next)
                    for (Json* timeline = owner->child; timeline; timeline = timeline->next) countKeys(timeline);
            }
            Json* ik = Json_getItem(animation, "ik");
            for (Json* timeline = ik ? ik->child : nullptr; timeline; timeline = timeline->next) countKeys(timeline);
            Json* ffd = Json_getItem(animation, "ffd");
            for (Json* skin = ffd ? ffd->child : nullptr; skin; skin = skin->next)
                for (Json* slot = skin->child; slot; slot = slot->next)
                    for (Json* timeline = slot->child; timeline; timeline = timeline->next) countKeys(timeline);
            for (const char* single : {"drawOrder", "events"})
                if (Json* timeline = Json_getItem(animation, single)) countKeys(timeline);
        }
        return within("bones", sizeOf(Json_getItem(root, "bones")), limits::kMaxBonesPerArmature)
            && within("slots", sizeOf(Json_getItem(root, "slots")), limits::kMaxSkeletonSlots)
            && within("IK constraints", sizeOf(Json_getItem(root, "ik")), limits::kMaxSkeletonIkConstraints)
            && within("skins", sizeOf(skins), limits::kMaxSkeletonSkins)
            && within("attachments", attachments, limits::kMaxSkeletonAttachments)
            && within("mesh vertex numbers", meshVertices, limits::kMaxSkeletonMeshVertices)
            && within("events", sizeOf(Json_getItem(root, "events")), limits::kMaxSkeletonEvents)
            && within("animations", sizeOf(animations), limits::kMaxSkeletonAnimations)
            && within("timelines", timelines, limits::kMaxSkeletonTimelines)
            && within("keys", keys, limits::kMaxSkeletonKeyframes);
    }

    // The draw-order and deform numbers the timelines made so far hold, with `more`, against their
    // limit: a key of either holds a number for every slot or vertex.
    bool timelineValuesWithin(long long more)
    {
        _timelineValues += more;
        return within("draw order and deform numbers", _timelineValues, vexel::limits::kMaxSkeletonTimelineValues);
    }

    bool readBones(Json* bones)
    {
        if (!bones) return true;
        _data->bones = SP_NEW_ARRAY(spBoneData*, bones->size > 0 ? bones->size : 1);
        for (Json* map = bones->child; map; map = map->next) {
            spBoneData* parent = nullptr;
            if (Json* parentItem = Json_getItem(map, "parent")) {
                const char* parentName = parentItem->valueString;
                parent = boneNamed(parentName);
                if (!parent) return fail("Parent bone not found: ", parentName);
            }
            spBoneData* bone = spBoneData_create(Json_getString(map, "name", nullptr), parent);
            if (!bone) return fail("Out of memory reading bone ", "");
            bone->length = Json_getFloat(map, "length", 0) * _scale;
            bone->x = Json_getFloat(map, "x", 0) * _scale;
            bone->y = Json_getFloat(map, "y", 0) * _scale;
            bone->rotation = Json_getFloat(map, "rotation", 0);
            bone->scaleX = Json_getFloat(map, "scaleX", 1);
            bone->scaleY = Json_getFloat(map, "scaleY", 1);
            bone->inheritScale = Json_getInt(map, "inheritScale", 1);
            bone->inheritRotation = Json_getInt(map, "inheritRotation", 1);
            bone->flipX = Json_getInt(map, "flipX", 0);
            bone->flipY = Json_getInt(map, "flipY", 0);
            if (bone->name) _boneIndex.emplace(bone->name, _data->boneCount);
            _data->bones[_data->boneCount++] = bone;
        }
        return true;
    }

    bool readIk(Json* ik)
    {
        if (!ik) return true;
        _data->ikConstraints = SP_NEW_ARRAY(spIkConstraintData*, ik->size > 0 ? ik->size : 1);
        for (Json* map = ik->child; map; map = map->next) {
            spIkConstraintData* constraint = spIkConstraintData_create(Json_getString(map, "name", nullptr));
            if (!constraint) return fail("Out of memory reading IK constraint ", "");
            if (constraint->name) _ikIndex.emplace(constraint->name, _data->ikConstraintCount);
            _data->ikConstraints[_data->ikConstraintCount++] = constraint;
            Json* bones = Json_getItem(map, "bones");
            int boneCount = bones && bones->type == Json_Array ? bones->size : 0;
            constraint->bones = SP_NEW_ARRAY(spBoneData*, boneCount > 0 ? boneCount : 1);
            for (Json* item = boneCount > 0 ? bones->child : nullptr; item; item = item->next) {
                spBoneData* bone = boneNamed(item->valueString);
                if (!bone) return fail("IK bone not found: ", item->valueString);
                constraint->bones[constraint->boneCount++] = bone;
            }
            const char* targetName = Json_getString(map, "target", nullptr);
            constraint->target = boneNamed(targetName);
            if (!constraint->target) return fail("Target bone not found: ", targetName);
            constraint->bendDirection = Json_getInt(map, "bendPositive", 1) ? 1 : -1;
            constraint->mix = Json_getFloat(map, "mix", 1);
        }
        return true;
    }

    bool readSlots(Json* slots)
    {
        if (!slots) return true;
        _data->slots = SP_NEW_ARRAY(spSlotData*, slots->size > 0 ? slots->size : 1);
        for (Json* map = slots->child; map; map = map->next) {
            const char* boneName = Json_getString(map, "bone", nullptr);
            spBoneData* bone = boneNamed(boneName);
            if (!bone) return fail("Slot bone not found: ", boneName);
            spSlotData* slot = spSlotData_create(Json_getString(map, "name", nullptr), bone);
            if (!slot) return fail("Out of memory reading slot ", "");
            if (slot->name) _slotIndex.emplace(slot->name, _data->slotCount);
            _data->slots[_data->slotCount++] = slot;
            readColor(map, &slot->r, &slot->g, &slot->b, &slot->a);
            if (Json* attachment = Json_getItem(map, "attachment")) spSlotData_setAttachmentName(slot, attachment->valueString);
            if (const char* blend = Json_getString(map, "blend", nullptr)) {
                if (std::strcmp(blend, "additive") == 0) slot->blendMode = SP_BLEND_MODE_ADDITIVE;
                else if (std::strcmp(blend, "multiply") == 0) slot->blendMode = SP_BLEND_MODE_MULTIPLY;
                else if (std::strcmp(blend, "screen") == 0) slot->blendMode = SP_BLEND_MODE_SCREEN;
            }
        }
        return true;
    }

    bool readSkins(Json* skins)
    {
        if (!skins) return true;
        _data->skins = SP_NEW_ARRAY(spSkin*, skins->size > 0 ? skins->size : 1);
        for (Json* skinMap = skins->child; skinMap; skinMap = skinMap->next) {
            spSkin* skin = spSkin_create(skinMap->name);
            if (!skin) return fail("Out of memory reading skin ", "");
            if (skin->name) _skinIndex.emplace(skin->name, _data->skinCount);
            _data->skins[_data->skinCount++] = skin;
            if (skinMap->name && std::strcmp(skinMap->name, "default") == 0) _data->defaultSkin = skin;
            for (Json* slotMap = skinMap->child; slotMap; slotMap = slotMap->next) {
                int slotIndex = indexOf(_slotIndex, slotMap->name);
                for (Json* attachmentMap = slotMap->child; attachmentMap; attachmentMap = attachmentMap->next)
                    if (!readAttachment(skin, slotIndex, attachmentMap)) return false;
            }
        }
        return true;
    }

    bool readAttachment(spSkin* skin, int slotIndex, Json* map)
    {
        const char* key = map->name ? map->name : "";
        const char* name = Json_getString(map, "name", key);
        if (!name) name = key;
        const char* path = Json_getString(map, "path", name);
        if (!path) path = name;
        const char* typeName = Json_getString(map, "type", "region");
        spAttachmentType type;
        if (typeName && std::strcmp(typeName, "region") == 0) type = SP_ATTACHMENT_REGION;
        else if (typeName && std::strcmp(typeName, "boundingbox") == 0) type = SP_ATTACHMENT_BOUNDING_BOX;
        else if (typeName && std::strcmp(typeName, "mesh") == 0) type = SP_ATTACHMENT_MESH;
        else if (typeName && std::strcmp(typeName, "skinnedmesh") == 0) type = SP_ATTACHMENT_SKINNED_MESH;
        else return fail("Unknown attachment type: ", typeName);

        spAttachmentLoader* loader = _json->attachmentLoader;
        spAttachment* attachment = spAttachmentLoader_newAttachment(loader, skin, type, name, path);
        if (!attachment) {
            if (loader->error1) return fail(loader->error1, loader->error2);
            return true;
        }
        bool read = false;
        switch (type) {
        case SP_ATTACHMENT_REGION: read = readRegion(static_cast<spRegionAttachment*>(attachment), path, map); break;
        case SP_ATTACHMENT_BOUNDING_BOX: read = readBoundingBox(static_cast<spBoundingBoxAttachment*>(attachment), map); break;
        case SP_ATTACHMENT_MESH: read = readMesh(static_cast<spMeshAttachment*>(attachment), path, map); break;
        case SP_ATTACHMENT_SKINNED_MESH: read = readSkinnedMesh(static_cast<spSkinnedMeshAttachment*>(attachment), path, map); break;
        }
        if (!read) {
            spAttachment_dispose(attachment);
            return false;
        }
        spSkin_addAttachment(skin, slotIndex, key, attachment);
        return true;
    }

    bool readRegion(spRegionAttachment* region, const char* path, Json* map)
    {
        region->path = spCopyString(path);
        region->x = Json_getFloat(map, "x", 0) * _scale;
        region->y = Json_getFloat(map, "y", 0) * _scale;
        region->scaleX = Json_getFloat(map, "scaleX", 1);
        region->scaleY = Json_getFloat(map, "scaleY", 1);
        region->rotation = Json_getFloat(map, "rotation", 0);
        region->width = Json_getFloat(map, "width", 32) * _scale;
        region->height = Json_getFloat(map, "height", 32) * _scale;
        readColor(map, &region->r, &region->g, &region->b, &region->a);
        spRegionAttachment_updateOffset(region);
        return true;
    }

    bool readBoundingBox(spBoundingBoxAttachment* box, Json* map)
    {
        box->vertices = readFloats(map, "vertices", _scale, &box->vertexCount);
        return true;
    }

    // What both mesh kinds read after their positions; the uvs must give every point its own.
    bool readMeshCommon(spMeshAttachmentBase* mesh, const char* path, Json* map, int points, int uvCount, const char* key)
    {
        mesh->path = spCopyString(path);
        mesh->triangles = readInts(map, "triangles", &mesh->triangleCount);
        if (uvCount != points * 2) return fail("Mesh texture coordinates do not match its vertices: ", key);
        if (!trianglesFit(mesh->triangles, mesh->triangleCount, points)) return fail("Mesh triangle outside its vertices: ", key);
        readColor(map, &mesh->r, &mesh->g, &mesh->b, &mesh->a);
        mesh->hullLength = Json_getInt(map, "hull", 0);
        mesh->edges = readInts(map, "edges", &mesh->edgeCount);
        mesh->width = Json_getFloat(map, "width", 32) * _scale;
        mesh->height = Json_getFloat(map, "height", 32) * _scale;
        return true;
    }

    bool readMesh(spMeshAttachment* mesh, const char* path, Json* map)
    {
        mesh->vertices = readFloats(map, "vertices", _scale, &mesh->vertexCount);
        int uvCount = 0;
        mesh->regionUVs = readFloats(map, "uvs", 1, &uvCount);
        if (mesh->vertexCount % 2 != 0) return fail("Mesh vertices are not in pairs: ", mesh->name);
        if (!readMeshCommon(mesh, path, map, mesh->vertexCount / 2, uvCount, mesh->name)) return false;
        spMeshAttachment_updateUVs(mesh);
        return true;
    }

    bool readSkinnedMesh(spSkinnedMeshAttachment* mesh, const char* path, Json* map)
    {
        mesh->regionUVs = readFloats(map, "uvs", 1, &mesh->uvCount);
        int count = 0;
        float* vertices = readFloats(map, "vertices", 1, &count);
        // Per point: n, then n groups of bone index, x, y, weight.
        int boneEntries = 0, influences = 0, points = 0;
        for (int i = 0; i < count; ++points) {
            float n = vertices[i];
            if (!(n >= 0) || n > (count - i - 1) / 4) {
                spFree(vertices);
                return fail("Skinned mesh vertices end inside a point: ", mesh->name);
            }
            int bones = static_cast<int>(n);
            for (int b = 0; b < bones; ++b) {
                float bone = vertices[i + 1 + b * 4];
                if (!(bone >= 0) || bone >= _data->boneCount || bone != static_cast<int>(bone)) {
                    spFree(vertices);
                    return fail("Skinned mesh bone not found: ", mesh->name);
                }
            }
            boneEntries += 1 + bones;
            influences += bones;
            i += 1 + bones * 4;
        }
        mesh->boneCount = boneEntries;
        mesh->bones = SP_NEW_ARRAY(int, boneEntries > 0 ? boneEntries : 1);
        mesh->weightCount = influences * 3;
        mesh->weights = SP_NEW_ARRAY(float, influences > 0 ? influences * 3 : 1);
        if (!mesh->bones || !mesh->weights) {
            spFree(vertices);
            return fail("Out of memory reading mesh ", mesh->name);
        }
        for (int i = 0, b = 0, w = 0; i < count;) {
            int bones = static_cast<int>(vertices[i++]);
            mesh->bones[b++] = bones;
            for (int end = i + bones * 4; i < end; i += 4) {
                mesh->bones[b++] = static_cast<int>(vertices[i]);
                mesh->weights[w++] = vertices[i + 1] * _scale;
                mesh->weights[w++] = vertices[i + 2] * _scale;
                mesh->weights[w++] = vertices[i + 3];
            }
        }
        spFree(vertices);
        if (!readMeshCommon(mesh, path, map, points, mesh->uvCount, mesh->name)) return false;
        spSkinnedMeshAttachment_updateUVs(mesh);
        return true;
    }

    bool readEvents(Json* events)
    {
        if (!events) return true;
        _data->events = SP_NEW_ARRAY(spEventData*, events->size > 0 ? events->size : 1);
        for (Json* map = events->child; map; map = map->next) {
            spEventData* event = spEventData_create(map->name);
            if (!event) return fail("Out of memory reading event ", "");
            if (event->name) _eventIndex.emplace(event->name, _data->eventCount);
            _data->events[_data->eventCount++] = event;
            event->intValue = Json_getInt(map, "int", 0);
            event->floatValue = Json_getFloat(map, "float", 0);
            event->stringValue = spCopyString(Json_getString(map, "string", nullptr));
        }
        return true;
    }

    Outcome readAnimation(Json* root)
    {
        Timelines timelines;
        Outcome outcome = Outcome::Read;
        if (outcome == Outcome::Read) outcome = readSlotTimelines(Json_getItem(root, "slots"), timelines);
        if (outcome == Outcome::Read) outcome = readBoneTimelines(Json_getItem(root, "bones"), timelines);
        if (outcome == Outcome::Read) outcome = readIkTimelines(Json_getItem(root, "ik"), timelines);
        if (outcome == Outcome::Read) outcome = readFFDTimelines(Json_getItem(root, "ffd"), timelines);
        if (outcome == Outcome::Read) outcome = readDrawOrderTimeline(Json_getItem(root, "drawOrder"), timelines);
        if (outcome == Outcome::Read) outcome = readEventTimeline(Json_getItem(root, "events"), timelines);
        if (outcome != Outcome::Read) return outcome;

        spAnimation* animation = spAnimation_create(root->name, static_cast<int>(timelines.list.size()));
        if (!animation) return Outcome::Dropped;
        for (size_t i = 0; i < timelines.list.size(); ++i) animation->timelines[i] = timelines.list[i];
        timelines.list.clear();
        animation->duration = timelines.duration;
        _data->animations[_data->animationCount++] = animation;
        return Outcome::Read;
    }

    Outcome drop(const char* message, const char* value)
    {
        setError(_json, message, value);
        return Outcome::Dropped;
    }

    Outcome refuse(const char* message, const char* value)
    {
        setError(_json, message, value);
        return Outcome::Refused;
    }

    Outcome readSlotTimelines(Json* slots, Timelines& timelines)
    {
        for (Json* slotMap = slots ? slots->child : nullptr; slotMap; slotMap = slotMap->next) {
            int slotIndex = indexOf(_slotIndex, slotMap->name);
            if (slotIndex == -1) return drop("Slot not found: ", slotMap->name);
            for (Json* frames = slotMap->child; frames; frames = frames->next) {
                const char* type = frames->name ? frames->name : "";
                int keys = frames->size;
                if (std::strcmp(type, "color") == 0) {
                    spColorTimeline* timeline = spColorTimeline_create(keys);
                    timeline->slotIndex = slotIndex;
                    int index = 0;
                    for (Json* frame = frames->child; frame; frame = frame->next, ++index) {
                        const char* color = Json_getString(frame, "color", nullptr);
                        spColorTimeline_setFrame(timeline, index, Json_getFloat(frame, "time", 0), toColor(color, 0),
                            toColor(color, 1), toColor(color, 2), toColor(color, 3));
                    }
                    readCurves(timeline, frames);
                    timelines.add(timeline, lastKeyTime(timeline->frames, timeline->frameCount, 5));
                } else if (std::strcmp(type, "attachment") == 0) {
                    spAttachmentTimeline* timeline = spAttachmentTimeline_create(keys);
                    timeline->slotIndex = slotIndex;
                    int index = 0;
                    for (Json* frame = frames->child; frame; frame = frame->next, ++index) {
                        Json* name = Json_getItem(frame, "name");
                        spAttachmentTimeline_setFrame(timeline, index, Json_getFloat(frame, "time", 0),
                            name && name->type == Json_String ? name->valueString : nullptr);
                    }
                    timelines.add(timeline, lastKeyTime(timeline->frames, timeline->frameCount, 1));
                } else {
                    return drop("Invalid timeline type for a slot: ", type);
                }
            }
        }
        return Outcome::Read;
    }

    Outcome readBoneTimelines(Json* bones, Timelines& timelines)
    {
        for (Json* boneMap = bones ? bones->child : nullptr; boneMap; boneMap = boneMap->next) {
            int boneIndex = indexOf(_boneIndex, boneMap->name);
            if (boneIndex == -1) return drop("Bone not found: ", boneMap->name);
            for (Json* frames = boneMap->child; frames; frames = frames->next) {
                const char* type = frames->name ? frames->name : "";
                int keys = frames->size;
                if (std::strcmp(type, "rotate") == 0) {
                    spRotateTimeline* timeline = spRotateTimeline_create(keys);
                    timeline->boneIndex = boneIndex;
                    int index = 0;
                    for (Json* frame = frames->child; frame; frame = frame->next, ++index)
                        spRotateTimeline_setFrame(timeline, index, Json_getFloat(frame, "time", 0), Json_getFloat(frame, "angle", 0));
                    readCurves(timeline, frames);
                    timelines.add(timeline, lastKeyTime(timeline->frames, timeline->frameCount, 2));
                } else if (std::strcmp(type, "translate") == 0 || std::strcmp(type, "scale") == 0) {
                    bool translate = type[0] == 't';
                    spTranslateTimeline* timeline = translate ? spTranslateTimeline_create(keys) : spScaleTimeline_create(keys);
                    timeline->boneIndex = boneIndex;
                    float scale = translate ? _scale : 1;
                    int index = 0;
                    for (Json* frame = frames->child; frame; frame = frame->next, ++index)
                        spTranslateTimeline_setFrame(timeline, index, Json_getFloat(frame, "time", 0),
                            Json_getFloat(frame, "x", 0) * scale, Json_getFloat(frame, "y", 0) * scale);
                    readCurves(timeline, frames);
                    timelines.add(timeline, lastKeyTime(timeline->frames, timeline->frameCount, 3));
                } else if (std::strcmp(type, "flipX") == 0 || std::strcmp(type, "flipY") == 0) {
                    int x = type[4] == 'X';
                    spFlipTimeline* timeline = spFlipTimeline_create(keys, x);
                    timeline->boneIndex = boneIndex;
                    int index = 0;
                    for (Json* frame = frames->child; frame; frame = frame->next, ++index)
                        spFlipTimeline_setFrame(timeline, index, Json_getFloat(frame, "time", 0), Json_getInt(frame, x ? "x" : "y", 0));
                    timelines.add(timeline, lastKeyTime(timeline->frames, timeline->frameCount, 2));
                } else {
                    return drop("Invalid timeline type for a bone: ", type);
                }
            }
        }
        return Outcome::Read;
    }

    Outcome readIkTimelines(Json* ik, Timelines& timelines)
    {
        for (Json* frames = ik ? ik->child : nullptr; frames; frames = frames->next) {
            // An unknown name keys the first constraint; a skeleton without any has nothing to key.
            if (_data->ikConstraintCount == 0) return refuse("IK constraint not found: ", frames->name);
            const int constraintIndex = std::max(0, indexOf(_ikIndex, frames->name));
            spIkConstraintTimeline* timeline = spIkConstraintTimeline_create(frames->size);
            timeline->ikConstraintIndex = constraintIndex;
            int index = 0;
            for (Json* frame = frames->child; frame; frame = frame->next, ++index)
                spIkConstraintTimeline_setFrame(timeline, index, Json_getFloat(frame, "time", 0), Json_getFloat(frame, "mix", 0),
                    Json_getInt(frame, "bendPositive", 1) ? 1 : -1);
            readCurves(timeline, frames);
            timelines.add(timeline, lastKeyTime(timeline->frames, timeline->frameCount, 3));
        }
        return Outcome::Read;
    }

    Outcome readFFDTimelines(Json* ffd, Timelines& timelines)
    {
        for (Json* skinMap = ffd ? ffd->child : nullptr; skinMap; skinMap = skinMap->next) {
            const int skinIndex = indexOf(_skinIndex, skinMap->name);
            spSkin* skin = skinIndex < 0 ? nullptr : _data->skins[skinIndex];
            if (!skin) return drop("Skin not found: ", skinMap->name);
            for (Json* slotMap = skinMap->child; slotMap; slotMap = slotMap->next) {
                int slotIndex = indexOf(_slotIndex, slotMap->name);
                if (slotIndex == -1) return drop("Slot not found: ", slotMap->name);
                for (Json* frames = slotMap->child; frames; frames = frames->next) {
                    Outcome outcome = readFFDTimeline(skin, slotIndex, frames, timelines);
                    if (outcome != Outcome::Read) return outcome;
                }
            }
        }
        return Outcome::Read;
    }

    Outcome readFFDTimeline(spSkin* skin, int slotIndex, Json* frames, Timelines& timelines)
    {
        spAttachment* attachment = spSkin_getAttachment(skin, slotIndex, frames->name);
        if (!attachment) return drop("Attachment not found: ", frames->name);
        const float* setupVertices = nullptr;
        int frameLength = 0;
        if (attachment->type == SP_ATTACHMENT_MESH) {
            setupVertices = static_cast<spMeshAttachment*>(attachment)->vertices;
            frameLength = static_cast<spMeshAttachment*>(attachment)->vertexCount;
        } else if (attachment->type == SP_ATTACHMENT_SKINNED_MESH) {
            frameLength = static_cast<spSkinnedMeshAttachment*>(attachment)->weightCount / 3 * 2;
        }
        if (!timelineValuesWithin(static_cast<long long>(frames->size) * frameLength)) return Outcome::Refused;
        spFFDTimeline* timeline = spFFDTimeline_create(frames->size, frameLength);
        timelines.add(timeline, 0);
        timeline->slotIndex = slotIndex;
        timeline->attachment = attachment;
        std::vector<float> frame(static_cast<size_t>(frameLength));
        int index = 0;
        for (Json* key = frames->child; key; key = key->next, ++index) {
            std::fill(frame.begin(), frame.end(), 0.0f);
            Json* vertices = Json_getItem(key, "vertices");
            if (vertices) {
                int offset = Json_getInt(key, "offset", 0);
                if (offset < 0 || vertices->size > frameLength - offset)
                    return refuse("Deform vertices beyond the attachment's: ", frames->name);
                int i = offset;
                for (Json* value = vertices->child; value; value = value->next) frame[static_cast<size_t>(i++)] = value->valueFloat * _scale;
            }
            if (setupVertices && (vertices || attachment->type == SP_ATTACHMENT_MESH))
                for (int i = 0; i < frameLength; ++i) frame[static_cast<size_t>(i)] += setupVertices[i];
            spFFDTimeline_setFrame(timeline, index, Json_getFloat(key, "time", 0), frame.data());
            readCurve(timeline, index, key->next ? key : nullptr);
        }
        timelines.duration = std::max(timelines.duration, lastKeyTime(timeline->frames, timeline->frameCount, 1));
        return Outcome::Read;
    }

    Outcome readDrawOrderTimeline(Json* drawOrder, Timelines& timelines)
    {
        if (!drawOrder) return Outcome::Read;
        int slotCount = _data->slotCount;
        long long orderedKeys = 0;
        for (Json* key = drawOrder->child; key; key = key->next) orderedKeys += Json_getItem(key, "offsets") ? 1 : 0;
        if (!timelineValuesWithin(orderedKeys * slotCount)) return Outcome::Refused;
        spDrawOrderTimeline* timeline = spDrawOrderTimeline_create(drawOrder->size, slotCount);
        timelines.add(timeline, 0);
        std::vector<int> order(static_cast<size_t>(slotCount)), unchanged(static_cast<size_t>(slotCount));
        int index = 0;
        for (Json* key = drawOrder->child; key; key = key->next, ++index) {
            Json* offsets = Json_getItem(key, "offsets");
            float time = Json_getFloat(key, "time", 0);
            if (!offsets) {
                spDrawOrderTimeline_setFrame(timeline, index, time, nullptr);
                continue;
            }
            std::fill(order.begin(), order.end(), -1);
            int original = 0, unchangedCount = 0;
            for (Json* offsetMap = offsets->child; offsetMap; offsetMap = offsetMap->next) {
                const char* slotName = Json_getString(offsetMap, "slot", nullptr);
                int slotIndex = indexOf(_slotIndex, slotName);
                if (slotIndex == -1) return drop("Slot not found: ", slotName);
                // Offsets come in setup order, each moving its slot to a free place among the slots.
                int position = slotIndex + Json_getInt(offsetMap, "offset", 0);
                if (slotIndex < original || position < 0 || position >= slotCount || order[static_cast<size_t>(position)] != -1)
                    return refuse("Draw order offset outside the slots: ", slotName);
                while (original != slotIndex) unchanged[static_cast<size_t>(unchangedCount++)] = original++;
                order[static_cast<size_t>(position)] = original++;
            }
            while (original < slotCount) unchanged[static_cast<size_t>(unchangedCount++)] = original++;
            for (int i = slotCount - 1; i >= 0; --i)
                if (order[static_cast<size_t>(i)] == -1) order[static_cast<size_t>(i)] = unchanged[static_cast<size_t>(--unchangedCount)];
            spDrawOrderTimeline_setFrame(timeline, index, time, order.data());
        }
        timelines.duration = std::max(timelines.duration, lastKeyTime(timeline->frames, timeline->frameCount, 1));
        return Outcome::Read;
    }

    Outcome readEventTimeline(Json* events, Timelines& timelines)
    {
        if (!events) return Outcome::Read;
        spEventTimeline* timeline = spEventTimeline_create(events->size);
        timelines.add(timeline, 0);
        int index = 0;
        for (Json* key = events->child; key; key = key->next, ++index) {
            const char* name = Json_getString(key, "name", nullptr);
            const int eventIndex = indexOf(_eventIndex, name);
            spEventData* data = eventIndex < 0 ? nullptr : _data->events[eventIndex];
            if (!data) return drop("Event not found: ", name);
            spEvent* event = spEvent_create(data);
            event->intValue = Json_getInt(key, "int", data->intValue);
            event->floatValue = Json_getFloat(key, "float", data->floatValue);
            event->stringValue = spCopyString(Json_getString(key, "string", data->stringValue));
            spEventTimeline_setFrame(timeline, index, Json_getFloat(key, "time", 0), event);
        }
        timelines.duration = std::max(timelines.duration, lastKeyTime(timeline->frames, timeline->frameCount, 1));
        return Outcome::Read;
    }

    static float lastKeyTime(const float* frames, int frameCount, int stride)
    {
        return frameCount >= stride ? frames[frameCount - stride] : 0;
    }

    // Bones, slots, events, IK constraints and skins by name as they are read (the first of a name,
    // as the data's own look-ups answer): a file of many loads in time linear in its size.
    using NameIndex = std::unordered_map<std::string_view, int>;

    static int indexOf(const NameIndex& index, const char* name)
    {
        if (!name) return -1;
        auto found = index.find(name);
        return found == index.end() ? -1 : found->second;
    }

    spBoneData* boneNamed(const char* name) const
    {
        const int index = indexOf(_boneIndex, name);
        return index < 0 ? nullptr : _data->bones[index];
    }

    spSkeletonJson* _json;
    spSkeletonData* _data;
    float _scale;
    NameIndex _boneIndex;
    NameIndex _slotIndex;
    NameIndex _eventIndex;
    NameIndex _ikIndex;
    NameIndex _skinIndex;
    long long _timelineValues = 0;
};
} // namespace

spSkeletonJson* spSkeletonJson_create(spAtlas* atlas)
{
    spSkeletonJson* self = SP_NEW(spSkeletonJson);
    if (!self) return nullptr;
    self->scale = 1;
    self->attachmentLoader = spAtlasAttachmentLoader_create(atlas);
    self->ownsLoader = 1;
    return self;
}

void spSkeletonJson_dispose(spSkeletonJson* self)
{
    if (!self) return;
    if (self->ownsLoader) spAttachmentLoader_dispose(self->attachmentLoader);
    spFree(const_cast<char*>(self->error));
    spFree(self);
}

spSkeletonData* spSkeletonJson_readSkeletonDataFile(spSkeletonJson* self, const char* path)
{
    int length = 0;
    char* json = spUtil_readFile(path, &length);
    if (!json) {
        setError(self, "Unable to read skeleton file: ", path);
        return nullptr;
    }
    spSkeletonData* data = spSkeletonJson_readSkeletonData(self, json);
    spFree(json);
    return data;
}

spSkeletonData* spSkeletonJson_readSkeletonData(spSkeletonJson* self, const char* json)
{
    spFree(const_cast<char*>(self->error));
    self->error = nullptr;
    Json* root = Json_create(json);
    if (!root && Json_hadTooManyValues()) {
        setError(self, "Too many JSON values: ",
                 ("more than the limit of " + std::to_string(vexel::limits::kMaxSkeletonJsonValues)).c_str());
        return nullptr;
    }
    if (!root) {
        setError(self, "Invalid skeleton JSON: ", Json_getError());
        return nullptr;
    }
    spSkeletonData* data = spSkeletonData_create();
    Reader reader(self, data);
    bool read = data && self->attachmentLoader && reader.readSkeleton(root) && reader.readAnimations(Json_getItem(root, "animations"));
    Json_dispose(root);
    if (!read) {
        spSkeletonData_dispose(data);
        return nullptr;
    }
    return data;
}
