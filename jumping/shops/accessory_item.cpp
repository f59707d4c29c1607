// An accessory's declaration, the slot it fills in a group, and the names of its worn copies.
#include <jumping/shops/accessory_item.h>

namespace jumping {

// Gives an accessory's fields their declared names, decides which worn slot an item takes, and
// builds the object names by which an item is found on a bear. Group and kind together pick the
// slot, and callers have to handle an empty answer. The wearing code and the shop use the two
// object names to tell a copy made from a template from a child the model already has.
void bearAccessaryStruct::describe(tp::TypeDecl<bearAccessaryStruct>& d) {
    d.field("model", &bearAccessaryStruct::model)
        .field("pos", &bearAccessaryStruct::pos)
        .field("tYPE", &bearAccessaryStruct::tYPE)
        .field("gemPrice", &bearAccessaryStruct::gemPrice)
        .field("watchVideoTimes", &bearAccessaryStruct::watchVideoTimes)
        .field("icon", &bearAccessaryStruct::icon)
        .field("isPurchased", &bearAccessaryStruct::isPurchased)
        .field("isPuton", &bearAccessaryStruct::isPuton)
        .field("isUnlocked", &bearAccessaryStruct::isUnlocked)
        .field("unlockTotalScoreNum", &bearAccessaryStruct::unlockTotalScoreNum);
}

std::optional<WornSlot> slotOf(AccessoryGroup group, ACCESSARY_TYPE kind) {
    switch (group) {
    case AccessoryGroup::HEAD:
        if (kind == ACCESSARY_TYPE::HAT)
            return WornSlot::HAT;
        if (kind == ACCESSARY_TYPE::GLASSES)
            return WornSlot::GLASSES;
        if (kind == ACCESSARY_TYPE::MUSTACH)
            return WornSlot::MUSTACHE;
        return std::nullopt;
    case AccessoryGroup::CHEST:
        if (kind == ACCESSARY_TYPE::BAG)
            return WornSlot::BAG;
        if (kind == ACCESSARY_TYPE::SCAF)
            return WornSlot::SCARF;
        return std::nullopt;
    case AccessoryGroup::WEAPON:
        return WornSlot::WEAPON;
    }
    return std::nullopt;
}

std::string copyName(const bearAccessaryStruct& item) {
    // A template named cap gives cap(Clone), so its copy is not confused with a built-in child
    // named cap.
    return item.model.name + "(Clone)";
}

const std::string& builtInName(const bearAccessaryStruct& item) {
    return item.model.name;
}

} // namespace jumping
