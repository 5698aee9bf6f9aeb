// The deferred-release pool.
#include "engine/base/ReleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

ReleasePool& ReleasePool::shared() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::add(Ref* obj) { objects_.push_back(obj); }

void ReleasePool::drain() {
    std::vector<Ref*> batch;
    batch.swap(objects_);
    for (Ref* obj : batch) obj->release();
    // Nothing was autoreleased while draining: keep the list's storage for the next frame.
    if (objects_.empty()) {
        batch.clear();
        objects_.swap(batch);
    }
}

bool ReleasePool::contains(const Ref* obj) const {
    return std::find(objects_.begin(), objects_.end(), obj) != objects_.end();
}

}  // namespace engine
