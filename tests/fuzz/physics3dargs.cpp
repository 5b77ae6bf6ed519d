// The script arguments of the hand-written 3D physics bindings that name sizes: the first bytes give
// the height field's width and length, its flags and a triangle count; the rest are doubles, which
// become the script list of heights, of mesh points ({x, y, z} objects) and the numbers of a
// rigid-body description. The bindings are called as natives, so that their own conversions and
// bounds run.
#include <jsapi.h>
#include <js/Array.h>
#include <js/CallAndConstruct.h>
#include <js/PropertyAndElement.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "tests/fuzz/FuzzScript.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/physics3d/VXPhysics3DObject.h"
#include "vexel/scripting/js-bindings/manual/physics3d/jsb_vexel_physics3d_manual.h"

namespace {

bool call(JSContext* cx, JSNative native, const JS::HandleValueArray& args)
{
    JS::RootedObject fn(cx, JS_GetFunctionObject(JS_NewFunction(cx, native, 0, 0, "fuzzed")));
    if (!fn) return false;
    JS::RootedValue callee(cx, JS::ObjectValue(*fn));
    JS::RootedValue result(cx);
    const bool ok = JS::Call(cx, JS::UndefinedHandleValue, callee, args, &result);
    JS_ClearPendingException(cx);
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    JSContext* cx = vexel_fuzz::fuzzContext();
    if (!cx || size < 5) return 0;
    static JS::PersistentRootedObject* kept = new JS::PersistentRootedObject(cx, vexel_fuzz::fuzzGlobal(cx));
    JS::RootedObject global(cx, *kept);
    if (!global) return 0;
    {
        JSAutoRealm realm(cx, global);
        // Signed bytes: negative and zero sizes too.
        const int width = static_cast<int8_t>(data[0]);
        const int length = static_cast<int8_t>(data[1]);
        const uint8_t flags = data[2];
        const int triangles = static_cast<int8_t>(data[3]);
        const size_t count = (size - 5) / sizeof(double);
        JS::RootedValueVector numbers(cx);
        JS::RootedValueVector points(cx);
        for (size_t i = 0; i < count; ++i) {
            double d = 0;
            std::memcpy(&d, data + 5 + i * sizeof(double), sizeof(double));
            if (!numbers.append(JS::CanonicalizedDoubleValue(d))) return 0;
        }
        for (size_t i = 0; i + 2 < count; i += 3) {
            JS::RootedObject point(cx, JS_NewPlainObject(cx));
            if (!point || !JS_DefineProperty(cx, point, "x", numbers[i], JSPROP_ENUMERATE) ||
                !JS_DefineProperty(cx, point, "y", numbers[i + 1], JSPROP_ENUMERATE) ||
                !JS_DefineProperty(cx, point, "z", numbers[i + 2], JSPROP_ENUMERATE) ||
                !points.append(JS::ObjectValue(*point)))
                return 0;
        }
        JS::RootedObject heights(cx, JS::NewArrayObject(cx, numbers));
        JS::RootedObject corners(cx, JS::NewArrayObject(cx, points));
        if (!heights || !corners) return 0;

        JS::RootedValueArray<9> field(cx);
        field[0].setInt32(width);
        field[1].setInt32(length);
        field[2].setObject(*heights);
        field[3].setDouble(count > 0 ? numbers[0].toNumber() : 1.0);
        field[4].setInt32(0);
        field[5].setInt32(255);
        field[6].setBoolean(flags & 1);
        field[7].setBoolean(flags & 2);
        field[8].setBoolean(flags & 4);
        call(cx, js_vexel_physics3d_Physics3dShape_createHeightfield,
             JS::HandleValueArray::subarray(field, 0, (flags & 8) ? 9 : 8));

        JS::RootedValueArray<2> mesh(cx);
        mesh[0].setObject(*corners);
        mesh[1].setInt32(triangles);
        call(cx, js_vexel_physics3d_Physics3dShape_createMesh, mesh);

        // A description whose keys are the numbers and lists above.
        JS::RootedObject description(cx, JS_NewPlainObject(cx));
        if (!description) return 0;
        JS::RootedValue value(cx, count > 0 ? numbers[0].get() : JS::UndefinedValue());
        JS_DefineProperty(cx, description, "mass", value, JSPROP_ENUMERATE);
        value.setObject(*heights);
        JS_DefineProperty(cx, description, (flags & 16) ? "originalTransform" : "localInertia", value, JSPROP_ENUMERATE);
        vexel::Physics3DRigidBodyDes des;
        JS::RootedValue described(cx, JS::ObjectValue(*description));
        jsval_to_Physics3DRigidBodyDes(cx, described, &des);
        JS_ClearPendingException(cx);
    }
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    JS_GC(cx);
    return 0;
}
