// The board scene's content, its loads, frames, and the cells, army and screen points it reads.
#include <battle/play/board_hooks.h>
#include <battle/play/register_battle.h>
#include <platform/camera/camera.h>
#include <platform/core/process_statics.h>
#include <platform/input/collider_pointer.h>
#include <platform/physics/physics_system.h>
#include <platform/render/render.h>
#include <platform/tween/tween_system.h>
#include <platform/ui/ui.h>

#include <tests/battle/play/board_fixture.h>
#include <tests/battle/support/board_content.h>
#include <tests/battle/support/frames.h>
#include <tests/battle/support/hub_scene.h>
#include <tests/battle/support/stored_progress.h>

namespace battle::test {

namespace {

// Writes a three-cell battle scene as JSON into a temporary folder, runs it in an engine over an
// in-memory store, and plays it through queued pointer events. Units are stored first, then load()
// writes the content and hands over to reload(), which builds the engine and settles the scene.
// The helpers that read cells, the army or screen points need that loaded scene. Game time
// advances through frames() alone, so each input helper queues its event and then runs frames to
// have it handled.
std::string cellObject(int32_t index) {
    return R"({"name": ")" + std::string(kCellName[index]) +
           R"(", "layer": 9, "transform": {"position": [)" + std::to_string(kCellX[index]) +
           R"(, 0, 0]}, "components": [
        {"type": "MeshRenderer", "mesh": "box"},
        {"type": "BoxCollider", "size": [3.5, 0.1, 3.5]},
        {"type": "TavikGridView", "nonSelectedMat": "cell_plain", "selectedMat": "cell_selected",
         "margeSelectedMat": "cell_merge", "yellowMat": "glow_yellow", "selectionGlow": "Glow"}],
      "children": [{"name": "Glow", "components": [{"type": "MeshRenderer"}]}]})";
}

// The card's anchors span the bottom edge and its pivot sits on it, so the 200-high strip rises
// from y 0 and cardScreen()'s (540, 100) falls inside it. The optional cover follows the card
// among the children, so it draws over it.
std::string canvas(const BoardContent& content) {
    const std::string cover = content.coverBoard ? R"(, {"name": "Cover", "components": [
                   {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                    "sizeDelta": [0, 0]}, {"type": "Image"}]})"
                                                 : "";
    return R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
       "children": [{"name": "Card", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
          "sizeDelta": [0, 200]}, {"type": "Image"}]})" +
           cover + "]}";
}

} // namespace

// GoogleTest builds a new fixture for each test, so the statics reset here keeps one test's state
// out of the next.
BoardTest::BoardTest() {
    tp::registerPhysics();
    tp::registerUi();
    tp::registerRender();
    registerBattleGame();
    tp::ProcessStatics::resetAll();
}

BoardTest::~BoardTest() {
    // The engine goes first, so scene objects are torn down while the hooks and statics they may
    // use still stand.
    engine.reset();
    // The hooks are static and outlive the fixture; one left set would still be called in a later
    // test.
    BoardHooks::advanceTutorial = nullptr;
    BoardHooks::showMergeUI = nullptr;
    tp::ProcessStatics::resetAll();
}

// Cells are keyed by name, not index: storeUnit(2, "sword", 1) writes "sword" under "id_Quad (12)"
// and 1 under "gen_Quad (12)". The index must be 0 to 2; it is not checked.
void BoardTest::storeUnit(int32_t index, const std::string& unitID,
                          std::optional<int32_t> generation) {
    prefs.setString(std::string("id_") + kCellName[index], unitID);
    if (generation)
        prefs.setInt(std::string("gen_") + kCellName[index], *generation);
}

void BoardTest::load(const BoardContent& content) {
    for (const char* material : {"cell_plain", "cell_selected", "cell_merge", "glow_yellow"})
        folder.write(std::string("materials/") + material + ".json", R"({"color": "#808080"})");
    // These templates must match the names in the scene's unitList below: raising the top
    // generation also means extending that list.
    for (int32_t g = 0; g <= kSwordTopGeneration; ++g)
        folder.write("templates/BattleUnit_sword_" + std::to_string(g) + ".json",
                     boardUnitTemplate("BattleUnit_sword_" + std::to_string(g), "sword", g, false));
    for (int32_t g = 0; g <= 1; ++g)
        folder.write(
            "templates/BattleUnit_archar_" + std::to_string(g) + ".json",
            boardUnitTemplate("BattleUnit_archar_" + std::to_string(g), "archar", g, false));
    std::string cells;
    // The cells stand 4 apart with colliders 3.5 wide, so cell 0 ends at x -2.25 and cell 1 begins
    // at -1.75, leaving a gap of 0.5 that belongs to neither.
    for (int32_t i = 0; i < kCellCount; ++i)
        cells += (i ? ", " : "") + cellObject(i);
    folder.write("templates/Grid.json", R"({"name": "Grid", "children": [)" + cells + "]}");
    writeBareLevel(folder);
    folder.writeScene(R"(
      {"name": "BattleHub", "components": [
        {"type": "TavikController", "margeController": "/BattleHub",
         "playerController": "/BattleHub", "levelController": "/BattleHub"},
        {"type": "TavikMargeController", "unitList": [
          {"unitID": "sword", "unitGenList": ["BattleUnit_sword_0", "BattleUnit_sword_1",
                                              "BattleUnit_sword_2"]},
          {"unitID": "archar", "unitGenList": ["BattleUnit_archar_0", "BattleUnit_archar_1"]}]},
        {"type": "TavikPlayerController", "mainPlayerHolder": "/Players"},
        {"type": "TavikLevelController", "levels": [{"level": "Level0"}],
         "playerGridHolder": "Grid", "EnvPerfabs": ["Env"]}]},
      {"name": "Main Camera", "tag": "MainCamera",
       "transform": {"position": [0, 60, 0], "rotation": [90, 0, 0]},
       "components": [{"type": "Camera"}]},
      {"name": "Players"},
      )" + canvas(content));

    // A finished tutorial, so the first load of the run keeps the store.
    storeProgress(prefs, 1);
    // Opened after the last file is written, so it doesn't matter when the library reads the
    // folder.
    library = std::make_unique<tp::ContentLibrary>(folder.root());
    reload();
}

void BoardTest::reload() {
    // Destroyed before its successor is made, so two engines never share the store at once. The
    // process statics are not reset here.
    engine.reset();
    engine = std::make_unique<tp::Engine>(prefs, library.get());
    tp::installPhysics(*engine);
    engine->addSystem<tp::TweenSystem>();
    tp::installUi(*engine);
    tp::installColliderPointer(*engine);
    engine->loadSceneNow(0);
    // The restored units start in the first frame and settle on their cells.
    frames(2);
}

void BoardTest::frames(int32_t count) {
    runFrames(*engine, kFrame, count);
}

void BoardTest::seconds(float s) {
    // Rounds to the nearest whole frame: 0.25 s is 16 frames, while 0.3 s is 19.2 and runs 19.
    frames(static_cast<int32_t>(s / kFrame + 0.5f));
}

TavikGridView& BoardTest::cell(int32_t index) const {
    return boardCell(level(), index);
}

TavikPlayerController& BoardTest::players() const {
    return hubPlayers();
}

TavikLevelController& BoardTest::level() const {
    return hubLevel();
}

// A snapshot in PlayerArmy's order with empty entries skipped; later frames don't update it.
std::vector<TavikCommonView*> BoardTest::army() const {
    std::vector<TavikCommonView*> live;
    for (const auto& unit : players().PlayerArmy())
        if (unit)
            live.push_back(unit.get());
    return live;
}

tp::Vec2 BoardTest::screenOf(tp::Vec3 world) const {
    const tp::Vec3 p = tp::Camera::main()->worldToScreenPoint(world);
    return {p.x, p.y};
}

tp::Vec2 BoardTest::unitScreen(const TavikCommonView& unit) const {
    return screenOf(unit.transform().position() + tp::Vec3(0, 2, 0));
}

void BoardTest::press(tp::Vec2 at) {
    engine->input().queuePointer(tp::PointerAction::Down, at);
    frames(1);
}

void BoardTest::dragTo(tp::Vec2 at, int32_t count) {
    // One Move is queued however many frames follow; the pointer then rests at that point.
    engine->input().queuePointer(tp::PointerAction::Move, at);
    frames(count);
}

void BoardTest::release(tp::Vec2 at) {
    engine->input().queuePointer(tp::PointerAction::Up, at);
    frames(1);
}

void BoardTest::dragUnitOnto(int32_t from, int32_t to) {
    TavikCommonView* unit = unitOn(from);
    // A failed ASSERT returns from this helper only, so the calling test carries on without a
    // press.
    ASSERT_NE(unit, nullptr) << "no unit on cell " << from;
    // Taken once, before the press, so the hold below stays on the same pixel even if the picked
    // unit moves.
    const tp::Vec2 start = unitScreen(*unit);
    press(start);
    // Two frames held at the press point come before the move, making seven in all with the press
    // and the default four. The caller still has to release.
    dragTo(start, 2);
    dragTo(cellScreen(to));
}

} // namespace battle::test
