// The list of ended events, two to a row, or a picture and a text when none has ended yet.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "framework/TableViewDataSource.h"

class SudokuEvent;
namespace vantor {
class TableView;
}

class EventStatisView : public engine::Node, public vantor::TableViewDataSource {
public:
    static constexpr float kRowHeight = 435;

    EventStatisView() = default;
    ~EventStatisView() override;
    using engine::Node::init;
    // A view of size listing the ended events (read once, now).
    virtual bool init(const engine::Size& size);
    // The picture and the text of an empty list.
    void bindEmptyView();

    int numOfSections() override { return 1; }
    int numOfCellsInSection(int section) override;
    float heightOfCell(int section, int index) override;
    vantor::TableViewCell* cellAtIndex(int section, int index) override;

    // The listed event at index, or null.
    SudokuEvent* getEvent(int index) const;
    // Scrolls the table at once to the row of the event with that id; nothing when not listed.
    void replaceToEventById(int id);
    // The centre of that event's cell in world space (the visible centre when not listed).
    engine::Vec2 getWorldPosByEventId(int id);

    vantor::TableView* getTable() const { return table_; }
    const std::vector<engine::RefPtr<SudokuEvent>>& getEvents() const { return events_; }

private:
    int indexOf(int id) const;

    vantor::TableView* table_ = nullptr;
    std::vector<engine::RefPtr<SudokuEvent>> events_;
};
