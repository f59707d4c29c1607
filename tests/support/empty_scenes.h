// An empty scene list, for engines made in code.
#pragma once

#include <platform/core/engine.h>
#include <platform/core/game_object.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace tp::test_support {

// One scene with no objects, so an engine made in code has something to load and unload.
class EmptyScenes final : public SceneSource {
public:
    const std::vector<SceneEntry>& buildList() const override { return list_; }
    std::vector<std::unique_ptr<GameObject>> buildScene(int32_t) override { return {}; }
    const GameObject* findTemplate(std::string_view) override { return nullptr; }

private:
    std::vector<SceneEntry> list_{{"empty", "empty.json"}};
};

} // namespace tp::test_support
