// The cell view: digit, notes, dots, styles and animations.
#include "screens/game/CellSprite.h"

#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ActionGroups.h"
#include "engine/scene/ActionInstants.h"
#include "engine/scene/ActionIntervals.h"
#include "engine/scene/Director.h"
#include "engine/scene/Ease.h"
#include "engine/scene/Scene.h"
#include "framework/AttributeValues.h"
#include "framework/Format.h"
#include "framework/Labels.h"
#include "framework/NodeHelpers.h"
#include "screens/game/Metrics.h"
#include "screens/shell/Skin.h"

namespace {

constexpr const char* kCellFrame = "cell_white.png";
constexpr const char* kDotFrame = "hint/intro_dot_white.png";
constexpr const char* kFocusFrame = "game/highlight.png";
constexpr const char* kDigitFont = "Roboto-Light";
constexpr const char* kNoteFont = "fonts/Roboto-Light.ttf";
constexpr const char* kBoldNoteFont = "fonts/Roboto-Regular.ttf";
constexpr float kDigitSize = 62;
constexpr float kNoteSize = 24;
// Highlighted cells sit above the other cells and below the grid lines (z 21).
constexpr int kHighlightZ = 20;
// Labels are made white and get their theme colour from setTextColor before they are shown.
const engine::Color4B kWhite(255, 255, 255, 255);

// A function-local static is built on first use, so the setter works however early it is called.
// It starts empty, and setHighlightStyle tests for that before calling it.
CellSprite::HighlightLayerSource& highlightLayerSource() {
    static CellSprite::HighlightLayerSource source;
    return source;
}

std::string digitText(int digit) { return std::to_string(digit); }

}  // namespace

void CellSprite::setHighlightLayerSource(HighlightLayerSource source) { highlightLayerSource() = std::move(source); }

// The frame is looked up before the sprite is initialised, so a missing one is logged and the cell
// fails cleanly. A label that could not be made does not fail the cell; the digit methods test
// label_ for null instead.
bool CellSprite::init(Skin* skin) {
    if (!engine::SpriteFrameCache::shared().getSpriteFrameByName(kCellFrame)) {
        engine::log("cell: sprite frame %s is not loaded", kCellFrame);
        return false;
    }
    if (!initWithSpriteFrameName(kCellFrame)) return false;
    skin_ = skin;
    const float side = Metrics::shared()->getCellSize();
    setContentSize(engine::Size(side, side));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label_ = vantor::makeTTF(this, "", kDigitFont, kDigitSize, kWhite);
    if (label_) {
        engine::Size size = getContentSize();
        if (size.width == 0 || size.height == 0) size = engine::Director::shared().getVisibleSize();
        label_->setPosition(size.width * 0.5f, size.height * 0.5f);
        label_->setVisible(false);
    }
    return true;
}

// [SECTION] The digit

void CellSprite::setFix(int digit) {
    if (!label_) return;
    label_->setString(digitText(digit));
    label_->setTextColor(skin_->cellTxtColorFix);
    label_->setVisible(true);
}

void CellSprite::setNumber(int digit) {
    if (!label_) return;
    // Leaves before clearNotes, so hiding the digit keeps the notes.
    if (digit == 0) {
        label_->setVisible(false);
        return;
    }
    label_->setString(digitText(digit));
    label_->setTextColor(skin_->cellTxtColorFill);
    label_->setVisible(true);
    // The pulse started by prefill repeats forever on this same label. Unless it is stopped the
    // entered digit would keep pulsing, and the scale could be left anywhere between 0.8 and 1.2.
    label_->stopAllActions();
    label_->setScale(1);
    clearNotes();
}

void CellSprite::setError(bool error) {
    // False gives the entry colour whatever the digit is, so on a given digit it would replace the
    // colour that setFix chose.
    if (label_) label_->setTextColor(getLabelColor(error ? kLabelError : kLabelFill));
}

engine::Color4B CellSprite::getLabelColor(LabelStyle style) const {
    switch (style) {
        case kLabelFill:
        case kLabelFill2: return skin_->cellTxtColorFill;
        case kLabelError: return skin_->cellTxtColorError;
        case kLabelHint: return vantor::getColor(skin_->json, "hintHighlightLabelColor");
        default: return skin_->cellTxtColorFix;
    }
}

// [SECTION] Tints and the hint highlight

void CellSprite::setBackground(BgStyle style) {
    switch (style) {
        case kBgNormal: setColor(skin_->cellBgColorNormal); break;
        case kBgSelected: setColor(skin_->cellBgColorSelected); break;
        case kBgSecSelected: setColor(skin_->cellBgColorSecSelected); break;
        case kBgNumSelected: setColor(skin_->cellBgColorNumSelected); break;
        case kBgError: setColor(skin_->cellBgColorError); break;
        default: break;
    }
}

void CellSprite::setHighlightStyle(HighlightStyle style) {
    // Children of a batch node are drawn together with the batch, so their own z-order cannot lift
    // them above nodes outside it. Such a cell has to move to another parent. Once moved it is no
    // longer in the batch, so changing from one style to another does not move it again or
    // overwrite savedParent_.
    const bool inBatch = dynamic_cast<engine::SpriteBatchNode*>(getParent()) != nullptr;
    if (style != kHighlightNone) {
        engine::Node* layer = inBatch && highlightLayerSource() ? highlightLayerSource()() : nullptr;
        if (layer) {
            // Must be read before resetParent, which changes what getParent returns. The reference
            // also keeps the old parent alive until the cell goes back.
            savedParent_ = getParent();
            vantor::resetParent(this, layer);
        }
        // A cell in a batch with no layer to move to keeps its z-order and is only tinted.
        if (layer || !inBatch) setLocalZOrder(kHighlightZ);
    } else {
        if (savedParent_) {
            vantor::resetParent(this, savedParent_.get());
            savedParent_ = nullptr;
        }
        setLocalZOrder(0);
    }
    // Comes after the parent handling, so the cell is moved even when the style is unchanged. The
    // tint is not applied again in that case, even if setBackground has changed it in between.
    if (style == highlightStyle_) return;
    highlightStyle_ = style;
    switch (style) {
        case kHighlightNormal: setColor(vantor::getColor(skin_->json, "hintCellBgNormal").rgb()); break;
        case kHighlightGreen: {
            setColor(vantor::getColor(skin_->json, "hintCellBgGreen").rgb());
            // Going back to kHighlightNone does not undo these text colours. clearNoteHighlight
            // resets the notes; the digit needs setFix, setNumber or setError.
            if (label_) label_->setTextColor(getLabelColor(kLabelHint));
            const engine::Color4B note = getNoteFgColor(kNoteGreen);
            for (engine::Label* n : notes_)
                if (n) n->setTextColor(note);
            break;
        }
        case kHighlightWhite: setColor(vantor::getColor(skin_->json, "hintCellBgWhite").rgb()); break;
        default: break;
    }
}

// [SECTION] Notes and dots

engine::Vec2 CellSprite::notePosition(int digit) const {
    // A margin of 4 on each side leaves three equal columns. For a cell 80 wide s is 24: digit 1
    // lands at (16, 64), digit 5 at (40, 40) and digit 9 at (64, 16). The y axis points up, so the
    // row is subtracted to put 1 to 3 at the top; i / 3 is meant to be an integer division.
    const float s = (getContentSize().width - 8) / 3;
    const int i = digit - 1;
    return {(i % 3 + 0.5f) * s + 4, (2.5f - i / 3) * s + 4};
}

void CellSprite::ensureNoteSlots() {
    // Only the slots are made here; showNote creates a label the first time its digit is shown.
    if (notes_.empty()) notes_.assign(9, nullptr);
}

engine::Label* CellSprite::getNoteLabel(int digit) const {
    return digit >= 1 && digit <= 9 && !notes_.empty() ? notes_[digit - 1] : nullptr;
}

engine::Sprite* CellSprite::getNoteDot(int digit) const {
    return digit >= 1 && digit <= 9 && !dots_.empty() ? dots_[digit - 1] : nullptr;
}

bool CellSprite::hasNoteDots() const {
    for (engine::Sprite* d : dots_)
        if (d) return true;
    return false;
}

void CellSprite::removeDots(bool slots) {
    for (engine::Sprite* d : dots_)
        if (d) d->removeFromParent();
    // The list holds plain pointers to child nodes, so it is emptied together with their removal;
    // otherwise the entries could dangle.
    dots_.clear();
    if (slots) dots_.assign(9, nullptr);
}

// The digit must be 1 to 9, as it is not checked here. The slot is overwritten without removing a
// dot already in it, so callers clear the slot or the whole list first.
void CellSprite::addDot(int digit, engine::Color4B color) {
    if (dots_.empty()) dots_.assign(9, nullptr);
    engine::Sprite* dot = vantor::spriteFromName(kDotFrame);
    if (!dot) return;
    dot->setColor(color.rgb());
    dot->setPosition(notePosition(digit));
    addChild(dot);
    dots_[digit - 1] = dot;
}

void CellSprite::showNote(int digit, bool bold) {
    if (digit < 1 || digit > 9 || notes_.empty()) return;
    const std::string font = bold ? kBoldNoteFont : kNoteFont;
    const engine::Color4B color = bold ? skin_->cellTxtColorNoteHigh : skin_->cellTxtColorNote;
    // A reference to the slot itself, so a label created below is stored in the list by the
    // assignment.
    engine::Label*& note = notes_[digit - 1];
    if (note) {
        // An existing label is reused, and its font is swapped only when the note changes between
        // bold and plain.
        if (note->getTTFConfig().fontFilePath != font) {
            engine::TTFConfig config = note->getTTFConfig();
            config.fontFilePath = font;
            note->setTTFConfig(config);
        }
        note->setString(digitText(digit));
    } else {
        note = vantor::makeTTF(nullptr, digitText(digit), font, kNoteSize, kWhite);
        if (!note) return;
        note->setPosition(notePosition(digit));
        // Notes sit at z 1 and dots at the default z, so a dot added later is still drawn behind
        // its digit.
        addChild(note, 1);
    }
    note->setTextColor(color);
    note->setVisible(true);
}

void CellSprite::showNotes(const DigitSet& digits, int highlighted) {
    // Needed first, because showNote does nothing while the list is empty.
    ensureNoteSlots();
    for (int d = 1; d <= 9; ++d) {
        // With digits {2, 5} and highlighted 5, note 2 is plain, note 5 is bold and the others are
        // hidden. Hidden labels stay in their slots for reuse. A highlighted value outside 1 to 9
        // makes no note bold.
        if (digits.contains(d)) showNote(d, d == highlighted);
        else if (notes_[d - 1]) notes_[d - 1]->setVisible(false);
    }
    removeDots(false);
}

// Destroys the labels and empties the list, unlike showNotes, which only hides them. Until
// ensureNoteSlots runs again, showNote and highlightNotes have no effect.
void CellSprite::clearNotes() {
    for (engine::Label* n : notes_)
        if (n) n->removeFromParent();
    notes_.clear();
    removeDots(false);
}

void CellSprite::clear() {
    if (label_) label_->setVisible(false);
    clearNotes();
}

void CellSprite::setNoteStyle(int digit, NoteStyle style, bool bold) {
    if (digit < 1 || digit > 9) return;
    if (label_ && label_->isVisible()) return;
    ensureNoteSlots();
    if (dots_.empty()) dots_.assign(9, nullptr);
    // The old dot goes first, since addDot would overwrite the slot and leave the old sprite on
    // the cell.
    if (engine::Sprite*& dot = dots_[digit - 1]) {
        dot->removeFromParent();
        dot = nullptr;
    }
    // showNote sets the plain or bold note colour, so the style's colour has to be applied after
    // it.
    showNote(digit, bold);
    if (engine::Label* note = notes_[digit - 1]) note->setTextColor(getNoteFgColor(style));
    if (style == kNoteNormal || style == kNoteError) removeDots(false);
    else addDot(digit, getNoteBgColor(style));
}

engine::Color4B CellSprite::getNoteFgColor(NoteStyle style) const {
    switch (style) {
        // Blue and red share one digit colour; only their dots tell them apart.
        case kNoteBlue:
        case kNoteRed: return vantor::getColor(skin_->json, "hintHighlightNoteColor");
        case kNoteYellow: return vantor::getColor(skin_->json, "hintYellowNoteColor");
        case kNoteGreen: return vantor::getColor(skin_->json, "hintGreenNoteColor");
        case kNoteError: return skin_->cellTxtColorError;
        default: return skin_->cellTxtColorNote;
    }
}

engine::Color4B CellSprite::getNoteBgColor(NoteStyle style) const {
    switch (style) {
        case kNoteBlue: return vantor::getColor(skin_->json, "hintNoteBgColorBlue");
        case kNoteRed: return vantor::getColor(skin_->json, "hintNoteBgColorRed");
        default: return vantor::getColor(skin_->json, "hintNoteBgColorYellow");
    }
}

void CellSprite::highlightNotes(const DigitSet& digits, NoteStyle style) {
    if (notes_.empty()) return;
    removeDots(true);
    const engine::Color4B fg = getNoteFgColor(style);
    for (int d = 1; d <= 9; ++d) {
        engine::Label* note = notes_[d - 1];
        // Hidden labels remain in the list, so being visible is what marks a note as present.
        // Visible notes outside digits lose their dot but keep their present colour.
        if (!note || !note->isVisible() || !digits.contains(d)) continue;
        if (style != kNoteNormal) addDot(d, getNoteBgColor(style));
        note->setTextColor(fg);
    }
}

void CellSprite::clearNoteHighlight() {
    removeDots(false);
    // This includes a note shown bold: it gets the plain colour but keeps its bold font.
    for (engine::Label* n : notes_)
        if (n) n->setTextColor(skin_->cellTxtColorNote);
}

void CellSprite::clearNoteBg() { removeDots(false); }

// [SECTION] Previews

void CellSprite::prefill(int digit) {
    if (!label_) return;
    label_->setString(digitText(digit));
    label_->setTextColor(skin_->cellTxtColorFill);
    label_->setVisible(true);
    clearNotes();
    // Each cycle lasts 0.6 seconds, shrinking to 0.8 and growing to 1.2. It runs until setNumber
    // or clearPrefillNumber stops the label's actions.
    label_->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(0.3f, 0.8f), engine::ScaleTo::create(0.3f, 1.2f)})));
}

void CellSprite::clearPrefillNumber() {
    if (!label_) return;
    // The scale stays where the pulse left it until setNumber sets it to 1. Notes removed by
    // prefill do not come back here; the caller has to show them again.
    label_->stopAllActions();
    label_->setVisible(false);
}

void CellSprite::prefillNotes(const DigitSet& shown, const DigitSet& struck) {
    ensureNoteSlots();
    removeDots(true);
    const engine::Color4B red = vantor::getColor(skin_->json, "hintNoteBgColorRed");
    const engine::Color4B yellow = vantor::getColor(skin_->json, "hintNoteBgColorYellow");
    for (int d = 1; d <= 9; ++d) {
        // Struck wins over shown, and a struck digit appears even when it is not in shown. With
        // shown {1, 4} and struck {4}, note 1 gets a yellow dot, note 4 a red one and the rest are
        // hidden.
        const bool isStruck = struck.contains(d);
        if (!isStruck && !shown.contains(d)) {
            if (notes_[d - 1]) notes_[d - 1]->setVisible(false);
            continue;
        }
        showNote(d, false);
        addDot(d, isStruck ? red : yellow);
        // Applied after showNote, which resets the label to the plain note colour.
        if (engine::Label* note = notes_[d - 1]) note->setTextColor(getNoteFgColor(isStruck ? kNoteRed : kNoteYellow));
    }
}

// [SECTION] Animations

void CellSprite::showInitAnimation(float delay) {
    for (engine::Node* child : getChildren()) child->setOpacity(0);
    // Read before the enter colour replaces it, as it is the tint the animation returns to. A
    // background set while the animation runs is overridden by this one at the end.
    const engine::Color3B tint = getColor();
    setColor(vantor::getColor(skin_->json, "cellBgColorEnterAnim").rgb());
    runAction(engine::Sequence::create({
        engine::DelayTime::create(delay),
        engine::CallFunc::create([this] {
            // The children are listed when the delay ends, so those added meanwhile fade in too.
            // The call takes no time, so the fade and the tint run together.
            for (engine::Node* child : getChildren()) child->runAction(engine::FadeIn::create(0.4f));
        }),
        engine::TintTo::create(0.4f, tint),
    }));
}

void CellSprite::showFillAnimation(float delay) {
    // The tint is taken at the call, not after the delay, so set the final background before
    // starting the flash.
    const engine::Color3B tint = getColor();
    runAction(engine::Sequence::create({
        engine::DelayTime::create(delay),
        engine::TintTo::create(0.12f, vantor::getColor(skin_->json, "cellBgColorFillAnim").rgb()),
        engine::TintTo::create(0.12f, tint),
    }));
}

void CellSprite::showFocusAnimation() {
    engine::Sprite* ripple = vantor::spriteFromName(kFocusFrame);
    if (!ripple) return;
    ripple->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    // The ripple is first placed in the cell's coordinates, then moved to the scene, which keeps
    // its place on screen but lets it draw outside the cell. With no running scene it stays a
    // child of the cell.
    addChild(ripple);
    if (engine::Scene* scene = engine::Director::shared().getRunningScene()) vantor::resetParent(ripple, scene);
    ripple->setScale(0.85f);
    // Starts at 80 % opacity (204 of 255), swells to full size in 0.09 seconds, then shrinks and
    // fades over 0.26 seconds and removes itself.
    ripple->setOpacity(204);
    ripple->runAction(engine::Sequence::create({
        engine::Spawn::create({engine::FadeTo::create(0.09f, 255), engine::ScaleTo::create(0.09f, 1.0f)}),
        engine::Spawn::create({
            engine::EaseAction::create(engine::ScaleTo::create(0.26f, 0.85f), engine::Ease::kIn, 0.5f),
            engine::EaseAction::create(engine::FadeTo::create(0.26f, 0), engine::Ease::kOut, 0.2f),
        }),
        engine::RemoveSelf::create(),
    }));
}

std::string CellSprite::getNoteRes(int digit, bool bold) {
    // Digit 5 in bold gives "num/note_bold_5.png".
    return vantor::to_string(bold ? "num/note_bold_%d.png" : "num/note_nor_%d.png", digit);
}

std::string CellSprite::getLabelRes(int digit) { return vantor::to_string("num/label_%d.png", digit); }
