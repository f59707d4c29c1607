// Parsing a scenario script: its lines, quoted arguments and each command's arguments checked.
#include <platform/core/key_names.h>
#include <platform/headless/script.h>
#include <platform/headless/service_records.h>
#include <platform/services/ad_outcomes.h>
#include <platform/services/permission_plugin.h>
#include <platform/text/number_text.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace tp {

namespace {

// Turns script text into a list of checked commands, before any of them runs. parseScript takes a
// line at a time: tokenize splits it into words, signatures gives the forms the command may take,
// and check judges each argument by its kind. The first problem throws a ScriptError that starts
// with the file and, once lines are being read, the line, so a Script comes back only when every
// line passed. A new command needs an entry in signatures, and a new kind of argument a case in
// check.
enum class Arg {
    Number,
    Count,
    Text,
    Bool,
    Outcome,
    PrefType,
    DumpKind,
    SignedSeconds,
    Condition,
    Key,
    FieldName,
    NetState,
    PermissionAnswer,
    SentKind,
    GamesCall,
    SignInAnswer,
};

// The forms a command takes, one list of arguments each, told apart by their count.
using Signature = std::vector<std::vector<Arg>>;

const std::map<std::string, Signature, std::less<>>& signatures() {
    // Forms of one command must differ in length, because parseScript takes the first whose length
    // matches: drag with two arguments reads two texts, with four it reads four numbers. {{}} is
    // one form without arguments, as for "back"; a plain {} would be no form at all and would
    // refuse every use.
    static const std::map<std::string, Signature, std::less<>> all = {
        {"wait", {{Arg::Number}}},
        {"wait-until", {{Arg::Text, Arg::Condition}, {Arg::Text, Arg::Condition, Arg::Number}}},
        {"frames", {{Arg::Count}}},
        {"tap", {{Arg::Number, Arg::Number}}},
        {"down", {{Arg::Number, Arg::Number}}},
        {"move", {{Arg::Number, Arg::Number}}},
        {"up", {{Arg::Number, Arg::Number}}},
        {"click", {{Arg::Text}}},
        {"drag", {{Arg::Text, Arg::Text}, {Arg::Number, Arg::Number, Arg::Number, Arg::Number}}},
        {"back", {{}}},
        {"key", {{Arg::Key}}},
        {"ad", {{Arg::Outcome}}},
        {"clock", {{Arg::SignedSeconds}}},
        {"lang", {{Arg::Text}}},
        {"pause", {{}}},
        {"resume", {{}}},
        {"quit", {{}}},
        {"restart", {{}}},
        {"set-pref", {{Arg::Text, Arg::PrefType, Arg::Text}}},
        {"delete-pref", {{Arg::Text}}},
        {"expect-pref", {{Arg::Text, Arg::Text}}},
        {"expect-text", {{Arg::Text, Arg::Text}}},
        {"expect-active", {{Arg::Text, Arg::Bool}}},
        {"set-field", {{Arg::Text, Arg::FieldName, Arg::Text}}},
        {"screenshot", {{Arg::Text}}},
        {"dump", {{Arg::DumpKind, Arg::Text}}},
        {"net", {{Arg::NetState}}},
        {"games", {{Arg::GamesCall, Arg::SignInAnswer}}},
        {"permission", {{Arg::PermissionAnswer}}},
        {"plugin-message", {{Arg::Text, Arg::Text, Arg::Text}}},
        {"expect-sent", {{Arg::SentKind, Arg::Text, Arg::Count}}},
    };
    return all;
}

// Encodes one code point in one to four bytes: the lead byte tells the length and each later byte
// carries six bits. U+20AC takes three, E2 82 AC. readUnicodeEscape passes on neither lone
// surrogates nor values above 0x10FFFF, so four bytes are enough.
void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The four hex digits of a \u escape at line[i]; i moves past them.
uint32_t readHex4(const std::string& line, size_t& i, const std::string& where) {
    if (i + 4 > line.size())
        throw ScriptError(where + ": bad \\u escape");
    uint32_t value = 0;
    for (int k = 0; k < 4; ++k) {
        const char h = line[i + static_cast<size_t>(k)];
        const int digit = h >= '0' && h <= '9'   ? h - '0'
                          : h >= 'a' && h <= 'f' ? h - 'a' + 10
                          : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                 : -1;
        if (digit < 0)
            throw ScriptError(where + ": bad \\u escape");
        // Each digit shifts the earlier ones up by four bits: "00e9" goes 0, 0, 14, then 14 * 16 +
        // 9 = 233.
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    i += 4;
    return value;
}

// A \u escape, with a character above U+FFFF written as a surrogate pair, as in JSON.
uint32_t readUnicodeEscape(const std::string& line, size_t& i, const std::string& where) {
    const uint32_t value = readHex4(line, i, where);
    // A low surrogate is valid only as the second half, which is read further down, so one found
    // here has no partner.
    if (value >= 0xDC00 && value <= 0xDFFF)
        throw ScriptError(where + ": bad \\u escape: a low surrogate comes second in a pair");
    if (value < 0xD800 || value > 0xDBFF)
        return value;
    // i may equal line.size() here; compare then sees an empty piece and reports a difference, so
    // an escape at the end of the line gets this error too.
    if (line.compare(i, 2, "\\u") != 0)
        throw ScriptError(where + ": bad \\u escape: a high surrogate needs a low one after it");
    i += 2;
    const uint32_t low = readHex4(line, i, where);
    if (low < 0xDC00 || low > 0xDFFF)
        throw ScriptError(where + ": bad \\u escape: a high surrogate needs a low one after it");
    // Each half carries ten bits above its base. For D83D DE00 that is 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600.
    return 0x10000 + ((value - 0xD800) << 10) + (low - 0xDC00);
}

std::vector<std::string> tokenize(const std::string& line, const std::string& where) {
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < line.size()) {
        // The carriage return counts as a space because loadScript reads in binary and getline
        // removes only the line feed, so lines that end in CR LF keep it.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        // A # starts a comment only where a new argument could begin; inside a word or quotes it
        // is an ordinary character, so a#b is one argument.
        if (line[i] == '#')
            break;
        std::string token;
        // Quotes count only at the start of an argument: a"b c" splits into a"b and c". An empty
        // pair of quotes still gives an argument, the empty string, which counts towards the
        // command's form.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c != '\\') {
                    token += c;
                    continue;
                }
                // A backslash that ends the line leaves closed false, so it is reported below as
                // an argument that is not closed.
                if (i >= line.size())
                    break;
                const char e = line[i++];
                if (e == 'n')
                    token += '\n';
                else if (e == 't')
                    token += '\t';
                else if (e == '"' || e == '\\')
                    token += e;
                else if (e == 'u')
                    appendUtf8(token, readUnicodeEscape(line, i, where));
                else
                    throw ScriptError(where + ": unknown escape \\" + std::string(1, e));
            }
            if (!closed)
                throw ScriptError(where + ": a quoted argument is not closed");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                token += line[i++];
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

void check(Arg kind, const std::string& value, const std::string& where) {
    switch (kind) {
    case Arg::Number: {
        auto v = parseDouble(value);
        if (!v || !(*v >= 0 && *v <= kMaxScriptNumber)) // NaN fails both
            throw ScriptError(where + ": expected a number from 0 to " +
                              formatDouble(kMaxScriptNumber) + ", found \"" + value + "\"");
        return;
    }
    case Arg::Count: {
        auto v = parseInt32(value);
        if (!v || *v < 0)
            throw ScriptError(where + ": expected a whole number of zero or more, found \"" +
                              value + "\"");
        return;
    }
    case Arg::SignedSeconds: {
        // The sign is required: "+60" and "-60" pass, "60" does not. Testing empty() first keeps
        // value[0] from being read on an empty argument, and the negated comparison also refuses
        // NaN.
        auto v = parseDouble(value);
        if ((value.empty() || (value[0] != '+' && value[0] != '-')) || !v ||
            !(std::fabs(*v) <= kMaxScriptClockSeconds))
            throw ScriptError(where + ": expected +SECONDS or -SECONDS within a century, found \"" +
                              value + "\"");
        return;
    }
    case Arg::Bool:
        if (value != "true" && value != "false")
            throw ScriptError(where + ": expected true or false, found \"" + value + "\"");
        return;
    case Arg::Outcome:
        if (!parseAdOutcome(value))
            throw ScriptError(where + ": expected rewarded, closed or failed, found \"" + value +
                              "\"");
        return;
    case Arg::PrefType:
        if (!isPrefType(value))
            throw ScriptError(where + ": expected int, float or string, found \"" + value + "\"");
        return;
    case Arg::DumpKind:
        if (value != "prefs" && value != "tree" && value != "services")
            throw ScriptError(where + ": expected prefs, tree or services, found \"" + value +
                              "\"");
        return;
    case Arg::NetState:
        if (value != "offline" && value != "online")
            throw ScriptError(where + ": expected offline or online, found \"" + value + "\"");
        return;
    case Arg::PermissionAnswer:
        if (!parsePermissionAnswer(value))
            throw ScriptError(where +
                              ": expected granted, denied-once or denied-forever, found \"" +
                              value + "\"");
        return;
    case Arg::GamesCall:
        if (value != "signin")
            throw ScriptError(where + ": expected signin, found \"" + value + "\"");
        return;
    case Arg::SignInAnswer:
        if (value != "ok" && value != "fail")
            throw ScriptError(where + ": expected ok or fail, found \"" + value + "\"");
        return;
    case Arg::SentKind:
        if (!isSentKind(value))
            throw ScriptError(where + ": expected " + sentKindsListed() + ", found \"" + value +
                              "\"");
        return;
    case Arg::Condition:
        if (!parseWaitCondition(value))
            throw ScriptError(where + ": expected active, inactive, exists or absent, found \"" +
                              value + "\"");
        return;
    case Arg::Key:
        if (!isKnownKeyName(value))
            throw ScriptError(where + ": unknown key \"" + value +
                              "\" (the README lists the key names)");
        return;
    case Arg::FieldName: {
        const size_t dot = value.find('.');
        // Only the first dot is looked at, so "A.b.c" passes, and setDeclaredField then takes b.c
        // as the field name.
        if (dot == std::string::npos || dot == 0 || dot + 1 == value.size())
            throw ScriptError(where + ": expected Component.field, found \"" + value + "\"");
        return;
    }
    // Any text is accepted at this stage, the empty string included; whether it names a real
    // object is not known until the command runs.
    case Arg::Text:
        return;
    }
}

// "2", "2 or 3", "2, 3 or 4".
std::string argumentCounts(const Signature& forms) {
    std::string text;
    for (size_t i = 0; i < forms.size(); ++i) {
        if (i > 0)
            text += i + 1 == forms.size() ? " or " : ", ";
        text += std::to_string(forms[i].size());
    }
    return text;
}

} // namespace

// check uses the nullopt to refuse an unknown word while parsing, so a wait-until in a parsed
// script holds one of these four.
std::optional<WaitCondition> parseWaitCondition(std::string_view text) {
    if (text == "active")
        return WaitCondition::Active;
    if (text == "inactive")
        return WaitCondition::Inactive;
    if (text == "exists")
        return WaitCondition::Exists;
    if (text == "absent")
        return WaitCondition::Absent;
    return std::nullopt;
}

bool isPrefType(const std::string& type) {
    return type == "int" || type == "float" || type == "string";
}

Script parseScript(const std::string& text, const std::string& file) {
    Script script;
    script.file = file;
    std::istringstream in(text);
    std::string line;
    int32_t number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted before they are skipped, so the number in an error
        // is the line's own in the file.
        ++number;
        const std::string where = file + ":" + std::to_string(number);
        auto tokens = tokenize(line, where);
        if (tokens.empty())
            continue;
        ScriptCommand command;
        command.line = number;
        command.name = tokens.front();
        command.args.assign(tokens.begin() + 1, tokens.end());
        auto it = signatures().find(command.name);
        if (it == signatures().end())
            throw ScriptError(where + ": unknown command \"" + command.name + "\"");
        const Signature& forms = it->second;
        const auto form = std::find_if(forms.begin(), forms.end(), [&](const auto& args) {
            return args.size() == command.args.size();
        });
        // The count is settled before any argument is checked, so the loop below can index args by
        // the form's positions.
        if (form == forms.end())
            throw ScriptError(where + ": " + command.name + " takes " + argumentCounts(forms) +
                              " argument(s), found " + std::to_string(command.args.size()));
        for (size_t i = 0; i < form->size(); ++i)
            check((*form)[i], command.args[i], where + ": " + command.name);
        // check sees one argument at a time, but whether this value is valid depends on the type
        // before it, so the pair is tested here. By now there are three arguments and the type is
        // one of the known words; a string value needs no test.
        if (command.name == "set-pref") {
            const std::string& type = command.args[1];
            const std::string& value = command.args[2];
            if ((type == "int" && !parseInt32(value)) || (type == "float" && !parseFloat(value)))
                throw ScriptError(where + ": set-pref: \"" + value + "\" is not a valid " + type);
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

Script loadScript(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ScriptError(file.string() + ": cannot open the script");
    std::stringstream text;
    // An empty file inserts nothing and sets failbit on text, but str() still returns an empty
    // string, so the result is a script without commands.
    text << in.rdbuf();
    return parseScript(text.str(), file.string());
}

} // namespace tp
