// The one button widget of the game: an optional background (three nine-slice looks or a colour
// layer), an optional icon and an optional label laid out along one axis, feedback while
// pressed, the click sound and one callback per click. Setters only mark the layout dirty; the
// layout runs once before the next size query or draw.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "engine/ui/Widget.h"

namespace engine {
class DrawNode;
class Label;
class LayerColor;
class Scale9Sprite;
class Sprite;
}  // namespace engine

namespace vantor {

class FlatButton : public engine::ui::Widget {
public:
    enum kTextAlign : int32_t { kVertical = 0, kHorizontal = 1 };
    // Nothing reads it; kept as the class's default inset for backgrounds.
    static const engine::Rect DEFAULT_BG_INSET;

    FlatButton() = default;
    ~FlatButton() override = default;
    // A button without icon.
    bool init() override { return init(std::string()); }
    // Sets the icon when not empty; opacity cascades to the parts; touches are on.
    bool init(const std::string& icon);

    // A base name (not ending in "png") with an empty clickName gives "<base>_nor.png" and
    // "<base>_click.png".
    void setIcon(const std::string& name, const std::string& clickName);
    void setClickIcon(const std::string& name) { clickIconName_ = name; }
    void setIconColor(const engine::Color4B& color);
    void setIconOffset(const engine::Vec2& offset);
    // A "png" name is one nine-slice; a base name gives the _nor, _click and _disable looks.
    void setBackground(const std::string& name, const engine::Rect& capInsets);
    void removeBackground();
    void setBackgroundColor(const engine::Color4B& normal, const engine::Color4B& pressed);

    // The label, created when missing; a non-empty text and a size above 0 replace the current ones.
    engine::Label* ensureLabel(const std::string& text, float size);
    void setText(const std::string& text, float size = 0);
    void setClickText(const std::string& text) { clickText_ = text; }
    void setFont(const std::string& font, float size);
    void setFontSize(float size);
    void setTextColor(const engine::Color4B& color);
    void setClickTextColor(const engine::Color4B& color) { clickTextColor_ = color; }
    void enableBold();
    void enableLight();
    void enableOutline(const engine::Color4B& color, int size);
    void enableUnderline();

    void setTextAlign(kTextAlign align);
    void setTextMargin(float margin);
    // The size icon and label take together along the layout axis.
    virtual engine::Size getInstinctSize();
    // Lays the parts out when the layout is dirty.
    virtual void doLayout();
    void forceLayout();

    // Plays the click sound, then calls callback, on every click.
    void setCallBack(std::function<void()> callback);
    // A sticky pressed look.
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    // An endless attention pulse.
    void enableAnimate();
    // Whether pressing fades the button (no pressed background, pressed icon or colour layer).
    bool fadeOnClick() const;

    const engine::Size& getContentSize() const override;
    void setContentSize(const engine::Size& size) override;
    void updateLayoutIfDirty() override;

    engine::Sprite* getIcon() const { return icon_; }
    engine::Label* getLabel() const { return label_; }
    engine::LayerColor* getColorLayer() const { return colorLayer_; }
    engine::Scale9Sprite* getNormalBackground() const { return normalBg_; }
    engine::Scale9Sprite* getPressedBackground() const { return pressedBg_; }
    engine::Scale9Sprite* getDisabledBackground() const { return disabledBg_; }
    engine::DrawNode* getUnderline() const { return underline_; }
    const std::string& getIconName() const { return iconName_; }
    const std::string& getClickIconName() const { return clickIconName_; }
    kTextAlign getTextAlign() const { return textAlign_; }

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    bool hasOwnPressedLook() const { return !fadeOnClick(); }
    void markDirty() { layoutDirty_ = true; }
    void removeBackgrounds();
    void layoutVertically();
    void layoutHorizontally();
    engine::Label* makeButtonLabel(const std::string& text, float size);

    std::string iconName_, clickIconName_;
    std::string text_, clickText_;
    engine::Color4B textColor_{255, 255, 255, 255}, clickTextColor_{255, 255, 255, 255};
    engine::Color4B bgColor_{0, 0, 0, 0}, clickBgColor_{0, 0, 0, 0};
    engine::Scale9Sprite* normalBg_ = nullptr;
    engine::Scale9Sprite* pressedBg_ = nullptr;
    engine::Scale9Sprite* disabledBg_ = nullptr;
    engine::LayerColor* colorLayer_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::Label* label_ = nullptr;
    engine::DrawNode* underline_ = nullptr;
    bool selected_ = false;
    bool layoutDirty_ = false;
    float textMargin_ = 0;
    bool fixedSize_ = false;
    engine::Vec2 iconOffset_;
    kTextAlign textAlign_ = kVertical;
};

}  // namespace vantor
