#pragma once

// The script class JavaScriptObjCBridge: "callStaticMethod" (class name, method name, arguments...)
// calls a registered class method of the platform (hostkit::ClassMethods) and converts its result.
// Only registered methods can be reached, and arguments are checked against the method's signature
// before anything is called.

#include <jsapi.h>

#include <string>
#include <utility>

// One call: its names, the error code and the result. Error codes: 0 success; -1 an argument that
// cannot be passed (an object, a function, a wrong count or a value of the wrong kind) or a return
// type that is not supported; -2 a name whose text could not be made; -3 no such class method; -4 the
// method failed with an exception; -5 no such class. A name that is not a string is the empty name.
class JSReflectionCall {
public:
    enum class ReturnType { None = 0, Integer = 1, Float = 2, Boolean = 3, Text = 4 };

    // `namesConverted` false: a name's text could not be made (error -2).
    JSReflectionCall(std::string className, std::string methodName, bool namesConverted = true)
        : _className(std::move(className)), _methodName(std::move(methodName)), _namesConverted(namesConverted)
    {
    }

    // The script values from the third on are the method's arguments.
    bool execute(JSContext* cx, const JS::CallArgs& args);
    JS::Value returnValueToJsval(JSContext* cx) const;
    int getErrorCode() const { return _errorCode; }

private:
    std::string _className;
    std::string _methodName;
    bool _namesConverted = true;
    int _errorCode = 0;
    ReturnType _returnType = ReturnType::None;
    int _intValue = 0;
    float _floatValue = 0;
    bool _boolValue = false;
    std::string _textValue;
};

void register_js_objc_bridge(JSContext* cx, JS::HandleObject global);

bool JSReflectionBridge_constructor(JSContext* cx, unsigned argc, JS::Value* vp);
bool JSReflectionBridge_callStaticMethod(JSContext* cx, unsigned argc, JS::Value* vp);
