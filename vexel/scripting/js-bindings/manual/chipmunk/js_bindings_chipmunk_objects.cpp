#include "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_objects.h"

#include <js/Array.h>
#include <js/Conversions.h>
#include <js/PropertyAndElement.h>
#include <js/PropertySpec.h>

#include <chipmunk/chipmunk_structs.h>

#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_registration.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"
#include "vexel/scripting/js-bindings/manual/jsb_host_tables.h"

namespace {

bool fail(JSContext* cx, int line, const char* function, const char* message)
{
    return jsb_cp_fail(cx, __FILE__, line, function, message);
}

// The "cp" class of an object and the kind of physics object it stands for; -1 for an object of
// another class.
int cpClassOf(JSObject* obj)
{
    const JSClass* jsclass = JS::GetClass(obj);
    for (int i = 0; i < static_cast<int>(CPClass::Count); ++i) {
        if (jsb_cp_class(static_cast<CPClass>(i)) == jsclass) return i;
    }
    return -1;
}

bool classFits(int index, cpcompat::Kind kind)
{
    if (index < 0) return false;
    const CPClass c = static_cast<CPClass>(index);
    switch (kind) {
    case cpcompat::Kind::Space: return c == CPClass::Space || c == CPClass::Base;
    case cpcompat::Kind::Body: return c == CPClass::Body || c == CPClass::Base;
    case cpcompat::Kind::Arbiter: return c == CPClass::Arbiter || c == CPClass::Base;
    case cpcompat::Kind::Shape:
        return c == CPClass::Shape || c == CPClass::CircleShape || c == CPClass::SegmentShape ||
               c == CPClass::PolyShape || c == CPClass::Base;
    case cpcompat::Kind::Constraint:
        return (index >= static_cast<int>(CPClass::Constraint) && index <= static_cast<int>(CPClass::RotaryLimitJoint)) ||
               c == CPClass::Base;
    case cpcompat::Kind::SegmentInfo: return c == CPClass::SegmentQueryInfo;
    case cpcompat::Kind::PointInfo: return c == CPClass::NearestPointQueryInfo;
    default: return false;
    }
}

// The live physics object of the kind that an object of a fitting class stands for.
void* objectHandle(JSObject* obj, cpcompat::Kind kind)
{
    if (!obj || !classFits(cpClassOf(obj), kind)) return nullptr;
    JSBCProxy* record = jsb_cproxy_of_jsobject(obj);
    if (!record || !record->handle || !cpcompat::isLive(record->handle, kind)) return nullptr;
    return record->handle;
}

template <typename T>
bool toObject(JSContext* cx, JS::HandleValue value, cpcompat::Kind kind, T** out)
{
    JS::RootedObject obj(cx);
    if (!JS_ValueToObject(cx, value, &obj) || !obj) {
        return fail(cx, __LINE__, "jsval_to_c_class", "Error converting jsval to object");
    }
    void* handle = objectHandle(obj, kind);
    if (!handle) return fail(cx, __LINE__, "jsval_to_c_class", "Error converting jsval to object");
    *out = static_cast<T*>(handle);
    return true;
}

template <typename T>
bool thisHandle(JSContext* cx, const JS::CallArgs& args, cpcompat::Kind kind, const char* wrapper, T** out)
{
    if (!args.thisv().isObject()) return fail(cx, __LINE__, wrapper, "Invalid jsthis object");
    JS::RootedObject self(cx, &args.thisv().toObject());
    void* handle = objectHandle(self, kind);
    if (!handle) return fail(cx, __LINE__, wrapper, "Invalid private object");
    *out = static_cast<T*>(handle);
    return true;
}

} // namespace

JS::Value jsb_cp_object_for(JSContext* cx, void* handle, CPClass which)
{
    if (!handle) return JS::NullValue();
    JS::RootedObject proto(cx, jsb_cp_prototype(which));
    return c_class_to_jsval(cx, handle, proto, jsb_cp_class(which), "");
}

namespace {

// A new object of the class that owns the record (flags 0), as the queries hand them out.
JS::Value ownerFor(JSContext* cx, void* record, CPClass which)
{
    if (!record) return JS::NullValue();
    JS::RootedObject proto(cx, jsb_cp_prototype(which));
    JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, jsb_cp_class(which), proto));
    if (!obj || !jsb_cproxy_attach(obj, record, 0)) return JS::NullValue();
    jsb_handle_table_add(obj, record);
    return JS::ObjectValue(*obj);
}

} // namespace

// ---- Conversions of the class interface ----

bool jsb_cp_to_body_object(JSContext* cx, JS::HandleValue value, cpBody** out)
{
    return toObject(cx, value, cpcompat::Kind::Body, out);
}

bool jsb_cp_to_shape_object(JSContext* cx, JS::HandleValue value, cpShape** out)
{
    return toObject(cx, value, cpcompat::Kind::Shape, out);
}

bool jsb_cp_to_constraint_object(JSContext* cx, JS::HandleValue value, cpConstraint** out)
{
    return toObject(cx, value, cpcompat::Kind::Constraint, out);
}

bool jsb_cp_this_space(JSContext* cx, const JS::CallArgs& args, const char* wrapper, cpSpace** out)
{
    return thisHandle(cx, args, cpcompat::Kind::Space, wrapper, out);
}

bool jsb_cp_this_body(JSContext* cx, const JS::CallArgs& args, const char* wrapper, cpBody** out)
{
    return thisHandle(cx, args, cpcompat::Kind::Body, wrapper, out);
}

bool jsb_cp_this_shape(JSContext* cx, const JS::CallArgs& args, const char* wrapper, cpShape** out)
{
    return thisHandle(cx, args, cpcompat::Kind::Shape, wrapper, out);
}

bool jsb_cp_this_constraint(JSContext* cx, const JS::CallArgs& args, const char* wrapper, cpConstraint** out)
{
    return thisHandle(cx, args, cpcompat::Kind::Constraint, wrapper, out);
}

bool jsb_cp_this_arbiter(JSContext* cx, const JS::CallArgs& args, const char* wrapper, cpArbiter** out)
{
    return thisHandle(cx, args, cpcompat::Kind::Arbiter, wrapper, out);
}

bool jsb_cp_this_segment_info(JSContext* cx, const JS::CallArgs& args, const char* wrapper,
                              cpcompat::SegmentQueryInfo** out)
{
    return thisHandle(cx, args, cpcompat::Kind::SegmentInfo, wrapper, out);
}

JS::Value jsb_cp_body_object(JSContext* cx, cpBody* body)
{
    return jsb_cp_object_for(cx, body, CPClass::Body);
}

JS::Value jsb_cp_shape_object(JSContext* cx, cpShape* shape)
{
    return jsb_cp_object_for(cx, shape, CPClass::Shape);
}

JS::Value jsb_cp_space_object(JSContext* cx, cpSpace* space)
{
    return jsb_cp_object_for(cx, space, CPClass::Space);
}

JS::Value jsb_cp_segment_info_object(JSContext* cx, cpcompat::SegmentQueryInfo* info)
{
    return ownerFor(cx, info, CPClass::SegmentQueryInfo);
}

JS::Value jsb_cp_point_info_object(JSContext* cx, cpcompat::NearestPointQueryInfo* info)
{
    return ownerFor(cx, info, CPClass::NearestPointQueryInfo);
}

bool jsb_cp_construct(JSContext* cx, JS::CallArgs& args, const char* className, void* handle)
{
    if (!handle) return fail(cx, __LINE__, className, "Error processing arguments");
    CPClass which = CPClass::Base;
    for (int i = 0; i < static_cast<int>(CPClass::Count); ++i) {
        if (std::strcmp(jsb_cp_class(static_cast<CPClass>(i))->name, className) == 0) which = static_cast<CPClass>(i);
    }
    JS::RootedObject proto(cx, jsb_cp_prototype(which));
    JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, jsb_cp_class(which), proto));
    if (!obj || !jsb_cproxy_attach(obj, handle, 0)) return false;
    jsb_handle_table_add(obj, handle);
    args.rval().setObject(*obj);
    return true;
}

// ---- Base, Body and PolyShape ----

namespace {

// The live kind that a handle names, whatever it is.
bool liveKindOf(void* handle, cpcompat::Kind* kind)
{
    static const cpcompat::Kind kinds[] = {cpcompat::Kind::Space, cpcompat::Kind::Body, cpcompat::Kind::Shape,
                                           cpcompat::Kind::Constraint, cpcompat::Kind::Arbiter};
    for (cpcompat::Kind k : kinds) {
        if (cpcompat::isLive(handle, k)) {
            *kind = k;
            return true;
        }
    }
    return false;
}

// Joins the object to a live handle that another object does not already stand for.
bool joinExisting(JSContext* cx, JS::HandleObject obj, void* handle, const char* function, const char* message)
{
    cpcompat::Kind kind;
    if (!handle || !liveKindOf(handle, &kind) || !classFits(cpClassOf(obj), kind)) {
        return fail(cx, __LINE__, function, message);
    }
    JSObject* existing = jsb_handle_table_get_jsobject(handle);
    if (existing && existing != obj) return fail(cx, __LINE__, function, "The handle already has an object");
    if (!jsb_cproxy_attach(obj, handle, 1)) return fail(cx, __LINE__, function, message);
    jsb_handle_table_add(obj, handle);
    if (kind == cpcompat::Kind::Arbiter) jsb_cp_note_arbiter_entry();
    return true;
}

} // namespace

bool JSB_cpBase_constructor(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_cpBase_constructor";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return fail(cx, __LINE__, function, "Invalid arguments. Expecting 1");
    JS::RootedObject proto(cx, jsb_cp_prototype(CPClass::Base));
    JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, jsb_cp_class(CPClass::Base), proto));
    if (!obj) return false;
    void* handle = nullptr;
    if (!jsval_to_opaque(cx, args[0], &handle)) {
        return fail(cx, __LINE__, function, "Error converting arguments for JSB_cpBase_constructor");
    }
    // A handle that already has an object comes back as that object.
    if (JSObject* existing = handle ? jsb_handle_table_get_jsobject(handle) : nullptr) {
        args.rval().setObject(*existing);
        return true;
    }
    if (!joinExisting(cx, obj, handle, function, "Error converting arguments for JSB_cpBase_constructor")) return false;
    args.rval().setObject(*obj);
    return true;
}

bool JSB_cpBase_getHandle(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_cpBase_getHandle";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!args.thisv().isObject()) return fail(cx, __LINE__, function, "Invalid jsthis object");
    JSBCProxy* record = jsb_cproxy_of_jsobject(&args.thisv().toObject());
    if (!record) return fail(cx, __LINE__, function, "Invalid private object");
    if (argc != 0) return fail(cx, __LINE__, function, "Invalid number of arguments");
    args.rval().set(opaque_to_jsval(cx, record->handle));
    return true;
}

bool JSB_cpBase_setHandle(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_cpBase_setHandle";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!args.thisv().isObject()) return fail(cx, __LINE__, function, "Invalid jsthis object");
    if (argc != 1) return fail(cx, __LINE__, function, "Invalid number of arguments");
    JS::RootedObject self(cx, &args.thisv().toObject());
    void* handle = nullptr;
    if (!jsval_to_opaque(cx, args[0], &handle)) return fail(cx, __LINE__, function, "Invalid parsing arguments");
    // The earlier record and entry go with the new attachment; an owner never gives up its object.
    if (JSBCProxy* record = jsb_cproxy_of_jsobject(self)) {
        if (record->flags == 0) return fail(cx, __LINE__, function, "An owning object keeps its handle");
        if (record->roots) return fail(cx, __LINE__, function, "An object in a space keeps its handle");
    }
    if (!joinExisting(cx, self, handle, function, "Invalid parsing arguments")) return false;
    args.rval().setUndefined();
    return true;
}

bool JSB_cpBody_constructor(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_cpBody_constructor";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 2) return fail(cx, __LINE__, function, "Invalid number of arguments");
    cpFloat mass = 0, moment = 0;
    bool ok = jsb_cp_to_float(cx, args[0], &mass);
    ok = jsb_cp_to_float(cx, args[1], &moment) && ok;
    if (!ok) return fail(cx, __LINE__, function, "Error processing arguments");
    const bool isStatic = mass == INFINITY && moment == INFINITY;
    cpBody* body = isStatic ? cpcompat::cpBodyNewStatic() : cpcompat::cpBodyNew(mass, moment);
    if (const char* text = cpcompat::takeFault()) return fail(cx, __LINE__, function, text);
    JS::RootedObject proto(cx, jsb_cp_prototype(CPClass::Body));
    JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, jsb_cp_class(CPClass::Body), proto));
    if (!obj || !jsb_cproxy_attach(obj, body, isStatic ? 1 : 0)) return false;
    jsb_handle_table_add(obj, body);
    args.rval().setObject(*obj);
    return true;
}

bool JSB_cpPolyShape_constructor(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_cpPolyShape_constructor";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 3) return fail(cx, __LINE__, function, "Invalid number of arguments");
    cpBody* body = nullptr;
    cpVect* verts = nullptr;
    int count = 0;
    cpVect offset = cpvzero;
    bool ok = jsb_cp_to_body_object(cx, args[0], &body);
    ok = jsval_to_array_of_cpvect(cx, args[1], &verts, &count) && ok;
    ok = jsval_to_cpVect(cx, args[2], &offset) && ok;
    // The body again: the vertices' and the offset's conversions can run script, which may free it.
    ok = ok && jsb_cp_to_body_object(cx, args[0], &body);
    if (!ok) {
        std::free(verts);
        return fail(cx, __LINE__, function, "Error processing arguments");
    }
    cpShape* shape = cpcompat::cpPolyShapeNew(body, count, verts, offset);
    std::free(verts);
    if (const char* text = cpcompat::takeFault()) return fail(cx, __LINE__, function, text);
    return jsb_cp_construct(cx, args, "PolyShape", shape);
}

// ---- User data ----

namespace {

// A body's user-data object, rooted from its setting until the next setting or the body's release
// (the object may move: the body itself keeps no pointer to it).
std::unordered_map<cpBody*, JS::Heap<JSObject*>> s_userData;

void traceUserData(JSTracer* trc)
{
    for (auto& entry : s_userData) JS::TraceEdge(trc, &entry.second, "cpBody user data");
}

void clearUserData(JSContext*)
{
    s_userData.clear();
}

bool setUserData(JSContext* cx, cpBody* body, JS::HandleValue value, const char* function)
{
    JS::RootedObject obj(cx);
    if (!JS_ValueToObject(cx, value, &obj)) return fail(cx, __LINE__, function, "Error parsing arguments");
    jsb_cp_track_user_data();
    cpcompat::cpBodySetUserData(body, nullptr);
    if (obj) {
        s_userData[body] = obj;
    } else {
        s_userData.erase(body);
    }
    return true;
}

JS::Value userData(cpBody* body)
{
    auto found = s_userData.find(body);
    return found == s_userData.end() ? JS::NullValue() : JS::ObjectValue(*found->second.get());
}

} // namespace

void jsb_cp_track_user_data()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    jsb_add_host_table(traceUserData, clearUserData);
}

void jsb_cp_forget_user_data(void* body)
{
    s_userData.erase(static_cast<cpBody*>(body));
}

bool JSB_cpBody_getUserData(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_cpBody_getUserData";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    cpBody* body = nullptr;
    if (!jsb_cp_this_body(cx, args, function, &body)) return false;
    if (argc != 0) return fail(cx, __LINE__, function, "Invalid number of arguments");
    args.rval().set(userData(body));
    return true;
}

bool JSB_cpBody_setUserData(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_cpBody_setUserData";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    cpBody* body = nullptr;
    if (!jsb_cp_this_body(cx, args, function, &body)) return false;
    if (argc != 1) return fail(cx, __LINE__, function, "Invalid number of arguments");
    if (!setUserData(cx, body, args[0], "__jsb_cpBody_setUserData")) return false;
    args.rval().setUndefined();
    return true;
}

bool JSB_cpBodyGetUserData(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_cpBodyGetUserData";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return fail(cx, __LINE__, function, "Invalid number of arguments");
    cpBody* body = nullptr;
    if (!jsb_cp_to_body(cx, args[0], &body)) return fail(cx, __LINE__, function, "Error parsing arguments");
    args.rval().set(userData(body));
    return true;
}

bool JSB_cpBodySetUserData(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_cpBodySetUserData";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 2) return fail(cx, __LINE__, function, "Invalid number of arguments");
    cpBody* body = nullptr;
    if (!jsb_cp_to_body(cx, args[0], &body)) return fail(cx, __LINE__, function, "Error parsing arguments");
    if (!setUserData(cx, body, args[1], "__jsb_cpBody_setUserData")) return false;
    args.rval().setUndefined();
    return true;
}

// ---- Polygon functions ----

bool JSB_cpAreaForPoly(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_cpAreaForPoly";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return fail(cx, __LINE__, function, "Invalid number of arguments");
    cpVect* verts = nullptr;
    int count = 0;
    if (!jsval_to_array_of_cpvect(cx, args[0], &verts, &count)) return fail(cx, __LINE__, function, "Error parsing array");
    const cpFloat area = cpcompat::cpAreaForPoly(count, verts);
    std::free(verts);
    args.rval().set(jsb_cp_float_value(cx, area));
    return true;
}

bool JSB_cpMomentForPoly(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_cpMomentForPoly";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 3) return fail(cx, __LINE__, function, "Invalid number of arguments");
    cpFloat mass = 0;
    cpVect* verts = nullptr;
    int count = 0;
    cpVect offset = cpvzero;
    bool ok = jsb_cp_to_float(cx, args[0], &mass);
    ok = jsval_to_array_of_cpvect(cx, args[1], &verts, &count) && ok;
    ok = jsval_to_cpVect(cx, args[2], &offset) && ok;
    if (!ok) {
        std::free(verts);
        return fail(cx, __LINE__, function, "Error parsing args");
    }
    const cpFloat moment = cpcompat::cpMomentForPoly(mass, count, verts, offset);
    std::free(verts);
    args.rval().set(jsb_cp_float_value(cx, moment));
    return true;
}

bool JSB_cpCentroidForPoly(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_cpCentroidForPoly";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return fail(cx, __LINE__, function, "Invalid number of arguments");
    cpVect* verts = nullptr;
    int count = 0;
    if (!jsval_to_array_of_cpvect(cx, args[0], &verts, &count)) return fail(cx, __LINE__, function, "Error parsing args");
    const cpVect centroid = cpcompat::cpCentroidForPoly(count, verts);
    std::free(verts);
    args.rval().set(jsb_cp_vect_value(cx, centroid));
    return true;
}

// ---- Membership ----

namespace {

// Adds or removes a member of `this`'s space; a member's script object is rooted while it is in.
template <typename T>
bool membership(JSContext* cx, unsigned argc, JS::Value* vp, const char* function, cpcompat::Kind kind,
                T* (*add)(cpSpace*, T*), void (*remove)(cpSpace*, T*))
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return fail(cx, __LINE__, function, "Invalid number of arguments");
    cpSpace* space = nullptr;
    if (!jsb_cp_this_space(cx, args, function, &space)) return false;
    T* member = nullptr;
    if (!toObject(cx, args[0], kind, &member)) return fail(cx, __LINE__, function, "Error processing arguments");
    JSBCProxy* record = jsb_cproxy_of_jsobject(&args[0].toObject());
    if (add) {
        add(space, member);
    } else {
        remove(space, member);
    }
    if (const char* text = cpcompat::takeFault()) return fail(cx, __LINE__, function, text);
    if (add) {
        ++record->roots;
        args.rval().set(args[0]);
    } else {
        if (record->roots) --record->roots;
        args.rval().setUndefined();
    }
    return true;
}

} // namespace

bool JSB_cpSpace_addBody(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return membership<cpBody>(cx, argc, vp, "JSB_cpSpace_addBody", cpcompat::Kind::Body, cpcompat::cpSpaceAddBody,
                              nullptr);
}

bool JSB_cpSpace_addShape(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return membership<cpShape>(cx, argc, vp, "JSB_cpSpace_addShape", cpcompat::Kind::Shape, cpcompat::cpSpaceAddShape,
                               nullptr);
}

bool JSB_cpSpace_addStaticShape(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return membership<cpShape>(cx, argc, vp, "JSB_cpSpace_addStaticShape", cpcompat::Kind::Shape,
                               cpcompat::cpSpaceAddStaticShape, nullptr);
}

bool JSB_cpSpace_addConstraint(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return membership<cpConstraint>(cx, argc, vp, "JSB_cpSpace_addConstraint", cpcompat::Kind::Constraint,
                                    cpcompat::cpSpaceAddConstraint, nullptr);
}

bool JSB_cpSpace_removeBody(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return membership<cpBody>(cx, argc, vp, "JSB_cpSpace_removeBody", cpcompat::Kind::Body, nullptr,
                              cpcompat::cpSpaceRemoveBody);
}

bool JSB_cpSpace_removeShape(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return membership<cpShape>(cx, argc, vp, "JSB_cpSpace_removeShape", cpcompat::Kind::Shape, nullptr,
                               cpcompat::cpSpaceRemoveShape);
}

bool JSB_cpSpace_removeStaticShape(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return membership<cpShape>(cx, argc, vp, "JSB_cpSpace_removeStaticShape", cpcompat::Kind::Shape, nullptr,
                               cpcompat::cpSpaceRemoveStaticShape);
}

bool JSB_cpSpace_removeConstraint(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return membership<cpConstraint>(cx, argc, vp, "JSB_cpSpace_removeConstraint", cpcompat::Kind::Constraint,
                                    nullptr, cpcompat::cpSpaceRemoveConstraint);
}

// Every member of a space that leaves it with the space loses its root.
void jsb_cp_unroot_members(cpSpace* space)
{
    auto unroot = [](void* member) {
        if (JSBCProxy* record = jsb_handle_table_record(member)) record->roots = 0;
    };
    for (cpBody* b : cpcompat::spaceBodies(space)) unroot(b);
    for (cpShape* s : cpcompat::spaceShapes(space)) unroot(s);
    for (cpConstraint* c : cpcompat::spaceConstraints(space)) unroot(c);
}
