// Layout groups place the active children (with a RectTransform) of their object. They run
// in the layout pass, before the children are laid out, by setting each child's anchors to the
// group's upper-left corner and its anchoredPosition (and, where the group controls the
// size, its sizeDelta).
#pragma once

#include <platform/core/component.h>
#include <platform/core/type_decl.h>
#include <platform/ui/graphic.h>
#include <platform/ui/named_enum.h>
#include <platform/ui/rect_transform.h>

#include <cstdint>
#include <span>
#include <vector>

namespace tp {

struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    friend bool operator==(const Padding&, const Padding&) = default;
    static void describe(TypeDecl<Padding>& d) {
        d.field("left", &Padding::left)
            .field("right", &Padding::right)
            .field("top", &Padding::top)
            .field("bottom", &Padding::bottom);
    }
};

class LayoutGroup : public Component {
public:
    const Padding& padding() const { return padding_; }
    TextAlignment childAlignment() const { return childAlignment_; }
    void setPadding(const Padding& padding) { changeLayoutField(*this, padding_, padding); }
    void setChildAlignment(TextAlignment alignment) {
        changeLayoutField(*this, childAlignment_, alignment);
    }

    void onFieldsWritten() override { markLayoutOf(*this); }

    // Places `children` inside `self`'s rect (already laid out).
    virtual void arrange(const RectTransform& self,
                         const std::vector<RectTransform*>& children) = 0;

protected:
    template <class T>
    static void describeGroup(TypeDecl<T>& d) {
        d.field("padding", &LayoutGroup::padding_)
            .field("childAlignment", &LayoutGroup::childAlignment_);
    }
    // The fraction along x and y (0 left/bottom, 1 right/top) the alignment asks for.
    Vec2 alignmentFraction() const;
    // Puts a child whose lower-left corner is at `fromTopLeft` (x right, y down from the
    // parent's upper-left corner, in canvas units) with the given size.
    static void setChild(RectTransform& child, Vec2 fromTopLeft, Vec2 size);

private:
    Padding padding_;
    TextAlignment childAlignment_ = TextAlignment::UpperLeft;
};

// One row or column. Children keep their size, except on an axis whose childControl flag is
// set: across the line they fill it, along it they share it equally.
class LineLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    bool childControlWidth() const { return childControlWidth_; }
    bool childControlHeight() const { return childControlHeight_; }
    void setSpacing(float spacing) { changeLayoutField(*this, spacing_, spacing); }
    void setChildControlWidth(bool on) { changeLayoutField(*this, childControlWidth_, on); }
    void setChildControlHeight(bool on) { changeLayoutField(*this, childControlHeight_, on); }

    void arrange(const RectTransform& self, const std::vector<RectTransform*>& children) override;

protected:
    explicit LineLayoutGroup(bool vertical) : vertical_(vertical) {}
    template <class T>
    static void describeLine(TypeDecl<T>& d) {
        describeGroup(d);
        d.field("spacing", &LineLayoutGroup::spacing_)
            .field("childControlWidth", &LineLayoutGroup::childControlWidth_)
            .field("childControlHeight", &LineLayoutGroup::childControlHeight_);
    }

private:
    bool vertical_;
    float spacing_ = 0;
    bool childControlWidth_ = false;
    bool childControlHeight_ = false;
};

class HorizontalLayoutGroup : public LineLayoutGroup {
public:
    HorizontalLayoutGroup() : LineLayoutGroup(false) {}
    static void describe(TypeDecl<HorizontalLayoutGroup>& d) { describeLine(d); }
};

class VerticalLayoutGroup : public LineLayoutGroup {
public:
    VerticalLayoutGroup() : LineLayoutGroup(true) {}
    static void describe(TypeDecl<VerticalLayoutGroup>& d) { describeLine(d); }
};

enum class GridConstraint : int32_t { Flexible, FixedColumnCount, FixedRowCount };
std::span<const char* const> enumNames(GridConstraint);
template <>
struct FieldTraits<GridConstraint> : NamedEnumTraits<GridConstraint> {};

// Cells of one size, filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
public:
    static void describe(TypeDecl<GridLayoutGroup>& d);

    Vec2 cellSize() const { return cellSize_; }
    Vec2 spacing() const { return spacing_; }
    GridConstraint constraint() const { return constraint_; }
    int32_t constraintCount() const { return constraintCount_; }
    void setCellSize(Vec2 size) { changeLayoutField(*this, cellSize_, size); }
    void setSpacing(Vec2 spacing) { changeLayoutField(*this, spacing_, spacing); }
    void setConstraint(GridConstraint constraint) {
        changeLayoutField(*this, constraint_, constraint);
    }
    void setConstraintCount(int32_t count) { changeLayoutField(*this, constraintCount_, count); }

    void arrange(const RectTransform& self, const std::vector<RectTransform*>& children) override;
    // Columns for `count` children in a rect `innerWidth` wide.
    int32_t columnsFor(size_t count, float innerWidth) const;

private:
    Vec2 cellSize_{100, 100};
    Vec2 spacing_{0, 0};
    GridConstraint constraint_ = GridConstraint::Flexible;
    int32_t constraintCount_ = 2;
};

} // namespace tp
