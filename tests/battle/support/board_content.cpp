// The board unit's template text, and the bare level written into a content folder.
#include <tests/battle/support/board_content.h>

namespace battle::test {

// The name and unit ID are pasted into the JSON without escaping, so they must not contain quotes
// or backslashes. For an opponent the isThisMainPlayer key is left out altogether and the
// component's own default applies.
std::string boardUnitTemplate(const std::string& name, const std::string& unitID,
                              int32_t generation, bool mainPlayer) {
    // The unit sits on layer 8 while its drag handler looks only at layer 9, so the mask leaves
    // out the unit's own layer. raycastPosition must match the name of the child at the end. The
    // box is 2 high and centred at 1, so it spans heights 0 to 2 above the root.
    return R"({"name": ")" + name + R"(", "layer": 8, "components": [
        {"type": "TavikCommonView",)" +
           (mainPlayer ? R"( "isThisMainPlayer": true,)" : "") + R"(
         "thisUnitData": {"unitID": ")" +
           unitID + R"(", "unitCurrentGeneration": )" + std::to_string(generation) + R"(}},
        {"type": "TavikAttackHandler"},
        {"type": "TavikInputHandler", "raycastPosition": "RaycastPoint", "layerMask": [9]},
        {"type": "CapsuleCollider", "center": [0, 1, 0]},
        {"type": "BoxCollider", "center": [0, 1, 0], "size": [2, 2, 2]}],
      "children": [{"name": "RaycastPoint", "transform": {"position": [0, 2, 0]}}]})";
}

// PlayPositionHolder refers to its child by bare name, so the two "PlayPosition" strings have to
// change together.
void writeBareLevel(const tp::test_support::TempContentFolder& folder) {
    folder.write("templates/Env.json", R"({"name": "Env"})");
    folder.write("templates/Level0.json", R"({"name": "Level0",
        "components": [{"type": "TavikLevelView", "PlayPositionHolder": "PlayPosition"}],
        "children": [{"name": "Inner"}, {"name": "PlayPosition"}]})");
}

// PopUp finds its parts by full path from the scene root, so renaming or moving an object means
// changing every path that runs through it. The two objects called Label are told apart only by
// their parents. Revive is both the revive pop-up and its slice image, which is why it carries an
// Image, and it starts inactive.
std::string dialogObjects() {
    return R"({"name": "DialogCanvas", "components": [{"type": "Canvas"}],
  "children": [
    {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "Box", "components": [{"type": "RectTransform"}], "children": [
      {"name": "Submit", "components": [{"type": "RectTransform"}], "children": [
        {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
      {"name": "Cancel", "components": [{"type": "RectTransform"}], "children": [
        {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
      {"name": "Details", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
    {"name": "Revive", "active": false,
     "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
  {"name": "Dialog", "components": [
    {"type": "PopUp", "canvas": "/DialogCanvas", "panel": "/DialogCanvas/Panel",
     "popUpBox": "/DialogCanvas/Box", "revivePopUp": "/DialogCanvas/Revive",
     "reviveSliceImage": "/DialogCanvas/Revive", "submit": "/DialogCanvas/Box/Submit",
     "cancel": "/DialogCanvas/Box/Cancel", "submitTextValue": "/DialogCanvas/Box/Submit/Label",
     "cancelTextValue": "/DialogCanvas/Box/Cancel/Label",
     "details": "/DialogCanvas/Box/Details"}]})";
}

} // namespace battle::test
