// The walkthrough frame shared by every technique: mask, step protocol, drawing helpers, commit.
#include "screens/game/SmartHintRenderer.h"

#include "achievements/AchvHelper.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/scene/Director.h"
#include "framework/AttributeValues.h"
#include "framework/NodeHelpers.h"
#include "framework/ShallowTouches.h"
#include "framework/Strings.h"
#include "model/GameState.h"
#include "model/PuzzleStore.h"
#include "screens/game/CellSprite.h"
#include "screens/game/GameScene.h"
#include "screens/game/HintWalkthroughs.h"
#include "screens/game/Metrics.h"
#include "screens/game/SmartHintDialog.h"
#include "screens/shell/SkinManager.h"
#include "services/AdManager.h"
#include "services/Sounds.h"

namespace {

// The object returned is not initialised yet and belongs to the caller. createFor() deletes it if
// init fails. A type without a case gives null, which SmartHint::apply() turns into false.
SmartHintRenderer* newWalkthrough(int type) {
    switch (type) {
        case SmartHint::kLastFreeCell: return new LastFreeCell();
        case SmartHint::kLastRemainingCell: return new LastRemainingCell();
        case SmartHint::kLastPossibleNumber: return new LastPossibleNumber();
        case SmartHint::kFillAllNotes: return new FillAllNotes();
        case SmartHint::kObviousSingle: return new ObviousSingle();
        case SmartHint::kHiddenSingle: return new HiddenSingle();
        case SmartHint::kHiddenPairs: return new HiddenPairs();
        case SmartHint::kPointingPairs: return new PointingPairs();
        case SmartHint::kBowmansBingo: return new BowmansBingo();
        default: return nullptr;
    }
}

}  // namespace

bool SmartHint::apply(GameScene* scene) {
    if (!scene) return false;
    SmartHintRenderer* renderer = SmartHintRenderer::createFor(this);
    return renderer && renderer->apply(scene);
}

// A layer that fails init is deleted here. A good one is autoreleased, so it lasts only if
// something retains it soon; apply() sees to that by adding it to the board's node.
SmartHintRenderer* SmartHintRenderer::createFor(SmartHint* hint) {
    if (!hint) return nullptr;
    SmartHintRenderer* renderer = newWalkthrough(hint->type);
    if (!renderer) return nullptr;
    if (!renderer->init(hint)) {
        delete renderer;
        return nullptr;
    }
    renderer->autorelease();
    return renderer;
}

bool SmartHintRenderer::init(SmartHint* hint) {
    const engine::Color4B mask = vantor::getColor(SkinManager::shared()->getSkin()->json, "hintMaskColor");
    const engine::Size visible = engine::Director::shared().getVisibleSize();
    if (!engine::LayerColor::initWithColor(mask, visible.width, visible.height)) return false;
    hint_ = hint;
    vantor::make<vantor::ShallowTouches>(this);
    return true;
}

// scene_ is set before any step is drawn, since cell(), valueAt() and the drawing helpers read it
// without a test.
bool SmartHintRenderer::apply(GameScene* scene) {
    engine::Node* content = scene ? scene->getContent() : nullptr;
    if (!content) return false;
    scene_ = scene;
    // The mask covers the screen wherever the board's node sits on it.
    setPosition(content->convertToNodeSpace(engine::Vec2(0, 0)));
    content->addChild(this, 10);
    dialog_ = vantor::show<SmartHintDialog>(getTitle(), getActions());
    if (!dialog_) {
        removeFromParent();
        return false;
    }
    // Hidden only once the dialog is open, so the failure path above has no banner to bring back.
    // dismiss() shows it again.
    AdManager::shared()->hideBanner();
    // The dialog has already shown page 0 by now, before this callback existed, so step 0 is drawn
    // by the direct call below. Later pages arrive through the callback.
    dialog_->setCallback([this](int page) { showStep(page); });
    showStep(0);
    return true;
}

// currentStep_ changes after the drawing, so forward() inside applyStep() compares with the step
// being left. Going from 1 to 2 it finds 1 < 2, forward; going back from 2 to 1 it does not. The
// initial -1 makes step 0 count as forward. A commit leaves the old value in place.
void SmartHintRenderer::showStep(int step) {
    // The commit removes the layer: keep it alive to the end of this call.
    engine::RefPtr<SmartHintRenderer> keep(this);
    applyStep(step);
    if (!dismissed_) currentStep_ = step;
}

std::string SmartHintRenderer::getTargetGroupName() const { return getGroupName(hint_->groupType); }

std::string SmartHintRenderer::getGroupName(SmartHint::GroupType group) {
    if (group == SmartHint::kColumn) return vantor::L_STR("HINT_GROUP_COLUMN");
    if (group == SmartHint::kRow) return vantor::L_STR("HINT_GROUP_ROW");
    return vantor::L_STR("HINT_GROUP_BOX");
}

CellSprite* SmartHintRenderer::cell(IVec2 c) const { return scene_->getCell(c); }

// The index is used unchecked, so c must lie on the board; clearPrefill() tests the selected cell
// before asking.
int SmartHintRenderer::valueAt(IVec2 c) const { return scene_->getGame()->cells[cellIndex(c)]; }

// A column uses only at.x and a row only at.y. For a box, integer division finds the corner: (7,
// 4) gives 6 and 3, so the cells run from (6, 3) to (8, 5). A single-cell group gives an empty
// list.
std::vector<IVec2> SmartHintRenderer::unitCells(SmartHint::GroupType group, IVec2 at) {
    std::vector<IVec2> cells;
    if (group == SmartHint::kColumn) {
        for (int y = 0; y < 9; ++y) cells.emplace_back(at.x, y);
    } else if (group == SmartHint::kRow) {
        for (int x = 0; x < 9; ++x) cells.emplace_back(x, at.y);
    } else if (group == SmartHint::kBox) {
        const int x0 = at.x / 3 * 3, y0 = at.y / 3 * 3;
        for (int y = y0; y < y0 + 3; ++y)
            for (int x = x0; x < x0 + 3; ++x) cells.emplace_back(x, y);
    }
    return cells;
}

// Boxes are given here in box coordinates, unlike unitCells(), which takes a cell: box (1, 2)
// covers x 3 to 5 and y 6 to 8. A cell in two of the units is styled twice with the same result,
// as the style depends on the cell's value alone.
void SmartHintRenderer::highlightCells() {
    auto style = [this](IVec2 c) {
        if (CellSprite* sprite = cell(c))
            sprite->setHighlightStyle(valueAt(c) == hint_->number ? CellSprite::kHighlightGreen
                                                                   : CellSprite::kHighlightNormal);
    };
    for (int r : hint_->rows)
        for (int x = 0; x < 9; ++x) style(IVec2(x, r));
    for (int c : hint_->columns)
        for (int y = 0; y < 9; ++y) style(IVec2(c, y));
    for (const IVec2& box : hint_->boxes)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) style(IVec2(3 * box.x + j, 3 * box.y + i));
}

void SmartHintRenderer::fillNotes() {
    for (int i = 0; i < kCellCount; ++i) scene_->getGame()->fillNotes(cellAt(i));
    scene_->updateCells();
}

// Once the frame exists, both arguments are ignored and it reappears where it was first placed, so
// one walkthrough frames one unit.
void SmartHintRenderer::showBorder(SmartHint::GroupType group, IVec2 at) {
    if (border_) {
        border_->setVisible(true);
        return;
    }
    engine::Node* content = scene_->getContent();
    border_ = engine::Scale9Sprite::createWithSpriteFrameName("hint/focus_frame.png", engine::Rect(25, 25, 8, 8));
    if (!border_) return;
    const engine::Color4B focus = vantor::getColor(SkinManager::shared()->getSkin()->json, "hintFocusColor");
    border_->setColor(engine::Color3B(focus.r, focus.g, focus.b));
    // Added to the board's node at 30, above the mask at 10, so the mask does not dim it.
    content->addChild(border_, 30);
    const Metrics* metrics = Metrics::shared();
    const float s = metrics->getCellSize();
    engine::Size size;
    IVec2 centre = at;
    // The frame is centred on the unit's middle cell and slightly larger than the unit. With cells
    // of 80, a column is 86 by 734 around row 4. A box holding (8, 3) is 246 by 254 around (7, 4).
    switch (group) {
        case SmartHint::kColumn: size = {s + 6, 9 * s + 14}; centre = IVec2(at.x, 4); break;
        case SmartHint::kRow: size = {9 * s + 6, s + 14}; centre = IVec2(4, at.y); break;
        case SmartHint::kBox: size = {3 * s + 6, 3 * s + 14}; centre = IVec2(at.x / 3 * 3 + 1, at.y / 3 * 3 + 1); break;
        case SmartHint::kSingleCell: size = {s + 6, s + 14}; break;
        default: return;
    }
    border_->setContentSize(size);
    border_->setPosition(metrics->getCellCenter(centre));
}

void SmartHintRenderer::hideBorder() {
    if (border_) border_->setVisible(false);
}

void SmartHintRenderer::prefillNumber(IVec2 c, int digit) {
    if (CellSprite* sprite = cell(c)) sprite->prefill(digit);
}

// The preview goes first, then the notes are drawn from the game state. The selected cell's value
// goes with them, or 0 when the selection is off the board, where valueAt() must not be asked.
void SmartHintRenderer::clearPrefill(IVec2 c) {
    CellSprite* sprite = cell(c);
    if (!sprite) return;
    sprite->clearPrefillNumber();
    GameState* game = scene_->getGame();
    const IVec2 selected = game->getSelectedCell();
    sprite->showNotes(game->getNotes(c), isOnBoard(selected) ? valueAt(selected) : 0);
}

// Runs once: the flag is set before anything else, so a repeated or nested call cannot fill the
// cell or count the hint twice. The extra reference keeps the layer alive after
// removeFromParent(), also when dismiss() is not called through showStep().
void SmartHintRenderer::dismiss() {
    if (dismissed_) return;
    dismissed_ = true;
    engine::RefPtr<SmartHintRenderer> keep(this);
    for (CellSprite* sprite : scene_->getCells()) sprite->setHighlightStyle(CellSprite::kHighlightNone);
    GameState* game = scene_->getGame();
    const IVec2 target = hint_->target;
    // A hint without a number or with a target off the board skips the fill, yet still closes the
    // walkthrough and counts as used.
    if (hint_->number > 0 && isOnBoard(target)) {
        game->setSelectedCell(target);
        scene_->fillNumber(target, hint_->number);
        scene_->updateNumbers();
        // Asked after the fill, so the new digit counts. When it completes its column, row or box,
        // the hint sound is not played.
        if (!game->isColumnFilled(target.x) && !game->isRowFilled(target.y) && !game->isBoxFilled(target))
            Sounds::playEffect(Sounds::kEffectHint, false);
    }
    // The frame is a child of the board's node, not of this layer, so removing the layer would
    // leave it on the board.
    if (border_) border_->removeFromParent();
    border_ = nullptr;
    if (dialog_) dialog_->dismiss();
    dialog_ = nullptr;
    scene_->setHintShowing(false);
    removeFromParent();
    AdManager::shared()->showBanner();
    PuzzleStore::shared()->addHintUsedCount();
    AchvHelper::shared()->showAchvInGroupIfAny(5);
}
