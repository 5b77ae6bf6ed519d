#include "vexel/scripting/js-bindings/manual/js_reflection_bridge.h"

#include <js/Object.h>
#include <js/PropertyAndElement.h>
#include <js/PropertySpec.h>

#include <exception>
#include <memory>
#include <unordered_set>
#include <vector>

#include "hostkit/foundation/ClassMethods.h"
#include "vexel/core/VXLog.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/js_manual_conversions.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"
#include "vexel/scripting/js-bindings/manual/jsb_host_tables.h"

namespace {

constexpr int kErrorArgument = -1;
constexpr int kErrorName = -2;
constexpr int kErrorNoMethod = -3;
constexpr int kErrorException = -4;
constexpr int kErrorNoClass = -5;

const JSClassOps kBridgeClassOps = {};
const JSClass kBridgeClass = {"JavaScriptObjCBridge", JSB_BOUND_CLASS_FLAGS, &kBridgeClassOps, nullptr, nullptr,
                              nullptr};

JS::Heap<JSObject*> s_bridgePrototype;
// Each bridge object's native: a byte of its own, kept until shutdown as the object is.
std::vector<std::unique_ptr<char>> s_placeholders;

void traceBridge(JSTracer* trc)
{
    JS::TraceEdge(trc, &s_bridgePrototype, "JavaScriptObjCBridge prototype");
}

void clearBridge(JSContext*)
{
    s_bridgePrototype = nullptr;
    s_placeholders.clear();
}

// The object argument of a script value; false for a value that cannot be passed.
bool toObjCValue(JSContext* cx, JS::HandleValue value, hostkit::ObjCValue* out)
{
    if (value.isString()) {
        JSUtf8String text(value, cx);
        *out = hostkit::ObjCValue::string(text.get());
        return true;
    }
    if (value.isNumber()) {
        // A platform number made from a single-precision float, as the platform bridge makes it.
        *out = hostkit::ObjCValue::floatNumber(static_cast<float>(value.toNumber()));
        return true;
    }
    if (value.isBoolean()) {
        *out = hostkit::ObjCValue::boolNumber(value.toBoolean());
        return true;
    }
    if (value.isObject()) return false;
    // undefined, null and symbols pass nil in their own place.
    *out = hostkit::ObjCValue::nil();
    return true;
}

bool bridgeIsNativeObject(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgsFromVp(argc, vp).rval().setBoolean(true);
    return true;
}

} // namespace

bool JSReflectionCall::execute(JSContext* cx, const JS::CallArgs& args)
{
    std::vector<hostkit::ObjCValue> values;
    for (unsigned i = 2; i < args.length(); ++i) {
        hostkit::ObjCValue value;
        if (!toObjCValue(cx, args[i], &value)) {
            _errorCode = kErrorArgument;
            return false;
        }
        values.push_back(value);
    }
    if (!_namesConverted) {
        _errorCode = kErrorName;
        return false;
    }
    if (!hostkit::ClassMethods::classExists(_className)) {
        _errorCode = kErrorNoClass;
        return false;
    }
    const hostkit::ObjCSignature* signature = hostkit::ClassMethods::signatureOf(_className, _methodName);
    if (!signature) {
        _errorCode = kErrorNoMethod;
        return false;
    }
    // A call that does not match the signature is never made.
    if (values.size() != signature->parameters.size()) {
        _errorCode = kErrorArgument;
        return false;
    }
    std::vector<hostkit::ObjCArgument> arguments(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        if (signature->parameters[i] == hostkit::ObjCParameter::Bool) {
            const bool isBool = values[i].kind == hostkit::ObjCValue::Kind::Number &&
                                (values[i].typeCode == "c" || values[i].typeCode == "B");
            if (!isBool) {
                _errorCode = kErrorArgument;
                return false;
            }
            arguments[i].flag = values[i].number != 0;
        } else {
            arguments[i].object = values[i];
        }
    }
    const std::string& type = signature->returnType;
    const bool supported = type.empty() || type == "@" || type == "c" || type == "B" || type == "i" || type == "f";
    if (!supported) {
        _errorCode = kErrorArgument;
        vexel::log("not support return type = %s", type.c_str());
        return false;
    }

    hostkit::ObjCResult result;
    try {
        hostkit::ClassMethods::invoke(_className, _methodName, arguments, &result);
    } catch (const std::exception& e) {
        vexel::log("jsb: %s.%s failed: %s", _className.c_str(), _methodName.c_str(), e.what());
        _errorCode = kErrorException;
        return false;
    } catch (...) {
        vexel::log("jsb: %s.%s failed", _className.c_str(), _methodName.c_str());
        _errorCode = kErrorException;
        return false;
    }

    if (type.empty()) {
        _returnType = ReturnType::None;
    } else if (type == "@") {
        const hostkit::ObjCValue& object = result.object;
        switch (object.kind) {
        case hostkit::ObjCValue::Kind::Number:
            if (object.typeCode == "B") {
                _returnType = ReturnType::Boolean;
                _boolValue = object.number != 0;
            } else if (object.typeCode == "i") {
                _returnType = ReturnType::Integer;
                _intValue = jsb_saturate<int32_t>(object.number);
            } else {
                _returnType = ReturnType::Float;
                _floatValue = static_cast<float>(object.number);
            }
            break;
        case hostkit::ObjCValue::Kind::String:
        case hostkit::ObjCValue::Kind::Other:
            _returnType = ReturnType::Text;
            _textValue = object.text;
            break;
        default:
            _returnType = ReturnType::None;
            break;
        }
    } else if (type == "c" || type == "B") {
        _returnType = ReturnType::Boolean;
        _boolValue = result.flag;
    } else if (type == "i") {
        _returnType = ReturnType::Integer;
        _intValue = result.integer;
    } else {
        _returnType = ReturnType::Float;
        _floatValue = result.real;
    }
    return true;
}

JS::Value JSReflectionCall::returnValueToJsval(JSContext* cx) const
{
    switch (_returnType) {
    case ReturnType::Integer:
        return JS::Int32Value(_intValue);
    case ReturnType::Float:
        return JS::DoubleValue(JS::CanonicalizeNaN(static_cast<double>(_floatValue)));
    case ReturnType::Boolean:
        return JS::BooleanValue(_boolValue);
    case ReturnType::Text:
        return std_string_to_jsval(cx, _textValue);
    default:
        return JS::NullValue();
    }
}

static bool js_vexel_JSObjCBridge(JSContext* cx, const JS::CallArgs& args)
{
    if (args.length() < 2) return jsb_refused(cx, "callStaticMethod");
    // A name that is not a string is the empty name, which names no class and no method; only a
    // string whose text cannot be encoded fails to convert.
    JSUtf8String className(args[0], cx);
    JSUtf8String methodName(args[1], cx);
    const bool converted = (!args[0].isString() || !className.isEmpty() || JS_GetStringLength(args[0].toString()) == 0) &&
                           (!args[1].isString() || !methodName.isEmpty() || JS_GetStringLength(args[1].toString()) == 0);
    JSReflectionCall call(className.get(), methodName.get(), converted);
    if (!call.execute(cx, args)) {
        jsb_raise_error(cx, "js_vexel_JSObjCBridge : call result code: %d", call.getErrorCode());
        return false;
    }
    args.rval().set(call.returnValueToJsval(cx));
    return true;
}

bool JSReflectionBridge_constructor(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject proto(cx, s_bridgePrototype);
    JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, &kBridgeClass, proto));
    if (!obj) {
        args.rval().setNull();
        return true;
    }
    s_placeholders.push_back(std::make_unique<char>(0));
    // The pair roots the object until shutdown.
    if (!jsb_proxy_new(static_cast<void*>(s_placeholders.back().get()), obj)) {
        s_placeholders.pop_back();
        args.rval().setNull();
        return true;
    }
    args.rval().setObject(*obj);
    return true;
}

bool JSReflectionBridge_callStaticMethod(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject thisObj(cx);
    if (!args.computeThis(cx, &thisObj)) return false;
    if (!thisObj || JS::GetClass(thisObj) != &kBridgeClass || !jsb_native_of(thisObj)) {
        jsb_raise_error(cx, "Invalid object call for function %s", "callStaticMethod");
        return false;
    }
    return js_vexel_JSObjCBridge(cx, args);
}

void register_js_objc_bridge(JSContext* cx, JS::HandleObject global)
{
    jsb_add_host_table(traceBridge, clearBridge);
    static const JSPropertySpec properties[] = {
        JS_PSG("__nativeObj", bridgeIsNativeObject, JSPROP_ENUMERATE | JSPROP_PERMANENT), JS_PS_END};
    static const JSFunctionSpec methods[] = {
        JS_FN("callStaticMethod", JSReflectionBridge_callStaticMethod, 0, JSPROP_ENUMERATE | JSPROP_PERMANENT),
        JS_FS_END};
    JSObject* proto = JS_InitClass(cx, global, nullptr, &kBridgeClass, JSReflectionBridge_constructor, 0, properties,
                                   methods, nullptr, nullptr);
    s_bridgePrototype = proto;
}
