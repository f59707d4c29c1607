// What a canvas draws: plain, sliced and filled images, and text.
#pragma once

#include <platform/core/component.h>
#include <platform/core/readouts.h>
#include <platform/core/type_decl.h>
#include <platform/tween/tweenable.h>
#include <platform/ui/named_enum.h>

#include <cstdint>
#include <span>
#include <string>

namespace tp {

// Something a canvas draws: a colour and whether it takes pointer rays. Buttons tint it
// without touching the colour content and game code set.
class Graphic : public Component, public Fadeable {
public:
    Color color;
    bool raycastTarget = true;

    float alpha() const override { return color.a; }
    void setAlpha(float alpha) override { color.a = alpha; }

    Color tint() const { return tint_; }
    void setTint(Color tint) { tint_ = tint; }
    // The colour with the tint applied, as drawn (before canvas group alpha).
    Color drawnColor() const;

protected:
    template <class T>
    static void describeGraphic(TypeDecl<T>& d) {
        d.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
    }

private:
    Color tint_;
};

enum class ImageType : int32_t { Simple, Sliced, Tiled, Filled };
enum class FillMethod : int32_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };
std::span<const char* const> enumNames(ImageType);
std::span<const char* const> enumNames(FillMethod);
template <>
struct FieldTraits<ImageType> : NamedEnumTraits<ImageType> {};
template <>
struct FieldTraits<FillMethod> : NamedEnumTraits<FillMethod> {};

class Image : public Graphic, public ShowsImage, public Fillable {
public:
    std::string sprite; // a sprite name; empty draws a plain rectangle
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int32_t fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    static void describe(TypeDecl<Image>& d);

    // Kept in [0, 1]; NaN counts as 0.
    float fillAmount() const override { return fill_; }
    void setFillAmount(float amount) override;

    Color shownColor() const override { return drawnColor(); }
    float shownFill() const override { return imageType == ImageType::Filled ? fill_ : 1.0f; }

    void awake() override { setFillAmount(fill_); }

private:
    float fill_ = 1;
};

enum class TextAlignment : int32_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
std::span<const char* const> enumNames(TextAlignment);
template <>
struct FieldTraits<TextAlignment> : NamedEnumTraits<TextAlignment> {};

// A UTF-8 label. With richText on, markup such as <color="green">..</color> is not shown.
class Text : public Graphic, public ShowsText {
public:
    std::string text;
    std::string font; // empty: the default font
    float fontSize = 36;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool richText = true;
    bool outlineEnabled = false;
    Color outlineColor{0, 0, 0, 0.5f};
    float outlineWidth = 1;

    static void describe(TypeDecl<Text>& d) { describeText(d); }

    // The text as shown, without markup.
    std::string shownText() const override;
    // Code points shown, markup excluded.
    int32_t characterCount() const;

protected:
    template <class T>
    static void describeText(TypeDecl<T>& d) {
        describeGraphic(d);
        d.field("text", &Text::text)
            .field("font", &Text::font)
            .field("fontSize", &Text::fontSize)
            .field("alignment", &Text::alignment)
            .field("richText", &Text::richText)
            .field("outlineEnabled", &Text::outlineEnabled)
            .field("outlineColor", &Text::outlineColor)
            .field("outlineWidth", &Text::outlineWidth)
            .state("characterCount", &Text::characterCount);
    }
};

// The distance-field kind of label; laid out and shown like a plain one.
class SdfText : public Text {
public:
    static void describe(TypeDecl<SdfText>& d) { describeText(d); }
};

} // namespace tp
