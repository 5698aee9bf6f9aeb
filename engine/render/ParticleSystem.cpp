// Particle description reading, emission and the per-frame step.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/NumberLimits.h"
#include <random>
#include "engine/platform/PlistReader.h"
#include "engine/render/QuadDrawing.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Reads an emitter description into base and variance pairs, then simulates and draws the
// particles made from them. initWithDictionary fills the settings, onEnter schedules update, and
// update emits, ages and moves particles before draw turns each one into a rotated quad. emit
// rolls the random values once per particle and stores rates of change per second, so update only
// has to add rate times dt. Live particles sit packed in particles_ in no fixed order, and the
// emitter's own state is active_, elapsed_ and emitCounter_.
constexpr float kDegToRad = 0.01745329252f;
// Marks a description without a finish size; emit then keeps the particle at its starting size.
constexpr float kEndSizeEqualsStart = -1;

// Accepts numbers and numbers written as strings. The fallback covers a missing key or another
// type; a string that does not start with a number reads as 0, not as the fallback.
float num(const nlohmann::json& d, const char* key, float fallback = 0) {
    auto it = d.find(key);
    if (it == d.end()) return fallback;
    if (it->is_number()) return clampToFloat(it->get<double>());
    if (it->is_string()) return clampToFloat(std::atof(it->get<std::string>().c_str()));
    return fallback;
}

// Particles draw from their own engine so that effects never shift the game's shared sequence.
std::mt19937& particleRandom() {
    // One engine with a fixed seed serves all emitters, so the values a particle gets depend on
    // how many draws came before it.
    static std::mt19937 engine(20240229u);
    return engine;
}

// A value spread by its variance: base + variance x [-1, 1).
float spread(float base, float variance) {
    // Zero variance returns early and uses up no random number.
    if (variance == 0) return base;
    return base + variance * std::uniform_real_distribution<float>(-1.f, 1.f)(particleRandom());
}

Color4F color(const nlohmann::json& d, const std::string& prefix) {
    return Color4F(num(d, (prefix + "Red").c_str()), num(d, (prefix + "Green").c_str()),
                   num(d, (prefix + "Blue").c_str()), num(d, (prefix + "Alpha").c_str()));
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* p = new ParticleSystem();
    if (p->initWithFile(plistFile)) return static_cast<ParticleSystem*>(p->autorelease());
    delete p;
    return nullptr;
}

ParticleSystem* ParticleSystem::createWithDictionary(const nlohmann::json& dict, const std::string& dir) {
    auto* p = new ParticleSystem();
    if (p->initWithDictionary(dict, dir)) return static_cast<ParticleSystem*>(p->autorelease());
    delete p;
    return nullptr;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    nlohmann::json dict = readPlistFile(plistFile);
    if (!dict.is_object()) {
        log("particle file not readable: %s", plistFile.c_str());
        return false;
    }
    // Keeps the folder with its slash for the texture lookup: "fx/fire.plist" gives "fx/". Without
    // a slash, find_last_of returns npos, adding 1 wraps it to 0, and the folder is empty.
    return initWithDictionary(dict, plistFile.substr(0, plistFile.find_last_of('/') + 1));
}

bool ParticleSystem::initWithDictionary(const nlohmann::json& d, const std::string& dir) {
    if (!Node::init() || !d.is_object()) return false;
    maxParticles_ = clampToInt(num(d, "maxParticles"), 0, 10000);
    duration_ = num(d, "duration", kDurationInfinity);
    life_ = num(d, "particleLifespan");
    lifeVar_ = num(d, "particleLifespanVariance");
    // The rate that fills the system in one lifetime: 100 particles living 2 seconds give 50 per
    // second. A lifespan of zero or less gives rate 0, and update then emits nothing.
    emissionRate_ = life_ > 0 ? float(maxParticles_) / life_ : 0;
    angle_ = num(d, "angle");
    angleVar_ = num(d, "angleVariance");
    mode_ = clampToInt(num(d, "emitterType"), -1, 100);
    sourceVar_ = Vec2(num(d, "sourcePositionVariancex"), num(d, "sourcePositionVariancey"));
    gravity_ = Vec2(num(d, "gravityx"), num(d, "gravityy"));
    speed_ = num(d, "speed");
    speedVar_ = num(d, "speedVariance");
    radialAccel_ = num(d, "radialAcceleration");
    radialAccelVar_ = num(d, "radialAccelVariance");
    tangentialAccel_ = num(d, "tangentialAcceleration");
    tangentialAccelVar_ = num(d, "tangentialAccelVariance");
    maxRadius_ = num(d, "maxRadius");
    maxRadiusVar_ = num(d, "maxRadiusVariance");
    minRadius_ = num(d, "minRadius");
    minRadiusVar_ = num(d, "minRadiusVariance");
    rotatePerSecond_ = num(d, "rotatePerSecond");
    rotatePerSecondVar_ = num(d, "rotatePerSecondVariance");
    startSize_ = num(d, "startParticleSize");
    startSizeVar_ = num(d, "startParticleSizeVariance");
    endSize_ = num(d, "finishParticleSize", kEndSizeEqualsStart);
    endSizeVar_ = num(d, "finishParticleSizeVariance");
    startSpin_ = num(d, "rotationStart");
    startSpinVar_ = num(d, "rotationStartVariance");
    endSpin_ = num(d, "rotationEnd");
    endSpinVar_ = num(d, "rotationEndVariance");
    startColor_ = color(d, "startColor");
    startColorVar_ = color(d, "startColorVariance");
    endColor_ = color(d, "finishColor");
    endColorVar_ = color(d, "finishColorVariance");
    // GL_ONE as the destination factor means additive glow.
    additive_ = clampToInt(num(d, "blendFuncDestination", 771)) == 1;
    if (auto it = d.find("textureFileName"); it != d.end() && it->is_string() && !it->get<std::string>().empty()) {
        std::string name = it->get<std::string>();
        // The order matters: a texture already cached under the folder path wins, then loading
        // from that folder, then loading by the bare name.
        Texture2D* t = TextureCache::shared().getTextureForKey(dir + name);
        if (!t) t = TextureCache::shared().addImage(dir + name);
        if (!t) t = TextureCache::shared().addImage(name);
        texture_ = t;
    }
    if (!texture_) log("particle texture missing; particles are drawn as squares");
    // update stops emitting at maxParticles_, so the vector does not reallocate while running.
    particles_.reserve(size_t(maxParticles_));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    // Dropping the saved time keeps a restart from releasing a burst of overdue particles.
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

// Builds one particle from the settings. Each end value is rolled here and turned into a change
// per second over this particle's own life, so it is reached just as the particle dies.
void ParticleSystem::emit() {
    Particle p;
    p.life = std::max(0.f, spread(life_, lifeVar_));
    // Variance can push the life to zero or below. Such a particle is dropped, which also protects
    // the divisions by p.life that follow.
    if (p.life <= 0) return;
    p.pos = Vec2(spread(0, sourceVar_.x), spread(0, sourceVar_.y));
    auto clamp01 = [](float v) { return std::clamp(v, 0.f, 1.f); };
    Color4F s(clamp01(spread(startColor_.r, startColorVar_.r)), clamp01(spread(startColor_.g, startColorVar_.g)),
              clamp01(spread(startColor_.b, startColorVar_.b)), clamp01(spread(startColor_.a, startColorVar_.a)));
    Color4F e(clamp01(spread(endColor_.r, endColorVar_.r)), clamp01(spread(endColor_.g, endColorVar_.g)),
              clamp01(spread(endColor_.b, endColorVar_.b)), clamp01(spread(endColor_.a, endColorVar_.a)));
    p.color = s;
    p.deltaColor = Color4F((e.r - s.r) / p.life, (e.g - s.g) / p.life, (e.b - s.b) / p.life, (e.a - s.a) / p.life);
    p.size = std::max(0.f, spread(startSize_, startSizeVar_));
    float end = endSize_ == kEndSizeEqualsStart ? p.size : std::max(0.f, spread(endSize_, endSizeVar_));
    // Growing from 10 to 30 over a life of 2 seconds gives 10 per second.
    p.deltaSize = (end - p.size) / p.life;
    p.rotation = spread(startSpin_, startSpinVar_);
    p.deltaRotation = (spread(endSpin_, endSpinVar_) - p.rotation) / p.life;
    float a = spread(angle_, angleVar_) * kDegToRad;
    if (mode_ == 0) {
        float speed = spread(speed_, speedVar_);
        p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
        p.radialAccel = spread(radialAccel_, radialAccelVar_);
        p.tangentialAccel = spread(tangentialAccel_, tangentialAccelVar_);
    } else {
        // Radius mode, used for any mode other than 0: the particle circles the emitter while its
        // distance moves from the maximum to the minimum radius.
        p.radius = spread(maxRadius_, maxRadiusVar_);
        p.deltaRadius = (spread(minRadius_, minRadiusVar_) - p.radius) / p.life;
        p.angle = a;
        // Stored in radians per second despite the field's name, to match p.angle.
        p.degreesPerSecond = spread(rotatePerSecond_, rotatePerSecondVar_) * kDegToRad;
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        // Seconds between two particles, the inverse of emissionRate_. At 50 per second this is
        // 0.02, so a frame of 0.05 emits two particles and carries 0.01 over to the next frame.
        float rate = 1.0f / emissionRate_;
        emitCounter_ += dt;
        while (int(particles_.size()) < maxParticles_ && emitCounter_ > rate) {
            emit();
            // Taken off even when emit dropped its particle, so the loop ends.
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        // A negative duration means no time limit, so only a duration of zero or more can stop the
        // emitter here.
        if (duration_ >= 0 && elapsed_ >= duration_) stopSystem();
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life <= 0) {
            // The last particle fills the gap, which avoids shifting the rest. The index stays put
            // so that the moved particle is also stepped this frame, and p must not be used after
            // pop_back.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (mode_ == 0) {
            float len = p.pos.length();
            // A particle exactly on the centre has no outward direction; the zero vector leaves it
            // with gravity alone and avoids dividing by zero.
            Vec2 radial = len > 0 ? p.pos / len : Vec2();
            // The outward direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = gravity_ + radial * p.radialAccel + tangential * p.tangentialAccel;
            // Velocity changes first, so the move below already includes this frame's
            // acceleration.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // The negative signs put angle 0 on the left: radius 10 gives (-10, 0).
            p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        p.color = Color4F(p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                          p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt);
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    // Reached only after emission has stopped and the last particle has died. Removal comes last
    // because it can release the node, so no member may be touched after it.
    if (!active_ && particles_.empty() && autoRemove_) {
        unscheduleUpdate();
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer* renderer, const Transform& nodeToWorld, uint32_t) {
    if (!renderer || particles_.empty()) return;
    float fade = getDisplayedOpacity() / 255.f;
    const Vec2 full[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    // Particles live in the emitter's space, centred on its anchor.
    Vec2 origin = getAnchorPointInPoints();
    for (const Particle& p : particles_) {
        // The negated angle makes positive rotation turn clockwise: at 90 degrees the top right
        // corner moves to the bottom right.
        float h = p.size / 2, rad = -p.rotation * kDegToRad, cs = std::cos(rad), sn = std::sin(rad);
        const Vec2 corners[4] = {{-h, -h}, {h, -h}, {-h, h}, {h, h}};
        Vertex q[4];
        // The node's fade scales alpha, and this alpha then scales the colour channels, giving
        // premultiplied vertices. Channels can leave 0 to 1 through rounding in update, so they
        // are clamped here.
        float a = std::clamp(p.color.a * fade, 0.f, 1.f);
        for (int i = 0; i < 4; ++i) {
            Vec2 c(corners[i].x * cs - corners[i].y * sn, corners[i].x * sn + corners[i].y * cs);
            Vec2 w = nodeToWorld.apply(origin + p.pos + c);
            q[i] = {w.x, w.y, uint8_t(std::clamp(p.color.r, 0.f, 1.f) * a * 255), uint8_t(std::clamp(p.color.g, 0.f, 1.f) * a * 255),
                    uint8_t(std::clamp(p.color.b, 0.f, 1.f) * a * 255), uint8_t(additive_ ? 0 : a * 255), full[i].x, full[i].y};
            if (additive_) q[i].a = uint8_t(a * 255);
        }
        renderer->drawQuad(texture_.get(), q, additive_ ? BlendMode::Additive : BlendMode::Premultiplied);
    }
}

}  // namespace engine
