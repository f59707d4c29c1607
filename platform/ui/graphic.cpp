// What canvas graphics declare, and the colour each draws with its tint.
#include <platform/ui/graphic.h>
#include <platform/ui/rich_text.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace tp {

// The names follow the enumerators' order, so a new enumerator needs its name at the same
// position.
std::span<const char* const> enumNames(ImageType) {
    static constexpr std::array<const char*, 4> names{"Simple", "Sliced", "Tiled", "Filled"};
    return names;
}

std::span<const char* const> enumNames(FillMethod) {
    static constexpr std::array<const char*, 5> names{"Horizontal", "Vertical", "Radial90",
                                                      "Radial180", "Radial360"};
    return names;
}

std::span<const char* const> enumNames(TextAlignment) {
    static constexpr std::array<const char*, 9> names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                      "LowerLeft",  "LowerCenter",  "LowerRight"};
    return names;
}

// Multiplies channel by channel, alpha included: a red of 0.8 under a tint of 0.5 draws as 0.4,
// and a tint of all ones changes nothing.
Color Graphic::drawnColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

void Image::describe(TypeDecl<Image>& d) {
    describeGraphic(d);
    // "fillAmount" binds straight to fill_, past the setter's clamp; awake() then passes the
    // stored value through setFillAmount.
    d.field("sprite", &Image::sprite)
        .field("imageType", &Image::imageType)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillAmount", &Image::fill_)
        .field("fillClockwise", &Image::fillClockwise)
        .field("preserveAspect", &Image::preserveAspect);
}

void Image::setFillAmount(float amount) {
    // NaN is tested first because it fails both of std::clamp's comparisons and would come back
    // unchanged. 1.7 becomes 1 and -0.2 becomes 0.
    fill_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Text::setText(std::string text) {
    // Setting the same text again returns early, so repeated writes do not mark the layout.
    if (text == text_)
        return;
    text_ = std::move(text);
    markLayoutOf(*this);
}

void Text::setFont(std::string font) {
    if (font == font_)
        return;
    font_ = std::move(font);
    markLayoutOf(*this);
}

std::string Text::shownText() const {
    return richText_ ? stripMarkup(text_) : text_;
}

int32_t Text::characterCount() const {
    // Counts code points rather than bytes: an accented letter stored as two UTF-8 bytes counts
    // once.
    return countCodePoints(shownText());
}

} // namespace tp
