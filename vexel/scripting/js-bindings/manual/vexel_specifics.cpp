#include "vexel/scripting/js-bindings/manual/vexel_specifics.h"

#include <js/PropertyAndElement.h>

#include <cmath>

#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/js_manual_conversions.h"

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

constexpr unsigned kFlags = JSPROP_READONLY | JSPROP_PERMANENT;

const JSFunctionSpec kPointFunctions[] = {
    JS_FN("pAdd", js_vexel_vxpAdd, 2, kFlags),
    JS_FN("pSub", js_vexel_vxpSub, 2, kFlags),
    JS_FN("pNeg", js_vexel_vxpNeg, 1, kFlags),
    JS_FN("pMult", js_vexel_vxpMult, 2, kFlags),
    JS_FN("pMidpoint", js_vexel_vxpMidpoint, 2, kFlags),
    JS_FN("pDot", js_vexel_vxpDot, 2, kFlags),
    JS_FN("pCross", js_vexel_vxpCross, 2, kFlags),
    JS_FN("pPerp", js_vexel_vxpPerp, 1, kFlags),
    JS_FN("pRPerp", js_vexel_vxpRPerp, 1, kFlags),
    JS_FN("pProject", js_vexel_vxpProject, 2, kFlags),
    JS_FN("pRotate", js_vexel_vxpRotate, 2, kFlags),
    JS_FN("pNormalize", js_vexel_vxpNormalize, 1, kFlags),
    JS_FN("pClamp", js_vexel_vxpClamp, 3, kFlags),
    JS_FN("pLengthSQ", js_vexel_vxpLengthSQ, 1, kFlags),
    JS_FN("pLength", js_vexel_vxpLength, 1, kFlags),
    JS_FN("pDistanceSQ", js_vexel_vxpDistanceSQ, 2, kFlags),
    JS_FN("pDistance", js_vexel_vxpDistance, 2, kFlags),
    JS_FS_END};

const JSFunctionSpec kMathFunctions[] = {
    JS_FN("obbGetCorners", js_vexel_vxobbGetCorners, 1, kFlags),
    JS_FN("obbIntersectsObb", js_vexel_vxobbIntersects, 2, kFlags),
    JS_FN("rayIntersectsObb", js_vexel_vxrayIntersectsObb, 2, kFlags),
    JS_FN("mat4CreateTranslation", js_vexel_vxmat4CreateTranslation, 1, kFlags),
    JS_FN("mat4CreateRotation", js_vexel_vxmat4CreateRotation, 1, kFlags),
    JS_FN("mat4Multiply", js_vexel_vxmat4Multiply, 2, kFlags),
    JS_FN("mat4MultiplyVec3", js_vexel_vxmat4MultiplyVec3, 2, kFlags),
    JS_FN("mat4GetInversed", js_vexel_vxmat4GetInversed, 1, kFlags),
    JS_FN("mat4TransformVector", js_vexel_vxmat4TransformVector, 3, kFlags),
    JS_FN("mat4TransformPoint", js_vexel_vxmat4TransformPoint, 3, kFlags),
    JS_FN("quatMultiply", js_vexel_vxquatMultiply, 2, kFlags),
    JS_FS_END};

} // namespace

bool jsb_register_vexel_math(JSContext* cx, JS::HandleObject vx)
{
    if (!vx || !JS_DefineFunctions(cx, vx, kPointFunctions)) return false;
    JS::RootedObject math(cx, JS_NewPlainObject(cx));
    if (!math || !JS_DefineFunctions(cx, math, kMathFunctions)) return false;
    JS::RootedValue mathValue(cx, JS::ObjectValue(*math));
    return JS_SetProperty(cx, vx, "math", mathValue);
}
