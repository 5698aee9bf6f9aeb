// The list of ended events.
#include "daily_events/EventStatisView.h"

#include "daily_events/EventCell.h"
#include "daily_events/EventStore.h"
#include "daily_events/SudokuEvent.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "framework/Labels.h"
#include "framework/NodeHelpers.h"
#include "framework/Strings.h"
#include "framework/TableView.h"
#include "framework/TableViewRow.h"

// Lists the ended events as a table of two-cell rows, with this view as the table's data source.
// The events are copied from the store once, in init, and their index in that copy ties everything
// together: index / 2 is the row and index % 2 the side, both when cells are filled and when an
// event is looked up by id. With no events there is no table, and the methods that need one fall
// back. The table is told to forget this source here, before the view it would call is gone.
EventStatisView::~EventStatisView() {
    if (table_) table_->setDataSource(nullptr);
}

bool EventStatisView::init(const engine::Size& size) {
    if (!engine::Node::init()) return false;
    setContentSize(size);
    // Events that end later do not appear in this view; a new one has to be made.
    events_ = EventStore::shared()->getEndEvents();
    if (events_.empty()) {
        bindEmptyView();
    } else {
        table_ = vantor::makePageTable(this, size);
        if (table_) table_->setDataSource(this);
    }
    vantor::enableCascadeOpacityRecursively(this);
    return true;
}

void EventStatisView::bindEmptyView() {
    const engine::Size s = getContentSize();
    if (engine::Sprite* picture = vantor::spriteFromName("event_empty.png")) {
        picture->setPosition(s.width / 2, s.height - 216);
        addChild(picture);
    }
    engine::Label* text = vantor::makeBoldLabel(this, vantor::L_STR("You don't have any completed event yet."), 24,
                                                engine::Color4B(119, 119, 119, 255));
    if (!text) return;
    text->setDimensions(580, text->getDimensions().height);
    text->setAnchorPoint(engine::Vec2(0.5f, 1));
    text->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    text->setPosition(s.width / 2, s.height - 330);
}

// Rounds up so that an odd last event gets its own row: 5 events make 3 rows.
int EventStatisView::numOfCellsInSection(int) { return (static_cast<int>(events_.size()) + 1) / 2; }

float EventStatisView::heightOfCell(int, int) { return kRowHeight; }

vantor::TableViewCell* EventStatisView::cellAtIndex(int, int row) {
    // A row scrolled out of sight is used again; a new one with two blank cells is made when there
    // is none. Either way the cells are bound below, so a reused row keeps nothing of its former
    // events.
    vantor::TableViewRow* cells = table_ ? table_->dequeueCell<vantor::TableViewRow>() : nullptr;
    if (!cells) {
        EventCell* left = vantor::create<EventCell>();
        EventCell* right = vantor::create<EventCell>();
        cells = vantor::make<vantor::TableViewRow>(nullptr, std::vector<engine::ui::Widget*>{left, right});
        if (!cells) return nullptr;
        cells->setMargin(engine::Margin{24, 40, 24, 0});
    }
    const auto& widgets = cells->getWidgets();
    // Row 2 shows the events 4 and 5. With 5 events the right cell is bound to null, so bindEvent
    // must cope with that.
    for (size_t i = 0; i < widgets.size() && i < 2; ++i)
        if (auto* cell = dynamic_cast<EventCell*>(widgets[i])) cell->bindEvent(getEvent(2 * row + static_cast<int>(i)));
    return cells;
}

SudokuEvent* EventStatisView::getEvent(int index) const {
    if (index < 0 || index >= static_cast<int>(events_.size())) return nullptr;
    return events_[static_cast<size_t>(index)].get();
}

// Gives -1 for an id that is not listed, which both callers check before dividing it into row and
// side.
int EventStatisView::indexOf(int id) const {
    for (size_t i = 0; i < events_.size(); ++i)
        if (events_[i]->id == id) return static_cast<int>(i);
    return -1;
}

void EventStatisView::replaceToEventById(int id) {
    const int index = indexOf(id);
    if (index < 0 || !table_) return;
    table_->jumpToItem(0, index / 2);
}

engine::Vec2 EventStatisView::getWorldPosByEventId(int id) {
    const engine::Size visible = engine::Director::shared().getVisibleSize();
    const engine::Vec2 centre(visible.width / 2, visible.height / 2);
    const int index = indexOf(id);
    if (index < 0 || !table_) return centre;
    // The row may have no cell at the moment; the cast of a null pointer gives null, and the
    // centre of the screen stands in. To get the real place, scroll to the event with
    // replaceToEventById first.
    auto* cells = dynamic_cast<vantor::TableViewRow*>(table_->getCell(0, index / 2));
    if (!cells || static_cast<size_t>(index % 2) >= cells->getWidgets().size()) return centre;
    engine::ui::Widget* cell = cells->getWidgets()[static_cast<size_t>(index % 2)];
    engine::Size size = cell->getContentSize();
    // A cell without a size yet is measured as the visible area, so the point is not just its
    // corner.
    if (size.width <= 0 || size.height <= 0) size = visible;
    return cell->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}
