// The error of broken content, naming where the author finds the fault.
#pragma once

#include <stdexcept>
#include <string>

namespace tp {

// Broken content: names the file, the object path and the field, so the author can find it.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string objectPath, std::string field, std::string message);

    const std::string& file() const { return file_; }
    const std::string& objectPath() const { return objectPath_; }
    const std::string& field() const { return field_; }

private:
    std::string file_, objectPath_, field_;
};

} // namespace tp
