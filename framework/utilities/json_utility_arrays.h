// Arrays of plain records to and from the JSON object {"Items": [...]}.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace framework {

class JsonUtilityArrays {
public:
    JsonUtilityArrays() = delete;

    template <class T>
    struct Wrapper {
        std::vector<T> Items;
    };

    // T reads from JSON as nlohmann reads it (from_json). Text that is not such an object, or
    // whose items are not T, gives an empty array.
    template <class T>
    static std::vector<T> FromJson(const std::string& json) {
        const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
        if (!parsed.is_object() || !parsed.contains("Items"))
            return {};
        try {
            return parsed.at("Items").get<std::vector<T>>();
        } catch (const nlohmann::json::exception&) {
            return {};
        }
    }

    template <class T>
    static std::string ToJson(const std::vector<T>& items, bool prettyPrint = false) {
        const Wrapper<T> wrapper{items};
        const nlohmann::json json = {{"Items", wrapper.Items}};
        return json.dump(prettyPrint ? 4 : -1);
    }
};

} // namespace framework
