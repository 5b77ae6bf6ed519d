#include "vexel/platform/VXApplication.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "hostkit/foundation/Locale.h"
#include "hostkit/uikit/UIApplication.h"
#include "hostkit/uikit/UIScreen.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/ios/VXDirectorCaller.h"

namespace vexel {

namespace {

Application* s_sharedApplication = nullptr;
char s_languageCode[3] = {0, 0, 0};

struct LanguageCodeEntry {
    const char* code;
    LanguageType language;
};

constexpr LanguageCodeEntry kLanguageCodes[] = {
    {"en", LanguageType::ENGLISH},    {"zh", LanguageType::CHINESE},   {"fr", LanguageType::FRENCH},
    {"it", LanguageType::ITALIAN},    {"de", LanguageType::GERMAN},    {"es", LanguageType::SPANISH},
    {"nl", LanguageType::DUTCH},      {"ru", LanguageType::RUSSIAN},   {"ko", LanguageType::KOREAN},
    {"ja", LanguageType::JAPANESE},   {"hu", LanguageType::HUNGARIAN}, {"pt", LanguageType::PORTUGUESE},
    {"ar", LanguageType::ARABIC},     {"nb", LanguageType::NORWEGIAN}, {"pl", LanguageType::POLISH},
    {"tr", LanguageType::TURKISH},    {"uk", LanguageType::UKRAINIAN}, {"ro", LanguageType::ROMANIAN},
    {"bg", LanguageType::BULGARIAN},
};

// The language component of a locale tag: "zh-Hans-CN" gives "zh".
std::string languageComponent(const std::string& tag)
{
    const size_t cut = tag.find_first_of("-_");
    return cut == std::string::npos ? tag : tag.substr(0, cut);
}

// The scheme of a URL in lower case ("HTTPS://a" gives "https"); empty when the text does not start
// with a scheme (a letter, then letters, digits, "+", "-" or ".", then ":").
std::string schemeOf(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return std::string();
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        const bool letter = std::isalpha(c) != 0;
        if (!letter && (i == 0 || (!std::isdigit(c) && c != '+' && c != '-' && c != '.'))) return std::string();
        scheme.push_back(static_cast<char>(std::tolower(c)));
    }
    return scheme;
}

} // namespace

Application::Application()
{
    s_sharedApplication = this;
}

Application::~Application()
{
    if (s_sharedApplication == this) s_sharedApplication = nullptr;
}

Application* Application::getInstance()
{
    return s_sharedApplication;
}

int Application::run()
{
    if (applicationDidFinishLaunching()) VXDirectorCaller::sharedDirectorCaller()->startMainLoop();
    return 0;
}

void Application::setAnimationInterval(float interval)
{
    VXDirectorCaller::sharedDirectorCaller()->setAnimationInterval(static_cast<double>(interval));
}

const char* Application::getCurrentLanguageCode()
{
    const std::vector<std::string> languages = hostkit::preferredLanguages();
    const std::string code = languages.empty() ? std::string() : languageComponent(languages.front());
    // ASCII only, at most two characters.
    size_t n = 0;
    for (char c : code) {
        if (n == 2) break;
        if (static_cast<unsigned char>(c) >= 0x80) continue;
        s_languageCode[n++] = c;
    }
    s_languageCode[n] = '\0';
    return s_languageCode;
}

LanguageType Application::getCurrentLanguage()
{
    const char* code = getCurrentLanguageCode();
    for (const LanguageCodeEntry& entry : kLanguageCodes) {
        if (std::strcmp(entry.code, code) == 0) return entry.language;
    }
    return LanguageType::ENGLISH;
}

Application::Platform Application::getTargetPlatform()
{
    return hostkit::UIDevice::currentDevice().userInterfaceIdiom() == hostkit::UIUserInterfaceIdiom::Pad ? Platform::OS_IPAD
                                                                                                       : Platform::OS_IPHONE;
}

bool Application::openURL(const std::string& url)
{
    const std::string scheme = schemeOf(url);
    if (scheme.empty() || _urlSchemes.count(scheme) == 0) {
        log("Application: openURL refuses a URL of scheme \"%s\"", scheme.c_str());
        return false;
    }
    return hostkit::UIApplication::sharedApplication().openURL(url);
}

void Application::allowURLScheme(const std::string& scheme)
{
    const std::string lower = schemeOf(scheme + ":");
    if (!lower.empty()) _urlSchemes.insert(lower);
}

} // namespace vexel
