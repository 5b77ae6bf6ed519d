#include <js/Array.h>
#include <js/PropertySpec.h>

#include <chipmunk/chipmunk_structs.h>

#include "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_objects.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"

// The accessor properties of the "cp" classes: reads of the objects' fields, and the few that can
// be assigned. A read on an object that stands for no live object of its kind answers undefined. A
// setter converts its value before it looks for the object: the conversion can run script, which
// may free it.

namespace {

template <typename T>
T* self(const JS::CallArgs& args, cpcompat::Kind kind)
{
    if (!args.thisv().isObject()) return nullptr;
    JSBCProxy* record = jsb_cproxy_of_jsobject(&args.thisv().toObject());
    if (!record || !record->handle || !cpcompat::isLive(record->handle, kind)) return nullptr;
    return static_cast<T*>(record->handle);
}

#define CP_GETTER(name, Type, kind, expr)                         \
    bool name(JSContext* cx, unsigned argc, JS::Value* vp)        \
    {                                                             \
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);         \
        Type* o = self<Type>(args, cpcompat::Kind::kind);         \
        if (!o) {                                                 \
            args.rval().setUndefined();                           \
            return true;                                          \
        }                                                         \
        args.rval().set(expr);                                    \
        return true;                                              \
    }

#define CP_FLOAT_SETTER(name, Type, kind, field)                  \
    bool name(JSContext* cx, unsigned argc, JS::Value* vp)        \
    {                                                             \
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);         \
        cpFloat f = 0;                                            \
        if (!jsb_cp_to_float(cx, args.get(0), &f)) return false;  \
        Type* o = self<Type>(args, cpcompat::Kind::kind);         \
        if (o) o->field = f;                                      \
        args.rval().setUndefined();                               \
        return true;                                              \
    }

#define CP_VECT_SETTER(name, Type, kind, field)                   \
    bool name(JSContext* cx, unsigned argc, JS::Value* vp)        \
    {                                                             \
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);         \
        cpVect v;                                                 \
        if (!jsval_to_cpVect(cx, args.get(0), &v)) return false;  \
        Type* o = self<Type>(args, cpcompat::Kind::kind);         \
        if (o) o->field = v;                                      \
        args.rval().setUndefined();                               \
        return true;                                              \
    }

using SegInfo = cpcompat::SegmentQueryInfo;
using PointInfo = cpcompat::NearestPointQueryInfo;

CP_GETTER(shapeBBL, cpShape, Shape, jsb_cp_float_value(cx, o->bb.l))
CP_GETTER(shapeBBB, cpShape, Shape, jsb_cp_float_value(cx, o->bb.b))
CP_GETTER(shapeBBR, cpShape, Shape, jsb_cp_float_value(cx, o->bb.r))
CP_GETTER(shapeBBT, cpShape, Shape, jsb_cp_float_value(cx, o->bb.t))
CP_FLOAT_SETTER(setShapeBBL, cpShape, Shape, bb.l)
CP_FLOAT_SETTER(setShapeBBB, cpShape, Shape, bb.b)
CP_FLOAT_SETTER(setShapeBBR, cpShape, Shape, bb.r)
CP_FLOAT_SETTER(setShapeBBT, cpShape, Shape, bb.t)
CP_GETTER(segmentATangent, cpShape, Shape, jsb_cp_vect_value(cx, cpcompat::segmentTangent(o, true)))
CP_GETTER(segmentBTangent, cpShape, Shape, jsb_cp_vect_value(cx, cpcompat::segmentTangent(o, false)))
CP_GETTER(bodyVX, cpBody, Body, jsb_cp_float_value(cx, o->v.x))
CP_GETTER(bodyVY, cpBody, Body, jsb_cp_float_value(cx, o->v.y))
CP_GETTER(bodyMInv, cpBody, Body, jsb_cp_float_value(cx, o->m_inv))
CP_GETTER(bodyIInv, cpBody, Body, jsb_cp_float_value(cx, o->i_inv))
CP_GETTER(segT, SegInfo, SegmentInfo, jsb_cp_float_value(cx, o->t))
CP_GETTER(segN, SegInfo, SegmentInfo, jsb_cp_vect_value(cx, o->n))
CP_FLOAT_SETTER(setSegT, SegInfo, SegmentInfo, t)
CP_VECT_SETTER(setSegN, SegInfo, SegmentInfo, n)
CP_GETTER(pointP, PointInfo, PointInfo, jsb_cp_vect_value(cx, o->p))
CP_GETTER(pointD, PointInfo, PointInfo, jsb_cp_float_value(cx, o->d))
CP_VECT_SETTER(setPointP, PointInfo, PointInfo, p)
CP_FLOAT_SETTER(setPointD, PointInfo, PointInfo, d)

// A record's shape: the shape's object, or undefined when the field is null or the shape is gone.
template <typename Info, cpcompat::Kind kind>
bool recordShape(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Info* o = self<Info>(args, kind);
    if (!o || !o->shape || !cpcompat::isLive(o->shape, cpcompat::Kind::Shape)) {
        args.rval().setUndefined();
        return true;
    }
    args.rval().set(jsb_cp_object_for(cx, o->shape, CPClass::Shape));
    return true;
}

template <typename Info, cpcompat::Kind kind>
bool setRecordShape(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Info* o = self<Info>(args, kind);
    cpShape* shape = nullptr;
    if (!jsb_cp_to_shape_object(cx, args.get(0), &shape)) return false;
    if (o) o->shape = shape;
    args.rval().setUndefined();
    return true;
}

// The arbiter's shapes and bodies, only as the objects that already stand for them.
template <int which>
bool arbiterMember(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    cpArbiter* arb = self<cpArbiter>(args, cpcompat::Kind::Arbiter);
    void* member = nullptr;
    if (arb) {
        const void* members[] = {arb->a, arb->b, arb->body_a, arb->body_b};
        member = const_cast<void*>(members[which]);
    }
    JSObject* obj = member ? jsb_handle_table_get_jsobject(member) : nullptr;
    if (!obj) {
        JS_ReportErrorASCII(cx, "Arbiter: the %s has no script object", which < 2 ? "shape" : "body");
        return false;
    }
    args.rval().setObject(*obj);
    return true;
}

bool polyVerts(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    cpShape* shape = self<cpShape>(args, cpcompat::Kind::Shape);
    JS::RootedValueVector numbers(cx);
    const int n = shape ? cpcompat::cpPolyShapeGetNumVerts(shape) : 0;
    cpcompat::takeFault();
    for (int i = 0; i < n; ++i) {
        const cpVect v = cpcompat::cpPolyShapeGetVert(shape, i);
        if (!numbers.append(jsb_cp_float_value(cx, v.x)) || !numbers.append(jsb_cp_float_value(cx, v.y))) return false;
    }
    JSObject* array = JS::NewArrayObject(cx, numbers);
    if (!array) return false;
    args.rval().setObject(*array);
    return true;
}

// One object per plane, found again on every read while the polygon lives.
bool polyPlanes(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    cpShape* shape = self<cpShape>(args, cpcompat::Kind::Shape);
    int count = 0;
    const cpcompat::SplittingPlane* planes = shape ? cpcompat::polyShapePlanes(shape, &count) : nullptr;
    cpcompat::takeFault();
    JS::RootedValueVector items(cx);
    for (int i = 0; i < count; ++i) {
        void* plane = const_cast<cpcompat::SplittingPlane*>(&planes[i]);
        if (!items.append(jsb_cp_object_for(cx, plane, CPClass::SplittingPlane))) return false;
    }
    JSObject* array = JS::NewArrayObject(cx, items);
    if (!array) return false;
    args.rval().setObject(*array);
    return true;
}

CP_GETTER(planeN, cpcompat::SplittingPlane, Plane, jsb_cp_vect_value(cx, o->n))
CP_GETTER(planeD, cpcompat::SplittingPlane, Plane, jsb_cp_float_value(cx, o->d))

constexpr unsigned kAttrs = JSPROP_ENUMERATE | JSPROP_PERMANENT;

const JSPropertySpec kShapeProperties[] = {
    JS_PSGS("bb_l", shapeBBL, setShapeBBL, kAttrs), JS_PSGS("bb_b", shapeBBB, setShapeBBB, kAttrs),
    JS_PSGS("bb_r", shapeBBR, setShapeBBR, kAttrs), JS_PSGS("bb_t", shapeBBT, setShapeBBT, kAttrs), JS_PS_END,
};
const JSPropertySpec kSegmentProperties[] = {
    JS_PSG("a_tangent", segmentATangent, kAttrs), JS_PSG("b_tangent", segmentBTangent, kAttrs), JS_PS_END,
};
const JSPropertySpec kPolyProperties[] = {
    JS_PSG("verts", polyVerts, kAttrs), JS_PSG("planes", polyPlanes, kAttrs), JS_PS_END,
};
const JSPropertySpec kPlaneProperties[] = {
    JS_PSG("n", planeN, kAttrs), JS_PSG("d", planeD, kAttrs), JS_PS_END,
};
const JSPropertySpec kSegmentInfoProperties[] = {
    JS_PSGS("shape", (recordShape<SegInfo, cpcompat::Kind::SegmentInfo>),
            (setRecordShape<SegInfo, cpcompat::Kind::SegmentInfo>), kAttrs),
    JS_PSGS("t", segT, setSegT, kAttrs), JS_PSGS("n", segN, setSegN, kAttrs), JS_PS_END,
};
const JSPropertySpec kPointInfoProperties[] = {
    JS_PSGS("shape", (recordShape<PointInfo, cpcompat::Kind::PointInfo>),
            (setRecordShape<PointInfo, cpcompat::Kind::PointInfo>), kAttrs),
    JS_PSGS("p", pointP, setPointP, kAttrs), JS_PSGS("d", pointD, setPointD, kAttrs), JS_PS_END,
};
const JSPropertySpec kArbiterProperties[] = {
    JS_PSG("a", arbiterMember<0>, kAttrs), JS_PSG("b", arbiterMember<1>, kAttrs),
    JS_PSG("body_a", arbiterMember<2>, kAttrs), JS_PSG("body_b", arbiterMember<3>, kAttrs), JS_PS_END,
};
const JSPropertySpec kBodyProperties[] = {
    JS_PSG("vx", bodyVX, kAttrs), JS_PSG("vy", bodyVY, kAttrs), JS_PSG("m_inv", bodyMInv, kAttrs),
    JS_PSG("i_inv", bodyIInv, kAttrs), JS_PS_END,
};

} // namespace

bool JSB_cpShape_active(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    cpShape* shape = nullptr;
    if (!jsb_cp_this_shape(cx, args, "JSB_cpShape_active", &shape)) return false;
    if (argc != 0) return jsb_cp_fail(cx, __FILE__, __LINE__, "JSB_cpShape_active", "Invalid number of arguments");
    args.rval().setBoolean(cpcompat::shapeActive(shape));
    return true;
}

const JSPropertySpec* jsb_cp_properties(CPClass which)
{
    switch (which) {
    case CPClass::Shape: return kShapeProperties;
    case CPClass::SegmentShape: return kSegmentProperties;
    case CPClass::PolyShape: return kPolyProperties;
    case CPClass::SplittingPlane: return kPlaneProperties;
    case CPClass::SegmentQueryInfo: return kSegmentInfoProperties;
    case CPClass::NearestPointQueryInfo: return kPointInfoProperties;
    case CPClass::Arbiter: return kArbiterProperties;
    case CPClass::Body: return kBodyProperties;
    default: return nullptr;
    }
}
