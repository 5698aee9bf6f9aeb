// The deferred-release pool: autoreleased objects live until the pool is drained at the end of a frame.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class ReleasePool {
public:
    // The one pool of the process.
    static ReleasePool& shared();
    // Takes over one reference of obj, dropped at the next drain.
    void add(Ref* obj);
    // Drops every reference taken since the last drain. Objects autoreleased while draining wait for the next drain.
    void drain();
    // Whether obj waits in the pool (for tests).
    bool contains(const Ref* obj) const;
    // The number of references waiting.
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
