#include "app/AppDelegate.h"

#include "app/AppSettings.h"
#include "app/SDKAdapter.h"
#include "extensions/assets-manager/VXAssetsManagerEx.h"
#include "hostkit/foundation/Date.h"
#include "hostkit/foundation/StartupTrace.h"
#include "jsb_vexel_3d_auto.hpp"
#include "jsb_vexel_3d_extension_auto.hpp"
#include "jsb_vexel_audioengine_auto.hpp"
#include "jsb_vexel_auto.hpp"
#include "jsb_vexel_builder_auto.hpp"
#include "jsb_vexel_experimental_video_auto.hpp"
#include "jsb_vexel_extension_auto.hpp"
#include "jsb_vexel_navmesh_auto.hpp"
#include "jsb_vexel_physics3d_auto.hpp"
#include "jsb_vexel_spine_auto.hpp"
#include "jsb_vexel_studio_auto.hpp"
#include "jsb_vexel_ui_auto.hpp"
#include "vexel/audio/VXSimpleAudioEngine.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/ios/VXGLViewImpl.h"
#include "vexel/scripting/js-bindings/manual/3d/jsb_vexel_3d_manual.h"
#include "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_registration.h"
#include "vexel/scripting/js-bindings/manual/experimental/jsb_vexel_experimental_video_manual.h"
#include "vexel/scripting/js-bindings/manual/experimental/jsb_vexel_experimental_webView.h"
#include "vexel/scripting/js-bindings/manual/extension/jsb_vexel_extension_manual.h"
#include "vexel/scripting/js-bindings/manual/js_reflection_bridge.h"
#include "vexel/scripting/js-bindings/manual/localstorage/js_bindings_system_functions.h"
#include "vexel/scripting/js-bindings/manual/navmesh/jsb_vexel_navmesh_manual.h"
#include "vexel/scripting/js-bindings/manual/network/jsb_socketio.h"
#include "vexel/scripting/js-bindings/manual/network/jsb_websocket.h"
#include "vexel/scripting/js-bindings/manual/network/jsb_xmlhttprequest.h"
#include "vexel/scripting/js-bindings/manual/opengl/jsb_opengl_manual.h"
#include "vexel/scripting/js-bindings/manual/physics3d/jsb_vexel_physics3d_manual.h"
#include "vexel/scripting/js-bindings/manual/ui/jsb_vexel_ui_manual.h"
#include "vexel/scripting/js-bindings/manual/spine/jsb_vexel_spine_manual.h"
#include "vexel/scripting/js-bindings/manual/vexel_specifics.h"
#include "vexel/scripting/js-bindings/manual/vexelbuilder/js_bindings_vxbreader.h"
#include "vexel/scripting/js-bindings/manual/vexelstudio/jsb_vexel_studio_manual.h"

using namespace vexel;

AppDelegate::AppDelegate()
{
    // The bridge reaches the adapter's class methods from the first script on.
    SDKAdapter::registerClassMethods();
}

AppDelegate::~AppDelegate()
{
    ScriptEngineManager::destroyInstance();
}

const std::vector<AppDelegate::BindingModule>& AppDelegate::bindingModules()
{
    static const std::vector<BindingModule> modules = {
        {"register_all_vexel", register_all_vexel},
        {"register_vexel_js_core", register_vexel_js_core},
        {"register_vexel_system", register_vexel_system},
        {"register_all_vexel_extension", register_all_vexel_extension},
        {"register_all_vexel_extension_manual", register_all_vexel_extension_manual},
        {"register_vexel_chipmunk", register_vexel_chipmunk},
        {"register_vexel_opengl", register_vexel_opengl},
        {"register_all_vexel_builder", register_all_vexel_builder},
        {"register_vexel_builder_reader", register_vexel_builder_reader},
        {"register_all_vexel_ui", register_all_vexel_ui},
        {"register_all_vexel_ui_manual", register_all_vexel_ui_manual},
        {"register_all_vexel_studio", register_all_vexel_studio},
        {"register_all_vexel_studio_manual", register_all_vexel_studio_manual},
        {"register_all_vexel_spine", register_all_vexel_spine},
        {"register_all_vexel_spine_manual", register_all_vexel_spine_manual},
        {"MinXmlHttpRequest::registerScriptClass", MinXmlHttpRequest::registerScriptClass},
        {"register_vexel_websocket", register_vexel_websocket},
        {"register_vexel_socketio", register_vexel_socketio},
        {"register_all_vexel_3d", register_all_vexel_3d},
        {"register_all_vexel_3d_manual", register_all_vexel_3d_manual},
        {"register_all_vexel_3d_extension", register_all_vexel_3d_extension},
        {"register_all_vexel_physics3d", register_all_vexel_physics3d},
        {"register_all_vexel_physics3d_manual", register_all_vexel_physics3d_manual},
        {"register_all_vexel_navmesh", register_all_vexel_navmesh},
        {"register_all_vexel_navmesh_manual", register_all_vexel_navmesh_manual},
        {"register_all_vexel_experimental_video", register_all_vexel_experimental_video},
        {"register_all_vexel_experimental_video_manual", register_all_vexel_experimental_video_manual},
        {"register_all_vexel_experimental_webView", register_all_vexel_experimental_webView},
        {"register_all_vexel_experimental_webView_manual", register_all_vexel_experimental_webView_manual},
        {"register_all_vexel_audioengine", register_all_vexel_audioengine},
        {"register_js_objc_bridge", register_js_objc_bridge},
    };
    return modules;
}

std::string AppDelegate::chooseStartScript(double secondsSince1970)
{
    if (secondsSince1970 > kStartTreeDeadline) return kStartScript;
    // The device clock picks the script tree: say so, since the clock is the user's to set.
    log("AppDelegate: the device clock is at or before %.0f; \"%s\" is searched first", kStartTreeDeadline,
        kStartTreeFolder);
    FileUtils* files = FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    paths.insert(paths.begin(), kStartTreeFolder);
    files->setSearchPaths(paths);
    return files->fullPathForFilename(kStartScript);
}

void AppDelegate::noteStartFile(const std::string& file, bool ran, size_t errorsBefore)
{
    if (ran || !_startFailure.file.empty()) return;
    _startFailure.file = file;
    FileUtils* files = FileUtils::getInstance();
    if (file.empty() || files->fullPathForFilename(file).empty()) {
        _startFailure.reason = "the game has no such file";
    } else if (files->getDataFromFile(file).isNull() && files->getFileSize(file) != 0) {
        _startFailure.reason = "the file cannot be read";
    } else if (jsb_reported_error_count() > errorsBefore) {
        _startFailure.reason = jsb_last_reported_error();
    } else {
        _startFailure.reason = "it could not be run";
    }
}

void AppDelegate::startScriptHost()
{
    ScriptingCore* core = ScriptingCore::getInstance();
    if (core->getGlobalContext()) return;
    _startFailure = StartFailure();
    for (const BindingModule& module : bindingModules()) {
        if (module.registrar) core->addRegistrationCallback(module.registrar);
    }
    const size_t errorsBefore = jsb_reported_error_count();
    core->startEngine();
    if (!core->getGlobalContext()) {
        _startFailure = {kPrepareScript, "the script engine did not start"};
        return;
    }
    // The engine runs the prepare script before the registrars, and keeps its outcome to itself:
    // the script failed when it is missing or when an error it reported is the last one the start
    // left.
    const std::string prepare = FileUtils::getInstance()->fullPathForFilename(kPrepareScript);
    const bool prepareFailed = jsb_reported_error_count() > errorsBefore &&
                               jsb_last_reported_error().compare(0, prepare.size() + 1, prepare + ":") == 0;
    noteStartFile(kPrepareScript, !prepare.empty() && !prepareFailed, errorsBefore);
}

bool AppDelegate::applicationDidFinishLaunching()
{
    Director* director = Director::getInstance();
    if (!director->getOpenGLView()) {
        GLViewImpl* view = GLViewImpl::create("client", Rect(0, 0, 900, 640));
        if (view) director->setOpenGLView(view);
    }
    director->setAnimationInterval(1.0f / 60);

    ScriptingCore* core = ScriptingCore::getInstance();
    startScriptHost();

    // The key goes in before any manager exists, so no unsigned manifest is ever taken.
    extension::AssetsManagerEx::setManifestPublicKey(AppSettings::shared().manifestPublicKey);
    extension::AssetsManagerEx::create(kLocalManifest, FileUtils::getInstance()->getWritablePath() + kHotUpdateFolder);

    _startScript = chooseStartScript(hostkit::timeIntervalSince1970());
    hostkit::traceStartup("managers made");
    size_t errorsBefore = jsb_reported_error_count();
    noteStartFile(kBootScript, core->runScriptFile(kBootScript), errorsBefore);
    hostkit::traceStartup("boot script run");
    core->evalString("jsb.reflection.callStaticMethod(\"SDKAdapter\", \"initPackageInfo\");");
    ScriptEngineManager::getInstance()->setScriptEngine(core);
    errorsBefore = jsb_reported_error_count();
    // An empty start script is a "main.js" that the start tree's search did not find.
    noteStartFile(_startScript.empty() ? kStartScript : _startScript, core->runScriptFile(_startScript), errorsBefore);
    hostkit::traceStartup("start script run");
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    Director* director = Director::getInstance();
    director->stopAnimation();
    director->getEventDispatcher()->dispatchCustomEvent(kHideEvent);
    if (VexelAudio::SimpleAudioEngine* audio = VexelAudio::SimpleAudioEngine::getInstance()) {
        audio->pauseBackgroundMusic();
        audio->pauseAllEffects();
    }
}

void AppDelegate::applicationWillEnterForeground()
{
    Director* director = Director::getInstance();
    director->startAnimation();
    director->getEventDispatcher()->dispatchCustomEvent(kShowEvent);
    if (VexelAudio::SimpleAudioEngine* audio = VexelAudio::SimpleAudioEngine::getInstance()) {
        audio->resumeBackgroundMusic();
        audio->resumeAllEffects();
    }
}

void AppDelegate::initGLContextAttrs()
{
    GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    GLView::setGLContextAttrs(attrs);
}
