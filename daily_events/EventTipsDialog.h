// The card that tells the player about a timed event: its picture and text by state, a
// countdown of day, hour, minute and second cards, and one button that opens a running event or
// closes the card. Without an event it explains how events work.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/DialogBase.h"

class SudokuEvent;

class EventTipsDialog : public vantor::DialogBase {
public:
    EventTipsDialog() = default;

    using vantor::DialogBase::init;
    // Keeps the event (null: how events work) and builds the card; the event must be in state 1
    // to 4.
    virtual bool init(SudokuEvent* event);
    // Builds the content by mode and state.
    void makeContent() override;
    // Runs after the card closes itself (by its button or at the end of its countdown).
    void setOnClosedCallback(std::function<void()> callback);
    // Chooses the cards: hour, minute and second below a day, else day and hour.
    void bindEventClockTime(int seconds);
    // Writes the cards' digits; at zero they turn grey.
    void updateEventClockTime(int seconds);
    // Places the nodes vertically by the content's height.
    void resetNodePosition();
    // Closes the card, stops its tick and runs the on-closed callback.
    void dismiss();
    // The countdown tick: reads the countdown and closes the card once an announced or running
    // event's countdown is past zero.
    void update(float dt) override;

    SudokuEvent* getEvent() const { return event_; }
    int64_t getCountdown() const { return countdown_; }

private:
    // Starts the exit, stops every timer and runs the on-closed callback (once).
    void close();

    SudokuEvent* event_ = nullptr;  // not retained: the store's table lives for the whole process
    std::function<void()> onClosed_;
    int64_t countdown_ = 0;
    bool closed_ = false;
};
