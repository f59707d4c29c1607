// A pass over JSON text that finds, with its place, what reading it as a document would fail on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tp {

struct JsonFault {
    enum class Kind {
        Syntax,         // not JSON at all; detail holds the parser's message
        TooDeep,        // arrays and objects nested deeper than allowed
        NumberTooLarge, // a number no double holds, such as 1e400
    };
    Kind kind = Kind::Syntax;
    // Where the fault lies, as "objects[2].components[0].speed"; empty at the top. Left empty
    // for TooDeep, whose path would be as long as the nesting.
    std::string path;
    std::string detail;
};

// Linear in the text and its nesting, unlike a parse callback, which makes the reader rescan
// each container as it closes.
std::optional<JsonFault> scanJson(std::string_view text, int32_t maxDepth);

} // namespace tp
