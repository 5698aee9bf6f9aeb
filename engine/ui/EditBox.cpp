// Edit box focus, typing and the label that shows the text.
#include "engine/ui/EditBox.h"

#include "engine/render/TextLayout.h"

namespace engine::ui {

// Holds one line of text and shows it, its mask or a placeholder in a label. Editing is not stored
// here: a box is being edited exactly while it is TextInput's active receiver, and openKeyboard
// and closeKeyboard change that and tell the delegate. Changes to text, color, placeholder or
// input flag all end in refreshLabel.
EditBox* EditBox::create(const Size& size, Scale9Sprite* background) { return createRef<EditBox>(size, background); }

bool EditBox::init(const Size& size, Scale9Sprite* background) {
    if (!Widget::init()) return false;
    setContentSize(size);
    if (background) {
        background->setContentSize(size);
        background->setPosition(size.width / 2, size.height / 2);
        addChild(background, -1);
    }
    label_ = Label::createWithSystemFont("", "", float(fontSize_), Size(size.width, size.height),
                                         TextHAlignment::LEFT, TextVAlignment::CENTER);
    if (!label_) return false;
    label_->setPosition(size.width / 2, size.height / 2);
    addChild(label_);
    setTouchEnabled(true);
    return true;
}

// Keeps TextInput from holding a pointer to a destroyed box. The delegate is not called from here.
EditBox::~EditBox() {
    if (TextInput::active() == this) TextInput::setActive(nullptr);
}

void EditBox::refreshLabel() {
    if (!label_) return;
    bool empty = text_.empty();
    std::string shown = text_;
    // One star per code point, not per byte, so a two-byte letter shows as one star. The
    // placeholder is never masked.
    if (password_ && !empty) shown.assign(utf8ToUtf32(text_).size(), '*');
    label_->setString(empty ? placeholder_ : shown);
    Color4B c = fontColor_;
    if (empty) c.a = uint8_t(c.a / 2);  // the placeholder is shown faded
    label_->setTextColor(c);
}

void EditBox::setText(const std::string& text) {
    text_ = text;
    refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refreshLabel();
}

void EditBox::setFontColor(const Color4B& color) {
    fontColor_ = color;
    refreshLabel();
}

void EditBox::setFontSize(int size) {
    fontSize_ = size > 0 ? size : 1;
    if (label_) label_->setSystemFontSize(float(fontSize_));
}

void EditBox::setInputFlag(InputFlag flag) {
    flag_ = flag;
    password_ = flag == InputFlag::PASSWORD;
    refreshLabel();
}

void EditBox::openKeyboard() {
    if (isEditing()) return;
    // The other box closes first, so its delegate hears the end of editing before this one hears
    // the beginning.
    if (auto* other = dynamic_cast<EditBox*>(TextInput::active())) other->closeKeyboard();
    TextInput::setActive(this);
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard(EditBoxDelegate::EditBoxEndAction action) {
    if (!isEditing()) return;
    // Input is released before the delegate is told, so isEditing is already false in the callback
    // and the delegate may open another box.
    TextInput::setActive(nullptr);
    if (delegate_) delegate_->editBoxEditingDidEndWithAction(this, action);
}

// Filters byte by byte, then accepts or refuses the rest as a whole. In PHONE_NUMBER mode "+1 (2"
// becomes "+1 2".
void EditBox::insertText(const std::string& utf8) {
    std::string filtered;
    for (char c : utf8) {
        if (c == '\n' || c == '\r') continue;
        if ((mode_ == InputMode::NUMERIC || mode_ == InputMode::PHONE_NUMBER) && !(c >= '0' && c <= '9') &&
            !(mode_ == InputMode::PHONE_NUMBER && (c == '+' || c == ' ' || c == '-')))
            continue;
        if (mode_ == InputMode::DECIMAL && !(c >= '0' && c <= '9') && c != '.') continue;
        filtered += c;
    }
    if (filtered.empty()) return;
    std::string next = text_ + filtered;
    // The limit counts code points, and a negative limit means none. With a limit of 5, adding
    // "def" to "abc" would make 6, so nothing is added.
    if (maxLength_ >= 0 && int(utf8ToUtf32(next).size()) > maxLength_) return;
    text_ = next;
    refreshLabel();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::deleteBackward() {
    if (text_.empty()) return;
    // Drop the last whole UTF-8 character.
    size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    // For "a" followed by a two-byte letter, i moves back from byte 2 to the lead byte at 1, and
    // both bytes go.
    text_.erase(i);
    refreshLabel();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::submitText() {
    // The delegate may drop the box in editBoxReturn, and closeKeyboard still needs it. If the
    // delegate has closed the input itself, that call does nothing.
    RefPtr<EditBox> keep(this);
    if (delegate_) delegate_->editBoxReturn(this);
    closeKeyboard(EditBoxDelegate::EditBoxEndAction::RETURN);
}

void EditBox::onTouchEnded(Touch* touch, Event* event) {
    bool tapped = isHighlighted();
    RefPtr<EditBox> keep(this);
    Widget::onTouchEnded(touch, event);
    if (tapped) openKeyboard();
}

void EditBox::onExit() {
    // Ends editing while leaving the scene, so that typing no longer goes to this box.
    closeKeyboard();
    Widget::onExit();
}

}  // namespace engine::ui
