#include "vexel/scripting/js-bindings/manual/experimental/jsb_vexel_experimental_webView.h"

#include <js/PropertyAndElement.h>

#include "jsb_vexel_ui_auto.hpp"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"

namespace {

// What every method of the class does without a platform web view: a refusal the script can catch.
bool unavailable(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return jsb_refused_call(cx, argc, vp);
}

// The callback setters: undefined, nothing kept.
bool ignored(JSContext*, unsigned argc, JS::Value* vp)
{
    JS::CallArgsFromVp(argc, vp).rval().setUndefined();
    return true;
}

// A new object of the class, joined to no native: every method on it fails as on any other object.
bool js_vexel_experimental_webView_WebView_constructor(JSContext* cx, unsigned argc, JS::Value* vp);

const JSClassOps kWebViewOps = {};
const JSClass kWebViewClass = {"WebView", JSB_BOUND_CLASS_FLAGS, &kWebViewOps, nullptr, nullptr, nullptr};
JS::Heap<JSObject*> s_webViewPrototype;

bool js_vexel_experimental_webView_WebView_constructor(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject proto(cx, s_webViewPrototype.get());
    JSObject* obj = JS_NewObjectWithGivenProto(cx, &kWebViewClass, proto);
    if (!obj) return false;
    args.rval().setObject(*obj);
    return true;
}

} // namespace

void register_all_vexel_experimental_webView(JSContext* cx, JS::HandleObject global)
{
    JS::RootedObject ns(cx, jsb::namespaceObject(cx, global, "vxui"));
    if (!ns) return;
    constexpr unsigned kFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;
    static const JSFunctionSpec methods[] = {
        JS_FN("canGoBack", unavailable, 0, kFlags),
        JS_FN("loadHTMLString", unavailable, 1, kFlags),
        JS_FN("goForward", unavailable, 0, kFlags),
        JS_FN("goBack", unavailable, 0, kFlags),
        JS_FN("setScalesPageToFit", unavailable, 1, kFlags),
        JS_FN("getOnDidFailLoading", unavailable, 0, kFlags),
        JS_FN("loadFile", unavailable, 1, kFlags),
        JS_FN("loadURL", unavailable, 1, kFlags),
        JS_FN("evaluateJS", unavailable, 1, kFlags),
        JS_FN("getOnJSCallback", unavailable, 0, kFlags),
        JS_FN("canGoForward", unavailable, 0, kFlags),
        JS_FN("getOnShouldStartLoading", unavailable, 0, kFlags),
        JS_FN("stopLoading", unavailable, 0, kFlags),
        JS_FN("reload", unavailable, 0, kFlags),
        JS_FN("setJavascriptInterfaceScheme", unavailable, 1, kFlags),
        JS_FN("getOnDidFinishLoading", unavailable, 0, kFlags),
        JS_FS_END,
    };
    static const JSFunctionSpec statics[] = {JS_FN("create", unavailable, 0, kFlags), JS_FS_END};
    static const JSPropertySpec properties[] = {
        JS_PSG("__nativeObj", jsb_is_native_obj, JSPROP_ENUMERATE | JSPROP_PERMANENT), JS_PS_END};
    JS::RootedObject parent(cx, jsb_Widget_prototype.get());
    jsb::beginRegistration(cx);
    jsb::tracePrototype(&s_webViewPrototype);
    s_webViewPrototype = JS_InitClass(cx, ns, parent, &kWebViewClass, js_vexel_experimental_webView_WebView_constructor,
                                      0, properties, methods, nullptr, statics);
}

void register_all_vexel_experimental_webView_manual(JSContext* cx, JS::HandleObject)
{
    JS::RootedObject proto(cx, s_webViewPrototype.get());
    if (!proto) return;
    static const JSFunctionSpec setters[] = {
        JS_FN("setOnShouldStartLoading", ignored, 1, JSPROP_ENUMERATE | JSPROP_PERMANENT),
        JS_FN("setOnDidFinishLoading", ignored, 1, JSPROP_ENUMERATE | JSPROP_PERMANENT),
        JS_FN("setOnDidFailLoading", ignored, 1, JSPROP_ENUMERATE | JSPROP_PERMANENT),
        JS_FN("setOnJSCallback", ignored, 1, JSPROP_ENUMERATE | JSPROP_PERMANENT),
        JS_FS_END,
    };
    JS_DefineFunctions(cx, proto, setters);
}
