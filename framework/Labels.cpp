// Label factories over the font hooks.
#include "framework/Labels.h"

#include "engine/render/Label.h"
#include "engine/ui/RichText.h"
#include "framework/FontHooks.h"

namespace vantor {

namespace {

// Creates text labels in three weights, from bitmap fonts or as rich text, and restyles existing
// ones. The weight factories meet in one helper, which picks a font file or a system font. The
// later setters go by the type a label already has, so they do not ask about the language again. A
// failed creation gives null and adds nothing to the parent; with a null parent the new label is
// returned unattached.
bool endsWithTTF(const std::string& name) {
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".ttf") == 0;
}

engine::Label* weighted(engine::Node* parent, const std::string& text, float size, const engine::Color4B& color,
                        const std::string& font, const std::string& systemFont) {
    // A TrueType creation that fails returns null from here; it is not retried with the system
    // font.
    if (endsWithTTF(font) && shouldUseTTF()) return makeTTF(parent, text, font, size, color);
    engine::Label* label = engine::Label::createWithSystemFont(text, systemFont, size, engine::Size(),
                                                               engine::TextHAlignment::LEFT,
                                                               engine::TextVAlignment::TOP);
    if (!label) return nullptr;
    label->setTextColor(color);
    if (parent) parent->addChild(label);
    return label;
}

// Switching off goes to the regular font, not to the previous weight: setBold(label, false) on a
// light label makes it regular. Bold and light therefore replace each other and never combine.
void setWeight(engine::Label* label, bool on, const std::string& ttfOn, const std::string& systemOn) {
    if (!label) return;
    switch (label->getLabelType()) {
        case engine::Label::LabelType::TTF: {
            // The whole configuration is read, changed in one field and set again, so the size and
            // other settings survive.
            engine::TTFConfig config = label->getTTFConfig();
            config.fontFilePath = on ? ttfOn : defaultFontName();
            label->setTTFConfig(config);
            break;
        }
        case engine::Label::LabelType::STRING_TEXTURE:
            label->setSystemFontName(on ? systemOn : defaultSystemFont());
            break;
        default: break;
    }
}

}  // namespace

engine::Label* makeLabel(engine::Node* parent, const std::string& text, float size, const engine::Color4B& color) {
    return weighted(parent, text, size, color, defaultFontName(), defaultSystemFont());
}

engine::Label* makeBoldLabel(engine::Node* parent, const std::string& text, float size, const engine::Color4B& color) {
    return weighted(parent, text, size, color, defaultBoldFontName(), defaultSystemBoldFont());
}

engine::Label* makeLightLabel(engine::Node* parent, const std::string& text, float size, const engine::Color4B& color) {
    return weighted(parent, text, size, color, defaultLightFontName(), defaultSystemLightFont());
}

// Does not consult shouldUseTTF, so a direct caller gets the font file in every language.
engine::Label* makeTTF(engine::Node* parent, const std::string& text, const std::string& font, float size,
                       const engine::Color4B& color) {
    // A bare name is completed, "Title" becoming "fonts/Title.ttf"; a name already ending in
    // ".ttf" is used as given, without the folder being added.
    std::string file = endsWithTTF(font) ? font : "fonts/" + font + ".ttf";
    engine::Label* label = engine::Label::createWithTTF(text, file, size, engine::Size(), engine::TextHAlignment::LEFT,
                                                        engine::TextVAlignment::TOP);
    if (!label) return nullptr;
    // White is skipped, leaving the label the colour it was created with.
    if (!(color == engine::Color4B(255, 255, 255, 255))) label->setTextColor(color);
    if (parent) parent->addChild(label);
    return label;
}

void setBold(engine::Label* label, bool bold) { setWeight(label, bold, defaultBoldFontName(), defaultSystemBoldFont()); }

void setLight(engine::Label* label, bool light) {
    setWeight(label, light, defaultLightFontName(), defaultSystemLightFont());
}

void setBold(engine::Label* label) { setBold(label, true); }

void setLight(engine::Label* label) { setLight(label, true); }

void setFontSize(engine::Label* label, float size) {
    if (!label) return;
    switch (label->getLabelType()) {
        case engine::Label::LabelType::TTF: {
            engine::TTFConfig config = label->getTTFConfig();
            config.fontSize = size;
            label->setTTFConfig(config);
            break;
        }
        case engine::Label::LabelType::STRING_TEXTURE: label->setSystemFontSize(size); break;
        // Bitmap font labels land here and keep their size.
        default: break;
    }
}

engine::Label* makeBMFontLabel(engine::Node* parent, const std::string& text, const std::string& font) {
    engine::Label* label = engine::Label::createWithBMFont(font, text, engine::TextHAlignment::LEFT, 0, engine::Vec2());
    if (label && parent) parent->addChild(label);
    return label;
}

engine::ui::RichText* makeRichText(engine::Node* parent, const std::string& text, const std::string& font, float size,
                                   const std::string& color) {
    engine::ui::RichTextDefaults defaults;
    defaults.fontSize = size;
    defaults.fontFace = font;
    defaults.linkColor = "#437aee";
    // The text becomes part of the XML, so tags inside it are parsed as markup. Size, face and
    // link colour come from the defaults instead.
    const std::string markup = "<font color='" + color + "'>" + text + "</font>";
    engine::ui::RichText* rich = engine::ui::RichText::createWithXML(markup, defaults);
    if (!rich) return nullptr;
    rich->ignoreContentAdaptWithSize(false);
    rich->setWrapMode(engine::ui::RichText::WrapMode::WRAP_PER_WORD);
    rich->setHorizontalAlignment(engine::ui::RichText::HorizontalAlignment::CENTER);
    if (parent) parent->addChild(rich);
    return rich;
}

}  // namespace vantor
