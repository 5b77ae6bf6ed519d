#pragma once

#include <string>
#include <vector>

namespace hostkit {

// The user's preferred languages, most preferred first, as BCP 47 tags ("pt-BR", "zh-Hans-CN").
// Taken from the override when one is set, else from LANGUAGE, LC_ALL, LC_MESSAGES and LANG in that
// order ("pt_BR.UTF-8" gives "pt-BR"); the C and POSIX locales, and no setting at all, give "en".
std::vector<std::string> preferredLanguages();
// Replaces the environment's answer (an empty list restores it).
void setPreferredLanguages(const std::vector<std::string>& languages);

} // namespace hostkit
