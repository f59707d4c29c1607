// The device's language, as a code and as the languages the games tell apart.
#pragma once

#include <string>
#include <string_view>

namespace tp {

enum class SystemLanguage {
    Korean,
    Japanese,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Other,
};

// The device language as a code ("ko", "ja", "zh", "zh-Hans", "zh-Hant", "en"...). Starts from
// the environment (LC_ALL, LC_MESSAGES, LANG); --lang and the driver's "lang" set it.
const std::string& systemLanguageCode();
void setSystemLanguageCode(std::string_view code);
SystemLanguage systemLanguage();
SystemLanguage languageFromCode(std::string_view code);

} // namespace tp
