// Reference-counted base object and the two-phase factory used by every engine and game object.
#pragma once

#include <utility>

namespace engine {

// An object shared by counted references. It starts with a count of 1, owned by its creator.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Adds one reference.
    void retain();
    // Drops one reference; the object is deleted when the count reaches zero.
    void release();
    // Hands the creator's reference to the release pool, which drops it when drained.
    Ref* autorelease();
    // The current reference count.
    unsigned getReferenceCount() const { return refCount_; }

private:
    unsigned refCount_ = 1;
};

// Two-phase construction: allocates T, runs init(args...); on success the object goes to the
// release pool and is returned, on failure it is destroyed and the result is null.
template <class T, class... Args>
T* createRef(Args&&... args) {
    T* obj = new T();
    if (obj->init(std::forward<Args>(args)...)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

}  // namespace engine
