// The view of one board cell: a tinted square with a large digit, a 3 x 3 grid of small note
// digits, coloured dots behind notes, and the short animations played on a cell. It shows what
// it is told and holds no game rules; every colour comes from the current theme.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "model/DigitSet.h"

namespace engine { class Label; }
struct Skin;

class CellSprite : public engine::Sprite {
public:
    // Background tint. Other values leave the tint unchanged.
    enum BgStyle : int {
        kBgNormal = 0,
        kBgSelected = 1,     // the selected cell
        kBgSecSelected = 2,  // same row, column or box as the selected cell
        kBgNumSelected = 3,  // same digit as the selected cell
        kBgError = 4,        // an error in the selected cell's row, column or box
    };
    // Colour of the large digit. Other values read as kLabelFix.
    enum LabelStyle : int {
        kLabelFix = 0,    // a given digit
        kLabelFill = 1,   // a digit the player entered
        kLabelFill2 = 2,  // the same colour as kLabelFill
        kLabelError = 3,  // a wrong digit
        kLabelHint = 4,   // hint highlight
    };
    // Hint highlight of the whole cell.
    enum HighlightStyle : int {
        kHighlightNone = 0,    // leaves the tint to the game screen
        kHighlightNormal = 1,
        kHighlightGreen = 2,   // also the digit and the notes in the hint colours
        kHighlightWhite = 3,
    };
    // Colour of one note digit and of its dot. Other values: the plain note colour, a yellow dot.
    enum NoteStyle : int {
        kNoteNormal = 0,  // no dot
        kNoteBlue = 1,
        kNoteYellow = 2,
        kNoteGreen = 3,
        kNoteRed = 4,
        kNoteError = 5,   // no dot
    };

    // The node that highlighted cells move under while the game screen runs (its "content"), or
    // null when no game screen is running. The game screen installs it; empty means none.
    using HighlightLayerSource = std::function<engine::Node*()>;
    static void setHighlightLayerSource(HighlightLayerSource source);

    // Fails when the frame "cell_white.png" is not loaded. Keeps the theme (not owned), sizes the
    // cell to 80 x 80 with the anchor in the middle and makes the hidden digit label.
    bool init(Skin* skin);
    // The node's plain init stays callable beside the one with a theme.
    using engine::Sprite::init;

    // Shows a given digit; the notes stay.
    void setFix(int digit);
    // 0 hides the digit and leaves the notes. Another digit shows it in the entry colour at scale
    // 1 with its actions stopped, and removes every note and dot.
    void setNumber(int digit);
    // The digit in the error colour (true) or the entry colour (false).
    void setError(bool error);
    // The digit colour of a style.
    engine::Color4B getLabelColor(LabelStyle style) const;
    // Tints the cell with the style's colour.
    void setBackground(BgStyle style);
    // Hint highlight: lifts the cell above its batch while a style is on, tints it for the style.
    void setHighlightStyle(HighlightStyle style);
    HighlightStyle getHighlightStyle() const { return highlightStyle_; }

    // Shows exactly the notes in digits (highlighted one bold) and removes every dot.
    void showNotes(const DigitSet& digits, int highlighted);
    // Makes one note (1..9) visible, bold or plain; the note slots must exist.
    void showNote(int digit, bool bold);
    // Removes every note and dot.
    void clearNotes();
    // Hides the digit and removes every note and dot.
    void clear();
    // Styles one note (with its dot); nothing while the cell shows a digit.
    void setNoteStyle(int digit, NoteStyle style, bool bold);
    // The note and dot colours of a style.
    engine::Color4B getNoteFgColor(NoteStyle style) const;
    engine::Color4B getNoteBgColor(NoteStyle style) const;
    // Gives the visible notes in digits the style's colour and dot.
    void highlightNotes(const DigitSet& digits, NoteStyle style);
    // Removes every dot and puts every note back in the plain note colour.
    void clearNoteHighlight();
    // Removes every dot.
    void clearNoteBg();

    // Previews a digit: shown in the entry colour, notes removed, pulsing until cleared.
    void prefill(int digit);
    // Stops the pulse and hides the digit.
    void clearPrefillNumber();
    // Previews a change of notes: shown notes with yellow dots, struck ones with red dots.
    void prefillNotes(const DigitSet& shown, const DigitSet& struck);

    // Enter animation: after delay, the cell fades from the enter colour back to its tint while
    // its contents fade in.
    void showInitAnimation(float delay);
    // Fill flash: after delay, a short flash of the fill colour and back.
    void showFillAnimation(float delay);
    // A ripple from the cell, drawn above the board on the running scene.
    void showFocusAnimation();

    // Names of digit pictures: "num/note_bold_%d.png" / "num/note_nor_%d.png" and "num/label_%d.png".
    static std::string getNoteRes(int digit, bool bold);
    static std::string getLabelRes(int digit);

    engine::Label* getDigitLabel() const { return label_; }
    // The note label of a digit 1..9, or null while it was never shown.
    engine::Label* getNoteLabel(int digit) const;
    // The dot of a digit 1..9, or null.
    engine::Sprite* getNoteDot(int digit) const;
    // Whether any dot is on the cell.
    bool hasNoteDots() const;

private:
    // The centre of note digit d in cell coordinates.
    engine::Vec2 notePosition(int digit) const;
    void ensureNoteSlots();
    // Removes every dot; the list becomes empty, or nine empty slots when slots is true.
    void removeDots(bool slots);
    // Adds the dot of a note at its place, tinted.
    void addDot(int digit, engine::Color4B color);

    Skin* skin_ = nullptr;
    engine::Label* label_ = nullptr;
    std::vector<engine::Label*> notes_;  // empty, or nine slots for digits 1..9
    std::vector<engine::Sprite*> dots_;  // empty, or nine slots
    engine::RefPtr<engine::Node> savedParent_;
    HighlightStyle highlightStyle_ = kHighlightNone;
};
