#pragma once

#include <string>
#include <vector>

#include "vexel/platform/VXApplication.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"

// The application's own Application: it starts the engine and the scripts (frame rate, the binding
// modules in their fixed order, the script engine, the hot-update search paths, the start-script
// choice, the boot and start scripts) and sends the game to the background and back. One exists,
// constructed before program entry; its constructor makes it the application singleton.
class AppDelegate : public vexel::Application {
public:
    // One binding module: its registrar's name and the registrar, null while the module is not
    // built yet (it keeps its place in the order all the same).
    struct BindingModule {
        const char* name;
        sc_register_sth registrar;
    };

    // The last device time (seconds since 1970, UTC) at which the start tree "start/" is searched
    // first and the start script is looked up in it: 2020-11-14 15:59:59 UTC.
    static constexpr double kStartTreeDeadline = 1605369599;
    static constexpr const char* kStartTreeFolder = "start/";
    static constexpr const char* kStartScript = "main.js";
    static constexpr const char* kBootScript = "script/jsb_boot.js";
    static constexpr const char* kLocalManifest = "project.manifest";
    static constexpr const char* kHotUpdateFolder = "assets/";
    static constexpr const char* kHideEvent = "game_on_hide";
    static constexpr const char* kShowEvent = "game_on_show";

    AppDelegate();
    ~AppDelegate() override;

    // Registers the binding modules and starts the script engine (its context, global, storage and
    // prepare script), unless it runs already. It needs no GL: the application controller calls it
    // while the GL driver loads, and applicationDidFinishLaunching when nothing did.
    void startScriptHost();
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

    // The 31 binding modules in registration order.
    static const std::vector<BindingModule>& bindingModules();
    // Applies the start-tree rule for the time given and answers the start script to run.
    static std::string chooseStartScript(double secondsSince1970);
    // The start script the last launch ran.
    const std::string& startScript() const { return _startScript; }

    // What kept the game from starting in the last launch: the first of the start files (the
    // prepare, boot and start scripts) that is not in the game or whose run failed, with why (the
    // script error as it was reported); an empty file when every one ran. The launch goes on past
    // a failure all the same.
    struct StartFailure {
        std::string file;
        std::string reason;
    };
    const StartFailure& startFailure() const { return _startFailure; }

private:
    // Notes the start file's failure unless one is noted already: `ran` is its run's outcome, and
    // `errorsBefore` the script errors reported before it ran.
    void noteStartFile(const std::string& file, bool ran, size_t errorsBefore);

    std::string _startScript;
    StartFailure _startFailure;
};
