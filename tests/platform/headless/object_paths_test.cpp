// Tests of the driver's object paths: indices on same-named siblings, read and written.
#include <platform/core/engine.h>
#include <platform/headless/object_paths.h>
#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tp {
namespace {

class ObjectPaths : public testing::Test {
protected:
    ObjectPaths() {
        // /Board/Unit x3 (the second one holds Gun), /Board/Cell, /Board/A[1] (a name that
        // looks indexed), and two roots named Board (the second holds Spare).
        GameObject& board = engine.createObject("Board");
        units = {&engine.createObject("Unit", &board), &engine.createObject("Unit", &board),
                 &engine.createObject("Unit", &board)};
        gun = &engine.createObject("Gun", units[1]);
        cell = &engine.createObject("Cell", &board);
        oddName = &engine.createObject("A[1]", &board);
        GameObject& second = engine.createObject("Board");
        spare = &engine.createObject("Spare", &second);
    }

    PreferenceStore prefs = PreferenceStore::inMemory();
    Engine engine{prefs, nullptr};
    std::vector<GameObject*> units;
    GameObject* gun = nullptr;
    GameObject* cell = nullptr;
    GameObject* oddName = nullptr;
    GameObject* spare = nullptr;
};

TEST_F(ObjectPaths, AnIndexPicksTheNthSiblingOfThatName) {
    const std::vector<std::pair<std::string, GameObject*>> cases = {
        {"/Board/Unit", units[0]},
        {"/Board/Unit[0]", units[0]},
        {"/Board/Unit[2]", units[2]},
        {"/Board/Unit[3]", nullptr},
        {"/Board/Unit[1]/Gun", gun},
        // Without an index, the first namesake under which the rest is found.
        {"/Board/Unit/Gun", gun},
        {"/Board/Unit[0]/Gun", nullptr},
        {"/Board/Spare", spare},
        {"/Board[1]/Spare", spare},
        {"/Board[0]/Spare", nullptr},
        {"/Board/Cell", cell},
        {"/Board/A[1][0]", oddName},
        // Not indices: read as plain names, which no object has.
        {"/Board/Unit[]", nullptr},
        {"/Board/Unit[-1]", nullptr},
        {"/Board/Unit[x]", nullptr},
        {"/Board/Unit[99999999999]", nullptr},
        {"Board/Unit", nullptr},
        {"/", nullptr},
        {"", nullptr},
    };
    for (const auto& [path, wanted] : cases)
        EXPECT_EQ(objectAtPath(engine, path), wanted) << path;
}

TEST_F(ObjectPaths, EveryUniquePathLeadsBackToItsObject) {
    const std::vector<std::pair<GameObject*, std::string>> cases = {
        {units[0], "/Board/Unit"},   {units[1], "/Board/Unit[1]"}, {units[2], "/Board/Unit[2]"},
        {gun, "/Board/Unit[1]/Gun"}, {cell, "/Board/Cell"},        {oddName, "/Board/A[1][0]"},
        {spare, "/Board[1]/Spare"},
    };
    for (const auto& [object, wanted] : cases) {
        EXPECT_EQ(uniquePath(*object), wanted);
        EXPECT_EQ(objectAtPath(engine, uniquePath(*object)), object) << wanted;
    }
}

TEST_F(ObjectPaths, ADestroyedSiblingNoLongerCounts) {
    engine.destroy(units[0]);
    EXPECT_EQ(uniquePath(*units[1]), "/Board/Unit");
    EXPECT_EQ(objectAtPath(engine, "/Board/Unit"), units[1]);
    EXPECT_EQ(objectAtPath(engine, "/Board/Unit[1]"), units[2]);
}

} // namespace
} // namespace tp
