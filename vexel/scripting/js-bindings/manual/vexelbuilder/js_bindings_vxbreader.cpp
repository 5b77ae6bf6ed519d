#include "vexel/scripting/js-bindings/manual/vexelbuilder/js_bindings_vxbreader.h"

#include <js/CallAndConstruct.h>
#include <js/Object.h>
#include <js/PropertyAndElement.h>

#include <algorithm>
#include <new>

#include "jsb_vexel_builder_auto.hpp"
#include "vexel/editor-support/vexelbuilder/VXBAnimationManager.h"
#include "vexel/editor-support/vexelbuilder/VXBReader.h"
#include "vexel/editor-support/vexelbuilder/VXNodeLoaderLibrary.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"

using namespace vexel;
using vexelbuilder::VXBAnimationManager;
using vexelbuilder::VXBReader;

// Named, not anonymous: the unit this file shares with other bindings has helpers of the same names.
namespace vxbreader_bindings {

constexpr const char* kSource = "vexel/scripting/js-bindings/manual/vexelbuilder/js_bindings_vxbreader";
constexpr unsigned kReadingFunctionLength = 2;

bool invalidNativeObject(JSContext* cx)
{
    JS_ReportErrorUTF8(cx, "Invalid Native Object");
    return false;
}

bool processingError(JSContext* cx, int line, const char* function)
{
    return jsb_precondition_failed(cx, kSource, line, function, "Error processing arguments");
}

template <typename T>
T* thisNative(const JS::CallArgs& args)
{
    return args.thisv().isObject() ? jsb::nativeAs<T>(&args.thisv().toObject()) : nullptr;
}

// The arguments of load and loadScene: file name [, owner [, parent size]].
struct ReadArguments {
    std::string fileName;
    Ref* owner = nullptr;
    bool hasSize = false;
    Size parentSize;
};

// False with the failure reported. `ownerRequired`: an owner argument without a native fails
// (loadScene) rather than reading as no owner (load).
bool readArguments(JSContext* cx, const JS::CallArgs& args, const char* function, bool ownerRequired,
                   ReadArguments* out)
{
    if (args.length() < 1 || args.length() > 3) return jsb_refused(cx, function);
    auto owner = [&] { return args[1].isObject() ? jsb_ref_for_jsobject(&args[1].toObject()) : nullptr; };
    if (args.length() >= 2 && ownerRequired && !owner()) return invalidNativeObject(cx);
    if (!jsval_to_std_string(cx, args[0], &out->fileName)) return processingError(cx, __LINE__, function);
    if (args.length() == 3) {
        if (!jsb::fromScript(cx, args[2], &out->parentSize)) return processingError(cx, __LINE__, function);
        out->hasSize = true;
    }
    // The owner's native is taken once the size has converted: its getters can run script, which may
    // let go of the owner.
    if (args.length() >= 2) {
        out->owner = owner();
        if (!out->owner && ownerRequired) return invalidNativeObject(cx);
    }
    return true;
}

bool js_vexel_VXBReader_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    // The shared library keeps the first loader of a name: from the second call on this one is kept
    // but never used.
    vexelbuilder::NodeLoaderLibrary* library = vexelbuilder::NodeLoaderLibrary::getInstance();
    if (JSLayerLoader* loader = JSLayerLoader::create()) library->registerNodeLoader("", loader);
    auto* reader = new (std::nothrow) VXBReader(library, nullptr, nullptr, nullptr);
    if (!reader) {
        JS_ReportOutOfMemory(cx);
        return false;
    }
    reader->autorelease();
    args.rval().set(jsb::objectValue<VXBReader>(cx, reader));
    return true;
}

// load and loadScene: the reader of `this` reads the document and answers `Result` (the root node or
// the scene) as a script object, null when nothing was read.
template <typename Result, typename Read>
bool readDocument(JSContext* cx, unsigned argc, JS::Value* vp, const char* function, bool ownerRequired, Read read)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    VXBReader* reader = thisNative<VXBReader>(args);
    if (!reader) return invalidNativeObject(cx);
    vexel::CallOutScope held(jsb::heldForCall(reader));
    ReadArguments in;
    if (!readArguments(cx, args, function, ownerRequired, &in)) return false;
    args.rval().set(jsb::objectValue<Result>(cx, read(reader, in)));
    return true;
}

bool js_vexel_VXBReader_readNodeGraphFromFile(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return readDocument<Node>(cx, argc, vp, "js_vexel_VXBReader_readNodeGraphFromFile", false,
                              [](VXBReader* reader, const ReadArguments& in) {
                                  return in.hasSize ? reader->readNodeGraphFromFile(in.fileName.c_str(), in.owner,
                                                                                    in.parentSize)
                                                    : reader->readNodeGraphFromFile(in.fileName.c_str(), in.owner);
                              });
}

bool js_vexel_VXBReader_createSceneWithNodeGraphFromFile(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return readDocument<Scene>(
        cx, argc, vp, "js_vexel_VXBReader_createSceneWithNodeGraphFromFile", true,
        [](VXBReader* reader, const ReadArguments& in) {
            return in.hasSize ? reader->createSceneWithNodeGraphFromFile(in.fileName.c_str(), in.owner, in.parentSize)
                              : reader->createSceneWithNodeGraphFromFile(in.fileName.c_str(), in.owner);
        });
}

bool js_vexel_VXBAnimationManager_setCompletedAnimationCallback(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc < 1) return jsb_refused(cx, "js_vexel_VXBAnimationManager_setCompletedAnimationCallback");
    VXBAnimationManager* manager = thisNative<VXBAnimationManager>(args);
    if (!manager) return invalidNativeObject(cx);
    auto* wrapper = new (std::nothrow) JSVXBAnimationWrapper();
    if (!wrapper) {
        JS_ReportOutOfMemory(cx);
        return false;
    }
    wrapper->autorelease();
    wrapper->setCallbackThis(args[0]);
    if (argc >= 2) wrapper->setCallbackFunction(args[1]);
    manager->setCompletedAnimationCallback(
        wrapper, static_cast<SEL_CallFunc>(&JSVXBAnimationWrapper::animationCompleteCallback));
    // Kept reachable from the manager's object too (an object of a script subclass has no slots).
    JSObject* self = &args.thisv().toObject();
    if (jsb_is_bound_class(JS::GetClass(self))) {
        JS::SetReservedSlot(self, kJSBCallbackSlot0, args[0]);
        JS::SetReservedSlot(self, kJSBCallbackSlot1, args.get(1));
    }
    args.rval().setUndefined();
    return true;
}

bool defineFunction(JSContext* cx, JS::HandleObject target, const char* name, JSNative native)
{
    return target && JS_DefineFunction(cx, target, name, native, kReadingFunctionLength,
                                       JSPROP_READONLY | JSPROP_PERMANENT);
}

} // namespace vxbreader_bindings

// ---- VXBScriptCallbackProxy ----

VXBScriptCallbackProxy* VXBScriptCallbackProxy::create()
{
    auto* proxy = new (std::nothrow) VXBScriptCallbackProxy();
    if (!proxy) return nullptr;
    if (!proxy->init()) {
        delete proxy;
        return nullptr;
    }
    proxy->autorelease();
    return proxy;
}

void VXBScriptCallbackProxy::resolved(const std::string& name)
{
    _callbackName = name;
    _callbackName.erase(std::remove(_callbackName.begin(), _callbackName.end(), ':'), _callbackName.end());
}

vexelbuilder::SEL_MenuHandler VXBScriptCallbackProxy::resolveMenuItemSelector(Ref* target, const std::string& name)
{
    // The handler is called on the target: it is a handler of this proxy only.
    if (target != this) return nullptr;
    resolved(name);
    return static_cast<vexelbuilder::SEL_MenuHandler>(&VXBScriptCallbackProxy::menuItemCallback);
}

extension::ControlHandler VXBScriptCallbackProxy::resolveControlSelector(Ref* target, const std::string& name)
{
    if (target != this) return nullptr;
    resolved(name);
    return static_cast<extension::ControlHandler>(&VXBScriptCallbackProxy::controlCallback);
}

bool VXBScriptCallbackProxy::assignMemberVariable(Ref*, const std::string&, Node*)
{
    return true;
}

vexelbuilder::VXBSelectorResolver* VXBScriptCallbackProxy::clone()
{
    auto* copy = new (std::nothrow) VXBScriptCallbackProxy();
    if (copy) copy->_owner = _owner;
    return copy;
}

void VXBScriptCallbackProxy::menuItemCallback(Ref*)
{
    callOwner();
}

void VXBScriptCallbackProxy::controlCallback(Ref*, extension::ControlEvent)
{
    callOwner();
}

void VXBScriptCallbackProxy::callOwner()
{
    // Without an owner object there is nothing to call.
    if (!_owner.isObject() || _callbackName.empty()) return;
    JSContext* cx = jsb::bridgeContext();
    JSObject* global = jsb::bridgeGlobal();
    if (!cx || !global) return;
    JSAutoRealm realm(cx, global);
    JS::RootedValue owner(cx, _owner);
    ScriptingCore::getInstance()->callFunctionOnOwnerArgv(owner, _callbackName.c_str(), 0, nullptr);
}

// ---- JSLayerLoader ----

JSLayerLoader* JSLayerLoader::create()
{
    auto* loader = new (std::nothrow) JSLayerLoader();
    if (loader) loader->autorelease();
    return loader;
}

Node* JSLayerLoader::createNode(Node*, VXBReader*)
{
    return VXBScriptCallbackProxy::create();
}

// ---- JSVXBAnimationWrapper ----

void JSVXBAnimationWrapper::animationCompleteCallback()
{
    JSContext* cx = jsb::bridgeContext();
    JSObject* global = jsb::bridgeGlobal();
    if (!cx || !global) return;
    JSAutoRealm realm(cx, global);
    JS::RootedValue function(cx, getCallbackFunction());
    JS::RootedValue target(cx, getCallbackThis());
    if (function.isNullOrUndefined() || target.isNullOrUndefined()) return;
    JS::RootedValue result(cx);
    if (!JS::Call(cx, target, function, JS::HandleValueArray::empty(), &result)) jsb_report_pending_exception(cx);
}

// ---- Registration ----

void register_vexel_builder_reader(JSContext* cx, JS::HandleObject global)
{
    using namespace vxbreader_bindings;
    JS::RootedObject vx(cx, jsb::namespaceObject(cx, global, "vx"));
    if (!vx) return;
    JS::RootedValue readerValue(cx);
    if (!JS_GetProperty(cx, vx, "_Reader", &readerValue) || !readerValue.isObject()) {
        JS_ClearPendingException(cx);
        return;
    }
    JS::RootedObject readerConstructor(cx, &readerValue.toObject());
    defineFunction(cx, readerConstructor, "create", js_vexel_VXBReader_create);
    defineFunction(cx, readerConstructor, "loadScene", js_vexel_VXBReader_createSceneWithNodeGraphFromFile);
    JS::RootedObject readerPrototype(cx, jsb_builder_VXBReader_prototype);
    defineFunction(cx, readerPrototype, "load", js_vexel_VXBReader_readNodeGraphFromFile);
    JS::RootedObject managerPrototype(cx, jsb_builder_VXBAnimationManager_prototype);
    defineFunction(cx, managerPrototype, "setCompletedAnimationCallback",
                   js_vexel_VXBAnimationManager_setCompletedAnimationCallback);
}
