// The tutorial overlay: its eight steps, the mascot, caption, focus frame and finger that make
// them, the number pad's highlight, and the game screen's way of opening it.
//
// Index of this file:
// [SECTION] Building and input
// [SECTION] Steps
// [SECTION] Mascot, caption, frame and finger
// [SECTION] Cells and number pad
// [SECTION] Opening from the game screen
#include "screens/game/GameGuide.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ActionGroups.h"
#include "engine/scene/ActionInstants.h"
#include "engine/scene/ActionIntervals.h"
#include "engine/scene/Director.h"
#include "engine/scene/Ease.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/AttributeValues.h"
#include "framework/FlatButton.h"
#include "framework/Format.h"
#include "framework/Labels.h"
#include "framework/NodeHelpers.h"
#include "framework/NodeMaker.h"
#include "framework/SpineAnimation.h"
#include "framework/Strings.h"
#include "model/GameState.h"
#include "model/Settings.h"
#include "screens/game/CellSprite.h"
#include "screens/game/GameScene.h"
#include "screens/shell/Skin.h"
#include "screens/shell/SkinManager.h"
#include "services/Sounds.h"
#include "services/Stats.h"

namespace {

// These names must match the animations in the mascot's skeleton. The steps play names taken from
// the theme, so the blends set up in init() apply only where the theme names the same animations.
constexpr const char* kLookUp = "sudoku_tutorial_2_look_up";
constexpr const char* kFeelGood = "sudoku_tutorial_3_feel_good";
constexpr const char* kLookUpNight = "sudoku_tutorial_2_look_up_night";
constexpr const char* kFeelGoodNight = "sudoku_tutorial_3_feel_good_night";
constexpr const char* kIdle = "sudoku_tutorial_5_idle";
constexpr const char* kFocusFrame = "tutorial/focus_frame.png";
// The number runs from 1 to 4; showFinger() cycles through the frames.
constexpr const char* kFingerFrame = "tutorial/finger_ani_%d.png";
// Where the fingertip lies in the finger frames, from their lower-left corner.
const engine::Vec2 kFingerTip(14, 120);
// Each mascot animation uses this one track, so a new one replaces the one before it instead of
// playing over it.
constexpr int kMascotTrack = 1;

// Whole-number division gives the box: (4, 7) and (3, 8) both give (1, 2), so they share a box.
// Coordinates must not be negative, as -1 / 3 is also 0.
bool sameBox(IVec2 a, IVec2 b) { return a.x / 3 == b.x / 3 && a.y / 3 == b.y / 3; }

}  // namespace

GameGuide::GameGuide() : metrics_(*Metrics::shared()) {}

GameGuide::~GameGuide() = default;

// [SECTION] Building and input

bool GameGuide::init(GameScene* screen, GameState* game, const std::vector<CellSprite*>& cells, engine::Node* numberPad) {
    // A missing screen or game is refused before anything is hidden or paused. The other methods
    // rely on this and use screen_ and game_ without a null check.
    if (!engine::Node::init() || !screen || !game) return false;
    setContentSize(engine::Director::shared().getVisibleSize());
    skin_ = SkinManager::shared()->getSkin();
    // A layout that cannot be built is only logged. The mascot, caption and skip button then stay
    // null, which the later code tests for, and the steps still react to touches.
    content_ = vantor::makeNodeWithXml(this, "layout/game_guide.xml", skin_->json);
    if (!content_) engine::log("tutorial: layout/game_guide.xml cannot be built");

    screen_ = screen;
    game_ = game;
    // Cells are looked up by cellIndex(), so methods that need a particular cell first check that
    // there are exactly kCellCount of them.
    cells_ = cells;
    numbers_ = numberPad;
    mascot_ = vantor::findChildById<vantor::SpineAnimation>(this, "mrQuillo");
    caption_ = vantor::findChildById<engine::Scale9Sprite>(this, "caption");
    text_ = caption_ ? vantor::findChildById<engine::Label>(caption_, "desc") : nullptr;
    skip_ = vantor::findChildById<vantor::FlatButton>(this, "btn_skip");
    if (skip_) skip_->setCallBack([this] { skip(); });
    if (caption_) caption_->setVisible(false);

    // Undone by showOperatingUI() and resume() in finish(), which both the last step and the skip
    // button go through.
    screen_->hideOperatingUI();
    screen_->pause();

    if (mascot_) {
        mascot_->setVisible(false);
        if (engine::SkeletonAnimation* skeleton = mascot_->skeleton) {
            // Step 7 changes from looking up to feeling good; the mix makes that a 0.4 s blend
            // instead of a jump, for the day and the night animations alike.
            skeleton->setMix(kLookUp, kFeelGood, 0.4f);
            skeleton->setMix(kLookUpNight, kFeelGoodNight, 0.4f);
        }
    }
    return true;
}

void GameGuide::onEnter() {
    engine::Node::onEnter();
    auto* touches = engine::EventListenerTouchOneByOne::create();
    // Together with onTouchBegan() returning true, this keeps touches from the board and the
    // number pad below. The overlay compares each touch with the expected target and makes the
    // move itself.
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touches->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    engine::Director::shared().getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
}

void GameGuide::onExit() {
    engine::Director::shared().getEventDispatcher()->removeEventListenersForTarget(this);
    engine::Node::onExit();
}

// Claims each touch, because only a claimed touch is swallowed and later reaches onTouchEnded().
bool GameGuide::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

// Moves the tutorial forward one step per correct touch. Steps 0 and 7 accept a touch anywhere,
// steps 1, 3 and 5 want the step's cell, and steps 2, 4 and 6 want its digit on the pad. A touch
// elsewhere changes nothing, so the player cannot make a different move.
void GameGuide::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // inputReady_ is false while runDelayed() waits, and finished_ is set once the overlay is on
    // its way out.
    if (!inputReady_ || finished_ || !touch) return;
    const engine::Vec2 at = touch->getLocation();
    switch (step_) {
    case 0:
        showStep1();
        Sounds::playEffect(Sounds::kEffectClick, false);
        break;
    case 1:
    case 3:
    case 5: {
        const IVec2 target = step_ == 1 ? kBoxCell : step_ == 3 ? kRowCell : kColumnCell;
        if (!hitsCell(at, target)) return;
        // The selection goes to the game and the board is refreshed before the next step starts
        // its animations on top.
        game_->setSelectedCell(target);
        screen_->updateCells();
        if (step_ == 1) showStep2();
        else if (step_ == 3) showStep4();
        else showStep6();
        break;
    }
    case 2:
        if (!hitsNumber(at, kBoxDigit)) return;
        fillNumber(kBoxCell, kBoxDigit);
        screen_->updateCells();
        // step_ is still 2 during this half second. Without the input lock in runDelayed(),
        // another tap on the digit would fill the cell again and start step 3 twice.
        runDelayed([this] { showStep3(); }, 0.5f);
        break;
    case 4:
        if (!hitsNumber(at, kRowDigit)) return;
        fillNumber(kRowCell, kRowDigit);
        screen_->updateCells();
        showStep5();
        break;
    case 6:
        if (!hitsNumber(at, kColumnDigit)) return;
        fillNumber(kColumnCell, kColumnDigit);
        screen_->updateCells();
        showStep7();
        break;
    case kLastStep:
        finish();
        Sounds::playEffect(Sounds::kEffectClick, false);
        break;
    default:
        break;
    }
}

// The touch is converted into the board's own coordinates, because the metrics calculate cells
// there. Without a board the location is used as it is.
bool GameGuide::hitsCell(const engine::Vec2& location, IVec2 cell) const {
    const engine::Node* board = screen_->getContent();
    const engine::Vec2 local = board ? board->convertToNodeSpace(location) : location;
    return metrics_.getCellIndex(local) == cell;
}

bool GameGuide::hitsNumber(const engine::Vec2& location, int digit) const {
    vantor::FlatButton* button = getNumberButton(digit);
    if (!button) return false;
    // The button's lower-left corner is taken to world coordinates, where the touch is, and its
    // content size is added unscaled. The edges count as hits.
    const engine::Vec2 origin = button->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Size size = button->getContentSize();
    return location.x >= origin.x && location.x <= origin.x + size.width && location.y >= origin.y &&
           location.y <= origin.y + size.height;
}

vantor::FlatButton* GameGuide::getNumberButton(int digit) const {
    if (!numbers_ || digit < 1 || digit > 9) return nullptr;
    // The pad's children must stand in digit order: digit 7 is child 6. Another node added in
    // front of the buttons would shift the digits. A child that is no FlatButton gives null, which
    // callers skip.
    const auto& pad = numbers_->getChildren();
    if (digit > static_cast<int>(pad.size())) return nullptr;
    return dynamic_cast<vantor::FlatButton*>(pad[digit - 1]);
}

// The opposite way to hitsCell(): from board to world and then into this overlay's coordinates,
// where the frame and the finger are placed.
engine::Vec2 GameGuide::cellCentre(IVec2 cell) const {
    const engine::Vec2 centre = metrics_.getCellCenter(cell);
    const engine::Node* board = screen_->getContent();
    return convertToNodeSpace(board ? board->convertToWorldSpace(centre) : centre);
}

// The shift from the cell's centre to the finger sprite's position. A cell other than kBoxCell and
// kRowCell gets the offset of the column step.
engine::Vec2 GameGuide::fingerOffset(IVec2 cell) {
    if (cell == kBoxCell) return {92, -28};
    if (cell == kRowCell) return {70, -55};
    return {70, -30};
}

std::string GameGuide::themeName(const char* key) const { return skin_ ? vantor::getString(skin_->json, key) : ""; }

// [SECTION] Steps

void GameGuide::enterStep(int step) {
    // The first call of each step. It sets which touch onTouchEnded() waits for next, so the new
    // target counts at once, even while the step's frame and finger are still waiting for their
    // delays.
    Stats::onEvent(vantor::format("Tutorial_step_%d", step));
    step_ = step;
}

void GameGuide::showStep0() {
    enterStep(0);
    // The board starts faded out; the following steps bring back one box, one row and one column.
    showAllCellsFading(false, 0.1f);
    hideHighlightNumber();
    // In the first game the mascot loops its look-up animation; later the intro plays once and
    // showMrQuilloAnim() goes on to the idle loop.
    if (Settings::getBool(Settings::kFirstGame, true)) showMrQuilloAnim(themeName("spineGuideLookUp"), true, 0);
    else showMrQuilloAnim(themeName("spineGuideIntro"), false, 0);
    showCaption("TUTORIAL_STEP_0", true, 1.2f);
}

void GameGuide::showStep1() {
    enterStep(1);
    // This fade-out lasts 0.1 s, while the fade-in of the box cells started below takes at least
    // 0.3 s. Both run at once, and the longer one leaves the box visible.
    showAllCellsFading(false, 0.1f);
    hideHighlightNumber();
    showCellBoxWithAnim(kBoxCell);
    // The delays order the step: the caption after 0.2 s, the frame after 0.4 s and the finger
    // after 0.8 s.
    showBorder(kSingle, kBoxCell, 0.4f);
    showFinger(cellCentre(kBoxCell) + fingerOffset(kBoxCell), 0.8f);
    highLightCell(kBoxCell);
    showMrQuilloAnim(themeName("spineGuideLookUp"), true, 0);
    showCaption("TUTORIAL_STEP_1", false, 0.2f);
}

// Shared by steps 2, 4 and 6. The frame and finger of the cell step go away, including ones still
// waiting for their delay, because attention moves from the board to the pad.
void GameGuide::showDigitStep(int step, int digit, const char* captionKey) {
    enterStep(step);
    hideBorder();
    hideFinger();
    showHighlightNumber(digit);
    showCaption(captionKey, false, 0.2f);
}

void GameGuide::showStep2() { showDigitStep(2, kBoxDigit, "TUTORIAL_STEP_2"); }

void GameGuide::showStep3() {
    enterStep(3);
    highLightCell(kRowCell);
    // The row opens outwards from the target cell, and the frame follows at 0.6 s and the finger
    // at 1.0 s. The pad returns to its plain look, as no digit is asked for until the cell is
    // touched.
    showCellRowWithAnim(kRowCell);
    showBorder(kRow, kRowCell, 0.6f);
    showFinger(cellCentre(kRowCell) + fingerOffset(kRowCell), 1.0f);
    hideHighlightNumber();
    showCaption("TUTORIAL_STEP_3", false, 0.2f);
}

void GameGuide::showStep4() { showDigitStep(4, kRowDigit, "TUTORIAL_STEP_4"); }

void GameGuide::showStep5() {
    enterStep(5);
    highLightCell(kColumnCell);
    // Same pattern as step 3, with the frame and the finger each 0.2 s later.
    showCellColWithAnim(kColumnCell);
    showBorder(kColumn, kColumnCell, 0.8f);
    showFinger(cellCentre(kColumnCell) + fingerOffset(kColumnCell), 1.2f);
    hideHighlightNumber();
    showCaption("TUTORIAL_STEP_5", false, 0.2f);
}

void GameGuide::showStep6() { showDigitStep(6, kColumnDigit, "TUTORIAL_STEP_6"); }

void GameGuide::showStep7() {
    enterStep(kLastStep);
    // No more digits are needed, so the pad fades out. showNumbers() brings it back in finish().
    hideNumbers();
    showMrQuilloAnim(themeName("spineGuideFeelGood"), true, 0);
    showCaption("TUTORIAL_STEP_7", false, 0.2f);
}

void GameGuide::skip() {
    if (finished_) return;
    // Sent before finish(), with the step the player had reached.
    Stats::onEvent("Tutorial_skip", {{"step", step_}});
    finish();
}

// The common end for the last step and the skip button. It restores the pad, the cells, the
// controls and the paused screen; finished_ makes a second call do nothing.
void GameGuide::finish() {
    if (finished_) return;
    finished_ = true;
    // Must come before showNumbers(). Both stop the buttons' running actions, so in reverse order
    // the fade-in would be stopped and the digits hidden by step 7 would stay invisible.
    hideHighlightNumber();
    showNumbers();
    showAllCellsFading(true, 0.1f);
    GameScene* screen = screen_;
    screen->showOperatingUI();
    screen->resume();
    // The screen drops its pointer while the overlay still exists, before the removal below.
    screen->onGuideFinished(this);
    // The overlay may be inside its own touch handler or its skip button's: it leaves the scene
    // now and is freed with the frame's release pool.
    retain();
    autorelease();
    removeFromParent();
}

// Locks input, waits and runs the callback, then unlocks. Input opens only after the callback, so
// the next touch is already judged by the new step. The wait is an action of the overlay itself.
void GameGuide::runDelayed(std::function<void()> callback, float delay) {
    inputReady_ = false;
    runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::CallFunc::create([this, callback] {
                                            callback();
                                            inputReady_ = true;
                                        })}));
}

// [SECTION] Mascot, caption, frame and finger

void GameGuide::showMrQuilloAnim(const std::string& name, bool loop, float delay) {
    scheduleOnce(
        [this, name, loop](float) {
            if (!mascot_) return;
            mascot_->setVisible(true);
            engine::SkeletonAnimation* skeleton = mascot_->skeleton;
            if (!skeleton) return;
            skeleton->setAnimation(kMascotTrack, name, loop);
            // Set anew for each animation, so that it knows whether this one loops. When the intro
            // completes, for example, the idle animation starts on the same track. The listener
            // holds the skeleton it is attached to and not the overlay.
            skeleton->setCompleteListener([skeleton, loop](const engine::SkeletonAnimation::TrackEntry& entry) {
                // After an animation played once the mascot idles; the idle loop itself goes on.
                if (!loop && entry.animationName != kIdle) skeleton->setAnimation(kMascotTrack, kIdle, true);
            });
        },
        delay, "mrQuillo");
}

void GameGuide::showCaption(const std::string& key, bool arrow, float delay) {
    if (!caption_) return;
    // Hidden at once, so the previous step's text does not stand there during the delay.
    caption_->setVisible(false);
    scheduleOnce(
        [this, key, arrow](float) {
            caption_->setVisible(true);
            float textHeight = 0;
            if (text_) {
                // The width is fixed first, narrower when the arrow is shown, and the zero height
                // lets the text wrap and grow, so that its real height can be measured below.
                text_->setDimensions(arrow ? 500.0f : 540.0f, 0);
                text_->setString(vantor::L_STR(key));
                textHeight = text_->getContentSize().height;
            }
            // At least 174: a text of 60 would give 140 and gets 174, while a text of 120 gives
            // 200.
            const float height = std::max(textHeight + 80, 174.0f);
            caption_->setContentSize({caption_->getContentSize().width, height});
            if (text_) text_->setPosition(56, height * 0.5f + 14);
            // Keeps the anchor 67 below the top edge at any height. At 200 it is 1 - 67 / 200 =
            // 0.665, which is 133 from the bottom. Longer captions therefore grow downwards, and
            // the pop-up scales around this point.
            caption_->setAnchorPoint({0, 1 - 67 / height});
            engine::Vec2 base;
            // The caption is placed relative to this layout node; without it the base stays at
            // zero.
            if (engine::Node* anchor = vantor::findChildById(this, "spineSudoku")) base = anchor->getPosition();
            caption_->setPosition(base + engine::Vec2(110, 10));
            // Ends a pop-up still running from an earlier step, which would otherwise work against
            // the new scale.
            caption_->stopAllActions();
            caption_->setScale(0.3f);
            caption_->runAction(engine::Sequence::create({engine::ScaleTo::create(0.12f, 1.04f), engine::ScaleTo::create(0.06f, 1.0f)}));
            if (engine::Node* tip = vantor::findChildById(caption_, "arrow")) {
                tip->setVisible(arrow);
                // The arrow points at the mascot from the caption's anchor height.
                tip->setPositionY(height - 67);
            }
        },
        delay, "showCaption");
}

void GameGuide::showBorder(GroupType type, IVec2 cell, float delay) {
    scheduleOnce(
        [this, type, cell](float) {
            // The frame is made on first use and kept for later steps. If its image is missing,
            // the step goes on without a frame.
            if (!border_) {
                if (!engine::SpriteFrameCache::shared().getSpriteFrameByName(kFocusFrame)) return;
                // The rectangle is the part that stretches, so the corners keep their shape
                // whether the frame goes around one cell or a whole row.
                border_ = engine::Scale9Sprite::createWithSpriteFrameName(kFocusFrame, engine::Rect(50, 36, 8, 8));
                if (!border_) return;
                const engine::Color4B focus = vantor::getColor(skin_->json, "hintFocusColor");
                border_->setColor(engine::Color3B(focus.r, focus.g, focus.b));
                addChild(border_, 29);
            } else {
                border_->setVisible(true);
            }
            // The size is counted in cells, and the centre is a cell too: 4 is the middle of a row
            // or column. For a box, cell (7, 5) gives (7 - 1 + 1, 5 - 2 + 1) = (7, 4).
            const float s = metrics_.getCellSize();
            engine::Size size(s, s);
            IVec2 centre = cell;
            switch (type) {
            case kColumn: size = {s, 9 * s}; centre = IVec2(cell.x, 4); break;
            case kRow: size = {9 * s, s}; centre = IVec2(4, cell.y); break;
            case kBox: size = {3 * s, 3 * s}; centre = IVec2(cell.x - cell.x % 3 + 1, cell.y - cell.y % 3 + 1); break;
            case kSingle: break;
            }
            // Also stops a fade-out begun by hideBorder(), which would otherwise make the reused
            // frame disappear again.
            border_->stopAllActions();
            border_->setContentSize(size);
            border_->setPosition(cellCentre(centre));
            border_->setOpacity(0);
            border_->setScale(0.3f);
            border_->runAction(engine::Sequence::create({
                engine::Spawn::create({engine::ScaleTo::create(0.08f, 1.2f), engine::FadeIn::create(0.08f)}),
                engine::ScaleTo::create(0.07f, 0.98f),
                engine::ScaleTo::create(0.03f, 1.0f),
            }));
        },
        delay, "border");
}

void GameGuide::showFinger(engine::Vec2 position, float delay) {
    scheduleOnce(
        [this, position](float) {
            if (!finger_) {
                finger_ = vantor::spriteFromName(vantor::format(kFingerFrame, 1));
                if (!finger_) return;
                addChild(finger_, 30);
                finger_->setScale(0.9f);
                finger_->setTag(1);
                engine::Sprite* finger = finger_;
                finger_->runAction(engine::RepeatForever::create(engine::Sequence::create({
                    engine::DelayTime::create(0.2f),
                    engine::CallFunc::create([finger] {
                        // The tag holds the number of the frame now shown. Every 0.2 s it moves on
                        // from 1 to 2, 3 and 4, and 4 % 4 + 1 leads back to 1.
                        const int k = finger->getTag() % 4 + 1;
                        finger->setSpriteFrame(vantor::format(kFingerFrame, k));
                        finger->setTag(k);
                    }),
                })));
            } else {
                finger_->setVisible(true);
            }
            // Done for a new and a reused finger alike. The frame loop is started just once, as
            // hideFinger() hides the sprite without stopping its actions.
            finger_->setOpacity(0);
            finger_->runAction(engine::FadeIn::create(0.5f));
            finger_->setPosition(position);
            // Calculated after the position is set, since it converts the fingertip through the
            // sprite's current place and scale.
            fingerTarget_ = finger_->convertToWorldSpace(kFingerTip);
        },
        delay, "finger");
}

void GameGuide::hideBorder() {
    // A frame still to come would show in the next step: it is called off.
    unschedule("border");
    // The frame fades out but stays a child, so showBorder() can use it again.
    if (border_) border_->runAction(engine::FadeOut::create(0.1f));
}

void GameGuide::hideFinger() {
    // Likewise a finger still to come.
    unschedule("finger");
    if (finger_) finger_->setVisible(false);
}

void GameGuide::hideCaption() {
    if (caption_) caption_->setVisible(false);
}

void GameGuide::showStartOnCaption(const std::string& key) {
    if (!caption_) return;
    caption_->setVisible(true);
    float textHeight = 0;
    if (text_) {
        text_->setString(vantor::L_STR(key));
        textHeight = text_->getContentSize().height;
    }
    // Leaves more room around the text than showCaption() does: a text of 40 gives 160, and the
    // least height is 134. The anchor is again 67 below the top.
    const float height = std::max(textHeight + 120, 134.0f);
    const engine::Size size(caption_->getContentSize().width, height);
    caption_->setContentSize(size);
    if (text_) text_->setPosition(size.width * 0.5f, size.height * 0.5f + 40);
    if (engine::Label* start = vantor::makeLabel(caption_, vantor::L_STR("START"), 36, engine::Color4B(255, 255, 255, 255)))
        vantor::Align(start).rightBottom(85, 45);
    caption_->setAnchorPoint({0, 1 - 67 / height});
    if (mascot_) caption_->setPosition(mascot_->getPosition() + engine::Vec2(50, 5));
    caption_->setScale(0.3f);
    caption_->runAction(engine::Sequence::create({engine::ScaleTo::create(0.12f, 1.04f), engine::ScaleTo::create(0.06f, 1.0f)}));
}

// [SECTION] Cells and number pad

void GameGuide::showAllCellsFading(bool in, float duration) {
    // Null cells are skipped. The cast gives both branches of the conditional the same pointer
    // type, which it needs to compile.
    for (CellSprite* cell : cells_)
        if (cell) cell->runAction(in ? static_cast<engine::Action*>(engine::FadeIn::create(duration)) : engine::FadeOut::create(duration));
}

void GameGuide::showCells(const std::vector<int>& indices) {
    // Indices outside the cell list are ignored.
    for (int i : indices)
        if (i >= 0 && i < static_cast<int>(cells_.size())) cells_[i]->runAction(engine::FadeIn::create(0.1f));
}

void GameGuide::hideCells(const std::vector<int>& indices) {
    for (int i : indices)
        if (i >= 0 && i < static_cast<int>(cells_.size())) cells_[i]->runAction(engine::FadeOut::create(0.1f));
}

void GameGuide::highLightCell(IVec2 cell) {
    // Does nothing for a cell off the board or an incomplete cell list, where the index could not
    // be trusted to name that cell.
    if (isOnBoard(cell) && cells_.size() == kCellCount) cells_[cellIndex(cell)]->setBackground(CellSprite::BgStyle(0));
}

namespace {

void revealAfter(CellSprite* cell, float delay) {
    if (!cell) return;
    cell->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeIn::create(0.3f)}));
}

}  // namespace

void GameGuide::showCellBoxWithAnim(IVec2 cell) {
    if (cells_.size() != kCellCount) return;
    // The middle of the box that holds the cell, which need not be the cell itself. It appears
    // first, and the other eight follow 0.1 s later together.
    const IVec2 middle(cell.x - cell.x % 3 + 1, cell.y - cell.y % 3 + 1);
    for (int i = 0; i < kCellCount; ++i) {
        const IVec2 c = cellAt(i);
        if (sameBox(c, middle)) revealAfter(cells_[i], c == middle ? 0.0f : 0.1f);
    }
}

void GameGuide::showCellRowWithAnim(IVec2 cell) {
    if (cells_.size() != kCellCount) return;
    // The delay grows with the distance from the cell: from column 2, column 0 starts after 0.2 s
    // and column 8 after 0.6 s.
    for (int i = 0; i < 9; ++i) revealAfter(cells_[cellIndex(IVec2(i, cell.y))], std::abs(i - cell.x) * 0.1f);
}

void GameGuide::showCellColWithAnim(IVec2 cell) {
    if (cells_.size() != kCellCount) return;
    // The same spread up and down the column; from row 4 both ends start after 0.4 s.
    for (int i = 0; i < 9; ++i) revealAfter(cells_[cellIndex(IVec2(cell.x, i))], std::abs(i - cell.y) * 0.1f);
}

// Puts the digit into the game, refreshes the board and then plays a ripple for each group the
// digit completed. One digit can complete a column, a row and a box together, so the three are
// tested separately, after the fill so that they count the new entry.
void GameGuide::fillNumber(IVec2 cell, int digit) {
    if (!isOnBoard(cell) || cells_.size() != kCellCount) return;
    game_->fill(cell, digit);
    // The board shows the entry before the ripple starts, so the ripple returns each cell to its
    // new look rather than the one it had before.
    screen_->updateCells();
    bool completed = false;
    // The ripple spreads from the cell, 50 ms a step, as on the game screen.
    if (game_->isColumnFilled(cell.x)) {
        completed = true;
        for (int y = 0; y < 9; ++y) cells_[cellIndex(IVec2(cell.x, y))]->showFillAnimation(0.05f * std::abs(y - cell.y));
    }
    if (game_->isRowFilled(cell.y)) {
        completed = true;
        for (int x = 0; x < 9; ++x) cells_[cellIndex(IVec2(x, cell.y))]->showFillAnimation(0.05f * std::abs(x - cell.x));
    }
    if (game_->isBoxFilled(cell)) {
        completed = true;
        for (int i = 0; i < kCellCount; ++i) {
            const IVec2 c = cellAt(i);
            // Distance in the box is columns plus rows, so the farthest possible cell, 2 and 2
            // away, starts after 4 * 0.05 = 0.2 s.
            if (sameBox(c, cell)) cells_[i]->showFillAnimation(0.05f * (std::abs(c.x - cell.x) + std::abs(c.y - cell.y)));
        }
    }
    // One sound, however many groups were completed.
    if (completed) Sounds::playEffect(Sounds::kEffectFillRow, false);
}

void GameGuide::showHighlightNumber(int digit) {
    if (!numbers_ || !skin_) return;
    const engine::Color4B normal = vantor::getColor(skin_->json, "gameNumberColorNormal");
    const engine::Color4B only = vantor::getColor(skin_->json, "gameNumberOnlyColor");
    for (int i = 0; i < 9; ++i) {
        vantor::FlatButton* button = getNumberButton(i + 1);
        if (!button) continue;
        // A highlighted button bounces without end, so its actions must be stopped before it gets
        // a new role.
        button->stopAllActions();
        if (i + 1 == digit) {
            button->setFontSize(96);
            button->setTextColor(normal);
            // The bounce is relative, up 20 and down 20, so it needs a set start: the digit swings
            // between 50 and 70.
            button->setPositionY(50);
            button->runAction(engine::RepeatForever::create(engine::Sequence::create({
                engine::EaseAction::create(engine::MoveBy::create(0.5f, {0, 20}), engine::Ease::kIn, 0.3f),
                engine::EaseAction::create(engine::MoveBy::create(0.5f, {0, -20}), engine::Ease::kOut, 0.3f),
            })));
        } else {
            // The others sink to 40, shrink and change colour in a wave away from the digit. For
            // digit 5, its neighbours wait 0.04 s and digits 1 and 9 wait 0.16 s.
            button->runAction(engine::Sequence::create({
                engine::DelayTime::create(std::abs(i - (digit - 1)) * 0.04f),
                engine::MoveTo::create(0.06f, {button->getPositionX(), 40}),
                engine::CallFunc::create([button, only] {
                    button->setFontSize(64);
                    button->setTextColor(only);
                }),
            }));
        }
    }
}

void GameGuide::hideHighlightNumber() {
    if (!numbers_ || !skin_) return;
    const engine::Color4B normal = vantor::getColor(skin_->json, "gameNumberColorNormal");
    for (int i = 0; i < 9; ++i) {
        vantor::FlatButton* button = getNumberButton(i + 1);
        if (!button) continue;
        // Stops the bounce wherever it is; the move below goes to a fixed height of 40, so the
        // button settles correctly from any point of it.
        button->stopAllActions();
        // Restores the plain look from left to right: digit 1 at once, digit 9 after 8 * 0.04 =
        // 0.32 s.
        button->runAction(engine::Sequence::create({
            engine::DelayTime::create(i * 0.04f),
            engine::MoveTo::create(0.06f, {button->getPositionX(), 40}),
            engine::CallFunc::create([button, normal] {
                button->setFontSize(80);
                button->setTextColor(normal);
            }),
        }));
    }
}

void GameGuide::hideNumbers() {
    // The buttons only turn transparent and stay on the pad. A null button, which a missing pad
    // also gives, is skipped.
    for (int i = 0; i < 9; ++i)
        if (vantor::FlatButton* button = getNumberButton(i + 1)) button->runAction(engine::FadeOut::create(0.3f));
}

void GameGuide::showNumbers() {
    if (!skin_) return;
    const engine::Color4B normal = vantor::getColor(skin_->json, "gameNumberColorNormal");
    for (int i = 0; i < 9; ++i) {
        vantor::FlatButton* button = getNumberButton(i + 1);
        if (!button) continue;
        // Cancels the waves and fades still pending. The look is then set directly, and just the
        // opacity is animated, so the pad ends in its normal state whichever step was interrupted.
        button->stopAllActions();
        button->setVisible(true);
        button->runAction(engine::FadeIn::create(0.3f));
        button->setTextColor(normal);
        button->setFontSize(80);
        button->setPositionY(40);
    }
}

// [SECTION] Opening from the game screen

void GameScene::startTutorial() {
    // The overlay becomes a child of this screen and works on the screen's own cells and pad. If
    // init() fails, there is no overlay and the game stays unpaused.
    guide_ = vantor::make<GameGuide>(this, this, game_.get(), cells_, numbers_);
    if (guide_) guide_->showStep0();
    // Cleared after showStep0(), which reads this setting to choose the mascot's animation; the
    // other way round the first-game animation would not play.
    Settings::set(Settings::kFirstGame, false);
}

void GameScene::onGuideFinished(GameGuide* guide) {
    // Forgets the overlay only if it is the one that reports, so a newer overlay would keep its
    // pointer.
    if (guide_ == guide) guide_ = nullptr;
}
