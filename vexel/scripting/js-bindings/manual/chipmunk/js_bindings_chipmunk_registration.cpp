#include "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_registration.h"

#include <js/PropertyAndElement.h>
#include <js/PropertySpec.h>

#include "js_bindings_chipmunk_functions.hpp"
#include "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_nodes.h"
#include "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_objects.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_adapter.h"
#include "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_manual.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"
#include "vexel/scripting/js-bindings/manual/jsb_host_tables.h"

namespace {

constexpr unsigned kFunctionAttrs = JSPROP_ENUMERATE | JSPROP_PERMANENT;
constexpr int kNoParent = -1;

void finalizeObject(JS::GCContext*, JSObject* obj);
void traceObject(JSTracer* trc, JSObject* obj);

const JSClassOps kClassOps = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, finalizeObject, nullptr, nullptr, traceObject,
};

#define CP_CLASS(name) {name, JSB_BOUND_CLASS_FLAGS | JSCLASS_FOREGROUND_FINALIZE, &kClassOps, nullptr, nullptr, nullptr}

const JSClass kClasses[] = {
    CP_CLASS("Base"),          CP_CLASS("Constraint"),      CP_CLASS("GrooveJoint"),        CP_CLASS("SimpleMotor"),
    CP_CLASS("PivotJoint"),    CP_CLASS("PinJoint"),        CP_CLASS("SlideJoint"),         CP_CLASS("GearJoint"),
    CP_CLASS("DampedRotarySpring"), CP_CLASS("DampedSpring"), CP_CLASS("RatchetJoint"),     CP_CLASS("RotaryLimitJoint"),
    CP_CLASS("Arbiter"),       CP_CLASS("Space"),           CP_CLASS("Body"),               CP_CLASS("Shape"),
    CP_CLASS("CircleShape"),   CP_CLASS("SegmentShape"),    CP_CLASS("PolyShape"),          CP_CLASS("SegmentQueryInfo"),
    CP_CLASS("NearestPointQueryInfo"), CP_CLASS("SplittingPlane"),
};
#undef CP_CLASS

constexpr int kClassCount = static_cast<int>(CPClass::Count);
static_assert(sizeof(kClasses) / sizeof(kClasses[0]) == kClassCount, "one JSClass per class");

// Each class's parent, and the kind of physics object its objects stand for (what an owning object
// frees when it is collected).
struct ClassInfo {
    int parent;
    bool owns;
    cpcompat::Kind kind;
};

constexpr int kBase = static_cast<int>(CPClass::Base);
constexpr int kConstraint = static_cast<int>(CPClass::Constraint);
constexpr int kShape = static_cast<int>(CPClass::Shape);
constexpr ClassInfo kJoint = {kConstraint, true, cpcompat::Kind::Constraint};
constexpr ClassInfo kShapeKind = {kShape, true, cpcompat::Kind::Shape};
constexpr ClassInfo kSegmentRecord = {kNoParent, true, cpcompat::Kind::SegmentInfo};
constexpr ClassInfo kPointRecord = {kNoParent, true, cpcompat::Kind::PointInfo};
constexpr ClassInfo kPlaneRecord = {kNoParent, false, cpcompat::Kind::Plane};

const ClassInfo kInfo[] = {
    {kNoParent, false, cpcompat::Kind::Body},     // Base
    {kBase, true, cpcompat::Kind::Constraint},    // Constraint
    kJoint, kJoint, kJoint, kJoint, kJoint, kJoint, kJoint, kJoint, kJoint, kJoint,
    {kBase, false, cpcompat::Kind::Arbiter},      // Arbiter
    {kBase, true, cpcompat::Kind::Space},         // Space
    {kBase, true, cpcompat::Kind::Body},          // Body
    {kBase, true, cpcompat::Kind::Shape},         // Shape
    kShapeKind, kShapeKind, kShapeKind,
    kSegmentRecord, kPointRecord, kPlaneRecord,   // the query and plane records
};
static_assert(sizeof(kInfo) / sizeof(kInfo[0]) == kClassCount, "one record per class");

JS::Heap<JSObject*> s_cpPrototypes[kClassCount];

int classIndex(const JSClass* jsclass)
{
    const ptrdiff_t index = jsclass - kClasses;
    return index >= 0 && index < kClassCount ? static_cast<int>(index) : -1;
}

// The physics object of an owning object goes with it, unless the script freed it first.
void freeOwned(cpcompat::Kind kind, void* handle)
{
    // What "destroy" left is released too.
    if (kind == cpcompat::Kind::Space && cpcompat::isLive(handle, cpcompat::Kind::DestroyedSpace)) {
        cpcompat::cpSpaceFree(static_cast<cpSpace*>(handle));
        return;
    }
    if (kind == cpcompat::Kind::Shape && cpcompat::isLive(handle, cpcompat::Kind::DestroyedShape)) {
        cpcompat::cpShapeFree(static_cast<cpShape*>(handle));
        return;
    }
    if (!cpcompat::isLive(handle, kind)) return;
    switch (kind) {
    case cpcompat::Kind::Body: cpcompat::cpBodyFreeWhenUnused(static_cast<cpBody*>(handle)); break;
    case cpcompat::Kind::Shape: cpcompat::cpShapeFree(static_cast<cpShape*>(handle)); break;
    case cpcompat::Kind::Constraint: cpcompat::cpConstraintFree(static_cast<cpConstraint*>(handle)); break;
    case cpcompat::Kind::Space: cpcompat::cpSpaceFree(static_cast<cpSpace*>(handle)); break;
    case cpcompat::Kind::SegmentInfo:
    case cpcompat::Kind::PointInfo: cpcompat::releaseRecord(handle); break;
    default: break;
    }
    cpcompat::takeFault();
}

// A space's object holds what its collision handlers call.
void traceObject(JSTracer* trc, JSObject* obj)
{
    if (classIndex(JS::GetClass(obj)) != static_cast<int>(CPClass::Space)) return;
    if (JSBCProxy* record = jsb_cproxy_of_jsobject(obj)) {
        if (record->handle) jsb_cp_trace_space_handlers(trc, record->handle);
    }
}

void finalizeObject(JS::GCContext*, JSObject* obj)
{
    void* handle = nullptr;
    uint64_t flags = 1;
    if (!jsb_cproxy_finalize(obj, &handle, &flags)) return;
    const int index = classIndex(JS::GetClass(obj));
    if (flags == 0 && handle && index >= 0 && kInfo[index].owns) freeOwned(kInfo[index].kind, handle);
}

// The classes that scripts do not construct.
bool noConstructor(JSContext* cx, unsigned argc, JS::Value*)
{
    return jsb_cp_fail(cx, __FILE__, __LINE__, "JSB_cp_constructor", argc ? "Invalid number of arguments" : "No constructor");
}

JSNative constructorOf(int index)
{
    switch (static_cast<CPClass>(index)) {
    case CPClass::Base: return JSB_cpBase_constructor;
    case CPClass::Body: return JSB_cpBody_constructor;
    case CPClass::PolyShape: return JSB_cpPolyShape_constructor;
    default: break;
    }
    JSNative generated = register_vexel_chipmunk_functions_constructor(kClasses[index].name);
    return generated ? generated : noConstructor;
}

// The older "recenterPoly" has no native: a call says so instead of stopping the script silently.
bool recenterPoly(JSContext* cx, unsigned, JS::Value*)
{
    jsb_raise_error(cx, "recenterPoly : not supported by this Chipmunk");
    return false;
}

// A physics object that leaves the adapter's registry takes its script object's handle with it.
void releaseObject(void* object, cpcompat::Kind kind)
{
    if (kind != cpcompat::Kind::Arbiter || jsb_cp_arbiter_entries_made()) jsb_handle_table_invalidate(object);
    if (kind != cpcompat::Kind::Arbiter || !jsb_cp_keeps_arbiter_handle(object)) jsb_opaque_handle_forget(object);
    if (kind == cpcompat::Kind::Body) jsb_cp_forget_user_data(object);
    if (kind == cpcompat::Kind::Body || kind == cpcompat::Kind::Space) jsb_release_physics_node_links(object);
}

// Before a space is emptied and released: no handler of it calls script any more, its pending
// post-step records go, and its members lose the roots that membership gave them. A release that
// waits for the library keeps the members rooted until they are taken out.
void releaseSpace(cpSpace* space, bool final)
{
    jsb_cp_release_space_handlers(space);
    jsb_cp_release_post_steps(space);
    if (final) jsb_cp_unroot_members(space);
}

void traceNothing(JSTracer*) {}

// A stopping (or restarting) engine takes the physics objects its scripts left with it.
void releasePhysics(JSContext*)
{
    cpcompat::releaseAll();
}

const JSFunctionSpec kBaseMethods[] = {
    JS_FN("getHandle", JSB_cpBase_getHandle, 0, kFunctionAttrs),
    JS_FN("setHandle", JSB_cpBase_setHandle, 1, kFunctionAttrs),
    JS_FS_END,
};

const JSFunctionSpec* methodsOf(int index)
{
    if (index == kBase) return kBaseMethods;
    return register_vexel_chipmunk_functions_methods(kClasses[index].name);
}

} // namespace

const JSClass* jsb_cp_class(CPClass which)
{
    return &kClasses[static_cast<int>(which)];
}

JSObject* jsb_cp_prototype(CPClass which)
{
    return s_cpPrototypes[static_cast<int>(which)].get();
}

void register_vexel_chipmunk(JSContext* cx, JS::HandleObject global)
{
    cpcompat::setReleaseHook(releaseObject);
    cpcompat::setSpaceReleaseHook(releaseSpace);
    jsb_cp_track_post_steps();
    jsb_cp_track_user_data();
    jsb_add_host_table(traceNothing, releasePhysics);
    JS::RootedObject ns(cx, JS_NewPlainObject(cx));
    if (!ns) {
        JS_ClearPendingException(cx);
        return;
    }
    JS::RootedValue nsValue(cx, JS::ObjectValue(*ns));
    JS_SetProperty(cx, global, "cp", nsValue);

    jsb::beginRegistration(cx);
    for (int i = 0; i < kClassCount; ++i) {
        JS::RootedObject parent(cx, kInfo[i].parent == kNoParent ? nullptr : s_cpPrototypes[kInfo[i].parent].get());
        jsb::tracePrototype(&s_cpPrototypes[i]);
        s_cpPrototypes[i] = JS_InitClass(cx, ns, parent, &kClasses[i], constructorOf(i), 0,
                                         jsb_cp_properties(static_cast<CPClass>(i)), methodsOf(i), nullptr, nullptr);
        if (!s_cpPrototypes[i]) JS_ClearPendingException(cx);
    }

    register_vexel_chipmunk_functions(cx, ns);
    static const JSFunctionSpec handWritten[] = {
        JS_FN("spaceAddCollisionHandler", JSB_cpSpaceAddCollisionHandler, 8, kFunctionAttrs),
        JS_FN("spaceRemoveCollisionHandler", JSB_cpSpaceRemoveCollisionHandler, 3, kFunctionAttrs),
        JS_FN("arbiterGetBodies", JSB_cpArbiterGetBodies, 1, kFunctionAttrs),
        JS_FN("arbiterGetShapes", JSB_cpArbiterGetShapes, 1, kFunctionAttrs),
        JS_FN("bodyGetUserData", JSB_cpBodyGetUserData, 1, kFunctionAttrs),
        JS_FN("bodySetUserData", JSB_cpBodySetUserData, 2, kFunctionAttrs),
        JS_FN("areaForPoly", JSB_cpAreaForPoly, 1, kFunctionAttrs),
        JS_FN("momentForPoly", JSB_cpMomentForPoly, 3, kFunctionAttrs),
        JS_FN("centroidForPoly", JSB_cpCentroidForPoly, 1, kFunctionAttrs),
        JS_FN("recenterPoly", recenterPoly, 1, kFunctionAttrs),
        JS_FS_END,
    };
    if (!JS_DefineFunctions(cx, ns, handWritten)) JS_ClearPendingException(cx);

    static const JSFunctionSpec spaceMethods[] = {
        JS_FN("segmentQueryFirst", JSB_cpSpace_segmentQueryFirst, 4, kFunctionAttrs),
        JS_FN("nearestPointQueryNearest", JSB_cpSpace_nearestPointQueryNearest, 4, kFunctionAttrs),
        JS_FN("eachShape", JSB_cpSpace_eachShape, 1, kFunctionAttrs),
        JS_FN("eachBody", JSB_cpSpace_eachBody, 1, kFunctionAttrs),
        JS_FN("eachConstraint", JSB_cpSpace_eachConstraint, 1, kFunctionAttrs),
        JS_FS_END,
    };
    JS::RootedObject spaceProto(cx, s_cpPrototypes[static_cast<int>(CPClass::Space)]);
    if (spaceProto && !JS_DefineFunctions(cx, spaceProto, spaceMethods)) JS_ClearPendingException(cx);

    jsb_register_physics_nodes(cx, global);
}
