// A scene source with no scenes and object templates made in code, found by name.
#pragma once

#include <platform/core/engine.h>
#include <platform/core/game_object.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tp::test_support {

class CodeTemplates final : public SceneSource {
public:
    // A detached template object named objectName, found as templateName.
    GameObject& add(const std::string& templateName, const std::string& objectName) {
        auto& slot = templates_[templateName];
        slot = std::make_unique<GameObject>(objectName);
        return *slot;
    }
    const std::vector<SceneEntry>& buildList() const override { return list_; }
    std::vector<std::unique_ptr<GameObject>> buildScene(int32_t) override { return {}; }
    const GameObject* findTemplate(std::string_view name) override {
        auto it = templates_.find(std::string(name));
        return it == templates_.end() ? nullptr : it->second.get();
    }

private:
    std::vector<SceneEntry> list_;
    std::map<std::string, std::unique_ptr<GameObject>> templates_;
};

} // namespace tp::test_support
