// Placing a layout group's children in a row, a column or a grid.
#include <platform/ui/layout_group.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace tp {

std::span<const char* const> enumNames(GridConstraint) {
    static constexpr std::array<const char*, 3> names{"Flexible", "FixedColumnCount",
                                                      "FixedRowCount"};
    return names;
}

Vec2 LayoutGroup::alignmentFraction() const {
    // The enumerators run row by row, three to a row, so i % 3 is the column and i / 3 the row.
    // MiddleRight is 5: column 2 gives x = 1, row 1 gives y = 0.5.
    const auto i = static_cast<int32_t>(childAlignment_);
    // Rows of the alignment run upper, middle, lower.
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

// By the arithmetic, `fromTopLeft` is where the child's upper-left corner lands. A 100 by 40 child
// at (10, 20) with its pivot at (0.5, 0.5) gets the anchored position (60, -40).
void LayoutGroup::setChild(RectTransform& child, Vec2 fromTopLeft, Vec2 size) {
    const Vec2 pivot = child.pivot();
    // The pivot's place relative to the upper-left anchor, y up.
    const Vec2 at{fromTopLeft.x + size.x * pivot.x, -(fromTopLeft.y + size.y * (1 - pivot.y))};
    child.setPlacementForLayout({0, 1}, {0, 1}, pivot, at, size);
}

void LineLayoutGroup::arrange(const RectTransform& self,
                              const std::vector<RectTransform*>& children) {
    if (children.empty())
        return;
    // Indices into Vec2, 0 for x and 1 for y, so the same code serves rows and columns.
    const int main = vertical_ ? 1 : 0;
    const int cross = 1 - main;
    const Padding& padding = this->padding();
    const Vec2 inner =
        self.size() - Vec2(padding.left + padding.right, padding.top + padding.bottom);
    const bool controlMain = vertical_ ? childControlHeight_ : childControlWidth_;
    const bool controlCross = vertical_ ? childControlWidth_ : childControlHeight_;
    const auto n = static_cast<float>(children.size());
    // Equal shares of what the gaps leave: 320 wide with 3 children and a spacing of 10 gives (320
    // - 20) / 3 = 100 each. When the gaps alone exceed the room the share stops at 0 rather than
    // going negative.
    const float shared = std::max(0.0f, (inner[main] - spacing_ * (n - 1)) / n);

    // Sizes are gathered before anything is placed, because the alignment needs the total length
    // to find where the first child starts.
    std::vector<Vec2> sizes;
    float total = spacing_ * (n - 1);
    for (RectTransform* child : children) {
        // Until a child has been laid out, its sizeDelta stands in for its size.
        Vec2 size = child->laidOut() ? child->size() : child->sizeDelta();
        if (controlMain)
            size[main] = shared;
        if (controlCross)
            size[cross] = inner[cross];
        sizes.push_back(size);
        total += size[main];
    }

    // Alignment in "from the upper left" terms: x right, y down.
    const Vec2 a = alignmentFraction();
    const Vec2 along{a.x, 1 - a.y};
    // The spare length is split by the alignment: 300 of room and a total of 200, centred, starts
    // at 50. A total of 400 starts at -50, so the line overflows equally at both ends.
    float cursor = (inner[main] - total) * along[main];
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2 at{padding.left, padding.top};
        at[main] += cursor;
        at[cross] += (inner[cross] - sizes[i][cross]) * along[cross];
        setChild(*children[i], at, sizes[i]);
        cursor += sizes[i][main] + spacing_;
    }
}

void GridLayoutGroup::describe(TypeDecl<GridLayoutGroup>& d) {
    describeGroup(d);
    d.field("cellSize", &GridLayoutGroup::cellSize_)
        .field("spacing", &GridLayoutGroup::spacing_)
        .field("constraint", &GridLayoutGroup::constraint_)
        .field("constraintCount", &GridLayoutGroup::constraintCount_);
}

int32_t GridLayoutGroup::columnsFor(size_t count, float innerWidth) const {
    const auto n = static_cast<int32_t>(count);
    // At least 1, since it divides below and arrange() divides by the column count.
    const int32_t fixed = std::max(1, constraintCount_);
    switch (constraint_) {
    case GridConstraint::FixedColumnCount:
        return fixed;
    case GridConstraint::FixedRowCount:
        // Rounds up so that every child finds a cell: 7 children in 3 rows need (7 + 2) / 3 = 3
        // columns.
        return std::max(1, (n + fixed - 1) / fixed);
    case GridConstraint::Flexible:
        break;
    }
    const float step = cellSize_.x + spacing_.x;
    // The last column has no gap after it, so one spacing is added to the width before dividing:
    // 320 wide with cells of 100 and a spacing of 10 gives 330 / 110 = 3. A step of 0 or less
    // cannot be divided by and puts all children in one row.
    const auto fit =
        step > 0 ? static_cast<int32_t>(std::floor((innerWidth + spacing_.x) / step)) : n;
    // The inner max keeps the upper bound from dropping below 1 when there are no children, as
    // std::clamp requires.
    return std::clamp(fit, 1, std::max(1, n));
}

void GridLayoutGroup::arrange(const RectTransform& self,
                              const std::vector<RectTransform*>& children) {
    if (children.empty())
        return;
    const Padding& padding = this->padding();
    const Vec2 inner =
        self.size() - Vec2(padding.left + padding.right, padding.top + padding.bottom);
    const int32_t columns = columnsFor(children.size(), inner.x);
    const auto count = static_cast<int32_t>(children.size());
    const int32_t rows = (count + columns - 1) / columns;
    // Only occupied columns count towards the block: 2 children under a fixed count of 5 are
    // aligned as a block 2 cells wide.
    const int32_t usedColumns = std::min(columns, count);
    const Vec2 block{static_cast<float>(usedColumns) * cellSize_.x +
                         static_cast<float>(usedColumns - 1) * spacing_.x,
                     static_cast<float>(rows) * cellSize_.y +
                         static_cast<float>(rows - 1) * spacing_.y};
    const Vec2 a = alignmentFraction();
    // alignmentFraction() measures y from the bottom while the origin is measured down from the
    // top, hence 1 - a.y.
    const Vec2 origin{padding.left + (inner.x - block.x) * a.x,
                      padding.top + (inner.y - block.y) * (1 - a.y)};
    for (int32_t i = 0; i < count; ++i) {
        // Child 4 in 3 columns goes to column 1, row 1; with cells of 100 and a spacing of 10 that
        // is (110, 110) from the origin.
        const Vec2 cell{static_cast<float>(i % columns), static_cast<float>(i / columns)};
        setChild(*children[static_cast<size_t>(i)], origin + cell * (cellSize_ + spacing_),
                 cellSize_);
    }
}

} // namespace tp
