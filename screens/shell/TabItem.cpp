// The statistics dialog's tab button.
#include "screens/shell/TabItem.h"

#include "engine/render/Label.h"
#include "framework/Labels.h"
#include "screens/shell/ShellTheme.h"

// Makes a tab whose size follows its bold title, with 25 units of margin at each side and 10 above
// and below; setSelected later changes only the title's colour, looked up in the theme each time.
bool TabItem::init(const std::string& title) {
    if (!engine::ui::Widget::init()) return false;
    title_ = vantor::makeBoldLabel(this, title, 26, shellThemeColor("txtPrimary"));
    if (!title_) return false;
    engine::Size size = title_->getContentSize();
    size.width += 50;
    size.height += 20;
    setContentSize(size);
    title_->setPosition(size.width / 2, size.height / 2);
    setName(title);
    return true;
}

void TabItem::setSelected(bool selected) {
    if (title_) title_->setTextColor(shellThemeColor(selected ? "btnBlueTextColor" : "txtPrimary"));
}
