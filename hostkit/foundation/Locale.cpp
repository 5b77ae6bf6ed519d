#include "hostkit/foundation/Locale.h"

#include <cstdlib>

namespace hostkit {

namespace {

std::vector<std::string> s_languageOverride;

// "pt_BR.UTF-8@euro" -> "pt-BR"; empty for the C and POSIX locales.
std::string languageTagFromLocale(std::string locale)
{
    const size_t cut = locale.find_first_of(".@");
    if (cut != std::string::npos) locale.resize(cut);
    if (locale.empty() || locale == "C" || locale == "POSIX") return {};
    for (char& c : locale) {
        if (c == '_') c = '-';
    }
    return locale;
}

} // namespace

std::vector<std::string> preferredLanguages()
{
    if (!s_languageOverride.empty()) return s_languageOverride;

    std::vector<std::string> languages;
    // LANGUAGE is a colon-separated priority list and only counts with a real locale set.
    const char* language = std::getenv("LANGUAGE");
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const std::string tag = languageTagFromLocale(value);
        if (tag.empty()) break;
        if (language && *language) {
            std::string list = language;
            size_t start = 0;
            while (start <= list.size()) {
                size_t end = list.find(':', start);
                if (end == std::string::npos) end = list.size();
                const std::string entry = languageTagFromLocale(list.substr(start, end - start));
                if (!entry.empty()) languages.push_back(entry);
                start = end + 1;
            }
        }
        languages.push_back(tag);
        break;
    }
    if (languages.empty()) languages.push_back("en");
    return languages;
}

void setPreferredLanguages(const std::vector<std::string>& languages)
{
    s_languageOverride = languages;
}

} // namespace hostkit
