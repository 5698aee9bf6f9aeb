// A particle emitter read from a particle ".plist" description (gravity or radius mode): it emits
// for its duration (or forever), moves, fades and resizes its particles every frame, and can
// remove itself once the last particle is gone.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1;

    // From a description file; null (with a log line) when it cannot be read.
    static ParticleSystem* create(const std::string& plistFile);
    // An emitter of a description already read (the keys of the file format).
    static ParticleSystem* createWithDictionary(const nlohmann::json& dict, const std::string& dir = "");
    bool init() override { return Node::init(); }
    bool initWithFile(const std::string& plistFile);
    bool initWithDictionary(const nlohmann::json& dict, const std::string& dir);

    // Starts emitting again from an empty system.
    void resetSystem();
    // Stops emitting; particles in flight live out their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    int getParticleCount() const { return int(particles_.size()); }
    int getTotalParticles() const { return maxParticles_; }
    Texture2D* getTexture() const { return texture_.get(); }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const Transform& nodeToWorld, uint32_t flags) override;

private:
    struct Particle {
        Vec2 pos, dir;
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0, rotation = 0, deltaRotation = 0, life = 0;
    };
    void emit();

    RefPtr<Texture2D> texture_;
    std::vector<Particle> particles_;
    int maxParticles_ = 0;
    float duration_ = kDurationInfinity, elapsed_ = 0, emitCounter_ = 0, emissionRate_ = 0;
    bool active_ = true, autoRemove_ = false, additive_ = false;
    int mode_ = 0;  // 0 gravity, 1 radius
    Vec2 sourceVar_, gravity_;
    float angle_ = 0, angleVar_ = 0, speed_ = 0, speedVar_ = 0, life_ = 0, lifeVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = -1, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    float maxRadius_ = 0, maxRadiusVar_ = 0, minRadius_ = 0, minRadiusVar_ = 0, rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;
    Color4F startColor_, startColorVar_, endColor_, endColorVar_;
};

}  // namespace engine
