// The fixture of the jumping shops' tests.
#pragma once

// A small jumping scene with the hub, the character shop and the accessory component, their
// menus built from the names the shops look up, a bear model with the three attach points (and
// a character model that carries a hat of its own), and a service object stand-in.

#include <jumping/round/game_controller.h>
#include <jumping/shops/jump_accessory_controller.h>
#include <jumping/shops/jump_shop_controller.h>
#include <platform/content/content_library.h>
#include <platform/core/engine.h>
#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>
#include <tests/jumping/round/fake_hub_services.h>
#include <tests/jumping/round/leaderboard_settings.h>
#include <tests/support/temp_content_folder.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace jumping::test {

// Character 1 ("bearB") wears its own hat: head item kBuiltInHat, active in its model.
inline constexpr int32_t kBuiltInHat = 1;

class ShopTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64;

    void SetUp() override;
    void TearDown() override;
    // Loads the scene on the store as it stands.
    void load(const std::vector<std::pair<std::string, int32_t>>& storedInts = {});
    void reload();
    void frames(int32_t count);
    // Every character locked, as a store that predates the load-time unlock would have them.
    void lockCharacters();

    gameController& hub() { return *hub_; }
    jumpShopController& shop() { return *shop_; }
    jumpAccessoryController& accessories() { return *accessories_; }
    FakeHubServices& services() { return *services_; }
    tp::Engine& engine() { return *engine_; }
    tp::GameObject* find(const std::string& path) const;
    bool shown(const std::string& path) const;
    std::string text(const std::string& path) const;
    std::string sprite(const std::string& path) const;
    float fill(const std::string& path) const;
    // The hub's bear: the object at an attach point by name, or nullptr.
    tp::GameObject* onBear(AccessoryGroup group, const std::string& name) const;
    tp::GameObject* itemButton(int32_t list, int32_t index) const;

    TestLeaderboardSettings settings;
    tp::test_support::TempContentFolder folder;
    tp::PreferenceStore prefs = tp::PreferenceStore::inMemory();
    std::unique_ptr<tp::ContentLibrary> library;
    std::unique_ptr<tp::Engine> engine_;
    gameController* hub_ = nullptr;
    jumpShopController* shop_ = nullptr;
    jumpAccessoryController* accessories_ = nullptr;
    FakeHubServices* services_ = nullptr;

private:
    void findComponents();
};

} // namespace jumping::test
