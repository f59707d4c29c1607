// Building an Image's triangles: plain, nine-sliced, and cut along a line or an angle by its fill.
#include <platform/render/canvas/image_geometry.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tp {

namespace {

// Turns a rectangle into a triangle list whose vertices carry a position and a sprite coordinate.
// Plain and straight-cut shapes go through addQuad(), which works in fractions of the rectangle
// and lets at() map them to both. Radial fills take a centre and angles from radialFor(), find
// where rays meet the unit square with squareExit(), and join those points into a fan. Slicing
// lays out its own grid of nine quads. The builders append to out and keep no state between calls.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// A point given as fractions of rect, with the matching sprite coordinate.
UiVertex at(const Rect& rect, Vec2 fraction) {
    // Fractions grow upwards but v grows downwards, so the bottom edge (y = 0) takes v = 1.
    // Cutting by fraction therefore crops the sprite and does not squeeze it.
    return {rect.min + fraction * rect.size(), {fraction.x, 1.0f - fraction.y}};
}

void addQuad(std::vector<UiVertex>& out, const Rect& rect, Vec2 from, Vec2 to) {
    const UiVertex a = at(rect, from);
    const UiVertex b = at(rect, {to.x, from.y});
    const UiVertex c = at(rect, to);
    const UiVertex d = at(rect, {from.x, to.y});
    out.insert(out.end(), {a, b, c, a, c, d});
}

// Where a ray from centre (inside the unit square) at the angle leaves the square.
Vec2 squareExit(Vec2 centre, float degrees) {
    const Vec2 d{std::cos(degrees / kDegrees), std::sin(degrees / kDegrees)};
    constexpr float eps = 1e-6f;
    float t = 1e30f;
    // An axis the ray hardly moves along is left out. The cosine of 90 degrees can come out as a
    // tiny negative number, and from centre (0, 0) that would give t = 0 and end the ray where it
    // began.
    if (d.x > eps)
        t = std::min(t, (1 - centre.x) / d.x);
    if (d.x < -eps)
        t = std::min(t, -centre.x / d.x);
    if (d.y > eps)
        t = std::min(t, (1 - centre.y) / d.y);
    if (d.y < -eps)
        t = std::min(t, -centre.y / d.y);
    return glm::clamp(centre + d * t, Vec2(0, 0), Vec2(1, 1));
}

struct Radial {
    Vec2 centre;
    float start; // degrees, counter-clockwise from +x
    float range;
};

Radial radialFor(const FillShape& fill) {
    // The second remainder brings negative origins into 0 to 3 as well: -1 becomes 3, and 5
    // becomes 1.
    const auto origin = static_cast<size_t>(((fill.origin % 4) + 4) % 4);
    switch (fill.method) {
    case FillMethod::Radial90: {
        constexpr std::array<Vec2, 4> corners{Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}};
        // The lowest angle of the quarter turn that lies inside the square, seen from the matching
        // corner: (1, 1) looks along 180 to 270 degrees.
        constexpr std::array<float, 4> lowest{0, -90, 180, 90};
        return {corners[origin], lowest[origin], 90};
    }
    case FillMethod::Radial180: {
        constexpr std::array<Vec2, 4> edges{Vec2{0.5f, 0}, Vec2{0, 0.5f}, Vec2{0.5f, 1},
                                            Vec2{1, 0.5f}};
        constexpr std::array<float, 4> lowest{0, -90, 180, 90};
        return {edges[origin], lowest[origin], 180};
    }
    default: {
        constexpr std::array<float, 4> starts{-90, 0, 90, 180};
        return {{0.5f, 0.5f}, starts[origin], 360};
    }
    }
}

void addRadialFan(std::vector<UiVertex>& out, const Rect& rect, const FillShape& fill) {
    Radial radial = radialFor(fill);
    // The partial fills sweep inside their range: clockwise runs from its top end down.
    float start = radial.start;
    // A quarter fill from corner (0, 0) covers 0 to 90 degrees; clockwise at amount 0.5 it starts
    // at 90 and ends at 45. A full circle can start at its origin in either direction, so it needs
    // no shift.
    if (fill.method != FillMethod::Radial360 && fill.clockwise)
        start += radial.range;
    const float sweep = radial.range * fill.amount;
    const float direction = fill.clockwise ? -1.0f : 1.0f;

    // The outline is straight between corners, so start, the corners passed, and end are exact.
    // The start, at most the four corners, and the end.
    std::array<std::pair<float, Vec2>, 6> outline{};
    size_t points = 0;
    outline[points++] = {0.0f, squareExit(radial.centre, start)};
    for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        const Vec2 d = corner - radial.centre;
        // The corner that is the fan's own centre has no direction from it.
        if (glm::length(d) < 1e-6f)
            continue;
        const float angle = std::atan2(d.y, d.x) * kDegrees;
        // Degrees travelled from the start to this corner, in 0 to 360. fmod keeps the sign of its
        // input, so 720 is added to make it positive first: start 90, clockwise, corner at 45
        // gives 45 + 720, which leaves 45.
        const float along = std::fmod((angle - start) * direction + 720.0f, 360.0f);
        // The margin drops corners that coincide with the start or the end, which would add
        // triangles without area.
        if (along > 1e-4f && along < sweep - 1e-4f)
            outline[points++] = {along, corner};
    }
    outline[points++] = {sweep, squareExit(radial.centre, start + direction * sweep)};
    // By the angle along the sweep; a handful of points, so an insertion sort.
    for (size_t i = 1; i < points; ++i)
        for (size_t j = i; j > 0 && outline[j].first < outline[j - 1].first; --j)
            std::swap(outline[j], outline[j - 1]);

    const UiVertex centre = at(rect, radial.centre);
    // A full counter-clockwise quarter from (0, 0) has the outline (1, 0), (1, 1), (0, 1) and
    // gives two triangles.
    for (size_t i = 0; i + 1 < points; ++i)
        out.insert(out.end(),
                   {centre, at(rect, outline[i].second), at(rect, outline[i + 1].second)});
}

} // namespace

void addSimpleQuad(std::vector<UiVertex>& out, const Rect& rect) {
    addQuad(out, rect, {0, 0}, {1, 1});
}

void addFilledTriangles(std::vector<UiVertex>& out, const Rect& rect, const FillShape& fill) {
    // clamp would pass a NaN through, and the test below would not stop it, so it is turned into 0
    // first.
    const float amount = std::isnan(fill.amount) ? 0.0f : std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0)
        return;
    FillShape shape = fill;
    shape.amount = amount;
    switch (fill.method) {
    case FillMethod::Horizontal:
        // Origin 1 fills from the far side: at amount 0.25 it covers x from 0.75 to 1. Other
        // values fill from the near side.
        if (fill.origin == 1)
            addQuad(out, rect, {1 - amount, 0}, {1, 1});
        else
            addQuad(out, rect, {0, 0}, {amount, 1});
        return;
    case FillMethod::Vertical:
        if (fill.origin == 1)
            addQuad(out, rect, {0, 1 - amount}, {1, 1});
        else
            addQuad(out, rect, {0, 0}, {1, amount});
        return;
    default:
        addRadialFan(out, rect, shape);
    }
}

void addSlicedTriangles(std::vector<UiVertex>& out, const Rect& rect, const SliceBorder& border) {
    const Vec2 size = rect.size();
    // Borders wider than the rect shrink together so the corners still meet.
    const float across = border.left + border.right;
    const float upDown = border.bottom + border.top;
    // Borders of 30 and 10 in a width of 20 shrink by 0.5 to 15 and 5. Each axis has its own
    // factor, and testing for a positive sum keeps the division from dividing by zero.
    const float shrinkX = across > size.x && across > 0 ? size.x / across : 1.0f;
    const float shrinkY = upDown > size.y && upDown > 0 ? size.y / upDown : 1.0f;
    const std::array<float, 4> xs{rect.min.x, rect.min.x + border.left * shrinkX,
                                  rect.max.x - border.right * shrinkX, rect.max.x};
    const std::array<float, 4> ys{rect.min.y, rect.min.y + border.bottom * shrinkY,
                                  rect.max.y - border.top * shrinkY, rect.max.y};
    const Vec4& f = border.uvFraction;
    // These are not shrunk with the positions, so a squeezed corner still shows its whole part of
    // the sprite.
    const std::array<float, 4> us{0, f.x, 1 - f.z, 1};
    const std::array<float, 4> vs{1, 1 - f.y, f.w, 0};
    for (size_t row = 0; row < 3; ++row)
        for (size_t column = 0; column < 3; ++column) {
            const UiVertex a{{xs[column], ys[row]}, {us[column], vs[row]}};
            const UiVertex b{{xs[column + 1], ys[row]}, {us[column + 1], vs[row]}};
            const UiVertex c{{xs[column + 1], ys[row + 1]}, {us[column + 1], vs[row + 1]}};
            const UiVertex d{{xs[column], ys[row + 1]}, {us[column], vs[row + 1]}};
            out.insert(out.end(), {a, b, c, a, c, d});
        }
}

Rect fitAspect(const Rect& rect, float spriteAspect) {
    const Vec2 size = rect.size();
    if (spriteAspect <= 0 || size.x <= 0 || size.y <= 0)
        return rect;
    Vec2 fitted = size;
    // A 200 by 100 rect becomes 100 by 100 for aspect 1, and 200 by 50 for aspect 4.
    if (size.x / size.y > spriteAspect)
        fitted.x = size.y * spriteAspect;
    else
        fitted.y = size.x / spriteAspect;
    const Vec2 centre = rect.center();
    return {centre - fitted * 0.5f, centre + fitted * 0.5f};
}

} // namespace tp
