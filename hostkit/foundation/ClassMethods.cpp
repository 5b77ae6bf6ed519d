#include "hostkit/foundation/ClassMethods.h"

#include <map>
#include <utility>

namespace hostkit {

namespace {

struct Method {
    ObjCSignature signature;
    ObjCClassMethod call;
};

std::map<std::string, std::map<std::string, Method>>& classes()
{
    static std::map<std::string, std::map<std::string, Method>> table;
    return table;
}

const Method* find(const std::string& className, const std::string& methodName)
{
    auto cls = classes().find(className);
    if (cls == classes().end()) return nullptr;
    auto method = cls->second.find(methodName);
    return method == cls->second.end() ? nullptr : &method->second;
}

} // namespace

void ClassMethods::registerMethod(const std::string& className, const std::string& methodName,
                                  const ObjCSignature& signature, ObjCClassMethod method)
{
    classes()[className][methodName] = Method{signature, std::move(method)};
}

void ClassMethods::removeClass(const std::string& className)
{
    classes().erase(className);
}

bool ClassMethods::classExists(const std::string& className)
{
    return classes().count(className) != 0;
}

const ObjCSignature* ClassMethods::signatureOf(const std::string& className, const std::string& methodName)
{
    const Method* method = find(className, methodName);
    return method ? &method->signature : nullptr;
}

bool ClassMethods::invoke(const std::string& className, const std::string& methodName,
                          const std::vector<ObjCArgument>& arguments, ObjCResult* result)
{
    const Method* method = find(className, methodName);
    if (!method || !method->call) return false;
    *result = method->call(arguments);
    return true;
}

} // namespace hostkit
