// An edit box: a one-line text entry on a nine-slice background. A tap gives it the window's text
// input (typing on the desktop); its delegate hears when editing begins, the text changes, the
// return key is pressed and editing ends.
#pragma once

#include <string>

#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class EditBox;

class EditBoxDelegate {
public:
    enum class EditBoxEndAction { UNKNOWN, TAB_TO_NEXT, TAB_TO_PREVIOUS, RETURN };
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxReturn(EditBox* editBox) = 0;
    virtual void editBoxEditingDidEndWithAction(EditBox*, EditBoxEndAction) {}
};

class EditBox : public Widget, public TextInputReceiver {
public:
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag { PASSWORD, SENSITIVE, INITIAL_CAPS_WORD, INITIAL_CAPS_SENTENCE, INITIAL_CAPS_ALL_CHARACTERS, LOWERCASE_ALL_CHARACTERS };

    // A box of the size on a background (null or empty: no background).
    static EditBox* create(const Size& size, Scale9Sprite* background);
    bool init() override { return Widget::init(); }
    bool init(const Size& size, Scale9Sprite* background);
    ~EditBox() override;

    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text);
    void setFontColor(const Color4B& color);
    void setFontColor(const Color3B& color) { setFontColor(Color4B(color, 255)); }
    void setFontSize(int size);
    void setInputMode(InputMode mode) { mode_ = mode; }
    InputMode getInputMode() const { return mode_; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return flag_; }
    void setMaxLength(int length) { maxLength_ = length; }
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    // Takes the text input (as a tap does) and gives it up.
    void openKeyboard();
    void closeKeyboard(EditBoxDelegate::EditBoxEndAction action = EditBoxDelegate::EditBoxEndAction::UNKNOWN);
    bool isEditing() const { return TextInput::active() == this; }

    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void submitText() override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onExit() override;

private:
    void refreshLabel();
    std::string text_, placeholder_;
    Label* label_ = nullptr;
    Color4B fontColor_{255, 255, 255, 255};
    int fontSize_ = 20;
    InputMode mode_ = InputMode::SINGLE_LINE;
    InputFlag flag_ = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    bool password_ = false;
    int maxLength_ = -1;
    EditBoxDelegate* delegate_ = nullptr;
};

}  // namespace engine::ui
