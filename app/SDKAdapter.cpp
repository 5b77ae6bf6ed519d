#include "app/SDKAdapter.h"

#include <rapidjson/document.h>

#include <cstdio>
#include <cstdlib>

#include "app/ZOVEVCallbackHandler.h"
#include "hostkit/channel_sdk/ChannelSDK.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/ClassMethods.h"
#include "vexel/core/VXJsonText.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"

using hostkit::ObjCValue;

namespace {

// A JSON value as the platform's JSON reader hands it on: text, a number, a boolean number, or nil
// for a missing key or null; arrays and objects are other objects.
ObjCValue valueOf(const rapidjson::Value& object, const char* key)
{
    auto member = object.FindMember(key);
    if (member == object.MemberEnd()) return ObjCValue::nil();
    const rapidjson::Value& v = member->value;
    if (v.IsString()) return ObjCValue::string(std::string(v.GetString(), v.GetStringLength()));
    if (v.IsBool()) return ObjCValue::boolNumber(v.GetBool());
    if (v.IsNumber()) {
        ObjCValue number = ObjCValue::floatNumber(0);
        number.number = v.GetDouble();
        number.typeCode = v.IsInt64() ? "q" : "d";
        return number;
    }
    if (v.IsNull()) return ObjCValue::nil();
    return ObjCValue::other(v.IsArray() ? "(array)" : "{object}");
}

// The object's floatValue and intValue: a number's value, the leading number of a text, else 0.
double numberOf(const ObjCValue& value)
{
    if (value.kind == ObjCValue::Kind::Number) return value.number;
    if (value.kind == ObjCValue::Kind::String) return std::strtod(value.text.c_str(), nullptr);
    return 0;
}

int intOf(const ObjCValue& value)
{
    const double number = numberOf(value);
    if (!(number > -2147483648.0)) return number != number ? 0 : INT32_MIN;
    if (number >= 2147483647.0) return INT32_MAX;
    return static_cast<int>(number);
}

// The JSON text parsed; false when it is not an object.
bool parseObject(const std::string& json, rapidjson::Document& document)
{
    return vexel::parseJsonText(document, json.c_str(), json.size(), nullptr) && document.IsObject();
}

hostkit::ChannelSDKRole roleOf(const rapidjson::Value& data)
{
    hostkit::ChannelSDKRole role;
    role.serverName = valueOf(data, "serverName");
    role.roleName = valueOf(data, "playerName");
    role.serverId = valueOf(data, "serverId");
    role.roleId = valueOf(data, "playerId");
    role.balance = valueOf(data, "playerGem");
    role.vipLevel = valueOf(data, "vipLevel");
    role.roleLevel = valueOf(data, "playerLevel");
    role.partyName = valueOf(data, "unionName");
    return role;
}

std::string textArgument(const std::vector<hostkit::ObjCArgument>& arguments)
{
    const ObjCValue& value = arguments.empty() ? ObjCValue() : arguments[0].object;
    return value.kind == ObjCValue::Kind::String ? value.text : std::string();
}

hostkit::ObjCResult yes()
{
    hostkit::ObjCResult result;
    result.flag = true;
    return result;
}

} // namespace

std::string scriptStringLiteral(const std::string& text)
{
    std::string out = "\"";
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else if (c == 0xe2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xa8 || static_cast<unsigned char>(text[i + 2]) == 0xa9)) {
            // U+2028 and U+2029 end a line in older script engines.
            out += static_cast<unsigned char>(text[i + 2]) == 0xa8 ? "\\u2028" : "\\u2029";
            i += 2;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

void SDKAdapter::initPackageInfo()
{
    const hostkit::Bundle& bundle = hostkit::Bundle::main();
    const std::string info = bundle.infoValue("CFBundleIdentifier") + "-" + bundle.infoValue("CFBundleShortVersionString");
    const std::string snippet = "vx.game.packageInfo = " + scriptStringLiteral(info) + ";";
    ScriptingCore::getInstance()->evalString(snippet.c_str());
}

void SDKAdapter::init()
{
    ZOVEVCallbackHandler::sharedHandler();
}

bool SDKAdapter::login()
{
    hostkit::ChannelSDK::sharedInstance().login();
    return true;
}

bool SDKAdapter::logout()
{
    hostkit::ChannelSDK::sharedInstance().logout();
    return true;
}

// Keys: "goodsName", "price", "productId", "ext" and the role's "serverId", "serverName",
// "playerId", "playerName", "playerGem", "vipLevel", "playerLevel", "unionName". The amount is only
// what the game asks for: the SDK and the game server settle the order and its price.
void SDKAdapter::pay(const std::string& json)
{
    rapidjson::Document data;
    if (!parseObject(json, data)) return;
    hostkit::ChannelSDKOrder order;
    order.goodsId = valueOf(data, "productId");
    order.productName = valueOf(data, "goodsName");
    order.gameOrderId = valueOf(data, "ext");
    order.count = 1;
    order.amount = static_cast<float>(numberOf(valueOf(data, "price")));
    order.callbackUrl = ObjCValue::string("");
    order.extra = valueOf(data, "ext");
    hostkit::ChannelSDK::sharedInstance().pay(order, roleOf(data));
}

// Keys: "type" and the role keys of pay.
bool SDKAdapter::emitPlayerData(const std::string& json)
{
    rapidjson::Document data;
    if (!parseObject(json, data)) return true;
    const int type = intOf(valueOf(data, "type"));
    if (type < 1 || type > 3) return true;
    hostkit::ChannelSDK::sharedInstance().updateRoleInfo(roleOf(data), type == 3);
    return true;
}

void SDKAdapter::registerClassMethods()
{
    using hostkit::ObjCParameter;
    using hostkit::ObjCSignature;
    auto add = [](const char* name, size_t objects, const char* returnType, hostkit::ObjCClassMethod method) {
        ObjCSignature signature;
        signature.parameters.assign(objects, ObjCParameter::Object);
        signature.returnType = returnType;
        hostkit::ClassMethods::registerMethod(kClassName, name, signature, std::move(method));
    };
    auto answerYes = [](const std::vector<hostkit::ObjCArgument>&) { return yes(); };

    add("initPackageInfo", 0, "", [](const auto&) {
        initPackageInfo();
        return hostkit::ObjCResult();
    });
    add("init", 0, "", [](const auto&) {
        init();
        return hostkit::ObjCResult();
    });
    add("login", 0, "c", [](const auto&) {
        login();
        return yes();
    });
    add("logout", 0, "c", [](const auto&) {
        logout();
        return yes();
    });
    add("pay:", 1, "", [](const auto& arguments) {
        pay(textArgument(arguments));
        return hostkit::ObjCResult();
    });
    add("emitPlayerData:", 1, "c", [](const auto& arguments) {
        emitPlayerData(textArgument(arguments));
        return yes();
    });
    // Methods the game calls that this channel does not need: they only answer.
    add("recharge:price:goodsId:name:gem:serverId:playerId:playerName:playerLevel:", 9, "c", answerYes);
    add("submitExtendData:playerName:playerLevel:serverId:serverName:", 5, "c", answerYes);
    add("trackUpdate:", 1, "c", answerYes);
    add("trackTutorialCompletion", 0, "c", answerYes);
    add("trackLevel:", 1, "c", answerYes);
    add("trackPurchaseSuccess:price:transactionId:", 3, "c", answerYes);
    add("setLanguage:", 1, "c", answerYes);
    add("sdkBindMail", 0, "c", answerYes);
    add("sdkIsBindEmail", 0, "c", answerYes);
    add("center", 0, "", [](const auto&) { return hostkit::ObjCResult(); });
}
