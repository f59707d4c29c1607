// What tests and dumps read of components and systems: shown text and images, state, frames.
#pragma once

#include <platform/maths/types.h>

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tp {

class GameObject;

// Implemented by components that show a text, so tests and dumps can read what is shown.
class ShowsText {
public:
    virtual ~ShowsText() = default;
    virtual std::string shownText() const = 0;
};

// Implemented by components that show an image.
class ShowsImage {
public:
    virtual ~ShowsImage() = default;
    virtual Color shownColor() const = 0;
    virtual float shownFill() const = 0;
};

// Implemented by components whose dumped run-time state is worked out rather than held (an
// animator's parameters, a collider's bounds); state that is held is declared with
// TypeDecl::state. The dump joins both under "state".
class Inspectable {
public:
    virtual ~Inspectable() = default;
    virtual nlohmann::json inspectState() const = 0;
};

// Implemented by systems that know where an object appears on screen (canvas elements,
// objects seen by a camera); used to press on an object by its path.
class ScreenLocator {
public:
    virtual ~ScreenLocator() = default;
    virtual std::optional<Vec2> screenPointOf(const GameObject& object) const = 0;
};

// A frame read back: 8-bit red, green and blue per pixel, rows from the top.
struct RgbImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels; // width * height * 3
};

// Implemented by a renderer that can save what it drew last.
class ScreenCapturer {
public:
    virtual ~ScreenCapturer() = default;
    virtual bool savePng(const std::filesystem::path& file) = 0;
    // Empty before the first frame.
    virtual RgbImage lastFrameRgb() = 0;
};

} // namespace tp
