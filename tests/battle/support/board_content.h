// Board content for battle tests: a unit template and a bare level.
#pragma once

#include <tests/support/temp_content_folder.h>

#include <cstdint>
#include <string>

namespace battle::test {

// A unit template for the board: its view and fight loop, a drag handler that finds cells on
// layer 9 below "RaycastPoint", the capsule it stands in and the box a press picks it by.
std::string boardUnitTemplate(const std::string& name, const std::string& unitID,
                              int32_t generation, bool mainPlayer);
// "Level0", a level with no opponents and only its play position, and an empty "Env".
void writeBareLevel(const tp::test_support::TempContentFolder& folder);
// The dialog (object "Dialog" with a PopUp, and "DialogCanvas") with every part it opens and
// closes, as a comma-separated pair of scene objects.
std::string dialogObjects();

} // namespace battle::test
