#pragma once

// The stand-in for Foundation's run-time look-up of classes and class methods by name, with their
// signatures and invocation. Classes register their class methods here; only registered methods
// can be reached, and every call is checked against the method's signature before it is made.

#include <functional>
#include <string>
#include <vector>

namespace hostkit {

// An object argument or result: nil, a string, a number (with the type code of the number: "B"
// for a boolean, "i" for an integer, "f" for a float ...), a dictionary or any other object (known
// by its description).
struct ObjCValue {
    enum class Kind { Nil, String, Number, Dictionary, Other };
    Kind kind = Kind::Nil;
    std::string text;      // the string, or the description of another object
    double number = 0;     // the number's value
    std::string typeCode;  // the number's type code

    static ObjCValue nil() { return {}; }
    static ObjCValue string(const std::string& s) { return {Kind::String, s, 0, ""}; }
    static ObjCValue floatNumber(float f) { return {Kind::Number, "", f, "f"}; }
    static ObjCValue intNumber(int i) { return {Kind::Number, "", static_cast<double>(i), "i"}; }
    static ObjCValue boolNumber(bool b) { return {Kind::Number, "", b ? 1.0 : 0.0, "B"}; }
    static ObjCValue dictionary() { return {Kind::Dictionary, "", 0, ""}; }
    static ObjCValue other(const std::string& description) { return {Kind::Other, description, 0, ""}; }
};

// What one parameter takes: an object, or a boolean passed as one byte.
enum class ObjCParameter { Object, Bool };

// The method's return: its type code ("@" object, "c" or "B" boolean byte, "i", "f", or anything
// else) and whether it returns anything at all.
struct ObjCSignature {
    std::vector<ObjCParameter> parameters;
    std::string returnType; // empty: nothing is returned (return length 0)
};

// What a method answers, read by the return type: object, boolean, integer or float.
struct ObjCResult {
    ObjCValue object;
    bool flag = false;
    int integer = 0;
    float real = 0;
};

// One argument as the invocation receives it: an object, or the byte of a boolean parameter.
struct ObjCArgument {
    ObjCValue object;
    bool flag = false;
};

using ObjCClassMethod = std::function<ObjCResult(const std::vector<ObjCArgument>& arguments)>;

class ClassMethods {
public:
    // Registers (or replaces) a class method; the class exists from its first method on.
    static void registerMethod(const std::string& className, const std::string& methodName,
                               const ObjCSignature& signature, ObjCClassMethod method);
    static void removeClass(const std::string& className);

    static bool classExists(const std::string& className);
    // The signature of the class's method, or null when the class has no such class method.
    static const ObjCSignature* signatureOf(const std::string& className, const std::string& methodName);
    // Calls a registered method; false when there is none. Exceptions of the method reach the caller.
    static bool invoke(const std::string& className, const std::string& methodName,
                       const std::vector<ObjCArgument>& arguments, ObjCResult* result);
};

} // namespace hostkit
