#include "vexel/scripting/js-bindings/manual/spine/jsb_vexel_spine_snapshots.h"

#include <js/PropertyAndElement.h>

#include <cstring>
#include <functional>
#include <vector>

#include "vexel/editor-support/spine/VXSpine.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"

namespace {

// One snapshot under construction: properties are defined in the order they are added; the first
// failure makes the whole snapshot null.
class Snapshot {
public:
    explicit Snapshot(JSContext* cx) : _cx(cx), _obj(cx, JS_NewObjectWithGivenProto(cx, nullptr, nullptr)) {}

    Snapshot& number(const char* name, double value) { return define(name, jsb::numberValue(value)); }
    Snapshot& integer(const char* name, int value) { return define(name, JS::Int32Value(value)); }
    Snapshot& text(const char* name, const char* value) { return define(name, jsb::cStringValue(_cx, value)); }
    Snapshot& value(const char* name, JS::HandleValue value) { return define(name, value); }

    JS::Value result() const { return _obj && _ok ? JS::ObjectValue(*_obj) : JS::NullValue(); }
    bool made() const { return _obj != nullptr; }

private:
    Snapshot& define(const char* name, JS::Value v)
    {
        if (!_obj || !_ok) return *this;
        JS::RootedValue rooted(_cx, v);
        _ok = JS_DefineProperty(_cx, _obj, name, rooted, JSPROP_ENUMERATE | JSPROP_PERMANENT);
        return *this;
    }

    JSContext* _cx;
    JS::RootedObject _obj;
    bool _ok = true;
};

bool isRoot(const char* name)
{
    return name && std::strcmp(name, "root") == 0;
}

// The entries being converted, outermost first: a link back to one of them is left undefined, so a
// queued entry that its mixing-out entry names again ends the walk.
JS::Value trackEntry(JSContext* cx, const spTrackEntry* entry, std::vector<const spTrackEntry*>& open)
{
    if (!entry) return JS::UndefinedValue();
    for (const spTrackEntry* seen : open)
        if (seen == entry) return JS::UndefinedValue();
    open.push_back(entry);
    JS::RootedValue next(cx, trackEntry(cx, entry->next, open));
    JS::RootedValue previous(cx, trackEntry(cx, entry->previous, open));
    open.pop_back();
    Snapshot s(cx);
    if (!s.made()) return JS::NullValue();
    JS::RootedValue animation(cx, entry->animation ? spAnimation_to_jsval(cx, entry->animation) : JS::NullValue());
    s.number("delay", entry->delay)
        .number("time", entry->time)
        .number("lastTime", entry->lastTime)
        .number("endTime", entry->endTime)
        .number("timeScale", entry->timeScale)
        .number("mixTime", entry->mixTime)
        .number("mixDuration", entry->mixDuration)
        .value("animation", animation)
        .value("next", next)
        .value("previous", previous);
    return s.result();
}

} // namespace

JS::Value spEventData_to_jsval(JSContext* cx, const spEventData* data)
{
    if (!data) return JS::NullValue();
    Snapshot s(cx);
    s.text("name", data->name).integer("intValue", data->intValue).number("floatValue", data->floatValue);
    return s.text("stringValue", data->stringValue).result();
}

JS::Value spEvent_to_jsval(JSContext* cx, const spEvent* event)
{
    if (!event) return JS::NullValue();
    Snapshot s(cx);
    if (!s.made()) return JS::NullValue();
    JS::RootedValue data(cx, spEventData_to_jsval(cx, event->data));
    s.value("data", data).integer("intValue", event->intValue).number("floatValue", event->floatValue);
    return s.text("stringValue", event->stringValue).result();
}

JS::Value spBoneData_to_jsval(JSContext* cx, const spBoneData* data)
{
    if (!data) return JS::NullValue();
    Snapshot s(cx);
    if (!s.made()) return JS::NullValue();
    JS::RootedValue parent(cx, !isRoot(data->name) && data->parent ? spBoneData_to_jsval(cx, data->parent)
                                                                   : JS::UndefinedValue());
    s.text("name", data->name).value("parent", parent).number("length", data->length);
    s.number("x", data->x).number("y", data->y).number("rotation", data->rotation);
    s.number("scaleX", data->scaleX).number("scaleY", data->scaleY);
    return s.integer("inheritScale", data->inheritScale).integer("inheritRotation", data->inheritRotation).result();
}

JS::Value spBone_to_jsval(JSContext* cx, const spBone* bone)
{
    if (!bone) return JS::NullValue();
    Snapshot s(cx);
    if (!s.made()) return JS::NullValue();
    const bool root = bone->data && isRoot(bone->data->name);
    JS::RootedValue parent(cx, !root && bone->parent ? spBone_to_jsval(cx, bone->parent) : JS::UndefinedValue());
    JS::RootedValue data(cx, spBoneData_to_jsval(cx, bone->data));
    s.value("data", data).value("parent", parent);
    s.number("x", bone->x).number("y", bone->y).number("rotation", bone->rotation);
    s.number("scaleX", bone->scaleX).number("scaleY", bone->scaleY);
    s.number("m00", bone->m00).number("m01", bone->m01).number("worldX", bone->worldX);
    s.number("m10", bone->m10).number("m11", bone->m11).number("worldY", bone->worldY);
    s.number("worldRotation", bone->worldRotation);
    return s.number("worldScaleX", bone->worldScaleX).number("worldScaleY", bone->worldScaleY).result();
}

JS::Value spSkeleton_to_jsval(JSContext* cx, const spSkeleton* skeleton)
{
    if (!skeleton) return JS::NullValue();
    Snapshot s(cx);
    s.number("x", skeleton->x).number("y", skeleton->y);
    s.integer("flipX", skeleton->flipX).integer("flipY", skeleton->flipY).number("time", skeleton->time);
    return s.integer("boneCount", skeleton->boneCount).integer("slotCount", skeleton->slotCount).result();
}

JS::Value spAttachment_to_jsval(JSContext* cx, const spAttachment* attachment)
{
    if (!attachment) return JS::NullValue();
    Snapshot s(cx);
    return s.text("name", attachment->name).integer("type", static_cast<int>(attachment->type)).result();
}

JS::Value spSlotData_to_jsval(JSContext* cx, const spSlotData* data)
{
    if (!data) return JS::NullValue();
    Snapshot s(cx);
    if (!s.made()) return JS::NullValue();
    JS::RootedValue boneData(cx, spBoneData_to_jsval(cx, data->boneData));
    s.text("name", data->name).text("attachmentName", data->attachmentName);
    s.number("r", data->r).number("g", data->g).number("b", data->b).number("a", data->a);
    return s.integer("blendMode", static_cast<int>(data->blendMode)).value("boneData", boneData).result();
}

JS::Value spSlot_to_jsval(JSContext* cx, const spSlot* slot)
{
    if (!slot) return JS::NullValue();
    Snapshot s(cx);
    if (!s.made()) return JS::NullValue();
    // A slot that shows nothing has null for its attachment.
    JS::RootedValue bone(cx, spBone_to_jsval(cx, slot->bone));
    JS::RootedValue attachment(cx, spAttachment_to_jsval(cx, slot->attachment));
    JS::RootedValue data(cx, spSlotData_to_jsval(cx, slot->data));
    s.number("r", slot->r).number("g", slot->g).number("b", slot->b).number("a", slot->a);
    return s.value("bone", bone).value("attachment", attachment).value("data", data).result();
}

JS::Value spTimeline_to_jsval(JSContext* cx, const spTimeline* timeline)
{
    if (!timeline) return JS::NullValue();
    Snapshot s(cx);
    return s.integer("type", static_cast<int>(timeline->type)).result();
}

JS::Value spAnimationState_to_jsval(JSContext* cx, const spAnimationState* state)
{
    if (!state) return JS::NullValue();
    Snapshot s(cx);
    return s.number("timeScale", state->timeScale).integer("trackCount", state->trackCount).result();
}

JS::Value spAnimation_to_jsval(JSContext* cx, const spAnimation* animation)
{
    if (!animation) return JS::NullValue();
    Snapshot s(cx);
    if (!s.made()) return JS::NullValue();
    // The first timeline only; an animation without timelines has undefined there.
    JS::RootedValue first(cx, animation->timelineCount > 0 && animation->timelines
                                  ? spTimeline_to_jsval(cx, animation->timelines[0])
                                  : JS::UndefinedValue());
    s.number("duration", animation->duration).integer("timelineCount", animation->timelineCount);
    return s.text("name", animation->name).value("timelines", first).result();
}

JS::Value spTrackEntry_to_jsval(JSContext* cx, const spTrackEntry* entry)
{
    if (!entry) return JS::NullValue();
    std::vector<const spTrackEntry*> open;
    return trackEntry(cx, entry, open);
}
