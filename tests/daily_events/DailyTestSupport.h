// Shared by the daily screens' tests: the shell's fixture on the game's assets with the clock set
// to a chosen local time, days marked solved or started in the puzzle store, and the calendar run
// as the running scene.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "daily_events/DailyDay.h"
#include "daily_events/DailyScene.h"
#include "daily_events/SudokuDayView.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/AttributeValues.h"
#include "framework/Dates.h"
#include "framework/Format.h"
#include "framework/MonthView.h"
#include "framework/NodeHelpers.h"
#include "framework/SceneReplace.h"
#include "model/DayNumber.h"
#include "model/GameState.h"
#include "model/Puzzle.h"
#include "tests/screens/shell/ShellTestSupport.h"
#include "tests/support/LocalTime.h"

namespace daily_test {

class DailyTest : public shell_test::ShellTest {
protected:
    void TearDown() override {
        shell_test::ShellTest::TearDown();
        setenv("TZ", "UTC0", 1);
        tzset();
    }

    // A zone for the rest of the test (POSIX form, so no zone files are needed).
    static void setZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    // Sets the clock to a local time.
    void setNow(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
        const long local = testing_support::localTime(year, month, day, hour, minute, second);
        harness.clock().setMillis(static_cast<int64_t>(local) * 1000);
    }

    // Records the day's challenge as solved (a winning time of five minutes).
    static void markDone(int year, int month, int day) {
        PuzzleStore::shared()->getDailyStats()->times[dayNumberOf(year, month, day)] = 300;
    }
    static void markMonthDone(int year, int month, int upTo = 0) {
        const int last = upTo ? upTo : vantor::daysInMonth(year, month);
        for (int d = 1; d <= last; ++d) markDone(year, month, d);
    }
    // Starts the day's game and fills that share of its empty cells with their answers; saved.
    static GameState* startDay(int year, int month, int day, float share) {
        GameState* game = PuzzleStore::shared()->loadDaily(DailyDay{year, month, day}.midnight());
        int empty = 0;
        for (int i = 0; i < 81; ++i) empty += game->puzzle->numbers[i] == 0;
        int toFill = static_cast<int>(empty * share + 0.5f);
        for (int i = 0; i < 81 && toFill > 0; ++i) {
            if (game->puzzle->numbers[i] != 0) continue;
            game->fill(IVec2(i % 9, i / 9), game->puzzle->answers[i]);
            --toFill;
        }
        PuzzleStore::shared()->saveGame(game);
        return game;
    }

    // Runs a calendar made with init(args...) and lets its first frames pass.
    template <class... Args>
    DailyScene* openCalendar(Args&&... args) {
        DailyScene* scene = vantor::createScene<DailyScene>(std::forward<Args>(args)...);
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        harness.runScene(scene);
        harness.stepFrame();
        return scene;
    }
    // The running calendar's cell of a day of the month shown.
    static SudokuDayView* cell(DailyScene* scene, int day) {
        vantor::MonthView* page = scene->getCalendar()->getCenterMonth();
        return page ? dynamic_cast<SudokuDayView*>(page->getDayView(day)) : nullptr;
    }
    template <class T = engine::Node>
    T* node(const char* id) const {
        return vantor::findChildById<T>(harness.runningScene(), id);
    }
    std::string text(const char* id) const {
        auto* label = node<engine::Label>(id);
        return label ? label->getString() : "<none>";
    }
    static bool showsFrame(engine::Sprite* sprite, const std::string& frame) {
        return sprite && sprite->getSpriteFrame() &&
               sprite->getSpriteFrame() == engine::SpriteFrameCache::shared().getSpriteFrameByName(frame);
    }
    static engine::Color4B theme(const char* key) { return vantor::getColor(SkinManager::shared()->getSkin()->json, key); }
    // The running scene's direct children of type T.
    template <class T>
    std::vector<T*> onScreen() const {
        std::vector<T*> found;
        if (engine::Scene* scene = engine::Director::shared().getRunningScene())
            for (engine::Node* child : scene->getChildren())
                if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
        return found;
    }
    // The sound files played so far, from their "sfx/" folder on.
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (const auto& play : harness.audio().plays) {
            const size_t at = play.path.rfind("sfx/");
            out.push_back(at == std::string::npos ? play.path : play.path.substr(at));
        }
        return out;
    }
};

}  // namespace daily_test
