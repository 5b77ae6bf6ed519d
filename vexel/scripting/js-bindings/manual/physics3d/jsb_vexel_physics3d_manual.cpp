#include "vexel/scripting/js-bindings/manual/physics3d/jsb_vexel_physics3d_manual.h"

#include <js/Array.h>
#include <js/PropertyAndElement.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "jsb_vexel_physics3d_auto.hpp"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/physics3d/VXPhysics3DComponent.h"
#include "vexel/physics3d/VXPhysics3DObject.h"
#include "vexel/physics3d/VXPhysics3DShape.h"
#include "vexel/physics3d/VXPhysicsSprite3D.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/scripting/js-bindings/manual/js_manual_conversions.h"

using namespace vexel;

namespace {

constexpr const char* kPhysics3DManualSource = "vexel/scripting/js-bindings/manual/physics3d/jsb_vexel_physics3d_manual";
constexpr unsigned kDefined = JSPROP_ENUMERATE | JSPROP_PERMANENT;

bool processingError(JSContext* cx, int line, const char* function, const char* prefix)
{
    return jsb_precondition_failed(cx, kPhysics3DManualSource, line, function,
                                   std::string(prefix) + " : Error processing arguments");
}

bool invalidNative(JSContext* cx, int line, const char* function, const char* prefix)
{
    return jsb_precondition_failed(cx, kPhysics3DManualSource, line, function,
                                   std::string(prefix) + " : Invalid Native Object");
}

bool plainCountError(JSContext* cx, const char* prefix)
{
    JS_ReportErrorUTF8(cx, "%s : wrong number of arguments", prefix);
    return false;
}

bool defineValue(JSContext* cx, JS::HandleObject obj, const char* name, JS::HandleValue value)
{
    return JS_DefineProperty(cx, obj, name, value, kDefined);
}

bool defineVec3(JSContext* cx, JS::HandleObject obj, const char* name, const Vec3& v)
{
    JS::RootedValue value(cx, Vec3_to_jsval(cx, v));
    return !value.isNull() && defineValue(cx, obj, name, value);
}

// Mesh points: `count` triangles take three points each, all of which the list must hold.
bool meshArguments(JSContext* cx, const JS::CallArgs& args, std::vector<Vec3>* points, int* count)
{
    if (!jsval_to_std_vector_Vec3(cx, args[0], points) || !jsval_to_int(cx, args[1], count)) return false;
    if (*count > 0 && static_cast<uint64_t>(*count) * 3u > points->size()) {
        log("Physics3DShape: %d triangles need %lld points, the list holds %zu", *count,
            static_cast<long long>(*count) * 3, points->size());
        return false;
    }
    return true;
}

// The height-field arguments in their order, all converted before the result is known. With the
// use-float flag the samples go to the engine as floats, otherwise each as one byte (the number
// clamped to 0 to 255); in both cases the buffer as long as the script's list, which must hold
// width x length samples.
struct HeightfieldArguments {
    int width = 0;
    int length = 0;
    std::vector<float> floats;
    std::vector<unsigned char> bytes;
    double scale = 0;
    double minHeight = 0;
    double maxHeight = 0;
    bool useFloat = false;
    bool flipQuadEdges = false;
    bool diamond = false;

    const void* data() const { return useFloat ? static_cast<const void*>(floats.data()) : bytes.data(); }
    size_t dataSize() const { return useFloat ? floats.size() * sizeof(float) : bytes.size(); }

    // Calls the engine's create or init with the arguments in its order.
    template <typename Engine>
    auto passTo(Engine&& engine) const
    {
        return engine(width, length, data(), dataSize(), static_cast<float>(scale), static_cast<float>(minHeight),
                      static_cast<float>(maxHeight), useFloat, flipQuadEdges, diamond);
    }
};

bool heightfieldArguments(JSContext* cx, const JS::CallArgs& args, HeightfieldArguments* out)
{
    bool ok = jsval_to_int32(cx, args[0], &out->width);
    ok = jsval_to_int32(cx, args[1], &out->length) && ok;
    bool listed = false;
    if (!JS_IsExceptionPending(cx)) {
        JS::RootedValue list(cx, args[2]);
        uint32_t items = 0;
        JS::RootedObject array(cx, list.isObject() ? &list.toObject() : nullptr);
        bool isArray = false;
        listed = array && JS::IsArrayObject(cx, array, &isArray) && isArray && jsb_array_length(cx, array, &items) &&
                 items <= vexel::limits::kMaxScriptListLength && jsval_to_std_vector_float(cx, list, &out->floats);
    }
    ok = listed && ok;
    ok = jsb::toNumber(cx, args[3], &out->scale) && ok;
    ok = jsb::toNumber(cx, args[4], &out->minHeight) && ok;
    ok = jsb::toNumber(cx, args[5], &out->maxHeight) && ok;
    out->useFloat = JS::ToBoolean(args[6]);
    out->flipQuadEdges = JS::ToBoolean(args[7]);
    out->diamond = args.length() > 8 && JS::ToBoolean(args[8]);
    if (!ok) return false;
    const uint64_t samples = static_cast<uint64_t>(std::max(out->width, 0)) * static_cast<uint64_t>(std::max(out->length, 0));
    if (samples > out->floats.size()) {
        log("Physics3DShape: a height field of %d x %d needs %llu samples, the list holds %zu", out->width, out->length,
            static_cast<unsigned long long>(samples), out->floats.size());
        return false;
    }
    if (!out->useFloat) {
        out->bytes.reserve(out->floats.size());
        for (float sample : out->floats) {
            const float clamped = std::isnan(sample) ? 0.0f : std::min(255.0f, std::max(0.0f, sample));
            out->bytes.push_back(static_cast<unsigned char>(clamped));
        }
    }
    return true;
}

} // namespace

// ---- Conversions ----

bool jsval_to_Physics3DRigidBodyDes(JSContext* cx, JS::HandleValue value, Physics3DRigidBodyDes* out)
{
    if (!value.isObject()) return true;
    JS::RootedObject obj(cx, &value.toObject());
    JS::RootedValue v(cx);
    if (JS_GetProperty(cx, obj, "mass", &v) && v.isNumber()) out->mass = static_cast<float>(v.toNumber());
    if (JS_GetProperty(cx, obj, "localInertia", &v) && !v.isUndefined()) {
        Vec3 inertia;
        out->localInertia = !JS_IsExceptionPending(cx) && jsval_to_Vec3(cx, v, &inertia) ? inertia : Vec3::ZERO;
        // An inertia that does not convert is no error of the description's.
        JS_ClearPendingException(cx);
    }
    if (JS_GetProperty(cx, obj, "originalTransform", &v)) {
        if (!v.isObject()) {
            out->originalTransform = Mat4::IDENTITY;
        } else if (!jsval_to_Mat4(cx, v, &out->originalTransform)) {
            // A list that is not a matrix is not taken for the identity: the error stays raised.
            if (!JS_IsExceptionPending(cx)) JS_ReportErrorUTF8(cx, "originalTransform is not a matrix");
            return false;
        }
    }
    if (JS_GetProperty(cx, obj, "disableSleep", &v)) out->disableSleep = JS::ToBoolean(v);
    // The shape last: reading the other fields can run script (getters, valueOf), which may let go
    // of the shape.
    if (JS_GetProperty(cx, obj, "shape", &v))
        out->shape = v.isObject() ? jsb::nativeAs<Physics3DShape>(&v.toObject()) : nullptr;
    return true;
}

bool jsval_to_std_vector_Vec3(JSContext* cx, JS::HandleValue value, std::vector<Vec3>* out)
{
    out->clear();
    if (value.isNull()) return true;
    if (!value.isObject()) return false;
    JS::RootedObject array(cx, &value.toObject());
    bool isArray = false;
    uint32_t length = 0;
    if (!JS::IsArrayObject(cx, array, &isArray) || !isArray || !JS::GetArrayLength(cx, array, &length)) return false;
    if (length > vexel::limits::kMaxScriptListLength) {
        log("jsval_to_std_vector_Vec3: %u points are more than %u", length, vexel::limits::kMaxScriptListLength);
        return false;
    }
    out->reserve(length);
    JS::RootedValue element(cx);
    for (uint32_t i = 0; i < length; ++i) {
        Vec3 point;
        if (!JS_GetElement(cx, array, i, &element) || !jsval_to_Vec3(cx, element, &point)) {
            JS_ClearPendingException(cx);
            point = Vec3::ZERO;
        }
        out->push_back(point);
    }
    return true;
}

JS::Value Physics3DCollisionPoint_to_jsval(JSContext* cx, const Physics3DCollisionInfo& info, size_t index)
{
    const Physics3DCollisionInfo::CollisionPoint& point = info.collisionPointList[index];
    JS::RootedObject obj(cx, JS_NewPlainObject(cx));
    if (!obj || !defineVec3(cx, obj, "localPositionOnA", point.localPositionOnA) ||
        !defineVec3(cx, obj, "localPositionOnB", point.localPositionOnB) ||
        !defineVec3(cx, obj, "worldPositionOnA", point.worldPositionOnA) ||
        !defineVec3(cx, obj, "worldPositionOnB", point.worldPositionOnB) ||
        !defineVec3(cx, obj, "worldNormalOnB", point.worldNormalOnB))
        return JS::NullValue();
    return JS::ObjectValue(*obj);
}

JS::Value Physics3DCollisionInfo_to_jsval(JSContext* cx, const Physics3DCollisionInfo& info)
{
    JS::RootedObject obj(cx, JS_NewPlainObject(cx));
    if (!obj) return JS::NullValue();
    JS::RootedValue a(cx, jsb::objectValue<Physics3DObject>(cx, info.objA));
    JS::RootedValue b(cx, jsb::objectValue<Physics3DObject>(cx, info.objB));
    JS::RootedObject points(cx, JS::NewArrayObject(cx, info.collisionPointList.size()));
    if (!points || !defineValue(cx, obj, "objA", a) || !defineValue(cx, obj, "objB", b)) return JS::NullValue();
    JS::RootedValue point(cx);
    for (size_t i = 0; i < info.collisionPointList.size(); ++i) {
        point = Physics3DCollisionPoint_to_jsval(cx, info, i);
        if (!JS_DefineElement(cx, points, static_cast<uint32_t>(i), point, JSPROP_ENUMERATE)) return JS::NullValue();
    }
    JS::RootedValue list(cx, JS::ObjectValue(*points));
    if (!defineValue(cx, obj, "collisionPointList", list)) return JS::NullValue();
    return JS::ObjectValue(*obj);
}

JS::Value Physics3DHitResult_to_jsval(JSContext* cx, const Physics3DWorld::HitResult& hit)
{
    JS::RootedObject obj(cx, JS_NewPlainObject(cx));
    if (!obj) return JS::NullValue();
    JS::RootedValue hitObj(cx, JS::UndefinedValue());
    if (hit.hitObj) hitObj = jsb::objectValue<Physics3DObject>(cx, hit.hitObj);
    if (!defineVec3(cx, obj, "hitPosition", hit.hitPosition) || !defineVec3(cx, obj, "hitNormal", hit.hitNormal) ||
        !defineValue(cx, obj, "hitObj", hitObj))
        return JS::NullValue();
    return JS::ObjectValue(*obj);
}

namespace jsb {

bool fromScript(JSContext* cx, JS::HandleValue v, Physics3DRigidBodyDes* out)
{
    return jsval_to_Physics3DRigidBodyDes(cx, v, out);
}

bool fromScript(JSContext* cx, JS::HandleValue v, std::vector<Vec3>* out)
{
    return jsval_to_std_vector_Vec3(cx, v, out);
}

} // namespace jsb

// ---- Helpers of the generated rows ----

// A hull reads `count` points, which the list must hold.
static bool hullFits(const std::vector<Vec3>& points, int count)
{
    if (count >= 0 && static_cast<size_t>(count) <= points.size()) return true;
    log("Physics3DShape: a hull of %d points from a list of %zu", count, points.size());
    return false;
}

bool jsb_physics3d_initConvexHull(Physics3DShape* shape, const std::vector<Vec3>& points, int count)
{
    return hullFits(points, count) && shape->initConvexHull(points.data(), count);
}

Physics3DShape* jsb_physics3d_createConvexHull(const std::vector<Vec3>& points, int count)
{
    return hullFits(points, count) ? Physics3DShape::createConvexHull(points.data(), count) : nullptr;
}

bool jsb_physics3d_initRigidBody(Physics3DRigidBody* body, Physics3DRigidBodyDes description)
{
    return body->init(&description);
}

Physics3DObject* jsb_physics3d_findPhysicsObject(Physics3DWorld* world, Ref* native)
{
    // Only compared with the library's objects, never read.
    return world->getPhysicsObject(reinterpret_cast<const btCollisionObject*>(native));
}

Physics3DComponent* jsb_physics3d_newComponent()
{
    auto* component = new (std::nothrow) Physics3DComponent();
    if (component && component->init()) {
        component->autorelease();
        return component;
    }
    delete component;
    return nullptr;
}

// ---- Hand-written functions ----

// PhysicsSprite3D.create(modelPath, description [, translation [, rotation]]).
bool js_vexel_PhysicsSprite3D_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    constexpr const char* kName = "js_vexel_PhysicsSprite3D_create";
    constexpr const char* kPrefix = "js_vexel_physics3d_PhysicsSprite3D_create";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc < 2 || argc > 4) return plainCountError(cx, kPrefix);
    Physics3DRigidBodyDes description;
    std::string path;
    Vec3 translation = Vec3::ZERO;
    Quaternion rotation(0, 0, 0, 0);
    bool ok = jsval_to_std_string(cx, args[0], &path);
    if (argc > 2) ok = !JS_IsExceptionPending(cx) && jsval_to_Vec3(cx, args[2], &translation) && ok;
    if (argc > 3) ok = !JS_IsExceptionPending(cx) && jsval_to_Quaternion(cx, args[3], &rotation) && ok;
    // The description, which takes the shape's native, after the values whose conversion can run
    // script that lets go of the shape.
    ok = !JS_IsExceptionPending(cx) && jsval_to_Physics3DRigidBodyDes(cx, args[1], &description) && ok;
    if (!ok) return processingError(cx, __LINE__, kName, kPrefix);
    args.rval().set(jsb::objectValue<PhysicsSprite3D>(cx, PhysicsSprite3D::create(path, &description, translation, rotation)));
    return true;
}

// Physics3DRigidBody.create(description): null when the engine makes no body (no shape).
bool js_vexel_physics3d_Physics3DRigidBody_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    constexpr const char* kPrefix = "js_vexel_physics3d_Physics3DRigidBody_create";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return plainCountError(cx, kPrefix);
    Physics3DRigidBodyDes description;
    if (!jsval_to_Physics3DRigidBodyDes(cx, args[0], &description))
        return processingError(cx, __LINE__, kPrefix, kPrefix);
    args.rval().set(jsb::objectValue<Physics3DRigidBody>(cx, Physics3DRigidBody::create(&description)));
    return true;
}

// Physics3DShape.createMesh(points, triangleCount): three points per triangle.
bool js_vexel_physics3d_Physics3dShape_createMesh(JSContext* cx, unsigned argc, JS::Value* vp)
{
    constexpr const char* kName = "js_vexel_physics3d_Physics3dShape_createMesh";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 2) return plainCountError(cx, kName);
    std::vector<Vec3> points;
    int count = 0;
    if (!meshArguments(cx, args, &points, &count)) return processingError(cx, __LINE__, kName, kName);
    args.rval().set(jsb::objectValue<Physics3DShape>(cx, Physics3DShape::createMesh(points.data(), count)));
    return true;
}

bool js_vexel_physics3d_Physics3dShape_initMesh(JSContext* cx, unsigned argc, JS::Value* vp)
{
    constexpr const char* kName = "js_vexel_physics3d_Physics3dShape_initMesh";
    constexpr const char* kPrefix = "js_vexel_physics3d_Physics3DShape_initMesh";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 2) return plainCountError(cx, kPrefix);
    auto* shape = args.thisv().isObject() ? jsb::nativeAs<Physics3DShape>(&args.thisv().toObject()) : nullptr;
    if (!shape) return invalidNative(cx, __LINE__, kName, kPrefix);
    std::vector<Vec3> points;
    int count = 0;
    if (!meshArguments(cx, args, &points, &count)) return processingError(cx, __LINE__, kName, kPrefix);
    args.rval().setBoolean(shape->initMesh(points.data(), count));
    return true;
}

// createHeightfield(width, length, heights, scale, minHeight, maxHeight, useFloat, flipQuadEdges
// [, useDiamondSubdivision]).
bool js_vexel_physics3d_Physics3dShape_createHeightfield(JSContext* cx, unsigned argc, JS::Value* vp)
{
    constexpr const char* kName = "js_vexel_physics3d_Physics3dShape_createHeightfield";
    constexpr const char* kPrefix = "js_vexel_physics3d_Physics3DShape_createHeightfield";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 8 && argc != 9) return plainCountError(cx, kPrefix);
    HeightfieldArguments a;
    if (!heightfieldArguments(cx, args, &a)) return processingError(cx, __LINE__, kName, kPrefix);
    Physics3DShape* shape = a.passTo([](auto... v) { return Physics3DShape::createHeightfield(v...); });
    args.rval().set(jsb::objectValue<Physics3DShape>(cx, shape));
    return true;
}

bool js_vexel_physics3d_Physics3dShape_initHeightfield(JSContext* cx, unsigned argc, JS::Value* vp)
{
    constexpr const char* kName = "js_vexel_physics3d_Physics3dShape_initHeightfield";
    constexpr const char* kPrefix = "js_vexel_physics3d_Physics3DShape_initHeightfield";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 8 && argc != 9) return plainCountError(cx, kPrefix);
    auto* shape = args.thisv().isObject() ? jsb::nativeAs<Physics3DShape>(&args.thisv().toObject()) : nullptr;
    if (!shape) return invalidNative(cx, __LINE__, kName, kPrefix);
    HeightfieldArguments a;
    if (!heightfieldArguments(cx, args, &a)) return processingError(cx, __LINE__, kName, kPrefix);
    args.rval().setBoolean(a.passTo([shape](auto... v) { return shape->initHeightfield(v...); }));
    return true;
}

// setCollisionCallback(callback, target): the callback is called with the target as this and the
// collision information of every contact of a step.
bool jsb_vexel_Physics3DObject_setCollisionCallback(JSContext* cx, unsigned argc, JS::Value* vp)
{
    constexpr const char* kName = "jsb_vexel_Physics3DObject_setCollisionCallback";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 2) return plainCountError(cx, kName);
    auto* object = args.thisv().isObject() ? jsb::nativeAs<Physics3DObject>(&args.thisv().toObject()) : nullptr;
    if (!object) return invalidNative(cx, __LINE__, kName, kName);
    // A callback that could never be called, or a this that is no object, is refused.
    const bool callable = args[0].isObject() && JS::IsCallable(&args[0].toObject());
    if (!callable || !(args[1].isObject() || args[1].isNull())) return processingError(cx, __LINE__, kName, kName);
    JS::RootedObject target(cx, args[1].isObject() ? &args[1].toObject() : nullptr);
    auto function = std::make_shared<JSFunctionWrapper>(cx, target, args[0]);
    object->setCollisionCallback([function](const Physics3DCollisionInfo& info) {
        JSContext* cx = jsb::bridgeContext();
        JSObject* global = jsb::bridgeGlobal();
        if (!cx || !global) return;
        JSAutoRealm realm(cx, global);
        JS::RootedValue report(cx, Physics3DCollisionInfo_to_jsval(cx, info));
        JS::RootedValue result(cx);
        if (!function->invoke(JS::HandleValueArray(report), &result)) jsb_report_pending_exception(cx);
    });
    args.rval().setUndefined();
    return true;
}

// rayCast(start, end): the hit nearest to the start, or false.
bool js_vexel_physics3d_Physics3DWorld_rayCast(JSContext* cx, unsigned argc, JS::Value* vp)
{
    constexpr const char* kName = "js_vexel_physics3d_Physics3DWorld_rayCast";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* world = args.thisv().isObject() ? jsb::nativeAs<Physics3DWorld>(&args.thisv().toObject()) : nullptr;
    if (!world) return invalidNative(cx, __LINE__, kName, kName);
    vexel::CallOutScope held(jsb::heldForCall(world));
    if (argc < 2) return jsb::countError(cx, kName, argc, 2);
    Vec3 start;
    Vec3 end;
    bool ok = jsval_to_Vec3(cx, args[0], &start);
    ok = !JS_IsExceptionPending(cx) && jsval_to_Vec3(cx, args[1], &end) && ok;
    if (!ok) return processingError(cx, __LINE__, kName, kName);
    Physics3DWorld::HitResult hit;
    if (world->rayCast(start, end, &hit)) args.rval().set(Physics3DHitResult_to_jsval(cx, hit));
    else args.rval().setBoolean(false);
    return true;
}

void register_all_vexel_physics3d_manual(JSContext* cx, JS::HandleObject global)
{
    JS::RootedObject ns(cx, jsb::namespaceObject(cx, global, "jsb"));
    if (!ns) return;
    constexpr unsigned kFlags = JSPROP_READONLY | JSPROP_PERMANENT;
    JS::RootedValue ctor(cx);
    JS::RootedObject target(cx);
    auto onConstructor = [&](const char* className) {
        target = nullptr;
        if (JS_GetProperty(cx, ns, className, &ctor) && ctor.isObject()) target = &ctor.toObject();
        return target != nullptr;
    };
    if (onConstructor("PhysicsSprite3D")) JS_DefineFunction(cx, target, "create", js_vexel_PhysicsSprite3D_create, 2, kFlags);
    if (onConstructor("Physics3DRigidBody"))
        JS_DefineFunction(cx, target, "create", js_vexel_physics3d_Physics3DRigidBody_create, 1, kFlags);
    if (onConstructor("Physics3DShape")) {
        JS_DefineFunction(cx, target, "createMesh", js_vexel_physics3d_Physics3dShape_createMesh, 2, kFlags);
        JS_DefineFunction(cx, target, "createHeightfield", js_vexel_physics3d_Physics3dShape_createHeightfield, 8, kFlags);
    }
    JS::RootedObject proto(cx, jsb_physics3d_Physics3DShape_prototype);
    if (proto) {
        JS_DefineFunction(cx, proto, "initMesh", js_vexel_physics3d_Physics3dShape_initMesh, 2, kFlags);
        JS_DefineFunction(cx, proto, "initHeightfield", js_vexel_physics3d_Physics3dShape_initHeightfield, 8, kFlags);
    }
    proto = jsb_physics3d_Physics3DObject_prototype;
    if (proto)
        JS_DefineFunction(cx, proto, "setCollisionCallback", jsb_vexel_Physics3DObject_setCollisionCallback, 2, kFlags);
    proto = jsb_physics3d_Physics3DWorld_prototype;
    if (proto) JS_DefineFunction(cx, proto, "rayCast", js_vexel_physics3d_Physics3DWorld_rayCast, 2, kFlags);
}
