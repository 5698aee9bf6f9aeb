// The board on its own: a game in progress with givens, entries, a wrong entry, notes, the
// selected cell and its highlights, drawn with the board's geometry and the theme's colours.
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/DrawNode.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/AttributeValues.h"
#include "framework/NodeHelpers.h"
#include "model/GameState.h"
#include "model/Puzzle.h"
#include "screens/game/CellSprite.h"
#include "screens/game/Metrics.h"
#include "screens/shell/SkinManager.h"
#include "tools/screens/ScreenRegistry.h"

namespace {

// A solved grid by the shifted-rows pattern, with a fixed set of givens.
Puzzle* makePuzzle() {
    std::vector<int> givens(81), answers(81);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const int i = x + 9 * y;
            answers[i] = (3 * (y % 3) + y / 3 + x) % 9 + 1;
            givens[i] = (x * 7 + y * 5 + x * y) % 9 < 4 ? answers[i] : 0;
        }
    return new Puzzle(0, Difficulty(1), givens, answers);
}

// Entries, one wrong entry and notes, with a cell of the wrong entry's row selected.
GameState* makeGame() {
    engine::RefPtr<Puzzle> puzzle(makePuzzle());
    puzzle->release();
    auto* game = new GameState(puzzle.get());
    game->autorelease();
    const IVec2 right[] = {{1, 0}, {4, 2}, {7, 3}, {2, 5}, {5, 6}, {8, 8}, {0, 7}, {3, 4}};
    for (const IVec2& c : right)
        if (puzzle->getNumber(c) == 0) game->fill(c, puzzle->getAnswer(c));
    // A wrong digit in an empty cell, clashing with a peer that holds it.
    IVec2 wrong(-1, -1);
    int wrongDigit = 0;
    for (int i = 0; i < 81 && wrong.x < 0; ++i) {
        const IVec2 c = cellAt(i);
        if (puzzle->getNumber(c) != 0 || game->getFillCount() == 0 || game->hasNotes(c)) continue;
        if (c.y < 3 || c.x < 3) continue;
        for (int d = 1; d <= 9; ++d)
            if (d != puzzle->getAnswer(c) && !game->canFill(c, d)) {
                wrong = c;
                wrongDigit = d;
                break;
            }
    }
    if (wrong.x >= 0) game->fill(wrong, wrongDigit);
    // Notes in a handful of empty cells: their candidates, and a hand-picked pair.
    int noted = 0;
    for (int i = 0; i < 81 && noted < 10; i += 4) {
        const IVec2 c = cellAt(i);
        if (game->getCandidates(c).empty()) continue;
        game->fillNotes(c);
        ++noted;
    }
    // Select a filled cell of the wrong entry's row, so the row, column and box light up around
    // it and the wrong entry shows on its error background.
    IVec2 selected(4, 4);
    if (wrong.x >= 0)
        for (int x = 0; x < 9; ++x)
            if (x != wrong.x && game->cells[cellIndex(IVec2(x, wrong.y))] != 0) {
                selected = IVec2(x, wrong.y);
                if (puzzle->getNumber(selected) == 0) break;  // an entry rather than a given
            }
    game->setSelectedCell(selected);
    return game;
}

// The board drawn as the game screen draws it: cells styled from the game, then the grid. False
// when a cell cannot be made (its frame is missing).
bool drawBoard(engine::Node* content, GameState* game, Skin* skin) {
    Metrics* m = Metrics::shared();
    const IVec2 s = game->getSelectedCell();
    const int v = isOnBoard(s) ? game->cells[cellIndex(s)] : 0;
    for (int i = 0; i < 81; ++i) {
        const IVec2 c = cellAt(i);
        CellSprite* cell = vantor::make<CellSprite>(content, skin);
        if (!cell) return false;
        cell->setPosition(m->getCellCenter(c));
        const int value = game->cells[i];
        if (game->puzzle->getNumber(c)) {
            cell->setFix(value);
        } else {
            cell->setNumber(value);
            cell->setError(game->hasError(c));
        }
        const bool peer = c.x == s.x || c.y == s.y || (c.x / 3 == s.x / 3 && c.y / 3 == s.y / 3);
        if (c == s) cell->setBackground(CellSprite::kBgSelected);
        else if (peer) cell->setBackground(game->hasError(c) ? CellSprite::kBgError : CellSprite::kBgSecSelected);
        else cell->setBackground(v != 0 && value == v ? CellSprite::kBgNumSelected : CellSprite::kBgNormal);
        if (game->hasNotes(c)) cell->showNotes(game->getNotes(c), v);
        else cell->clearNotes();
    }
    const nlohmann::json& theme = skin->json;
    auto weight = [&theme](const char* key) { return theme.contains(key) && theme[key].is_number() ? theme[key].get<float>() : 2.0f; };
    auto colour = [&theme](const char* key) { return engine::Color4F(vantor::getColor(theme, key)); };
    auto* grid = engine::DrawNode::create();
    grid->setName("grid_container");
    content->addChild(grid, 21);
    const float t = m->getBoardTop(), l = m->getBoardLeft(), r = l + 720;
    for (int i = 1; i <= 8; ++i) grid->drawSegment({l, t - 80 * i}, {r, t - 80 * i}, weight("gridThinWeight") / 2, colour("gridThinColor"));
    for (int j = 1; j <= 8; ++j) grid->drawSegment({l + 80 * j, t}, {l + 80 * j, t - 720}, weight("gridThinWeight") / 2, colour("gridThinColor"));
    for (int i = 0; i <= 9; i += 3) {
        const bool border = i == 0 || i == 9;
        const float w = weight(border ? "gridBorderWeight" : "gridBoldWeight") / 2;
        const engine::Color4F c = colour(border ? "gridBorderColor" : "gridBoldColor");
        grid->drawSegment({l + 1, t - 80 * i}, {r - 1, t - 80 * i}, w, c);
        grid->drawSegment({l + 80 * i, t - 1}, {l + 80 * i, t - 720 + 1}, w, c);
    }
    return true;
}

engine::Scene* buildBoard() {
    Skin* skin = SkinManager::shared()->getSkin();
    engine::Scene* scene = engine::Scene::create();
    const engine::Size visible = engine::Director::shared().getVisibleSize();
    scene->addChild(engine::LayerColor::create(vantor::getColor(skin->json, "bgColor"), visible.width, visible.height));
    engine::Node* content = engine::Node::create();
    content->setName("content");
    scene->addChild(content);
    return drawBoard(content, makeGame(), skin) ? scene : nullptr;
}

const screens_tool::ScreenRegistration kBoardScreens({
    {"board", "the board of a game in progress: givens, entries, an error, notes, the selection", buildBoard, 0.1f},
});

}  // namespace
