// The content mutations: byte damage, and edits that keep the JSON readable but change what
// a value is.
#include "content_mutation.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace tp::soak {
namespace {

namespace fs = std::filesystem;

// Copies a content folder, picks one JSON file in the copy and damages its text in one of six
// ways, returning which file and what was done. The random choices all go through this helper,
// which gives 0 for an empty range without drawing, so equal generators and equal files lead to
// the same damage. The source folder is only read. When the copy has no JSON file, or the picked
// one is empty, nothing is changed and the description stays empty.
size_t below(std::mt19937_64& random, size_t count) {
    return count == 0 ? 0 : std::uniform_int_distribution<size_t>(0, count - 1)(random);
}

// Offsets where a number starts, for edits that swap a number for another value.
std::vector<size_t> numberStarts(const std::string& text) {
    std::vector<size_t> starts;
    bool inString = false;
    for (size_t n = 0; n < text.size(); ++n) {
        const char c = text[n];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so that \" does not end the string.
                ++n;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if ((std::isdigit(static_cast<unsigned char>(c)) || c == '-') &&
                   (n == 0 || std::string_view(":[, \n").find(text[n - 1]) != std::string::npos)) {
            // Only a digit or minus sign after a separator, or at the very start, counts: [12, -3]
            // gives offsets 1 and 5, not the 2 or the 3.
            starts.push_back(n);
        }
    }
    return starts;
}

// Returns the offset just past the number by taking every character a number may hold, without
// checking the grammar: -1.5e+3 starting at 10 ends at 17.
size_t numberEnd(const std::string& text, size_t start) {
    size_t end = start + 1;
    while (end < text.size() &&
           std::string_view("0123456789.eE+-").find(text[end]) != std::string::npos) {
        ++end;
    }
    return end;
}

// Changes text in place and returns the description for the report. The text must not be empty,
// since the byte edit writes to text[at]; mutateContentCopy returns before this call when it is.
std::string mutate(std::string& text, std::mt19937_64& random) {
    // Each value is valid where a number stood, but may be of the wrong type or size: 1e400 is too
    // large for a double, and 2147483648 is one past the largest int32_t.
    static const char* const kValues[] = {"1e400", "-1e400", "-1",    "0",  "2147483648", "1e38",
                                          "null",  "true",   "\"x\"", "[]", "{}",         "0.5"};
    const size_t kind = below(random, 6);
    const size_t at = below(random, text.size());
    switch (kind) {
    case 0: {
        const std::vector<size_t> starts = numberStarts(text);
        if (!starts.empty()) {
            const size_t start = starts[below(random, starts.size())];
            const std::string value = kValues[below(random, std::size(kValues))];
            text.replace(start, numberEnd(text, start) - start, value);
            return "the number at byte " + std::to_string(start) + " made " + value;
        }
        // A file without numbers is cut instead.
        [[fallthrough]];
    }
    case 1:
        text.resize(at);
        return "cut at byte " + std::to_string(at);
    case 2: {
        const auto byte = static_cast<char>(below(random, 256));
        text[at] = byte;
        return "byte " + std::to_string(at) + " made " + std::to_string(static_cast<uint8_t>(byte));
    }
    case 3: {
        const size_t length = 1 + below(random, 64);
        // erase stops at the end of the text, while the report names the length drawn: 64 bytes
        // from byte 8 of 10 removes two.
        text.erase(at, length);
        return std::to_string(length) + " bytes taken out at byte " + std::to_string(at);
    }
    case 4: {
        const size_t length = 1 + below(random, 200);
        const size_t from = below(random, text.size());
        text.insert(at, text.substr(from, length));
        return "bytes " + std::to_string(from) + "+" + std::to_string(length) +
               " copied in at byte " + std::to_string(at);
    }
    default: {
        // The first quote found may open or close a string. In "a": "b" a search from byte 1 finds
        // the quotes at 2 and 5, and the result is "a""b".
        const size_t quote = text.find('"', at);
        if (quote != std::string::npos) {
            const size_t close = text.find('"', quote + 1);
            if (close != std::string::npos) {
                text.replace(quote, close - quote + 1, "\"\"");
                return "the text at byte " + std::to_string(quote) + " emptied";
            }
        }
        text.resize(at);
        return "cut at byte " + std::to_string(at);
    }
    }
}

} // namespace

Mutation mutateContentCopy(const fs::path& from, const fs::path& to, std::mt19937_64& random) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(to)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(fs::relative(entry.path(), to).string());
        }
    }
    std::sort(files.begin(), files.end()); // directory order differs between machines
    Mutation mutation;
    if (files.empty()) {
        return mutation;
    }
    // The files every run reads are picked more often than one template among hundreds.
    std::vector<std::string> alwaysRead;
    for (const char* name : {"scenes.json", "layers.json", "settings.json"}) {
        if (fs::exists(to / name)) {
            alwaysRead.push_back(name);
        }
    }
    // One pick in four comes from alwaysRead when it has entries; the others come from the full
    // list, which holds those files too.
    mutation.file = below(random, 4) == 0 && !alwaysRead.empty()
                        ? alwaysRead[below(random, alwaysRead.size())]
                        : files[below(random, files.size())];
    const fs::path file = to / mutation.file;
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    if (text.empty()) {
        return mutation;
    }
    mutation.what = mutate(text, random);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return mutation;
}

} // namespace tp::soak
