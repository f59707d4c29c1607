// The level build: the arena of the current level index, its board, its environment and its
// opponent army.

#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_grid_view.h>
#include <battle/play/tavik_level_controller.h>
#include <battle/play/tavik_level_view.h>
#include <battle/play/tavik_marge_controller.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/maths/rotation.h>

#include <algorithm>

namespace battle {

namespace {

// Where the board and the environment go: the level's first child, else the level itself.
tp::GameObject& contentParent(const tp::Component& owner, tp::GameObject& level) {
    // Child 0 is the container the board and environment are parented to, so the order of children
    // in a level template matters. A level without children still builds, directly under its root,
    // after the error is logged.
    if (tp::GameObject* first = level.child(0))
        return *first;
    tp::logError(tp::describeOwner(&owner) + ": level \"" + level.name() +
                 "\" has no child to build into");
    return level;
}

// An unset or destroyed holder yields the origin, so the piece is still placed, at its parent's
// own position, and nothing is logged.
tp::Vec3 localPositionOf(const ObjectRef& holder) {
    const tp::GameObject* object = holder.get();
    return object ? object->transform().localPosition() : tp::Vec3{0, 0, 0};
}

// The parent is set before the local position because that position is measured from the parent.
// With no parent the object stays at the scene root. Returns null when the template can't be
// instantiated, so callers must test the result.
tp::GameObject* createUnder(tp::Engine& engine, const tp::TemplateRef& ref, tp::GameObject* parent,
                            tp::Vec3 localPosition) {
    tp::GameObject* object = engine.instantiate(ref);
    if (!object)
        return nullptr;
    if (parent)
        object->setParent(parent);
    object->transform().setLocalPosition(localPosition);
    return object;
}

// Guards the indexing done by InstantiateLevel. The chain stops at the first fault, which is why
// the null test on the entry must stay ahead of the generation test that reads it. The top
// generation is inclusive, while the spot index must be below the child count: with 6 spots, 5
// passes and 6 is refused.
bool checkOpponent(const tp::Component& owner, const TavikLevelView& view,
                   const TavikLevelView::OpponentSetting& setting, const margeGen* entry) {
    std::string fault;
    const tp::GameObject* spots = view.opponentPositionVector3.get();
    if (!entry)
        fault = "kind not in the catalogue";
    else if (setting.OpponentLevel < 0 || setting.OpponentLevel > entry->highestGeneration())
        fault = "generation " + std::to_string(setting.OpponentLevel) + " out of range";
    else if (!spots || setting.PositionIndex < 0 ||
             static_cast<size_t>(setting.PositionIndex) >= spots->childCount())
        fault = "spot " + std::to_string(setting.PositionIndex) + " out of range";
    if (fault.empty())
        return true;
    tp::logError(tp::describeOwner(&owner) + ": opponent \"" + setting.UnitID +
                 "\" skipped: " + fault);
    return false;
}

} // namespace

void TavikLevelController::InstantiateLevel() {
    if (levels.empty()) {
        tp::logError(tp::describeOwner(this) + ": no levels to build");
        return;
    }
    const int32_t last = static_cast<int32_t>(levels.size()) - 1;
    // Clamping makes an index past the end build the last level: with 10 levels, 12 becomes 9 and
    // -1 becomes 0. The empty check above must come first, since last would be -1 and the clamp
    // range inverted.
    const int32_t index = std::clamp(GetCurrentLevelIndex(), 0, last);
    tp::Engine& world = engine();
    tp::GameObject* levelObject = world.instantiate(levels[static_cast<size_t>(index)].level);
    if (!levelObject)
        return;
    levelObject->transform().setPosition({0, 0, 0});
    TavikLevelView* view = levelObject->getComponent<TavikLevelView>();
    if (!view) {
        tp::logError(tp::describeOwner(this) + ": level " + std::to_string(index) +
                     " has no TavikLevelView");
        return;
    }
    view->winParticle = winParticle;
    tp::GameObject& inner = contentParent(*this, *levelObject);

    tp::GameObject* grid =
        createUnder(world, playerGridHolder, &inner, localPositionOf(view->PlayPositionHolder));
    view->playerGridHolder = grid;
    // Entry i belongs to the board's child i. A child without a TavikGridView still takes a slot,
    // so the two indices stay in step and readers must expect empty entries.
    view->gridList.clear();
    if (grid)
        for (size_t i = 0; i < grid->childCount(); ++i)
            view->gridList.emplace_back(grid->child(i)->getComponent<TavikGridView>());

    // The environment type's numeric value is the index into EnvPerfabs, so reordering either one
    // changes which scenery a level gets. A bad value is logged and the build goes on without an
    // environment.
    const auto env = static_cast<int32_t>(view->EnvType);
    if (env >= 0 && env < static_cast<int32_t>(EnvPerfabs.size()))
        createUnder(world, EnvPerfabs[static_cast<size_t>(env)], &inner,
                    localPositionOf(view->EnvHolder));
    else
        tp::logError(tp::describeOwner(this) + ": no environment for type " + std::to_string(env));

    view->opponentList.clear();
    const TavikMargeController* catalogue = TavikController::catalogue();
    if (!catalogue)
        tp::logError(tp::describeOwner(this) + ": no unit catalogue to build the opponents from");
    // This is a copy, so the loop is unaffected if the view's own list changes while units are
    // being created.
    const auto settings = view->opponentSettingList;
    for (const auto& setting : settings) {
        // Without a catalogue the entry is null for each setting, and checkOpponent then logs and
        // skips it; the level ends up with no opponents but is still finished.
        const margeGen* entry = catalogue ? catalogue->GetThisUnit(setting.UnitID) : nullptr;
        if (!checkOpponent(*this, *view, setting, entry))
            continue;
        tp::GameObject* unit = createUnder(
            world, entry->unitGenList[static_cast<size_t>(setting.OpponentLevel)],
            view->OpponentHolder.get(), view->GetOpponentPosition(setting.PositionIndex));
        if (!unit)
            continue;
        // A half turn about the vertical axis. It is set as a world rotation after parenting, so
        // the holder's own rotation does not add to it.
        unit->transform().setRotation(tp::eulerToQuat({0, 180, 0}));
        TavikCommonView* common = unit->getComponent<TavikCommonView>();
        if (!common) {
            tp::logError(tp::describeOwner(this) + ": opponent \"" + setting.UnitID +
                         "\" has no TavikCommonView");
            continue;
        }
        // Weapons read this flag in start() to choose their side's gradient, material and hit
        // particle, so it has to be set before they start.
        common->isThisMainPlayer = false;
        view->opponentList.emplace_back(common);
    }
    // Assigned last: the early returns above leave the previous view in place, and readers get a
    // view whose board and opponent lists are already filled.
    currentLevelView = view;
}

} // namespace battle
