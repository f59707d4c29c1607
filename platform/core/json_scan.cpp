// The event handler behind scanJson: keeps the path to the current value, stops at a fault.
#include <platform/core/json_scan.h>

#include <nlohmann/json.hpp>
#include <vector>

namespace tp {
namespace {

using Json = nlohmann::json;

// nlohmann's code for a number that overflows a double.
constexpr int kNumberOverflow = 406;

class Scanner final : public nlohmann::json_sax<Json> {
public:
    explicit Scanner(int32_t maxDepth) : maxDepth_(maxDepth) {}

    std::optional<JsonFault> fault;

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }

    bool start_object(std::size_t) override { return open(false); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override {
        levels_.back().key = name;
        return true;
    }

    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& error) override {
        if (error.id == kNumberOverflow) {
            fault = JsonFault{JsonFault::Kind::NumberTooLarge, path(), error.what()};
        } else {
            fault = JsonFault{JsonFault::Kind::Syntax, "", error.what()};
        }
        return false;
    }

private:
    struct Level {
        bool array = false;
        int64_t index = -1; // of the current element, in an array
        std::string key;    // of the current member, in an object
    };

    // Every value, containers included, moves its array on to the next element.
    void advance() {
        if (!levels_.empty() && levels_.back().array) {
            ++levels_.back().index;
        }
    }
    bool value() {
        advance();
        return true;
    }
    bool open(bool array) {
        advance();
        if (static_cast<int64_t>(levels_.size()) >= maxDepth_) {
            fault = JsonFault{JsonFault::Kind::TooDeep, "", ""};
            return false;
        }
        levels_.push_back({array, -1, {}});
        return true;
    }
    bool close() {
        levels_.pop_back();
        return true;
    }

    // The place of the value being read: in the innermost array that is the element after the
    // last one reported.
    std::string path() const {
        std::string text;
        for (size_t n = 0; n < levels_.size(); ++n) {
            const Level& level = levels_[n];
            if (level.array) {
                const int64_t index = n + 1 == levels_.size() ? level.index + 1 : level.index;
                text += "[" + std::to_string(index) + "]";
            } else {
                text += (text.empty() ? "" : ".") + level.key;
            }
        }
        return text;
    }

    int32_t maxDepth_;
    std::vector<Level> levels_;
};

} // namespace

std::optional<JsonFault> scanJson(std::string_view text, int32_t maxDepth) {
    Scanner scanner(maxDepth);
    Json::sax_parse(text, &scanner);
    return scanner.fault;
}

} // namespace tp
