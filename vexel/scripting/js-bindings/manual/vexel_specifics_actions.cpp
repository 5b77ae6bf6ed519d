// Chained action calls that keep the script's object (repeat, repeatForever, _speed, easing), the
// Bezier, cardinal-spline and Catmull-Rom actions made from script arrays of points, and
// CallFunc.create.

#include "vexel/scripting/js-bindings/manual/vexel_specifics.h"

#include <cmath>
#include <memory>

#include "vexel/actions/VXAction.h"
#include "vexel/actions/VXActionCatmullRom.h"
#include "vexel/actions/VXActionEase.h"
#include "vexel/actions/VXActionInstant.h"
#include "vexel/actions/VXActionInterval.h"
#include "vexel/actions/VXActionTransform.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/js_callback_wrappers.h"
#include "vexel/scripting/js-bindings/manual/js_manual_conversions.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"
#include "vexel/scripting/js-bindings/manual/vexel_specifics_support.h"

using namespace vexel;

namespace {

ActionInterval* thisAction(JSContext* cx, const JS::CallArgs& args, JS::MutableHandleObject thisObj,
                           const char* name)
{
    if (!args.computeThis(cx, thisObj)) return nullptr;
    auto* action = jsb_native_cast<ActionInterval>(thisObj);
    if (!action) jsb_report_logged_error(cx, __FILE__, __LINE__, name, "%s : Invalid Native Object", name);
    return action;
}

// The script object now stands for the wrapper; the inner action has no script object any more.
bool reseat(const JS::CallArgs& args, JS::HandleObject obj, Action* inner, Action* wrapper)
{
    jsb_proxy_remove(jsb_proxy_for_native(inner), jsb_proxy_for_jsobject(obj));
    jsb_proxy_new(static_cast<Ref*>(wrapper), obj);
    args.rval().setObject(*obj);
    return true;
}

// The argument as a number truncated toward zero to 32 bits (NaN gives 0); false when ToNumber threw.
bool readCount(JSContext* cx, JS::HandleValue value, double* number)
{
    return jsb_number_intake(cx, value, number);
}

// Reads a numeric property; absent gives NaN. False when the read or the conversion failed.
bool numberProperty(JSContext* cx, JS::HandleObject obj, const char* name, double* out)
{
    JS::RootedValue value(cx);
    if (!JS_GetProperty(cx, obj, name, &value)) return false;
    if (value.isUndefined()) {
        *out = std::nan("");
        return true;
    }
    return jsb_number_intake(cx, value, out);
}

enum class EaseResult { Made, Skipped, Failed };

// Wraps the current action in the ease that the descriptor's tag names.
EaseResult makeEase(JSContext* cx, JS::HandleObject descriptor, double tag, double param, ActionInterval** current)
{
    ActionInterval* a = *current;
    const float p = static_cast<float>(param);
    const bool hasParam = !std::isnan(param);
    const float period = hasParam ? p : 0.3f;
    ActionInterval* made = nullptr;
    if (tag != std::trunc(tag) || tag < 0 || tag > 33) return EaseResult::Skipped;
    switch (static_cast<int>(tag)) {
    case 0: if (!hasParam) return EaseResult::Failed; made = EaseIn::create(a, p); break;
    case 1: if (!hasParam) return EaseResult::Failed; made = EaseOut::create(a, p); break;
    case 2: if (!hasParam) return EaseResult::Failed; made = EaseInOut::create(a, p); break;
    case 3: made = EaseExponentialIn::create(a); break;
    case 4: made = EaseExponentialOut::create(a); break;
    case 5: made = EaseExponentialInOut::create(a); break;
    case 6: made = EaseSineIn::create(a); break;
    case 7: made = EaseSineOut::create(a); break;
    case 8: made = EaseSineInOut::create(a); break;
    case 9: made = EaseElasticIn::create(a, period); break;
    case 10: made = EaseElasticOut::create(a, period); break;
    case 11: made = EaseElasticInOut::create(a, period); break;
    case 12: made = EaseBounceIn::create(a); break;
    case 13: made = EaseBounceOut::create(a); break;
    case 14: made = EaseBounceInOut::create(a); break;
    case 15: made = EaseBackIn::create(a); break;
    case 16: made = EaseBackOut::create(a); break;
    case 17: made = EaseBackInOut::create(a); break;
    case 18: {
        double p2 = 0;
        double p3 = 0;
        double p4 = 0;
        if (!numberProperty(cx, descriptor, "param2", &p2) || !numberProperty(cx, descriptor, "param3", &p3) ||
            !numberProperty(cx, descriptor, "param4", &p4)) {
            JS_ClearPendingException(cx);
            return EaseResult::Skipped;
        }
        EaseBezierAction* bezier = EaseBezierAction::create(a);
        if (bezier) bezier->setBezierParamer(p, static_cast<float>(p2), static_cast<float>(p3), static_cast<float>(p4));
        made = bezier;
        break;
    }
    case 19: made = EaseQuadraticActionIn::create(a); break;
    case 20: made = EaseQuadraticActionOut::create(a); break;
    case 21: made = EaseQuadraticActionInOut::create(a); break;
    case 22: made = EaseQuarticActionIn::create(a); break;
    case 23: made = EaseQuarticActionOut::create(a); break;
    case 24: made = EaseQuarticActionInOut::create(a); break;
    case 25: made = EaseQuinticActionIn::create(a); break;
    case 26: made = EaseQuinticActionOut::create(a); break;
    case 27: made = EaseQuinticActionInOut::create(a); break;
    case 28: made = EaseCircleActionIn::create(a); break;
    case 29: made = EaseCircleActionOut::create(a); break;
    case 30: made = EaseCircleActionInOut::create(a); break;
    case 31: made = EaseCubicActionIn::create(a); break;
    case 32: made = EaseCubicActionOut::create(a); break;
    case 33: made = EaseCubicActionInOut::create(a); break;
    default: return EaseResult::Skipped;
    }
    if (!made) return EaseResult::Failed;
    *current = made;
    return EaseResult::Made;
}

// A point list read from a script array; the points are freed with the list.
struct PointList {
    Vec2* points = nullptr;
    int count = 0;
    ~PointList() { delete[] points; }
    bool read(JSContext* cx, JS::HandleValue value) { return jsval_to_Point_array(cx, value, &points, &count); }
    PointArray* toArray() const
    {
        PointArray* array = PointArray::create();
        for (int i = 0; array && i < count; ++i) array->addControlPoint(points[i]);
        return array;
    }
};

// Duration and the three points of a Bezier configuration. A list of fewer than three points fails:
// nothing is read beyond it.
bool readBezier(JSContext* cx, const JS::CallArgs& args, double* duration, vxBezierConfig* config)
{
    if (!jsb_number_intake(cx, args[0], duration)) return false;
    PointList list;
    if (!list.read(cx, args[1]) || list.count < 3) return false;
    config->controlPoint1 = list.points[0];
    config->controlPoint2 = list.points[1];
    config->endPosition = list.points[2];
    return true;
}

template <typename X>
bool bezierCreate(JSContext* cx, unsigned argc, JS::Value* vp, const char* name)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 2) {
        jsb_raise_error(cx, "wrong number of arguments: %u, was expecting %u", argc, 2u);
        return false;
    }
    double duration = 0;
    vxBezierConfig config;
    if (!readBezier(cx, args, &duration, &config)) {
        if (JS_IsExceptionPending(cx)) return false;
        jsb_report_logged_error(cx, __FILE__, __LINE__, name, "Error processing arguments");
        return false;
    }
    args.rval().set(jsb_core::objectOrNull(jsb_get_or_create_jsobject(cx, X::create(static_cast<float>(duration), config))));
    return true;
}

template <typename X>
bool bezierInit(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject thisObj(cx);
    if (!args.computeThis(cx, &thisObj)) return false;
    X* action = jsb_native_cast<X>(thisObj);
    if (!action) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "js_BezierActions_initWithDuration",
                                "js_vexel_Bezier_initWithDuration : Invalid Native Object");
        return false;
    }
    if (argc != 2) {
        jsb_raise_error(cx, "js_vexel_BezierTo_initWithDuration : wrong number of arguments: %u, was expecting %u", argc,
                        2u);
        return false;
    }
    double duration = 0;
    vxBezierConfig config;
    if (!readBezier(cx, args, &duration, &config)) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "js_BezierActions_initWithDuration",
                                "js_vexel_Bezier_initWithDuration : Error processing arguments");
        return false;
    }
    args.rval().setBoolean(action->initWithDuration(static_cast<float>(duration), config));
    return true;
}

template <typename X>
bool cardinalCreate(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 3) {
        jsb_raise_error(cx, "wrong number of arguments: %u, was expecting %u", argc, 3u);
        return false;
    }
    double duration = 0;
    double tension = 0;
    PointList list;
    if (!jsb_number_intake(cx, args[0], &duration) || !list.read(cx, args[1]) ||
        !jsb_number_intake(cx, args[2], &tension)) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "js_CardinalSplineActions_create", "Error processing arguments");
        return false;
    }
    X* action = X::create(static_cast<float>(duration), list.toArray(), static_cast<float>(tension));
    args.rval().set(jsb_core::objectOrNull(jsb_get_or_create_jsobject(cx, action)));
    return true;
}

template <typename X>
bool catmullCreate(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 2) {
        jsb_raise_error(cx, "wrong number of arguments: %u, was expecting %u", argc, 2u);
        return false;
    }
    double duration = 0;
    PointList list;
    if (!jsb_number_intake(cx, args[0], &duration) || !list.read(cx, args[1])) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "js_CatmullRomActions_create", "Error processing arguments");
        return false;
    }
    X* action = X::create(static_cast<float>(duration), list.toArray());
    args.rval().set(jsb_core::objectOrNull(jsb_get_or_create_jsobject(cx, action)));
    return true;
}

} // namespace

bool js_vexel_ActionInterval_repeat(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject thisObj(cx);
    ActionInterval* action = thisAction(cx, args, &thisObj, "js_vexel_ActionInterval_repeat");
    if (!action) return false;
    if (argc != 1) {
        jsb_raise_error(cx, "js_vexel_ActionInterval_repeat : wrong number of arguments: %u, was expecting %u", argc, 1u);
        return false;
    }
    double number = 0;
    if (!readCount(cx, args[0], &number)) return false;
    const int32_t times = jsb_saturate<int32_t>(number);
    if (times <= 0) {
        jsb_raise_error(cx, "js_vexel_ActionInterval_repeat : Repeat times must be greater than 0");
        return false;
    }
    return reseat(args, thisObj, action, Repeat::create(action, static_cast<unsigned int>(times)));
}

bool js_vexel_ActionInterval_repeatForever(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject thisObj(cx);
    ActionInterval* action = thisAction(cx, args, &thisObj, "js_vexel_ActionInterval_repeatForever");
    if (!action) return false;
    if (argc != 0) {
        jsb_raise_error(cx, "js_vexel_ActionInterval_repeatForever : wrong number of arguments: %u, was expecting %u",
                        argc, 0u);
        return false;
    }
    return reseat(args, thisObj, action, RepeatForever::create(action));
}

bool js_vexel_ActionInterval_speed(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject thisObj(cx);
    ActionInterval* action = thisAction(cx, args, &thisObj, "js_vexel_ActionInterval_speed");
    if (!action) return false;
    if (argc != 1) {
        jsb_raise_error(cx, "js_vexel_ActionInterval_speed : wrong number of arguments: %u, was expecting %u", argc, 1u);
        return false;
    }
    double speed = 0;
    if (!readCount(cx, args[0], &speed)) return false;
    if (speed < 0) {
        jsb_raise_error(cx, "js_vexel_ActionInterval_speed : Speed must not be negative");
        return false;
    }
    return reseat(args, thisObj, action, Speed::create(action, static_cast<float>(speed)));
}

bool js_vexel_ActionInterval_easing(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject thisObj(cx);
    ActionInterval* action = thisAction(cx, args, &thisObj, "js_vexel_ActionInterval_easing");
    if (!action) return false;
    vexel::CallOutScope held(jsb::heldForCall(action));
    ActionInterval* current = action;
    JS::RootedObject descriptor(cx);
    for (unsigned i = 0; i < argc; ++i) {
        if (!args[i].isObject()) continue;
        descriptor = &args[i].toObject();
        JS::RootedValue tagValue(cx);
        double tag = 0;
        if (!JS_GetProperty(cx, descriptor, "tag", &tagValue) || !jsb_number_intake(cx, tagValue, &tag)) {
            JS_ClearPendingException(cx);
            continue;
        }
        double param = 0;
        if (!numberProperty(cx, descriptor, "param", &param)) {
            JS_ClearPendingException(cx);
            param = std::nan("");
        }
        if (makeEase(cx, descriptor, tag, param, &current) == EaseResult::Failed) {
            jsb_raise_error(cx, "js_vexel_ActionInterval_easing : Invalid action: At least one action was expecting parameter");
            return false;
        }
    }
    return reseat(args, thisObj, action, current);
}

bool js_BezierBy_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return bezierCreate<BezierBy>(cx, argc, vp, "js_BezierActions_create");
}

bool js_BezierTo_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return bezierCreate<BezierTo>(cx, argc, vp, "js_BezierActions_create");
}

bool js_BezierBy_initWithDuration(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return bezierInit<BezierBy>(cx, argc, vp);
}

bool js_BezierTo_initWithDuration(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return bezierInit<BezierTo>(cx, argc, vp);
}

bool js_CardinalSplineBy_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return cardinalCreate<CardinalSplineBy>(cx, argc, vp);
}

bool js_CardinalSplineTo_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return cardinalCreate<CardinalSplineTo>(cx, argc, vp);
}

bool js_vexel_CardinalSplineTo_initWithDuration(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject thisObj(cx);
    if (!args.computeThis(cx, &thisObj)) return false;
    auto* action = jsb_native_cast<CardinalSplineTo>(thisObj);
    if (!action) {
        jsb_report_invalid_native(cx, __FILE__, __LINE__, "js_vexel_CardinalSplineTo_initWithDuration");
        return false;
    }
    vexel::CallOutScope held(jsb::heldForCall(action));
    if (argc != 3) {
        jsb_raise_error(cx, "js_vexel_CardinalSplineTo_initWithDuration : wrong number of arguments: %u, was expecting %u",
                        argc, 3u);
        return false;
    }
    double duration = 0;
    double tension = 0;
    PointList list;
    if (!jsb_number_intake(cx, args[0], &duration) || !list.read(cx, args[1]) ||
        !jsb_number_intake(cx, args[2], &tension)) {
        jsb_report_argument_error(cx, __FILE__, __LINE__, "js_vexel_CardinalSplineTo_initWithDuration");
        return false;
    }
    args.rval().setBoolean(
        action->initWithDuration(static_cast<float>(duration), list.toArray(), static_cast<float>(tension)));
    return true;
}

bool js_CatmullRomBy_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return catmullCreate<CatmullRomBy>(cx, argc, vp);
}

bool js_CatmullRomTo_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return catmullCreate<CatmullRomTo>(cx, argc, vp);
}

bool js_CatmullRomActions_initWithDuration(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject thisObj(cx);
    if (!args.computeThis(cx, &thisObj)) return false;
    auto* action = jsb_native_cast<CardinalSplineTo>(thisObj);
    if (!action) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "js_CatmullRomActions_initWithDuration",
                                "js_vexel_CatmullRom_initWithDuration : Invalid Native Object");
        return false;
    }
    vexel::CallOutScope held(jsb::heldForCall(action));
    if (argc != 2) {
        jsb_raise_error(cx, "js_vexel_CatmullRom_initWithDuration : wrong number of arguments: %u, was expecting %u", argc,
                        2u);
        return false;
    }
    double duration = 0;
    PointList list;
    if (!jsb_number_intake(cx, args[0], &duration) || !list.read(cx, args[1])) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "js_CatmullRomActions_initWithDuration",
                                "js_vexel_CatmullRom_initWithDuration : Error processing arguments");
        return false;
    }
    // Both Catmull-Rom classes are cardinal splines of tension 0.5.
    args.rval().setBoolean(action->initWithDuration(static_cast<float>(duration), list.toArray(), 0.5f));
    return true;
}

bool js_callFunc(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc < 1 || argc > 3) {
        jsb_raise_error(cx, "Invalid number of arguments");
        return false;
    }
    // The wrapper holds the function, its this target and the extra data for as long as the action
    // can run.
    auto wrapper = std::shared_ptr<JSCallbackWrapper>(new JSCallbackWrapper(), [](JSCallbackWrapper* w) { w->release(); });
    wrapper->setCallbackFunction(args[0]);
    if (argc >= 2) wrapper->setCallbackThis(args[1]);
    if (argc == 3) wrapper->setExtraData(args[2]);
    CallFuncN* action = CallFuncN::create(jsb_callfunc_callback(cx, wrapper));
    JSObject* obj = jsb_get_or_create_jsobject(cx, action);
    if (!obj) {
        args.rval().setNull();
        return true;
    }
    ScriptingCore* core = ScriptingCore::getInstance();
    core->setReservedSlot(kJSBCallbackSlot0, obj, args[0]);
    if (argc >= 2) core->setReservedSlot(kJSBCallbackSlot1, obj, args[1]);
    args.rval().setObject(*obj);
    return true;
}
