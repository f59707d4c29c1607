// The layer table's default names and its matrix of colliding layers.
#include <platform/core/layers.h>

namespace tp {

LayerTable::LayerTable() {
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[kIgnoreRaycast] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    // All bits set: each layer collides with every layer until setCollides clears a pair.
    collidesWith.fill(0xFFFFFFFFu);
}

std::optional<int32_t> LayerTable::indexOf(std::string_view name) const {
    // Unnamed layers hold empty names, so an empty search would otherwise match the first of them.
    if (name.empty())
        return std::nullopt;
    for (int32_t i = 0; i < 32; ++i)
        if (names[static_cast<size_t>(i)] == name)
            return i;
    return std::nullopt;
}

bool LayerTable::collides(int32_t a, int32_t b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31)
        return false;
    // The shift binds tighter than the mask: row a moves right by b, then its lowest bit is
    // tested.
    return (collidesWith[static_cast<size_t>(a)] >> b & 1u) != 0;
}

void LayerTable::setCollides(int32_t a, int32_t b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31)
        return;
    // Both rows are written to keep the matrix symmetric, so collides(a, b) equals collides(b, a).
    auto set = [collide](uint32_t& bits, int32_t bit) {
        bits = collide ? bits | (1u << bit) : bits & ~(1u << bit);
    };
    set(collidesWith[static_cast<size_t>(a)], b);
    set(collidesWith[static_cast<size_t>(b)], a);
}

} // namespace tp
