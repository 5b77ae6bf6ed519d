#include "vexel/scripting/js-bindings/manual/extension/jsb_vexel_extension_manual.h"

#include <js/CallAndConstruct.h>
#include <js/PropertyAndElement.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/network/VXDownloader.h"
#include "vexel/platform/VXImage.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/js_callback_wrappers.h"
#include "vexel/scripting/js-bindings/manual/js_manual_conversions.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"
#include "vexel/scripting/js-bindings/manual/ui/jsb_callbacks_component.h"
#include "vexel/scripting/js-bindings/manual/jsb_ref_natives.h"
#include "extensions/gui/VXControl.h"
#include "extensions/gui/VXScrollView.h"
#include "extensions/gui/VXTableView.h"
#include "jsb_vexel_extension_auto.hpp"

using namespace vexel;

namespace {

constexpr const char* kExtensionManualSource = "vexel/scripting/js-bindings/manual/extension/jsb_vexel_extension_manual";
// The Part's connection timeout of the download; the header request gets the same.
constexpr int kConnectionTimeoutSeconds = 8;

// What the worker thread fills: it touches no engine object. The main thread reads it only in the
// function the worker posts last, after the downloader's own posted callbacks have run.
struct RemoteTransfer {
    std::string url;
    std::vector<unsigned char> bytes;
    bool downloaded = false;
};

// One jsb.loadRemoteImg request: lives (one reference of its own) from its start until its callback
// has run, on every path.
class __JSDownloaderDelegator : public Ref {
public:
    static __JSDownloaderDelegator* create(JSContext* cx, const std::string& url, JS::HandleObject callback)
    {
        auto* request = new (std::nothrow) __JSDownloaderDelegator(cx, url, callback);
        if (request) request->autorelease();
        return request;
    }

    void downloadAsync()
    {
        retain();
        TextureCache* cache = Director::getInstance()->getTextureCache();
        if (Texture2D* cached = cache ? cache->getTextureForKey(_url) : nullptr) {
            finish(true, cached);
            return;
        }
        if (!remoteImageUrlAllowed(_url)) {
            log("jsb.loadRemoteImg: only http and https URLs are fetched");
            finish(false, nullptr);
            return;
        }
        auto transfer = std::make_shared<RemoteTransfer>();
        transfer->url = _url;
        std::thread([this, transfer] { download(transfer); }).detach();
    }

private:
    __JSDownloaderDelegator(JSContext* cx, const std::string& url, JS::HandleObject callback)
        : _url(url), _callback(cx, callback)
    {
    }

    // Worker thread: the header, then the body into a buffer of the announced length.
    void download(const std::shared_ptr<RemoteTransfer>& transfer)
    {
        auto downloader = std::make_shared<network::Downloader>();
        downloader->setConnectionTimeout(kConnectionTimeoutSeconds);
        // The downloader posts these to the main thread before downloadToBufferSync returns.
        downloader->setSuccessCallback(
            [transfer](const std::string&, const std::string&, const std::string&) { transfer->downloaded = true; });
        downloader->setErrorCallback([transfer](const network::Downloader::Error&) { transfer->downloaded = false; });
        network::HeaderInfo header = downloader->getHeader(transfer->url);
        const bool accepted = header.valid && remoteImageAnswerAccepted(header.contentSize, header.responseCode);
        if (accepted) {
            transfer->bytes.assign(static_cast<size_t>(header.contentSize), 0);
            downloader->downloadToBufferSync(transfer->url, transfer->bytes.data(),
                                             static_cast<long>(transfer->bytes.size()), "");
        }
        // The downloader goes with the posted function, on the main thread; nothing of this request is
        // touched here once it is posted.
        Scheduler* scheduler = Director::getInstance()->getScheduler();
        scheduler->performFunctionInVexelThread(
            [this, transfer, kept = std::move(downloader)] {
                (void)kept;
                decode(*transfer);
            });
    }

    // Main thread: the texture of the downloaded bytes, cached under the URL.
    void decode(const RemoteTransfer& transfer)
    {
        if (!transfer.downloaded) {
            call(false, nullptr, 1);
            release();
            return;
        }
        TextureCache* cache = Director::getInstance()->getTextureCache();
        Texture2D* texture = cache ? cache->getTextureForKey(_url) : nullptr;
        if (!texture && cache) {
            auto* image = new (std::nothrow) Image();
            if (image && image->initWithImageData(transfer.bytes.data(), static_cast<ssize_t>(transfer.bytes.size())))
                texture = cache->addImage(image, _url);
            VX_SAFE_RELEASE(image);
        }
        finish(texture != nullptr, texture);
    }

    // The callback at a later update, then the request's own reference goes.
    void finish(bool ok, Texture2D* texture)
    {
        VX_SAFE_RETAIN(texture);
        Director::getInstance()->getScheduler()->performFunctionInVexelThread([this, ok, texture] {
            call(ok, texture, 2);
            VX_SAFE_RELEASE(texture);
            release();
        });
    }

    void call(bool ok, Texture2D* texture, unsigned argc)
    {
        JSContext* cx = jsb::bridgeContext();
        JSObject* globalObject = jsb::bridgeGlobal();
        if (!cx || !globalObject || !_callback) return;
        JSAutoRealm realm(cx, globalObject);
        JS::RootedObject global(cx, globalObject);
        JS::RootedValueArray<2> argv(cx);
        argv[0].setBoolean(ok);
        argv[1].set(texture ? jsb::objectValue<Texture2D>(cx, texture) : JS::NullValue());
        JS::RootedValue function(cx, JS::ObjectValue(*_callback));
        JS::RootedValue result(cx);
        if (!JS_CallFunctionValue(cx, global, function, JS::HandleValueArray::subarray(argv, 0, argc), &result))
            jsb_report_pending_exception(cx);
    }

    std::string _url;
    JS::PersistentRootedObject _callback;
};

bool js_load_remote_image(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 2) {
        JS_ReportErrorUTF8(cx, "js_load_remote_image : wrong number of arguments");
        return false;
    }
    std::string url;
    if (!jsb::toString(cx, args[0], &url))
        return jsb_precondition_failed(cx, kExtensionManualSource, __LINE__, "js_load_remote_image",
                                       "js_load_remote_image : Error processing arguments");
    // A callback that is no function is refused: no request could ever answer it.
    if (!args[1].isObject() || !JS::IsCallable(&args[1].toObject()))
        return jsb_precondition_failed(cx, kExtensionManualSource, __LINE__, "js_load_remote_image",
                                       "js_load_remote_image : Error processing arguments");
    JS::RootedObject callback(cx, &args[1].toObject());
    if (__JSDownloaderDelegator* request = __JSDownloaderDelegator::create(cx, url, callback)) request->downloadAsync();
    args.rval().setUndefined();
    return true;
}


// ---- Scroll-view and table-view delegates, the table view's data source, control targets ----

bool extInvalidNative(JSContext* cx, int line, const char* function)
{
    return jsb_precondition_failed(cx, kExtensionManualSource, line, function, "Invalid Native Object");
}

template <typename T>
T* extThisNative(const JS::CallArgs& args)
{
    return args.thisv().isObject() ? jsb::nativeAs<T>(&args.thisv().toObject()) : nullptr;
}

JS::Value extScriptObjectOf(const void* native)
{
    JSProxy* proxy = jsb_proxy_for_native(native);
    return proxy && proxy->obj ? JS::ObjectValue(*proxy->obj.get()) : JS::UndefinedValue();
}

// Calls `name` on the delegate object with the view (and the cell), when both have script objects.
void extCallDelegate(const JS::Value& delegate, const char* name, Ref* view, Ref* cell = nullptr)
{
    JSContext* cx = jsb::bridgeContext();
    JSObject* global = jsb::bridgeGlobal();
    if (!cx || !global || !delegate.isObject()) return;
    JSAutoRealm realm(cx, global);
    JS::RootedValueArray<2> argv(cx);
    argv[0].set(extScriptObjectOf(view));
    if (argv[0].isUndefined()) return;
    if (cell) {
        argv[1].set(extScriptObjectOf(cell));
        if (argv[1].isUndefined()) return;
    }
    JS::RootedValue owner(cx, delegate);
    ScriptingCore::getInstance()->callFunctionOnOwnerArgv(owner, name, cell ? 2 : 1, argv.begin());
}

// The scroll view's delegate, kept by the view's callbacks component; the view's link to it clears
// when it goes.
class JSB_ScrollViewDelegate : public JSCallbackWrapper, public extension::ScrollViewDelegate {
public:
    void scrollViewDidScroll(extension::ScrollView* view) override
    {
        extCallDelegate(getCallbackThis(), "scrollViewDidScroll", view);
    }
    void scrollViewDidZoom(extension::ScrollView* view) override
    {
        extCallDelegate(getCallbackThis(), "scrollViewDidZoom", view);
    }
};

class JSB_TableViewDelegate : public JSCallbackWrapper, public extension::TableViewDelegate {
public:
    void scrollViewDidScroll(extension::ScrollView* view) override
    {
        extCallDelegate(getCallbackThis(), "scrollViewDidScroll", view);
    }
    void scrollViewDidZoom(extension::ScrollView* view) override
    {
        extCallDelegate(getCallbackThis(), "scrollViewDidZoom", view);
    }
    void tableCellTouched(extension::TableView* t, extension::TableViewCell* c) override
    {
        extCallDelegate(getCallbackThis(), "tableCellTouched", t, c);
    }
    void tableCellHighlight(extension::TableView* t, extension::TableViewCell* c) override
    {
        extCallDelegate(getCallbackThis(), "tableCellHighlight", t, c);
    }
    void tableCellUnhighlight(extension::TableView* t, extension::TableViewCell* c) override
    {
        extCallDelegate(getCallbackThis(), "tableCellUnhighlight", t, c);
    }
    void tableCellWillRecycle(extension::TableView* t, extension::TableViewCell* c) override
    {
        extCallDelegate(getCallbackThis(), "tableCellWillRecycle", t, c);
    }
};

class JSB_TableViewDataSource : public JSCallbackWrapper, public extension::TableViewDataSource {
public:
    Size tableCellSizeForIndex(extension::TableView* table, ssize_t idx) override
    {
        JSContext* cx = jsb::bridgeContext();
        if (!cx || !jsb::bridgeGlobal()) return Size::ZERO;
        JSAutoRealm realm(cx, jsb::bridgeGlobal());
        JS::RootedValue result(cx);
        if (!call(cx, table, "tableCellSizeForIndex", &idx, &result) &&
            !call(cx, table, "cellSizeForTable", nullptr, &result))
            return Size::ZERO;
        Size size;
        if (!jsval_to_Size(cx, result, &size)) {
            JS_ClearPendingException(cx);
            return Size::ZERO;
        }
        return size;
    }

    extension::TableViewCell* tableCellAtIndex(extension::TableView* table, ssize_t idx) override
    {
        JSContext* cx = jsb::bridgeContext();
        if (!cx || !jsb::bridgeGlobal()) return nullptr;
        JSAutoRealm realm(cx, jsb::bridgeGlobal());
        JS::RootedValue result(cx);
        if (!call(cx, table, "tableCellAtIndex", &idx, &result)) return nullptr;
        auto* cell = result.isObject() ? jsb::nativeAs<extension::TableViewCell>(&result.toObject()) : nullptr;
        if (!cell) {
            extInvalidNative(cx, __LINE__, "tableCellAtIndex");
            jsb_report_pending_exception(cx);
        }
        return cell;
    }

    ssize_t numberOfCellsInTableView(extension::TableView* table) override
    {
        JSContext* cx = jsb::bridgeContext();
        if (!cx || !jsb::bridgeGlobal()) return 0;
        JSAutoRealm realm(cx, jsb::bridgeGlobal());
        JS::RootedValue result(cx);
        ssize_t count = 0;
        if (!call(cx, table, "numberOfCellsInTableView", nullptr, &result, true)) return 0;
        if (!jsval_to_ssize(cx, result, &count)) {
            JS_ClearPendingException(cx);
            return 0;
        }
        return count < 0 ? 0 : count;
    }

private:
    // True when the function was called and succeeded (or, with `madeIsEnough`, was called at all).
    bool call(JSContext* cx, extension::TableView* table, const char* name, const ssize_t* idx,
              JS::MutableHandleValue result, bool madeIsEnough = false)
    {
        JS::RootedValue owner(cx, getCallbackThis());
        JS::RootedValue tableValue(cx, extScriptObjectOf(table));
        if (!owner.isObject() || tableValue.isUndefined()) return false;
        JS::RootedObject obj(cx, &owner.toObject());
        bool found = false;
        JS::RootedValue property(cx);
        if (!JS_HasProperty(cx, obj, name, &found) || !found || !JS_GetProperty(cx, obj, name, &property) ||
            property.isUndefined()) {
            JS_ClearPendingException(cx);
            return false;
        }
        JS::RootedValueArray<2> argv(cx);
        argv[0].set(tableValue);
        if (idx) argv[1].setInt32(static_cast<int32_t>(*idx));
        result.setUndefined();
        const bool ok = JS_CallFunctionName(cx, obj, name, JS::HandleValueArray::subarray(argv, 0, idx ? 2 : 1), result);
        if (!ok) jsb_report_pending_exception(cx);
        return ok || madeIsEnough;
    }
};

// The delegates, data sources and control targets made here are kept by the view's or control's
// "JSB_Callbacks" component, under these keys (control targets in its list), and not by its user
// object: a script may set any user object without freeing what the view goes on calling.
constexpr const char* kScrollViewDelegateKey = "ScrollViewDelegate";
constexpr const char* kTableViewDelegateKey = "TableViewDelegate";
constexpr const char* kTableViewDataSourceKey = "TableViewDataSource";

CallbacksComponent* extCallbacksOf(JSContext* cx, Node* node, int line, const char* function)
{
    return jsb_callbacks_component(cx, node, kExtensionManualSource, line, function);
}

bool js_vexel_VXScrollView_setDelegate(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* view = extThisNative<extension::ScrollView>(args);
    if (!view) return extInvalidNative(cx, __LINE__, "js_vexel_VXScrollView_setDelegate");
    if (argc != 1) {
        JS_ReportErrorUTF8(cx, "wrong number of arguments: %u, was expecting %d", argc, 1);
        return false;
    }
    CallbacksComponent* component = extCallbacksOf(cx, view, __LINE__, "js_vexel_VXScrollView_setDelegate");
    if (!component) return false;
    auto* delegate = new (std::nothrow) JSB_ScrollViewDelegate();
    if (!delegate) {
        JS_ReportOutOfMemory(cx);
        return false;
    }
    delegate->setCallbackThis(args[0]);
    // The view points at the new delegate before the old one goes.
    view->setDelegate(delegate);
    component->store(kScrollViewDelegateKey, delegate);
    delegate->release();
    args.rval().setUndefined();
    return true;
}

bool js_vexel_VXTableView_setDelegate(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* table = extThisNative<extension::TableView>(args);
    if (!table) return extInvalidNative(cx, __LINE__, "js_vexel_VXTableView_setDelegate");
    if (argc != 1) {
        JS_ReportErrorUTF8(cx, "wrong number of arguments: %u, was expecting %d", argc, 1);
        return false;
    }
    CallbacksComponent* component = extCallbacksOf(cx, table, __LINE__, "js_vexel_VXTableView_setDelegate");
    if (!component) return false;
    auto* delegate = new (std::nothrow) JSB_TableViewDelegate();
    if (!delegate) {
        JS_ReportOutOfMemory(cx);
        return false;
    }
    delegate->setCallbackThis(args[0]);
    table->setDelegate(delegate);
    component->store(kTableViewDelegateKey, delegate);
    delegate->release();
    args.rval().setUndefined();
    return true;
}

bool js_vexel_VXTableView_setDataSource(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* table = extThisNative<extension::TableView>(args);
    if (!table) return extInvalidNative(cx, __LINE__, "js_vexel_VXTableView_setDataSource");
    if (argc != 1) {
        JS_ReportErrorUTF8(cx, "wrong number of arguments");
        return false;
    }
    CallbacksComponent* component = extCallbacksOf(cx, table, __LINE__, "js_vexel_VXTableView_setDataSource");
    if (!component) return false;
    auto* source = new (std::nothrow) JSB_TableViewDataSource();
    if (!source) {
        JS_ReportOutOfMemory(cx);
        return false;
    }
    source->setCallbackThis(args[0]);
    table->setDataSource(source);
    component->store(kTableViewDataSourceKey, source);
    source->release();
    args.rval().setUndefined();
    return true;
}

// A view size: an object with both "width" and "height", each a number.
bool tableViewSize(JSContext* cx, JS::HandleValue value, Size* out)
{
    if (!value.isObject()) return false;
    JS::RootedObject obj(cx, &value.toObject());
    bool hasWidth = false, hasHeight = false;
    if (!JS_HasProperty(cx, obj, "width", &hasWidth) || !JS_HasProperty(cx, obj, "height", &hasHeight) ||
        !hasWidth || !hasHeight)
        return false;
    return jsval_to_Size(cx, value, out) && out->width == out->width && out->height == out->height;
}

// Initialises `table` with `source` and the size (and container) of "_init" and "create". On a
// failure the table gives the data source back, and the caller releases it.
bool initTable(JSContext* cx, const JS::CallArgs& args, extension::TableView* table, JSB_TableViewDataSource* source,
               const char* function)
{
    source->setCallbackThis(args[0]);
    table->setDataSource(source);
    Size size;
    const bool sized = tableViewSize(cx, args[1], &size);
    if (!sized) {
        JS_ClearPendingException(cx);
        size = Size::ZERO;
    }
    if (args.length() == 2) {
        table->initWithViewSize(size, nullptr);
    } else {
        Node* container = args[2].isObject() ? jsb::nativeAs<Node>(&args[2].toObject()) : nullptr;
        if (!container || !sized) {
            table->setDataSource(nullptr);
            return jsb_precondition_failed(cx, kExtensionManualSource, __LINE__, function,
                                           container ? "Error processing arguments" : "Invalid Native Object");
        }
        table->initWithViewSize(size, container);
    }
    table->reloadData();
    return true;
}

bool js_vexel_VXTableView_init(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* table = extThisNative<extension::TableView>(args);
    if (!table) return extInvalidNative(cx, __LINE__, "js_vexel_VXTableView_init");
    // Converting the size can run script, which may let go of the table.
    vexel::CallOutScope held(jsb::heldForCall(table));
    if (argc != 2 && argc != 3) {
        JS_ReportErrorUTF8(cx, "wrong number of arguments");
        return false;
    }
    CallbacksComponent* component = extCallbacksOf(cx, table, __LINE__, "js_vexel_VXTableView_init");
    if (!component) return false;
    auto* source = new (std::nothrow) JSB_TableViewDataSource();
    if (!source) {
        JS_ReportOutOfMemory(cx);
        return false;
    }
    const bool initialised = initTable(cx, args, table, source, "js_vexel_VXTableView_init");
    if (initialised) component->store(kTableViewDataSourceKey, source);
    source->release();
    if (!initialised) return false;
    args.rval().setUndefined();
    return true;
}

bool js_vexel_VXTableView_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 2 && argc != 3) {
        JS_ReportErrorUTF8(cx, "wrong number of arguments");
        return false;
    }
    auto* source = new (std::nothrow) JSB_TableViewDataSource();
    auto* table = new (std::nothrow) extension::TableView();
    if (!source || !table) {
        delete source;
        delete table;
        JS_ReportOutOfMemory(cx);
        return false;
    }
    table->autorelease();
    JS::RootedValue tableValue(cx, jsb::objectValue<extension::TableView>(cx, table));
    CallbacksComponent* component = extCallbacksOf(cx, table, __LINE__, "js_vexel_VXTableView_create");
    if (!component) {
        source->release();
        return false;
    }
    const bool initialised = initTable(cx, args, table, source, "js_vexel_VXTableView_create");
    if (initialised) component->store(kTableViewDataSourceKey, source);
    source->release();
    if (!initialised) return false;
    args.rval().set(tableValue);
    return true;
}

// One script registration of a control: the function, called with the target as this and
// (control, event bit). Kept by the control's callbacks component.
class JSB_ControlButtonTarget : public JSCallbackWrapper {
public:
    static std::vector<JSB_ControlButtonTarget*>& registrations()
    {
        static std::vector<JSB_ControlButtonTarget*> live;
        return live;
    }

    ~JSB_ControlButtonTarget() override { forget(); }

    void forget()
    {
        auto& live = registrations();
        auto it = std::find(live.begin(), live.end(), this);
        if (it != live.end()) live.erase(it);
    }

    void onEvent(Ref* control, extension::ControlEvent event)
    {
        JSContext* cx = jsb::bridgeContext();
        JSObject* globalObject = jsb::bridgeGlobal();
        if (!cx || !globalObject) return;
        JSAutoRealm realm(cx, globalObject);
        JS::RootedValueArray<2> argv(cx);
        argv[0].set(extScriptObjectOf(control));
        if (argv[0].isUndefined()) {
            log("Failed to get proxy for control button");
            return;
        }
        argv[1].setInt32(static_cast<int32_t>(event));
        JS::RootedValue function(cx, getCallbackFunction());
        JS::RootedValue self(cx, getCallbackThis());
        JS::RootedObject thisObject(cx, self.isObject() ? &self.toObject() : nullptr);
        JS::RootedValue result(cx);
        if (!JS_CallFunctionValue(cx, thisObject, function, argv, &result)) jsb_report_pending_exception(cx);
    }

    bool matches(const JS::Value& target, const JS::Value& callback, int mask) const
    {
        return getCallbackThis() == target && getCallbackFunction() == callback && events == mask;
    }

    // The control that keeps it, for finding the registration again.
    WeakLink<extension::Control> control;
    int events = 1;
};

const extension::ControlHandler kControlAction = VX_CONTROL_SELECTOR(JSB_ControlButtonTarget::onEvent);

bool controlArguments(JSContext* cx, const JS::CallArgs& args, extension::Control** control, int32_t* mask,
                      const char* function)
{
    *control = extThisNative<extension::Control>(args);
    if (!*control) return extInvalidNative(cx, __LINE__, function);
    if (args.length() != 3) {
        JS_ReportErrorUTF8(cx, "wrong number of arguments: %u, was expecting %d", args.length(), 3);
        return false;
    }
    if (!jsval_to_int32(cx, args[2], mask)) {
        JS_ClearPendingException(cx);
        return jsb_precondition_failed(cx, kExtensionManualSource, __LINE__, function,
                                       "Error processing control event");
    }
    // The control again: the mask's conversion can run script, which may let go of it.
    *control = extThisNative<extension::Control>(args);
    if (!*control) return extInvalidNative(cx, __LINE__, function);
    return true;
}

JSB_ControlButtonTarget* findRegistration(extension::Control* control, const JS::Value& target,
                                          const JS::Value& callback, int mask)
{
    for (JSB_ControlButtonTarget* t : JSB_ControlButtonTarget::registrations())
        if (t->control == control && t->matches(target, callback, mask)) return t;
    return nullptr;
}

bool js_vexel_VXControl_addTargetWithActionForControlEvents(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    extension::Control* control = nullptr;
    int32_t mask = 0;
    if (!controlArguments(cx, args, &control, &mask, "js_vexel_VXControl_addTargetWithActionForControlEvents"))
        return false;
    args.rval().setUndefined();
    if (findRegistration(control, args[0], args[1], mask)) return true;
    CallbacksComponent* component =
        extCallbacksOf(cx, control, __LINE__, "js_vexel_VXControl_addTargetWithActionForControlEvents");
    if (!component) return false;
    auto* target = new (std::nothrow) JSB_ControlButtonTarget();
    if (!target) {
        JS_ReportOutOfMemory(cx);
        return false;
    }
    target->setCallbackFunction(args[1]);
    target->setCallbackThis(args[0]);
    target->events = mask;
    target->control = control;
    component->add(target);
    target->release();
    control->addTargetWithActionForControlEvents(target, kControlAction, mask);
    JSB_ControlButtonTarget::registrations().push_back(target);
    return true;
}

bool js_vexel_VXControl_removeTargetWithActionForControlEvents(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    extension::Control* control = nullptr;
    int32_t mask = 0;
    if (!controlArguments(cx, args, &control, &mask, "js_vexel_VXControl_removeTargetWithActionForControlEvents"))
        return false;
    // Undefined, not the engine's unwritten slot (the function itself).
    args.rval().setUndefined();
    if (JSB_ControlButtonTarget* found = findRegistration(control, args[0], args[1], mask)) {
        found->forget();
        control->removeTargetWithActionForControlEvents(found, kControlAction, mask);
        return true;
    }
    // Every script registration of these events goes: so do their entries, so that adding one of them
    // again registers it anew.
    control->removeTargetWithActionForControlEvents(nullptr, kControlAction, mask);
    auto& live = JSB_ControlButtonTarget::registrations();
    live.erase(std::remove_if(live.begin(), live.end(),
                              [&](JSB_ControlButtonTarget* t) { return t->control == control && (t->events & mask); }),
               live.end());
    return true;
}

void extDefineOn(JSContext* cx, const JS::Heap<JSObject*>& prototype, const char* name, JSNative native, unsigned length)
{
    JS::RootedObject proto(cx, prototype.get());
    if (proto) JS_DefineFunction(cx, proto, name, native, length, JSPROP_ENUMERATE | JSPROP_PERMANENT);
}

} // namespace

bool remoteImageUrlAllowed(const std::string& url)
{
    std::string scheme;
    for (char c : url.substr(0, url.find("://"))) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return url.find("://") != std::string::npos && (scheme == "http" || scheme == "https") &&
           url.size() > scheme.size() + 3;
}

bool remoteImageAnswerAccepted(double contentLength, long responseCode)
{
    return contentLength >= 1 && contentLength <= kRemoteImageMaxBytes && responseCode > 0 && responseCode <= 399;
}

void register_all_vexel_extension_manual(JSContext* cx, JS::HandleObject global)
{
    extDefineOn(cx, jsb_extension_AssetsManagerEx_prototype, "retain", js_vexel_retain, 0);
    extDefineOn(cx, jsb_extension_AssetsManagerEx_prototype, "release", js_vexel_release, 0);
    extDefineOn(cx, jsb_extension_Manifest_prototype, "retain", js_vexel_retain, 0);
    extDefineOn(cx, jsb_extension_Manifest_prototype, "release", js_vexel_release, 0);
    extDefineOn(cx, jsb_extension_ScrollView_prototype, "setDelegate", js_vexel_VXScrollView_setDelegate, 1);
    extDefineOn(cx, jsb_extension_TableView_prototype, "setDelegate", js_vexel_VXTableView_setDelegate, 1);
    extDefineOn(cx, jsb_extension_TableView_prototype, "setDataSource", js_vexel_VXTableView_setDataSource, 1);
    extDefineOn(cx, jsb_extension_TableView_prototype, "_init", js_vexel_VXTableView_init, 1);
    extDefineOn(cx, jsb_extension_Control_prototype, "addTargetWithActionForControlEvents",
             js_vexel_VXControl_addTargetWithActionForControlEvents, 3);
    extDefineOn(cx, jsb_extension_Control_prototype, "removeTargetWithActionForControlEvents",
             js_vexel_VXControl_removeTargetWithActionForControlEvents, 3);
    JS::RootedObject vx(cx, jsb::namespaceObject(cx, global, "vx"));
    JS::RootedValue tableView(cx);
    if (vx && JS_GetProperty(cx, vx, "TableView", &tableView) && tableView.isObject()) {
        JS::RootedObject constructor(cx, &tableView.toObject());
        JS_DefineFunction(cx, constructor, "create", js_vexel_VXTableView_create, 3, JSPROP_READONLY | JSPROP_PERMANENT);
    }
    JS::RootedObject jsb(cx, jsb::namespaceObject(cx, global, "jsb"));
    if (jsb) JS_DefineFunction(cx, jsb, "loadRemoteImg", js_load_remote_image, 2, JSPROP_READONLY | JSPROP_PERMANENT);
}
