// The page's show message at start, and the close request forwarded with its completion.
#include <battle/screens/ui_page.h>

namespace battle {

void UIPage::start() {
    sendMessage("OnUIEnable");
}

bool UIPage::Hide(const tp::BoolCallback& completion) const {
    return sendMessage("OnUIDisabling", completion);
}

} // namespace battle
