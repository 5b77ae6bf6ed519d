#include "vexel/scripting/js-bindings/manual/vexel_specifics.h"

#include <js/Array.h>
#include <js/CompilationAndEvaluation.h>
#include <js/PropertyAndElement.h>
#include <js/SourceText.h>

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/js_manual_conversions.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/js_callback_wrappers.h"
#include "vexel/scripting/js-bindings/manual/js_event_listener_bindings.h"
#include "vexel/scripting/js-bindings/manual/js_schedule_bindings.h"
#include "vexel/scripting/js-bindings/manual/jsb_ref_natives.h"

using namespace vexel;

namespace {

// All arithmetic is in single precision, as the engine's.
bool argcIs(JSContext* cx, unsigned argc, unsigned expected)
{
    if (argc == expected) return true;
    jsb_raise_error(cx, "wrong number of arguments: %u, was expecting %u", argc, expected);
    return false;
}

bool argumentsFailed(JSContext* cx, const char* function)
{
    jsb_report_logged_error(cx, __FILE__, __LINE__, function, "Error processing arguments");
    return false;
}

template <size_t N>
bool readPoints(JSContext* cx, const JS::CallArgs& args, Vec2 (&points)[N])
{
    for (size_t i = 0; i < N; ++i) {
        if (!jsval_to_Point(cx, args[i], &points[i])) return false;
    }
    return true;
}

bool returnPoint(JSContext* cx, const JS::CallArgs& args, float x, float y)
{
    args.rval().set(Point_to_jsval(cx, Vec2(x, y)));
    return true;
}

bool returnNumber(const JS::CallArgs& args, float n)
{
    args.rval().setDouble(JS::CanonicalizeNaN(static_cast<double>(n)));
    return true;
}

// Point functions of one point and of two.
#define VX_POINT_FUNCTION_1(name, body)                                         \
    bool name(JSContext* cx, unsigned argc, JS::Value* vp)                      \
    {                                                                           \
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);                       \
        if (!argcIs(cx, argc, 1)) return false;                                 \
        Vec2 p[1];                                                              \
        if (!readPoints(cx, args, p)) return argumentsFailed(cx, #name);        \
        const Vec2& a = p[0];                                                   \
        body                                                                    \
    }

#define VX_POINT_FUNCTION_2(name, body)                                         \
    bool name(JSContext* cx, unsigned argc, JS::Value* vp)                      \
    {                                                                           \
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);                       \
        if (!argcIs(cx, argc, 2)) return false;                                 \
        Vec2 p[2];                                                              \
        if (!readPoints(cx, args, p)) return argumentsFailed(cx, #name);        \
        const Vec2& a = p[0];                                                   \
        const Vec2& b = p[1];                                                   \
        body                                                                    \
    }

VX_POINT_FUNCTION_2(js_vexel_vxpAdd, { return returnPoint(cx, args, a.x + b.x, a.y + b.y); })
VX_POINT_FUNCTION_2(js_vexel_vxpSub, { return returnPoint(cx, args, a.x - b.x, a.y - b.y); })
VX_POINT_FUNCTION_1(js_vexel_vxpNeg, { return returnPoint(cx, args, -a.x, -a.y); })
VX_POINT_FUNCTION_2(js_vexel_vxpMidpoint, { return returnPoint(cx, args, (a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f); })
VX_POINT_FUNCTION_2(js_vexel_vxpDot, { return returnNumber(args, a.x * b.x + a.y * b.y); })
VX_POINT_FUNCTION_2(js_vexel_vxpCross, { return returnNumber(args, a.x * b.y - a.y * b.x); })
VX_POINT_FUNCTION_1(js_vexel_vxpPerp, { return returnPoint(cx, args, -a.y, a.x); })
VX_POINT_FUNCTION_1(js_vexel_vxpRPerp, { return returnPoint(cx, args, a.y, -a.x); })
VX_POINT_FUNCTION_2(js_vexel_vxpProject, {
    const float scale = (a.x * b.x + a.y * b.y) / (b.x * b.x + b.y * b.y);
    return returnPoint(cx, args, b.x * scale, b.y * scale);
})
VX_POINT_FUNCTION_2(js_vexel_vxpRotate, { return returnPoint(cx, args, a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x); })
VX_POINT_FUNCTION_1(js_vexel_vxpLengthSQ, { return returnNumber(args, a.x * a.x + a.y * a.y); })
VX_POINT_FUNCTION_1(js_vexel_vxpLength, { return returnNumber(args, std::sqrt(a.x * a.x + a.y * a.y)); })
VX_POINT_FUNCTION_2(js_vexel_vxpDistanceSQ, {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return returnNumber(args, dx * dx + dy * dy);
})
VX_POINT_FUNCTION_2(js_vexel_vxpDistance, {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return returnNumber(args, std::sqrt(dx * dx + dy * dy));
})

bool js_vexel_vxpMult(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!argcIs(cx, argc, 2)) return false;
    Vec2 a;
    double s = 0;
    if (!jsval_to_Point(cx, args[0], &a) || !jsb_number_intake(cx, args[1], &s)) {
        return argumentsFailed(cx, "js_vexel_vxpMult");
    }
    const float scale = static_cast<float>(s);
    return returnPoint(cx, args, a.x * scale, a.y * scale);
}

bool js_vexel_vxpNormalize(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!argcIs(cx, argc, 1)) return false;
    Vec2 a;
    if (!jsval_to_Vec2(cx, args[0], &a)) return argumentsFailed(cx, "js_vexel_vxpNormalize");
    a.normalize();
    return returnPoint(cx, args, a.x, a.y);
}

bool js_vexel_vxpClamp(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!argcIs(cx, argc, 3)) return false;
    Vec2 p[3];
    if (!readPoints(cx, args, p)) return argumentsFailed(cx, "js_vexel_vxpClamp");
    auto clamp = [](float v, float b1, float b2) {
        const float lo = b1 > b2 ? b2 : b1;
        const float hi = b1 > b2 ? b1 : b2;
        return v < lo ? lo : (v < hi ? v : hi);
    };
    return returnPoint(cx, args, clamp(p[0].x, p[1].x, p[2].x), clamp(p[0].y, p[1].y, p[2].y));
}

bool js_vexel_vxobbGetCorners(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!argcIs(cx, argc, 1)) return false;
    OBB box;
    if (!jsval_to_OBB(cx, args[0], &box)) return argumentsFailed(cx, "js_vexel_vxobbGetCorners");
    Vec3 corners[8];
    box.getCorners(corners);
    JS::RootedObject array(cx, JS::NewArrayObject(cx, 8));
    if (!array) return false;
    JS::RootedValue corner(cx);
    for (uint32_t i = 0; i < 8; ++i) {
        corner = Vec3_to_jsval(cx, corners[i]);
        if (!JS_SetElement(cx, array, i, corner)) return false;
    }
    args.rval().setObject(*array);
    return true;
}

bool js_vexel_vxobbIntersects(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!argcIs(cx, argc, 2)) return false;
    OBB a;
    OBB b;
    if (!jsval_to_OBB(cx, args[0], &a) || !jsval_to_OBB(cx, args[1], &b)) {
        return argumentsFailed(cx, "js_vexel_vxobbIntersects");
    }
    args.rval().setBoolean(a.intersects(b));
    return true;
}

bool js_vexel_vxrayIntersectsObb(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!argcIs(cx, argc, 2)) return false;
    Ray ray;
    OBB box;
    if (!jsval_to_Ray(cx, args[0], &ray) || !jsval_to_OBB(cx, args[1], &box)) {
        return argumentsFailed(cx, "js_vexel_vxrayIntersectsObb");
    }
    args.rval().setBoolean(ray.intersects(box));
    return true;
}

bool js_vexel_vxmat4CreateTranslation(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!argcIs(cx, argc, 1)) return false;
    Vec3 t;
    if (!jsval_to_Vec3(cx, args[0], &t)) return argumentsFailed(cx, "js_vexel_vxmat4CreateTranslation");
    Mat4 m;
    Mat4::createTranslation(t, &m);
    args.rval().set(Mat4_to_jsval(cx, m));
    return true;
}

bool js_vexel_vxmat4CreateRotation(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!argcIs(cx, argc, 1)) return false;
    Quaternion q(0, 0, 0, 1);
    if (!jsval_to_Quaternion(cx, args[0], &q)) return argumentsFailed(cx, "js_vexel_vxmat4CreateRotation");
    Mat4 m;
    Mat4::createRotation(q, &m);
    args.rval().set(Mat4_to_jsval(cx, m));
    return true;
}

bool js_vexel_vxmat4Multiply(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!argcIs(cx, argc, 2)) return false;
    Mat4 a;
    Mat4 b;
    if (!jsval_to_Mat4(cx, args[0], &a) || !jsval_to_Mat4(cx, args[1], &b)) {
        return argumentsFailed(cx, "js_vexel_vxmat4Multiply");
    }
    a.multiply(b);
    args.rval().set(Mat4_to_jsval(cx, a));
    return true;
}

bool js_vexel_vxmat4MultiplyVec3(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!argcIs(cx, argc, 2)) return false;
    Mat4 m;
    Vec3 v;
    if (!jsval_to_Mat4(cx, args[0], &m) || !jsval_to_Vec3(cx, args[1], &v)) {
        return argumentsFailed(cx, "js_vexel_vxmat4MultiplyVec3");
    }
    Vec3 out;
    m.transformVector(v.x, v.y, v.z, 0.0f, &out);
    args.rval().set(Vec3_to_jsval(cx, out));
    return true;
}

bool js_vexel_vxmat4GetInversed(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!argcIs(cx, argc, 1)) return false;
    Mat4 m;
    if (!jsval_to_Mat4(cx, args[0], &m)) return argumentsFailed(cx, "js_vexel_vxmat4GetInversed");
    args.rval().set(Mat4_to_jsval(cx, m.getInversed()));
    return true;
}

// The two transforms take at least a matrix and a vector; further arguments are ignored.
bool transformArgc(JSContext* cx, unsigned argc)
{
    if (argc >= 2) return true;
    jsb_raise_error(cx, "wrong number of arguments: %u, was expecting %u", argc, 3u);
    return false;
}

bool js_vexel_vxmat4TransformVector(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!transformArgc(cx, argc)) return false;
    Mat4 m;
    Vec4 v;
    if (!jsval_to_Mat4(cx, args[0], &m) || !jsval_to_Vec4(cx, args[1], &v)) {
        return argumentsFailed(cx, "js_vexel_vxmat4TransformVector");
    }
    Vec4 out;
    m.transformVector(v, &out);
    args.rval().set(Vec4_to_jsval(cx, out));
    return true;
}

bool js_vexel_vxmat4TransformPoint(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!transformArgc(cx, argc)) return false;
    Mat4 m;
    Vec3 v;
    if (!jsval_to_Mat4(cx, args[0], &m) || !jsval_to_Vec3(cx, args[1], &v)) {
        return argumentsFailed(cx, "js_vexel_vxmat4TransformPoint");
    }
    Vec3 out;
    m.transformVector(v.x, v.y, v.z, 1.0f, &out);
    args.rval().set(Vec3_to_jsval(cx, out));
    return true;
}

bool js_vexel_vxquatMultiply(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!argcIs(cx, argc, 2)) return false;
    Quaternion a(0, 0, 0, 1);
    Quaternion b(0, 0, 0, 1);
    if (!jsval_to_Quaternion(cx, args[0], &a) || !jsval_to_Quaternion(cx, args[1], &b)) {
        return argumentsFailed(cx, "js_vexel_vxquatMultiply");
    }
    a.multiply(b);
    args.rval().set(Quaternion_to_jsval(cx, a));
    return true;
}

constexpr unsigned kMathFlags = JSPROP_READONLY | JSPROP_PERMANENT;

const JSFunctionSpec kPointFunctions[] = {
    JS_FN("pAdd", js_vexel_vxpAdd, 1, kMathFlags),
    JS_FN("pSub", js_vexel_vxpSub, 0, kMathFlags),
    JS_FN("pNeg", js_vexel_vxpNeg, 0, kMathFlags),
    JS_FN("pMult", js_vexel_vxpMult, 0, kMathFlags),
    JS_FN("pMidpoint", js_vexel_vxpMidpoint, 0, kMathFlags),
    JS_FN("pDot", js_vexel_vxpDot, 0, kMathFlags),
    JS_FN("pCross", js_vexel_vxpCross, 0, kMathFlags),
    JS_FN("pPerp", js_vexel_vxpPerp, 0, kMathFlags),
    JS_FN("pRPerp", js_vexel_vxpRPerp, 0, kMathFlags),
    JS_FN("pProject", js_vexel_vxpProject, 0, kMathFlags),
    JS_FN("pRotate", js_vexel_vxpRotate, 0, kMathFlags),
    JS_FN("pNormalize", js_vexel_vxpNormalize, 0, kMathFlags),
    JS_FN("pClamp", js_vexel_vxpClamp, 2, kMathFlags),
    JS_FN("pLengthSQ", js_vexel_vxpLengthSQ, 1, kMathFlags),
    JS_FN("pLength", js_vexel_vxpLength, 1, kMathFlags),
    JS_FN("pDistanceSQ", js_vexel_vxpDistanceSQ, 1, kMathFlags),
    JS_FN("pDistance", js_vexel_vxpDistance, 1, kMathFlags),
    JS_FS_END};

const JSFunctionSpec kMathFunctions[] = {
    JS_FN("obbGetCorners", js_vexel_vxobbGetCorners, 1, kMathFlags),
    JS_FN("obbIntersectsObb", js_vexel_vxobbIntersects, 1, kMathFlags),
    JS_FN("rayIntersectsObb", js_vexel_vxrayIntersectsObb, 1, kMathFlags),
    JS_FN("mat4CreateTranslation", js_vexel_vxmat4CreateTranslation, 1, kMathFlags),
    JS_FN("mat4CreateRotation", js_vexel_vxmat4CreateRotation, 1, kMathFlags),
    JS_FN("mat4Multiply", js_vexel_vxmat4Multiply, 2, kMathFlags),
    JS_FN("mat4MultiplyVec3", js_vexel_vxmat4MultiplyVec3, 2, kMathFlags),
    JS_FN("mat4GetInversed", js_vexel_vxmat4GetInversed, 1, kMathFlags),
    JS_FN("mat4TransformVector", js_vexel_vxmat4TransformVector, 3, kMathFlags),
    JS_FN("mat4TransformPoint", js_vexel_vxmat4TransformPoint, 3, kMathFlags),
    JS_FN("quatMultiply", js_vexel_vxquatMultiply, 2, kMathFlags),
    JS_FS_END};

} // namespace

bool jsb_register_vexel_math(JSContext* cx, JS::HandleObject vx)
{
    JS::RootedObject math(cx);
    return vx && JS_DefineFunctions(cx, vx, kPointFunctions) &&
           jsb_get_or_create_namespace_object(cx, vx, "math", &math) && JS_DefineFunctions(cx, math, kMathFunctions);
}

bool jsb_get_or_create_namespace_object(JSContext* cx, JS::HandleObject parent, const char* name,
                                        JS::MutableHandleObject out)
{
    JS::RootedValue value(cx);
    if (!parent || !JS_GetProperty(cx, parent, name, &value)) return false;
    if (value.isObject()) {
        out.set(&value.toObject());
        return true;
    }
    // Anything but an object (undefined, and also a number or string left there) is replaced.
    JS::RootedObject ns(cx, JS_NewPlainObject(cx));
    if (!ns) return false;
    value.setObject(*ns);
    if (!JS_SetProperty(cx, parent, name, value)) return false;
    out.set(ns);
    return true;
}

JS::Value jsb_eval_script_string(JSContext* cx, JS::HandleObject global, const char* source)
{
    if (!source) return JS::UndefinedValue();
    JSAutoRealm realm(cx, global);
    JS::CompileOptions options(cx);
    options.setFileAndLine("(string)", 1);
    JS::SourceText<mozilla::Utf8Unit> text;
    JS::RootedValue result(cx);
    if (!text.init(cx, source, std::strlen(source), JS::SourceOwnership::Borrowed) ||
        !JS::Evaluate(cx, options, text, &result)) {
        jsb_report_pending_exception(cx);
        return JS::UndefinedValue();
    }
    return result;
}

namespace {

constexpr unsigned kCoreEP = JSPROP_ENUMERATE | JSPROP_PERMANENT;
constexpr unsigned kCoreRP = JSPROP_READONLY | JSPROP_PERMANENT;
constexpr unsigned kCoreP = JSPROP_PERMANENT;

bool js_vexel_garbageCollect(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS_GC(cx);
    JS::CallArgsFromVp(argc, vp).rval().setUndefined();
    return true;
}

// The constructor of the class `name` of vx, or null when the generated module did not bind it.
JSObject* classConstructor(JSContext* cx, JS::HandleObject vx, const char* name)
{
    JS::RootedValue value(cx);
    if (!JS_GetProperty(cx, vx, name, &value) || !value.isObject()) {
        JS_ClearPendingException(cx);
        return nullptr;
    }
    return &value.toObject();
}

// The prototype that the class registration stored for the class `name` of vx, or null.
JSObject* classPrototype(JSContext* cx, JS::HandleObject vx, const char* name)
{
    JS::RootedObject constructor(cx, classConstructor(cx, vx, name));
    JS::RootedValue value(cx);
    if (!constructor || !JS_GetProperty(cx, constructor, "prototype", &value) || !value.isObject()) {
        JS_ClearPendingException(cx);
        return nullptr;
    }
    return &value.toObject();
}

// Defines each function on the object; a function the generated class defined there with other
// attributes is replaced by assignment. A missing object is skipped: its class is not bound.
void defineAll(JSContext* cx, JS::HandleObject target, std::initializer_list<JSFunctionSpec> functions, unsigned flags)
{
    if (!target) return;
    for (const JSFunctionSpec& spec : functions) {
        const char* name = spec.name.string();
        if (JS_DefineFunction(cx, target, name, spec.call.op, spec.nargs, flags)) continue;
        JS_ClearPendingException(cx);
        JS::RootedFunction fun(cx, JS_NewFunction(cx, spec.call.op, spec.nargs, 0, name));
        JS::RootedValue value(cx, fun ? JS::ObjectValue(*JS_GetFunctionObject(fun)) : JS::UndefinedValue());
        if (!fun || !JS_SetProperty(cx, target, name, value)) JS_ClearPendingException(cx);
    }
}

void onPrototype(JSContext* cx, JS::HandleObject vx, const char* className,
                 std::initializer_list<JSFunctionSpec> functions, unsigned flags = kCoreEP)
{
    JS::RootedObject proto(cx, classPrototype(cx, vx, className));
    defineAll(cx, proto, functions, flags);
}

void onConstructor(JSContext* cx, JS::HandleObject vx, const char* className,
                   std::initializer_list<JSFunctionSpec> functions, unsigned flags = kCoreRP)
{
    JS::RootedObject constructor(cx, classConstructor(cx, vx, className));
    defineAll(cx, constructor, functions, flags);
}

JSFunctionSpec fn(const char* name, JSNative native, uint16_t nargs)
{
    return JS_FN(name, native, nargs, 0);
}

const JSFunctionSpec kRetainRelease[] = {JS_FN("retain", js_vexel_retain, 0, 0), JS_FN("release", js_vexel_release, 0, 0)};

void retainRelease(JSContext* cx, JS::HandleObject vx, const char* className)
{
    onPrototype(cx, vx, className, {kRetainRelease[0], kRetainRelease[1]});
}

} // namespace

void register_vexel_js_core(JSContext* cx, JS::HandleObject global)
{
    JS::RootedObject vx(cx);
    JS::RootedObject jsb(cx);
    if (!jsb_get_or_create_namespace_object(cx, global, "vx", &vx) ||
        !jsb_get_or_create_namespace_object(cx, global, "jsb", &jsb)) {
        JS_ClearPendingException(cx);
        return;
    }
    jsb_register_PolygonInfo(cx, jsb);
    jsb_register_AutoPolygon(cx, jsb);
    jsb_register_PlistParser(cx, vx);
    onConstructor(cx, vx, "PlistParser", {fn("getInstance", js_PlistParser_getInstance, 0)});
    onPrototype(cx, vx, "PlistParser", {fn("parse", js_PlistParser_parse, 1)}, kCoreRP);
    onConstructor(cx, vx, "Label", {fn("createWithTTF", js_vexel_Label_createWithTTF, 4)});
    onPrototype(cx, vx, "Label", {fn("setTTFConfig", js_vexel_Label_setTTFConfig, 1)});
    onPrototype(cx, vx, "NodeGrid", {fn("setGrid", js_vexel_NodeGrid_setGrid, 1)});
    onPrototype(cx, vx, "Node",
                {kRetainRelease[0], kRetainRelease[1], fn("onEnter", js_vexel_Node_onEnter, 0),
                 fn("onExit", js_vexel_Node_onExit, 0),
                 fn("onEnterTransitionDidFinish", js_vexel_Node_onEnterTransitionDidFinish, 0),
                 fn("onExitTransitionDidStart", js_vexel_Node_onExitTransitionDidStart, 0),
                 fn("cleanup", js_vexel_Node_cleanup, 0)});
    {
        JS::RootedObject nodeProto(cx, classPrototype(cx, vx, "Node"));
        if (nodeProto) jsb_register_node_schedule_functions(cx, nodeProto);
    }
    onPrototype(cx, vx, "Node",
                {fn("setPosition", js_vexel_VXNode_setPosition, 1), fn("setContentSize", js_vexel_VXNode_setContentSize, 1),
                 fn("setAnchorPoint", js_vexel_VXNode_setAnchorPoint, 1), fn("setColor", js_vexel_VXNode_setColor, 1),
                 fn("pause", js_vexel_VXNode_pause, 0), fn("resume", js_vexel_VXNode_resume, 0),
                 fn("convertToWorldSpace", js_vexel_VXNode_convertToWorldSpace, 0),
                 fn("convertToWorldSpaceAR", js_vexel_VXNode_convertToWorldSpaceAR, 0)});
    onPrototype(cx, vx, "Node", {fn("setAdditionalTransform", js_vexel_Node_setAdditionalTransform, 1)});
    retainRelease(cx, vx, "EventListener");
    retainRelease(cx, vx, "Touch");
    onPrototype(cx, vx, "EventTouch",
                {fn("getTouches", js_vexel_EventTouch_getTouches, 0), fn("setTouches", js_vexel_EventTouch_setTouches, 0)});
    onPrototype(cx, vx, "GLProgram",
                {kRetainRelease[0], kRetainRelease[1],
                 fn("setUniformLocationF32", js_vexel_VXGLProgram_setUniformLocationWith4f, 1),
                 fn("getProgram", js_vexel_VXGLProgram_getProgram, 1)});
    onPrototype(cx, vx, "GLProgramState",
                {fn("setVertexAttribPointer", js_vexel_GLProgramState_setVertexAttribPointer, 6),
                 fn("setUniformVec4", js_vexel_GLProgramState_setUniformVec4, 2)});
    retainRelease(cx, vx, "Scheduler");
    {
        JS::RootedObject schedulerProto(cx, classPrototype(cx, vx, "Scheduler"));
        if (schedulerProto) jsb_register_scheduler_functions(cx, schedulerProto);
    }
    retainRelease(cx, vx, "ActionManager");
    onPrototype(cx, vx, "TMXLayer", {fn("getTileFlagsAt", js_vexel_VXTMXLayer_getTileFlagsAt, 1)});
    onPrototype(cx, vx, "DrawNode", {fn("drawPoly", js_vexel_VXDrawNode_drawPolygon, 4)});
    onPrototype(cx, vx, "Texture2D", {fn("setTexParameters", js_vexel_VXTexture2D_setTexParameters, 4)});
    onPrototype(cx, vx, "Menu",
                {fn("alignItemsInRows", js_vexel_VXMenu_alignItemsInRows, 1),
                 fn("alignItemsInColumns", js_vexel_VXMenu_alignItemsInColumns, 1)});
    onPrototype(cx, vx, "Layer", {fn("init", js_vexel_VXLayer_init, 0)});
    {
        // The generated class leaves these four out: they are defined here alone, not enumerable.
        // The setters confine script-given paths as the generated ones do.
        JS::RootedObject files(cx, classPrototype(cx, vx, "FileUtils"));
        defineAll(cx, files,
                  {fn("setSearchResolutionsOrder", js_vexel_VXFileUtils_setSearchResolutionsOrder, 1),
                   fn("setSearchPaths", js_vexel_VXFileUtils_setSearchPaths, 1),
                   fn("getSearchPaths", js_vexel_VXFileUtils_getSearchPaths, 0),
                   fn("getSearchResolutionsOrder", js_vexel_VXFileUtils_getSearchResolutionsOrder, 0)},
                  kCoreP);
    }
    onPrototype(cx, vx, "FileUtils",
                {fn("createDictionaryWithContentsOfFile", js_vexel_FileUtils_createDictionaryWithContentsOfFile, 1),
                 fn("getDataFromFile", js_vexel_VXFileUtils_getDataFromFile, 1)});
    jsb_register_event_listener_creates(cx, vx);
    onConstructor(cx, vx, "BezierBy", {fn("create", js_BezierBy_create, 2)});
    onPrototype(cx, vx, "BezierBy", {fn("initWithDuration", js_BezierBy_initWithDuration, 2)});
    onConstructor(cx, vx, "BezierTo", {fn("create", js_BezierTo_create, 2)});
    onPrototype(cx, vx, "BezierTo", {fn("initWithDuration", js_BezierTo_initWithDuration, 2)});
    onConstructor(cx, vx, "CardinalSplineBy", {fn("create", js_CardinalSplineBy_create, 2)});
    onConstructor(cx, vx, "CardinalSplineTo", {fn("create", js_CardinalSplineTo_create, 2)});
    onPrototype(cx, vx, "CardinalSplineTo", {fn("initWithDuration", js_vexel_CardinalSplineTo_initWithDuration, 3)});
    onConstructor(cx, vx, "CatmullRomBy", {fn("create", js_CatmullRomBy_create, 2)});
    onPrototype(cx, vx, "CatmullRomBy", {fn("initWithDuration", js_CatmullRomActions_initWithDuration, 2)});
    onConstructor(cx, vx, "CatmullRomTo", {fn("create", js_CatmullRomTo_create, 2)});
    onPrototype(cx, vx, "CatmullRomTo", {fn("initWithDuration", js_CatmullRomActions_initWithDuration, 2)});
    onConstructor(cx, vx, "Sprite", {fn("create", js_vexel_Sprite_create, 0)});
    onPrototype(cx, vx, "Sprite",
                {fn("initWithPolygon", js_vexel_Sprite_initWithPolygon, 1),
                 fn("setPolygonInfo", js_vexel_Sprite_setPolygonInfo, 1),
                 fn("textureLoaded", js_vexel_Sprite_textureLoaded, 0)});
    onPrototype(cx, vx, "SpriteBatchNode", {fn("getDescendants", js_vexel_SpriteBatchNode_getDescendants, 0)});
    retainRelease(cx, vx, "Action");
    retainRelease(cx, vx, "Animation");
    retainRelease(cx, vx, "SpriteFrame");
    onPrototype(cx, vx, "MenuItem", {fn("setCallback", js_vexel_MenuItem_setCallback, 2)});
    onPrototype(cx, vx, "TMXLayer", {fn("getTiles", js_vexel_VXTMXLayer_getTiles, 0)});
    onPrototype(cx, vx, "ActionInterval",
                {fn("repeat", js_vexel_ActionInterval_repeat, 1), fn("repeatForever", js_vexel_ActionInterval_repeatForever, 0),
                 fn("_speed", js_vexel_ActionInterval_speed, 1), fn("easing", js_vexel_ActionInterval_easing, 0)});
    onPrototype(cx, vx, "RenderTexture", {fn("saveToFile", js_vexel_RenderTexture_saveToFile, 4)});
    onConstructor(cx, vx, "Menu", {fn("_create", js_vexel_VXMenu_create, 0)});
    onConstructor(cx, vx, "MenuItem", {fn("create", js_vexel_VXMenuItem_create, 1)});
    onConstructor(cx, vx, "MenuItemSprite", {fn("create", js_vexel_VXMenuItemSprite_create, 1)});
    onConstructor(cx, vx, "MenuItemLabel", {fn("create", js_vexel_VXMenuItemLabel_create, 1)});
    onConstructor(cx, vx, "MenuItemAtlasFont", {fn("create", js_vexel_VXMenuItemAtlasFont_create, 1)});
    onConstructor(cx, vx, "MenuItemFont", {fn("create", js_vexel_VXMenuItemFont_create, 1)});
    onConstructor(cx, vx, "MenuItemToggle", {fn("_create", js_vexel_VXMenuItemToggle_create, 1)});
    onConstructor(cx, vx, "Sequence", {fn("create", js_vexel_VXSequence_create, 0)});
    onConstructor(cx, vx, "Spawn", {fn("create", js_vexel_VXSpawn_create, 0)});
    onPrototype(cx, vx, "Scene", {fn("init", js_vexel_VXScene_init, 0)});
    onConstructor(cx, vx, "LayerMultiplex", {fn("create", js_vexel_VXLayerMultiplex_create, 0)});
    onConstructor(cx, vx, "CallFunc", {fn("create", js_callFunc, 1)});
    onPrototype(cx, vx, "CallFunc", {fn("initWithFunction", js_vexel_CallFunc_initWithFunction, 1)});
    onConstructor(cx, vx, "GLProgram",
                  {fn("create", js_vexel_GLProgram_create, 1), fn("createWithString", js_vexel_GLProgram_createWithString, 1)});
    defineAll(cx, global, {fn("garbageCollect", js_vexel_garbageCollect, 1)}, kCoreRP);
    onPrototype(cx, vx, "Camera",
                {fn("unproject", js_vexel_Camera_unproject, 1),
                 fn("isVisibleInFrustum", js_vexel_Camera_isVisibleInFrustum, 1)});
    onPrototype(cx, vx, "ClippingNode", {fn("init", js_vexel_ClippingNode_init, 0)});
    defineAll(cx, vx, {fn("glEnableVertexAttribs", js_vexel_vxGLEnableVertexAttribs, 1)}, kCoreRP);
    jsb_register_vexel_math(cx, vx);
    defineAll(cx, vx,
              {fn("registerTargetedDelegate", js_vexel_registerTargetedDelegate, 1),
               fn("registerStandardDelegate", js_vexel_registerStandardDelegate, 1),
               fn("unregisterTouchDelegate", js_vexel_unregisterTouchDelegate, 1)},
              kCoreRP);
    jsb_register_EventKeyboard(cx, vx);
    JS::RootedObject console(cx);
    if (jsb_get_or_create_namespace_object(cx, global, "console", &console)) {
        defineAll(cx, console, {fn("log", js_console_log, 1)}, kCoreEP);
    }
    onPrototype(cx, vx, "Scene",
                {fn("setPhysics3DDebugCamera", js_vexel_Scene_setPhysics3DDebugCamera, 1),
                 fn("initWithPhysics", js_vexel_Scene_initWithPhysics, 0),
                 fn("getPhysics3DWorld", js_vexel_Scene_getPhysics3DWorld, 0),
                 fn("getNavMesh", js_vexel_Scene_getNavMesh, 0),
                 fn("setNavMeshDebugCamera", js_vexel_Scene_setNavMeshDebugCamera, 1),
                 fn("setNavMesh", js_vexel_Scene_setNavMesh, 1)});
    JS_ClearPendingException(cx);
}
