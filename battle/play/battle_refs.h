// Reference types the battle play and its screens share.
#pragma once

#include <platform/core/game_object.h>
#include <platform/core/handle.h>

#include <vector>

namespace battle {

class TavikCommonView;
class TavikGridView;

using ObjectRef = tp::Handle<tp::GameObject>;
// An army or a target list, in order of addition; entries may be destroyed units.
using UnitList = std::vector<tp::Handle<TavikCommonView>>;
using GridList = std::vector<tp::Handle<TavikGridView>>;

} // namespace battle
