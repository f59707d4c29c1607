// The device language from the environment or as set, and its code read as a language.
#include <platform/services/system_language.h>

#include <algorithm>
#include <cstdlib>

namespace tp {

namespace {

// Keeps one language code for the process and reads it as a language on demand. The code comes
// from the first usable environment variable, or from the setter, which replaces it. The language
// is worked out anew at each call, so a changed code shows at once.
std::string fromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty value, "C" or "POSIX" names no language, so the next variable is tried.
        if (value && *value && std::string_view(value) != "C" && std::string_view(value) != "POSIX")
            return value;
    }
    return "en";
}

std::string& current() {
    // The environment is read once, at first use; later changes to it are not seen.
    static std::string code = fromEnvironment();
    return code;
}

// Only ASCII letters change, whatever the process locale: 'K' is 75 and becomes 107, 'k'.
std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    });
    std::replace(out.begin(), out.end(), '_', '-');
    return out;
}

} // namespace

const std::string& systemLanguageCode() {
    return current();
}

void setSystemLanguageCode(std::string_view code) {
    current() = std::string(code);
}

SystemLanguage systemLanguage() {
    return languageFromCode(current());
}

// Accepts "ko", "ko_KR.UTF-8", "zh-Hans", "zh_CN", "zh-TW"...
SystemLanguage languageFromCode(std::string_view code) {
    // "zh_TW.UTF-8" is cut to "zh_TW" and becomes "zh-tw"; without a dot the whole code is kept.
    const std::string c = lower(code.substr(0, code.find('.')));
    if (c.starts_with("ko"))
        return SystemLanguage::Korean;
    if (c.starts_with("ja"))
        return SystemLanguage::Japanese;
    if (c.starts_with("zh")) {
        if (c.find("hant") != std::string::npos || c.find("-tw") != std::string::npos ||
            c.find("-hk") != std::string::npos || c.find("-mo") != std::string::npos)
            return SystemLanguage::ChineseTraditional;
        if (c.find("hans") != std::string::npos || c.find("-cn") != std::string::npos ||
            c.find("-sg") != std::string::npos)
            return SystemLanguage::ChineseSimplified;
        // A bare "zh" names neither script nor a listed region.
        return SystemLanguage::Chinese;
    }
    return SystemLanguage::Other;
}

} // namespace tp
