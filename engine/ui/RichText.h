// Rich text: nested <font face='…' color='…' size='…'> markup (and <br/>), laid out word by word
// across runs of different fonts, wrapped at the widget's width and aligned in each line.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Label.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

struct RichTextDefaults {
    float fontSize = 12;
    std::string fontFace;            // a font file, or a system font name
    std::string fontColor = "#ffffff";
    std::string linkColor = "#437aee";
};

class RichText : public Widget {
public:
    enum class WrapMode { WRAP_PER_WORD, WRAP_PER_CHAR };
    enum class HorizontalAlignment { LEFT, CENTER, RIGHT };

    // From markup; null (with a log line) when the markup is not well formed.
    static RichText* createWithXML(const std::string& markup, const RichTextDefaults& defaults = {});
    bool init() override { return Widget::init(); }
    bool initWithXML(const std::string& markup, const RichTextDefaults& defaults);

    void setWrapMode(WrapMode mode);
    void setHorizontalAlignment(HorizontalAlignment alignment);
    // true (the default): the size follows the text and nothing wraps; false: the content size
    // is kept and the text wraps at its width.
    void ignoreContentAdaptWithSize(bool ignore);
    // Lays the text out now (otherwise done before the next draw or size query).
    void formatText();

    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;
    void updateLayoutIfDirty() override {
        if (dirty_) formatText();
    }
    // Lines of the last layout.
    int getLineCount() const { return lines_; }

    // "#RRGGBB" or "#RRGGBBAA"; white for anything else.
    static Color4B parseColor(const std::string& text);

private:
    struct Run {
        std::string text;
        std::string face;
        float size;
        Color4B color;
        bool lineBreak = false;
    };
    std::vector<Run> runs_;
    WrapMode wrap_ = WrapMode::WRAP_PER_WORD;
    HorizontalAlignment align_ = HorizontalAlignment::LEFT;
    bool adapt_ = true, dirty_ = true, formatting_ = false;
    int lines_ = 0;
    friend class RichTextParser;
};

}  // namespace engine::ui
