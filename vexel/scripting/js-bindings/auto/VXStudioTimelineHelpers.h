#pragma once

// Native calls and conversions of the timeline and bone tables ("vxs") that are more than one
// engine call. The helpers named "[checked]" in the tables answer false for arguments the engine
// cannot take, which fails the script call.

#include <cmath>
#include <string>

#include "vexel/editor-support/vexelstudio/VXActionTimeline.h"
#include "vexel/editor-support/vexelstudio/VXBoneNode.h"
#include "vexel/editor-support/vexelstudio/VXFrame.h"
#include "vexel/editor-support/vexelstudio/VXTimeline.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"

// A bone's skin is a node: none is refused, as the bone would have nothing to show.
inline bool boneAddSkin(vexelstudio::timeline::BoneNode* bone, vexel::Node* skin, bool display)
{
    if (!skin) return false;
    bone->addSkin(skin, display);
    return true;
}

inline bool boneAddSkin(vexelstudio::timeline::BoneNode* bone, vexel::Node* skin, bool display, bool hideOthers)
{
    if (!skin) return false;
    bone->addSkin(skin, display, hideOthers);
    return true;
}

// A keyframe goes in at an index from 0 to the number of keyframes.
inline bool timelineInsertFrame(vexelstudio::timeline::Timeline* timeline, vexelstudio::timeline::Frame* frame,
                                int index)
{
    if (index < 0 || index > timeline->getFrames().size()) return false;
    timeline->insertFrame(frame, index);
    return true;
}

namespace jsb {

// {name, startIndex, endIndex} from an object (inherited properties too): the indices through
// ToNumber, truncated and saturated to 32 bits; the name a string or a number. A missing index, a
// NaN or a name of another kind fails.
inline bool fromScript(JSContext* cx, JS::HandleValue v, vexelstudio::timeline::AnimationInfo* out)
{
    if (!v.isObject()) return false;
    JS::RootedObject obj(cx, &v.toObject());
    JS::RootedValue name(cx), start(cx), end(cx);
    if (!JS_GetProperty(cx, obj, "name", &name) || !JS_GetProperty(cx, obj, "startIndex", &start) ||
        !JS_GetProperty(cx, obj, "endIndex", &end))
        return false;
    double startIndex = 0, endIndex = 0;
    if (!JS::ToNumber(cx, start, &startIndex) || !JS::ToNumber(cx, end, &endIndex)) return false;
    std::string text;
    if (!jsval_to_std_string(cx, name, &text) || std::isnan(startIndex) || std::isnan(endIndex)) return false;
    out->name = text;
    out->startIndex = jsb_saturate<int32_t>(startIndex);
    out->endIndex = jsb_saturate<int32_t>(endIndex);
    return true;
}

} // namespace jsb

// The registered info of that name as a new {name, startIndex, endIndex} (enumerable, permanent,
// writable), or null when none is registered under it.
inline JS::Value animationInfoValue(JSContext* cx, vexelstudio::timeline::ActionTimeline* action,
                                    const std::string& name)
{
    if (!action->IsAnimationInfoExists(name)) return JS::NullValue();
    const vexelstudio::timeline::AnimationInfo info = action->getAnimationInfo(name);
    JS::RootedObject obj(cx, JS_NewPlainObject(cx));
    if (!obj) return JS::NullValue();
    JS::RootedValue text(cx, jsb::stringValue(cx, info.name));
    const unsigned flags = JSPROP_ENUMERATE | JSPROP_PERMANENT;
    if (!JS_DefineProperty(cx, obj, "name", text, flags) ||
        !JS_DefineProperty(cx, obj, "startIndex", info.startIndex, flags) ||
        !JS_DefineProperty(cx, obj, "endIndex", info.endIndex, flags))
        return JS::NullValue();
    return JS::ObjectValue(*obj);
}
