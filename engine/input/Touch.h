// One finger on the screen: its id and its locations in design points (world space).
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Touch : public Ref {
public:
    int getId() const { return id_; }
    // Where the finger is now.
    Vec2 getLocation() const { return location_; }
    // Where it was at the previous event of this touch.
    Vec2 getPreviousLocation() const { return previous_; }
    // Where the touch began.
    Vec2 getStartLocation() const { return start_; }
    // The move since the previous event.
    Vec2 getDelta() const { return location_ - previous_; }

    // Begins the touch at p.
    void start(int id, Vec2 p) {
        id_ = id;
        location_ = previous_ = start_ = p;
    }
    // Moves the touch to p.
    void moveTo(Vec2 p) {
        previous_ = location_;
        location_ = p;
    }

private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

}  // namespace engine
