// Broken copies of the content folder: one JSON file changed the way a careless edit or a
// damaged disk would change it.
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace tp::soak {

struct Mutation {
    std::string file; // relative to the content folder
    std::string what; // how it was changed, for the report
};

// Copies the folder from into to and changes one of its JSON files.
Mutation mutateContentCopy(const std::filesystem::path& from, const std::filesystem::path& to,
                           std::mt19937_64& random);

} // namespace tp::soak
