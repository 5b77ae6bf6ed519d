#pragma once

#include <set>
#include <string>

#include "vexel/platform/VXApplicationProtocol.h"

namespace vexel {

// The running program. The application shell subclasses it once (its AppDelegate) and constructs
// that object at load time, which makes it the singleton; there is no lazy creation.
class Application : public ApplicationProtocol {
public:
    Application();
    ~Application() override;

    // Null when no application was constructed.
    static Application* getInstance();

    // Runs applicationDidFinishLaunching and, when it answers true, starts the display-link main
    // loop. Answers 0 either way.
    int run();

    // Passed on to the display-link caller (a whole number of display refreshes per frame).
    void setAnimationInterval(float interval) override;
    // The first preferred language mapped by its two-letter code; English when not listed.
    LanguageType getCurrentLanguage() override;
    // The two-letter code of the first preferred language, in a process-wide buffer that the next
    // call overwrites.
    const char* getCurrentLanguageCode() override;
    Platform getTargetPlatform() override;
    // Only URLs of an allowed scheme (http, https and those added with allowURLScheme, compared
    // without case) are handed to the platform, never through a shell; others answer false.
    bool openURL(const std::string& url) override;
    // Lets openURL hand URLs of one more scheme (for example the game's own) to the platform. Native
    // code only: scripts, which a hot update can replace, cannot widen the list.
    void allowURLScheme(const std::string& scheme);

    virtual void applicationScreenSizeChanged(int newWidth, int newHeight) {}

private:
    std::set<std::string> _urlSchemes = {"http", "https"};
};

} // namespace vexel
