// What a canvas draws: plain, sliced and filled images, and text.
#pragma once

#include <platform/core/component.h>
#include <platform/core/readouts.h>
#include <platform/core/type_decl.h>
#include <platform/tween/tweenable.h>
#include <platform/ui/named_enum.h>
#include <platform/ui/rect_transform.h>

#include <cstdint>
#include <span>
#include <string>

namespace tp {

// Something a canvas draws: a colour and whether it takes pointer rays. Buttons tint it
// without touching the colour content and game code set.
class Graphic : public Component, public Fadeable {
public:
    Color color;

    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool takes) { changeLayoutField(*this, raycastTarget_, takes); }

    float alpha() const override { return color.a; }
    void setAlpha(float alpha) override { color.a = alpha; }

    Color tint() const { return tint_; }
    void setTint(Color tint) { tint_ = tint; }
    // The colour with the tint applied, as drawn (before canvas group alpha).
    Color drawnColor() const;
    void onFieldsWritten() override { markLayoutOf(*this); }

protected:
    template <class T>
    static void describeGraphic(TypeDecl<T>& d) {
        d.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget_);
    }

private:
    bool raycastTarget_ = true;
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

// A UTF-8 label. With richText on, markup such as <color="green">..</color> is not shown. What
// shapes the label (its text, font, size, alignment, markup) is set through setters that mark
// the element's layout, so what is worked out from the label is redone after a change.
class Text : public Graphic, public ShowsText {
public:
    bool outlineEnabled = false;
    Color outlineColor{0, 0, 0, 0.5f};
    float outlineWidth = 1;

    static void describe(TypeDecl<Text>& d) { describeText(d); }

    const std::string& text() const { return text_; }
    const std::string& font() const { return font_; } // empty: the default font
    float fontSize() const { return fontSize_; }
    TextAlignment alignment() const { return alignment_; }
    bool richText() const { return richText_; }
    void setText(std::string text);
    void setFont(std::string font);
    void setFontSize(float size) { changeLayoutField(*this, fontSize_, size); }
    void setAlignment(TextAlignment alignment) { changeLayoutField(*this, alignment_, alignment); }
    void setRichText(bool rich) { changeLayoutField(*this, richText_, rich); }

    // The text as shown, without markup.
    std::string shownText() const override;
    // Code points shown, markup excluded.
    int32_t characterCount() const;

protected:
    template <class T>
    static void describeText(TypeDecl<T>& d) {
        describeGraphic(d);
        d.field("text", &Text::text_)
            .field("font", &Text::font_)
            .field("fontSize", &Text::fontSize_)
            .field("alignment", &Text::alignment_)
            .field("richText", &Text::richText_)
            .field("outlineEnabled", &Text::outlineEnabled)
            .field("outlineColor", &Text::outlineColor)
            .field("outlineWidth", &Text::outlineWidth)
            .state("characterCount", &Text::characterCount);
    }

private:
    std::string text_;
    std::string font_;
    float fontSize_ = 36;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
    bool richText_ = true;
};

// The distance-field kind of label; laid out and shown like a plain one.
class SdfText : public Text {
public:
    static void describe(TypeDecl<SdfText>& d) { describeText(d); }
};

} // namespace tp
