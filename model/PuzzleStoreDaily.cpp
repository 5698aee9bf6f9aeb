// The puzzle store's daily calendar: the first day, the month schedules of difficulties and the done days.
#include <algorithm>
#include <random>

#include "engine/base/Log.h"
#include "framework/Dates.h"
#include "model/DayNumber.h"
#include "model/PuzzleStore.h"
#include "model/Settings.h"

namespace {

// One 32-bit value from the system random device.
uint32_t deviceSeed() {
    try {
        std::random_device device("/dev/urandom");
        return device();
    } catch (const std::exception& e) {
        // Without the device the schedule is still drawn, from the clock.
        engine::log("daily schedule: the random device cannot be read (%s)", e.what());
        return static_cast<uint32_t>(std::time(nullptr));
    }
}

struct ScheduleCounts {
    int easy, hard, expert;
};

ScheduleCounts countsFor(int skill, bool experienced) {
    switch (skill) {
        case 2: return experienced ? ScheduleCounts{3, 8, 3} : ScheduleCounts{7, 5, 2};
        case 3: return experienced ? ScheduleCounts{0, 10, 4} : ScheduleCounts{4, 7, 3};
        default: return experienced ? ScheduleCounts{8, 5, 1} : ScheduleCounts{12, 2, 0};
    }
}

}  // namespace

time_t PuzzleStore::getDailyFirstDay() {
    std::tm first{};
    first.tm_year = 2020 - 1900;
    first.tm_mon = 0;
    first.tm_mday = 1;
    first.tm_isdst = 0;
    return std::mktime(&first);
}

std::vector<Difficulty> PuzzleStore::makeSchedule(int days, int dayOfMonth) {
    int skill = Settings::getUserSkillLevel();
    bool experienced = stats_.daily.times.size() >= 28;
    ScheduleCounts c = countsFor(skill, experienced);
    // One entry is held back from the shuffle and given to the day first asked for.
    Difficulty heldBack = skill == 1 ? kEasy : kMedium;
    int easy = skill == 1 ? c.easy - 1 : c.easy;
    int medium = days - 1 - easy - c.hard - c.expert;

    std::vector<Difficulty> list;
    list.insert(list.end(), std::max(easy, 0), kEasy);
    list.insert(list.end(), std::max(medium, 0), kMedium);
    list.insert(list.end(), c.hard, kHard);
    list.insert(list.end(), c.expert, kExpert);
    std::mt19937 generator(seedSource_ ? seedSource_() : deviceSeed());
    // Fisher-Yates from the last element down, each draw uniform over the unshuffled prefix.
    for (size_t i = list.size(); i > 1; --i) {
        std::uniform_int_distribution<size_t> pick(0, i - 1);
        std::swap(list[i - 1], list[pick(generator)]);
    }
    list.push_back(heldBack);
    std::swap(list[dayOfMonth - 1], list[days - 1]);
    return list;
}

Difficulty PuzzleStore::getDifficultyOfDate(time_t date) {
    std::tm local{};
    localtime_r(&date, &local);
    int year = local.tm_year + 1900, month = local.tm_mon + 1, day = local.tm_mday;
    int32_t key = year * 100 + month;
    auto& schedule = stats_.daily.diff[key];
    if (schedule.empty()) {
        schedule = makeSchedule(vantor::daysInMonth(year, month), day);
        saveStats();
    }
    return schedule[day - 1];
}

bool PuzzleStore::isDailyDone(time_t date) const { return stats_.daily.times.count(getDayNumber(date)) > 0; }

bool PuzzleStore::isDailyDone(int year, int month, int day) const {
    return stats_.daily.times.count(dayNumberOf(year, month, day)) > 0;
}

int PuzzleStore::getMonthDoneCount(int year, int month) const {
    int done = 0;
    int days = vantor::daysInMonth(year, month);
    for (int day = 1; day <= days; ++day) done += isDailyDone(year, month, day) ? 1 : 0;
    return done;
}

int PuzzleStore::getNumberOfDoneCount(time_t date) const {
    std::tm local{};
    localtime_r(&date, &local);
    return getMonthDoneCount(local.tm_year + 1900, local.tm_mon + 1);
}
