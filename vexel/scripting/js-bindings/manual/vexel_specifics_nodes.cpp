// The node conveniences of the Node prototype: the two-form setters, the colour setter, pause and
// resume with the node's script schedules, and the conversions to world space.

#include "vexel/scripting/js-bindings/manual/vexel_specifics.h"

#include <type_traits>

#include "vexel/core/VXRef.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/js_manual_conversions.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"
#include "vexel/scripting/js-bindings/manual/vexel_specifics_support.h"

using namespace vexel;

namespace {

// (point) or (x, y) for a point setter; (size) or (width, height) for a size setter.
template <typename V>
__attribute__((always_inline)) inline bool readTwoForm(JSContext* cx, const JS::CallArgs& args, V* out, bool* countOk)
{
    *countOk = true;
    if (args.length() == 1) {
        if constexpr (std::is_same_v<V, Size>) return jsval_to_Size(cx, args[0], out);
        else return jsval_to_Point(cx, args[0], out);
    }
    if (args.length() == 2) {
        double a = 0;
        double b = 0;
        if (!jsb_number_intake(cx, args[0], &a) || !jsb_number_intake(cx, args[1], &b)) return false;
        *out = V(static_cast<float>(a), static_cast<float>(b));
        return true;
    }
    *countOk = false;
    return false;
}

// The setter is a template argument, so that each setter is a direct virtual call; the look-up of
// `this` and the number intake are inline, as in the generated wrappers.
template <typename V, void (Node::*Set)(const V&)>
__attribute__((always_inline)) inline bool twoFormSetter(JSContext* cx, unsigned argc, JS::Value* vp,
                                                         const char* function)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Node* node = args.thisv().isObject() ? jsb::nativeAs<Node>(&args.thisv().toObject())
                                         : jsb_core::thisNative<Node>(cx, args);
    if (!node) {
        jsb_raise_error(cx, "Invalid Native Object");
        return false;
    }
    // Converting an object can run script, which may let go of the node; numbers run nothing.
    const bool converts = args.get(0).isObject() || args.get(1).isObject();
    vexel::CallOutScope held(converts ? jsb::heldForCall(node) : nullptr);
    V value;
    bool countOk = true;
    if (!readTwoForm(cx, args, &value, &countOk)) {
        if (!countOk) {
            jsb_raise_error(cx, "wrong number of arguments: %u, was expecting %u", argc, 1u);
            return false;
        }
        jsb_report_logged_error(cx, __FILE__, __LINE__, function, "Error processing arguments");
        return false;
    }
    (node->*Set)(value);
    args.rval().setUndefined();
    return true;
}

bool pauseOrResume(JSContext* cx, unsigned argc, JS::Value* vp, bool pause)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* name = pause ? "js_vexel_Node_pause" : "js_vexel_Node_resume";
    JS::RootedObject thisObj(cx);
    Node* node = jsb_core::thisNative<Node>(cx, args, &thisObj);
    if (!node) {
        jsb_report_invalid_native(cx, __FILE__, __LINE__, name);
        return false;
    }
    if (argc != 0) {
        jsb_raise_error(cx, "%s : wrong number of arguments: %u, was expecting %u", name, argc, 0u);
        return false;
    }
    // The script schedules first, then the node's own timers, actions and listeners.
    ScriptingCore* core = ScriptingCore::getInstance();
    JSProxy* proxy = jsb_proxy_for_jsobject(thisObj);
    if (pause) {
        core->pauseScriptSchedules(proxy);
        node->pause();
    } else {
        core->resumeScriptSchedules(proxy);
        node->resume();
    }
    args.rval().setUndefined();
    return true;
}

bool toWorldSpace(JSContext* cx, unsigned argc, JS::Value* vp, const char* name,
                  Vec2 (Node::*convert)(const Vec2&) const)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject thisObj(cx);
    Node* node = jsb_core::thisNative<Node>(cx, args, &thisObj);
    if (!node) {
        jsb_report_invalid_native(cx, __FILE__, __LINE__, name);
        return false;
    }
    vexel::CallOutScope held(jsb::heldForCall(node));
    if (argc > 1) {
        jsb_raise_error(cx, "%s : wrong number of arguments: %u, was expecting 0 or 1", name, argc);
        return false;
    }
    Vec2 point;
    if (argc == 1 && !jsval_to_Vec2(cx, args[0], &point)) {
        jsb_report_argument_error(cx, __FILE__, __LINE__, name);
        return false;
    }
    args.rval().set(Vec2_to_jsval(cx, (node->*convert)(point)));
    return true;
}

} // namespace

bool js_vexel_VXNode_setPosition(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return twoFormSetter<Vec2, &Node::setPosition>(cx, argc, vp, "js_vexel_VXNode_setPosition");
}

bool js_vexel_VXNode_setContentSize(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return twoFormSetter<Size, &Node::setContentSize>(cx, argc, vp, "js_vexel_VXNode_setContentSize");
}

bool js_vexel_VXNode_setAnchorPoint(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return twoFormSetter<Vec2, &Node::setAnchorPoint>(cx, argc, vp, "js_vexel_VXNode_setAnchorPoint");
}

bool js_vexel_VXNode_setColor(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject thisObj(cx);
    Node* node = jsb_core::thisNative<Node>(cx, args, &thisObj);
    if (!node) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "js_vexel_VXNode_setColor",
                                "js_vexel_Node_setColor : Invalid Native Object");
        return false;
    }
    vexel::CallOutScope held(jsb::heldForCall(node));
    if (argc != 1) {
        jsb_raise_error(cx, "js_vexel_Node_setColor : wrong number of arguments: %u, was expecting %u", argc, 1u);
        return false;
    }
    Color3B color;
    if (!jsval_to_Color3B(cx, args[0], &color)) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "js_vexel_VXNode_setColor",
                                "js_vexel_Node_setColor : Error processing arguments");
        return false;
    }
    node->setColor(color);
    args.rval().setUndefined();
    return true;
}

bool js_vexel_VXNode_pause(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return pauseOrResume(cx, argc, vp, true);
}

bool js_vexel_VXNode_resume(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return pauseOrResume(cx, argc, vp, false);
}

bool js_vexel_VXNode_convertToWorldSpace(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return toWorldSpace(cx, argc, vp, "js_vexel_VXNode_convertToWorldSpace", &Node::convertToWorldSpace);
}

bool js_vexel_VXNode_convertToWorldSpaceAR(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return toWorldSpace(cx, argc, vp, "js_vexel_VXNode_convertToWorldSpaceAR", &Node::convertToWorldSpaceAR);
}
