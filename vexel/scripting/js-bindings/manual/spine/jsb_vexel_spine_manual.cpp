#include "vexel/scripting/js-bindings/manual/spine/jsb_vexel_spine_manual.h"

#include <js/PropertyAndElement.h>

#include <string>

#include "jsb_vexel_spine_auto.hpp"
#include "vexel/core/VXRefLink.h"
#include "vexel/editor-support/spine/VXSkeletonAnimation.h"
#include "vexel/editor-support/spine/VXSkeletonRenderer.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/scripting/js-bindings/manual/spine/jsb_vexel_spine_snapshots.h"

using spine::SkeletonAnimation;
using spine::SkeletonRenderer;

namespace spine_manual {

constexpr const char* kSource = "vexel/scripting/js-bindings/manual/spine/jsb_vexel_spine_manual";

bool logged(JSContext* cx, int line, const char* function, const char* message)
{
    return jsb_precondition_failed(cx, kSource, line, function, message);
}

bool countError(JSContext* cx, unsigned argc, unsigned expected)
{
    JS_ReportErrorUTF8(cx, "wrong number of arguments: %u, was expecting %u", argc, expected);
    return false;
}

template <typename T>
T* nodeOf(const JS::CallArgs& args)
{
    return args.thisv().isObject() ? jsb::nativeAs<T>(&args.thisv().toObject()) : nullptr;
}

// The common head of every method: the node of `this` and the argument count.
template <typename T>
bool start(JSContext* cx, const JS::CallArgs& args, const char* function, unsigned least, unsigned most, T** node)
{
    *node = nodeOf<T>(args);
    if (!*node) return logged(cx, __LINE__, function, "Invalid Native Object");
    if (args.length() < least || args.length() > most) return countError(cx, args.length(), least);
    return true;
}

bool toName(JSContext* cx, JS::HandleValue v, std::string* out)
{
    return jsb::toString(cx, v, out);
}

bool findBone(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    SkeletonRenderer* node = nullptr;
    if (!start(cx, args, "jsb_vexel_spine_findBone", 1, 1, &node)) return false;
    std::string name;
    if (!toName(cx, args[0], &name)) return logged(cx, __LINE__, "jsb_vexel_spine_findBone", "Error processing arguments");
    args.rval().set(spBone_to_jsval(cx, node->findBone(name)));
    return true;
}

bool findSlot(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    SkeletonRenderer* node = nullptr;
    if (!start(cx, args, "jsb_vexel_spine_findSlot", 1, 1, &node)) return false;
    std::string name;
    if (!toName(cx, args[0], &name)) return logged(cx, __LINE__, "jsb_vexel_spine_findSlot", "Error processing arguments");
    args.rval().set(spSlot_to_jsval(cx, node->findSlot(name)));
    return true;
}

bool getAttachment(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    SkeletonRenderer* node = nullptr;
    if (!start(cx, args, "jsb_vexel_spine_getAttachment", 2, 2, &node)) return false;
    std::string slot, attachment;
    if (!toName(cx, args[0], &slot) || !toName(cx, args[1], &attachment))
        return logged(cx, __LINE__, "jsb_vexel_spine_getAttachment", "Error processing arguments");
    args.rval().set(spAttachment_to_jsval(cx, node->getAttachment(slot, attachment)));
    return true;
}

bool setDebugBones(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    SkeletonRenderer* node = nullptr;
    if (!start(cx, args, "jsb_vexel_spine_setDebugBones", 1, 1, &node)) return false;
    node->setDebugBonesEnabled(JS::ToBoolean(args[0]));
    args.rval().setUndefined();
    return true;
}

bool setDebugSolots(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    SkeletonRenderer* node = nullptr;
    if (!start(cx, args, "jsb_vexel_spine_setDebugSolots", 1, 1, &node)) return false;
    node->setDebugSlotsEnabled(JS::ToBoolean(args[0]));
    args.rval().setUndefined();
    return true;
}

// Track indexes come from scripts: a negative one names no track.
bool toTrack(JSContext* cx, JS::HandleValue v, int32_t* out)
{
    return jsb::toInt32(cx, v, out) && *out >= 0;
}

bool getCurrent(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    SkeletonAnimation* node = nullptr;
    if (!start(cx, args, "jsb_vexel_spine_getCurrent", 0, 1, &node)) return false;
    vexel::CallOutScope hold(node);
    int32_t track = 0;
    if (argc == 1 && !toTrack(cx, args[0], &track))
        return logged(cx, __LINE__, "jsb_vexel_spine_getCurrent", "Error processing arguments");
    args.rval().set(spTrackEntry_to_jsval(cx, node->getCurrent(track)));
    return true;
}

bool setOrAddAnimation(JSContext* cx, unsigned argc, JS::Value* vp, bool add)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* function = add ? "jsb_vexel_spine_addAnimation" : "jsb_vexel_spine_setAnimation";
    SkeletonAnimation* node = nullptr;
    if (!start(cx, args, function, 3, add ? 4 : 3, &node)) return false;
    // Converting the track and the delay can run script, and a listener that setting the track runs
    // may remove the node: it is held from here, and the entry is read before it goes.
    vexel::CallOutScope hold(node);
    int32_t track = 0;
    std::string name;
    double delay = 0;
    if (!toTrack(cx, args[0], &track) || !toName(cx, args[1], &name) ||
        (argc == 4 && !jsb::toNumber(cx, args[3], &delay)))
        return logged(cx, __LINE__, function, "Error processing arguments");
    const bool loop = JS::ToBoolean(args[2]);
    spTrackEntry* entry = add ? node->addAnimation(track, name, loop, static_cast<float>(delay))
                              : node->setAnimation(track, name, loop);
    args.rval().set(spTrackEntry_to_jsval(cx, entry));
    return true;
}

bool setAnimation(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return setOrAddAnimation(cx, argc, vp, false);
}

bool addAnimation(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return setOrAddAnimation(cx, argc, vp, true);
}

} // namespace spine_manual

void register_all_vexel_spine_manual(JSContext* cx, JS::HandleObject)
{
    using namespace spine_manual;
    constexpr unsigned kFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;
    static const JSFunctionSpec skeleton[] = {
        JS_FN("findBone", findBone, 1, kFlags),
        JS_FN("findSlot", findSlot, 1, kFlags),
        JS_FN("setDebugBones", setDebugBones, 1, kFlags),
        JS_FN("setDebugSolots", setDebugSolots, 1, kFlags),
        JS_FN("getAttachment", getAttachment, 1, kFlags),
        JS_FS_END,
    };
    static const JSFunctionSpec animation[] = {
        JS_FN("getCurrent", getCurrent, 1, kFlags),
        JS_FN("setAnimation", setAnimation, 3, kFlags),
        JS_FN("addAnimation", addAnimation, 4, kFlags),
        JS_FS_END,
    };
    JS::RootedObject skeletonPrototype(cx, jsb_spine_SkeletonRenderer_prototype);
    if (skeletonPrototype) JS_DefineFunctions(cx, skeletonPrototype, skeleton);
    JS::RootedObject animationPrototype(cx, jsb_spine_SkeletonAnimation_prototype);
    if (animationPrototype) JS_DefineFunctions(cx, animationPrototype, animation);
}
