#include "vexel/scripting/js-bindings/manual/extension/jsb_vexel_extension_manual.h"

#include <js/CallAndConstruct.h>
#include <js/PropertyAndElement.h>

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
    JS::RootedObject jsb(cx, jsb::namespaceObject(cx, global, "jsb"));
    if (jsb) JS_DefineFunction(cx, jsb, "loadRemoteImg", js_load_remote_image, 2, JSPROP_READONLY | JSPROP_PERMANENT);
}
