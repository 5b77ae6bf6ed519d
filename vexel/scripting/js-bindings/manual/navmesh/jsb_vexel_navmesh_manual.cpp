#include "vexel/scripting/js-bindings/manual/navmesh/jsb_vexel_navmesh_manual.h"

#include <js/PropertyAndElement.h>

#include <cmath>
#include <memory>
#include <string>

#include "jsb_vexel_navmesh_auto.hpp"
#include "vexel/navmesh/VXNavMeshAgent.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"

using namespace vexel;

namespace {

constexpr const char* kNavMeshManualSource = "vexel/scripting/js-bindings/manual/navmesh/jsb_vexel_navmesh_manual";

// A number's low 8 bits, after truncation to a 32-bit integer (NaN and infinities give 0).
unsigned char lowByte(double number)
{
    if (!std::isfinite(number)) return 0;
    const double truncated = std::trunc(std::fmod(number, 4294967296.0));
    const auto wrapped = static_cast<int64_t>(truncated);
    return static_cast<unsigned char>(static_cast<uint64_t>(wrapped) & 0xFF);
}

} // namespace

bool jsval_to_NavMeshAgentParam(JSContext* cx, JS::HandleValue value, NavMeshAgentParam* out)
{
    if (!value.isObject()) return false;
    JS::RootedObject obj(cx, &value.toObject());
    static const char* const kKeys[10] = {"radius", "height", "maxAcceleration", "maxSpeed", "collisionQueryRange",
                                          "pathOptimizationRange", "separationWeight", "updateFlags",
                                          "obstacleAvoidanceType", "queryFilterType"};
    NavMeshAgentParam param = *out;
    float* floats[7] = {&param.radius, &param.height, &param.maxAcceleration, &param.maxSpeed,
                        &param.collisionQueryRange, &param.pathOptimizationRange, &param.separationWeight};
    unsigned char* bytes[3] = {&param.updateFlags, &param.obstacleAvoidanceType, &param.queryFilterType};
    JS::RootedValue v(cx);
    for (int i = 0; i < 10; ++i) {
        bool present = false;
        if (!JS_HasProperty(cx, obj, kKeys[i], &present) || !JS_GetProperty(cx, obj, kKeys[i], &v)) return false;
        // An absent key keeps the record's value: a crowd agent of NaN radius or speed walks nowhere.
        if (!present) continue;
        double number = 0;
        if (!JS::ToNumber(cx, v, &number)) return false;
        if (i < 7) *floats[i] = static_cast<float>(number);
        else *bytes[i - 7] = lowByte(number);
    }
    *out = param;
    return true;
}

JS::Value OffMeshLinkData_to_jsval(JSContext* cx, const OffMeshLinkData& data)
{
    JS::RootedObject obj(cx, JS_NewPlainObject(cx));
    if (!obj) return JS::NullValue();
    JS::RootedValue start(cx, Vec3_to_jsval(cx, data.startPosition));
    JS::RootedValue end(cx, Vec3_to_jsval(cx, data.endPosition));
    const unsigned flags = JSPROP_ENUMERATE | JSPROP_PERMANENT;
    if (start.isNull() || end.isNull() || !JS_DefineProperty(cx, obj, "startPosition", start, flags) ||
        !JS_DefineProperty(cx, obj, "endPosition", end, flags))
        return JS::NullValue();
    return JS::ObjectValue(*obj);
}

namespace jsb {

bool fromScript(JSContext* cx, JS::HandleValue v, NavMeshAgentParam* out)
{
    return jsval_to_NavMeshAgentParam(cx, v, out);
}

JS::Value toScript(JSContext* cx, const OffMeshLinkData& data)
{
    return OffMeshLinkData_to_jsval(cx, data);
}

} // namespace jsb

// move(destination [, callback]): the callback is called in every step of the agent's walk with the
// agent (as this and as the first argument) and the seconds since the move.
bool jsb_vexel_navmesh_NavMeshAgent_move(JSContext* cx, unsigned argc, JS::Value* vp)
{
    constexpr const char* kName = "jsb_vexel_navmesh_NavMeshAgent_move";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject self(cx, args.thisv().isObject() ? &args.thisv().toObject() : nullptr);
    auto* agent = jsb::nativeAs<NavMeshAgent>(self);
    if (!agent) return jsb_precondition_failed(cx, kNavMeshManualSource, __LINE__, kName, "Invalid Native Object");
    vexel::CallOutScope held(jsb::heldForCall(agent));
    if (argc != 1 && argc != 2) {
        JS_ReportErrorUTF8(cx, "%s : wrong number of arguments: %u, was expecting %d or %d", kName, argc, 1, 2);
        return false;
    }
    Vec3 destination;
    if (!jsval_to_Vec3(cx, args[0], &destination))
        return jsb_precondition_failed(cx, kNavMeshManualSource, __LINE__, kName,
                                       std::string(kName) + " : Error processing arguments");
    NavMeshAgent::MoveCallback callback;
    if (argc == 2) {
        auto function = std::make_shared<JSFunctionWrapper>(cx, self, args[1]);
        callback = [function](NavMeshAgent* moving, float elapsed) {
            JSContext* cx = jsb::bridgeContext();
            JSObject* global = jsb::bridgeGlobal();
            if (!cx || !global) return;
            JSAutoRealm realm(cx, global);
            JS::RootedValueArray<2> argv(cx);
            argv[0].set(jsb::objectValue<NavMeshAgent>(cx, moving));
            argv[1].set(jsb::numberValue(elapsed));
            JS::RootedValue result(cx);
            if (!function->invoke(argv, &result)) jsb_report_pending_exception(cx);
        };
    }
    agent->move(destination, callback);
    args.rval().setUndefined();
    return true;
}

void register_all_vexel_navmesh_manual(JSContext* cx, JS::HandleObject)
{
    JS::RootedObject proto(cx, jsb_navmesh_NavMeshAgent_prototype);
    if (proto)
        JS_DefineFunction(cx, proto, "move", jsb_vexel_navmesh_NavMeshAgent_move, 2, JSPROP_ENUMERATE | JSPROP_PERMANENT);
}
