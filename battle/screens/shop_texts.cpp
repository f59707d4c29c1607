// The free label, the full-board notice and the level prefix in each system language.
#include <battle/screens/shop_texts.h>

namespace battle {

// Picks fixed Korean or Japanese wording by system language, with English for every other
// language. The functions keep no state and return fresh strings.
std::string freeLabel(tp::SystemLanguage language) {
    switch (language) {
    case tp::SystemLanguage::Korean:
        return "무료";
    case tp::SystemLanguage::Japanese:
        return "無料";
    default:
        return "FREE";
    }
}

// The braces fill the notice in field order, message first and button second; swapping them would
// still compile.
FullBoardNotice fullBoardNotice(tp::SystemLanguage language) {
    switch (language) {
    case tp::SystemLanguage::Japanese:
        return {"グリッドがいっぱいです、合成を行ってください。", "Ok"};
    case tp::SystemLanguage::Korean:
        return {"그리드가 가득 찼습니다, 합성을 진행해 주세요.", "확인"};
    default:
        return {"The grid is full, please perform the merge.", "Yes"};
    }
}

std::string levelLabelPrefix(tp::SystemLanguage language) {
    switch (language) {
    case tp::SystemLanguage::Korean:
        return "수준 ";
    case tp::SystemLanguage::Japanese:
        return "レベル ";
    // The trailing space lets a caller append the number directly: "LEVEL " and "7" make "LEVEL
    // 7".
    default:
        return "LEVEL ";
    }
}

} // namespace battle
