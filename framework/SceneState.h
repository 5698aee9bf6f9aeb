// A restorable description of a screen: a factory that re-creates a scene of the screen's class,
// the counted objects it works on and a JSON object of plain values.
#pragma once

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Scene;
}

namespace vantor {

// A string-keyed map that holds one reference to each object it keeps.
class RefMap {
public:
    // Keeps obj under key, releasing whatever was there before.
    void insert(const std::string& key, engine::Ref* obj) { map_[key] = obj; }
    // The object under key, or null.
    engine::Ref* at(const std::string& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : it->second.get();
    }
    // The object under key cast to T, or null when absent or of another type.
    template <class T>
    T* get(const std::string& key) const { return dynamic_cast<T*>(at(key)); }
    void erase(const std::string& key) { map_.erase(key); }
    size_t size() const { return map_.size(); }
    bool empty() const { return map_.empty(); }
    void clear() { map_.clear(); }

private:
    std::map<std::string, engine::RefPtr<engine::Ref>> map_;
};

class SceneState : public engine::Ref {
public:
    using Factory = std::function<engine::Scene*(SceneState*)>;

    static SceneState* create();
    bool init() { return true; }
    ~SceneState() override;

    // A new scene built from this state (in the release pool), or null when its init failed.
    // Throws std::bad_function_call when the state has no factory.
    virtual engine::Scene* restore();

    Factory factory;
    RefMap objects;
    nlohmann::json values;
};

}  // namespace vantor
