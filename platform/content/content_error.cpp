// The message of a content error: file, object path, field, then what is wrong.
#include <platform/content/content_error.h>

namespace tp {

namespace {
std::string compose(const std::string& file, const std::string& objectPath,
                    const std::string& field, const std::string& message) {
    std::string text = file;
    if (!objectPath.empty())
        text += ": object " + objectPath;
    if (!field.empty())
        text += ": " + field;
    return text + ": " + message;
}
} // namespace

ContentError::ContentError(std::string file, std::string objectPath, std::string field,
                           std::string message)
    : std::runtime_error(compose(file, objectPath, field, message)), file_(std::move(file)),
      objectPath_(std::move(objectPath)), field_(std::move(field)) {}

} // namespace tp
