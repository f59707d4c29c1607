// The 32 layers an object may be on, their names and which of them collide.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tp {

// The 32 named layers and which pairs of layers collide.
struct LayerTable {
    static constexpr int32_t kIgnoreRaycast = 2;

    std::array<std::string, 32> names;
    std::array<uint32_t, 32> collidesWith; // bit j of entry i: layer i collides with layer j

    LayerTable();
    std::optional<int32_t> indexOf(std::string_view name) const;
    bool collides(int32_t a, int32_t b) const;
    void setCollides(int32_t a, int32_t b, bool collide);
};

} // namespace tp
