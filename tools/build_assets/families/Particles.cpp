// Particle descriptions (particle/*.plist) with their textures, and the small pictures the
// how-to-play pages and the event-done celebration show as files.
#include <cmath>
#include <map>
#include <string>

#include "tools/build_assets/Recipes.h"
#include "tools/build_assets/SheetWriter.h"

namespace {

using namespace assets;

// A particle description: every value the emitter reads, as numbers, plus its texture.
std::string particlePlist(const std::map<std::string, double>& values, const std::string& texture) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    // The map walks its keys in sorted order, so the written order doesn't depend on how the
    // caller lists the values, and the same values give the same file.
    for (const auto& [k, v] : values) {
        char buf[128];
        // %g prints six significant digits and drops trailing zeros: 770 stays 770, 0.55 stays
        // 0.55 and -1 stays -1. snprintf cuts the line at 127 characters, which would lose the
        // closing tag. The tags and newline take 25 of these and the number up to 13, so key names
        // must stay below about 90 characters.
        std::snprintf(buf, sizeof buf, "<key>%s</key><real>%g</real>\n", k.c_str(), v);
        s += buf;
    }
    // The texture name goes in without XML escaping, so it must not hold characters such as & or
    // <. Callers pass a bare file name, since the textures are saved in the same particle folder
    // as the descriptions.
    s += "<key>textureFileName</key><string>" + texture + "</string>\n</dict>\n</plist>\n";
    return s;
}

// Shared defaults: gravity mode, additive glow, white particles fading out.
std::map<std::string, double> base() {
    // The two blend values are OpenGL constants: source alpha (770) and one (1), so overlapping
    // particles add up to brighter light. An angle of 90 with a variance of 180 covers the full
    // circle. The finish alpha of 0 makes the fade. An effect that needs something else replaces
    // single entries through with().
    return {{"emitterType", 0},        {"blendFuncSource", 770},   {"blendFuncDestination", 1},
            {"startColorRed", 1},      {"startColorGreen", 1},     {"startColorBlue", 1},
            {"startColorAlpha", 1},    {"finishColorRed", 1},      {"finishColorGreen", 1},
            {"finishColorBlue", 1},    {"finishColorAlpha", 0},    {"angle", 90},
            {"angleVariance", 180},    {"gravityx", 0},            {"gravityy", 0},
            {"sourcePositionVariancex", 0}, {"sourcePositionVariancey", 0}};
}

// Takes m by value, so the entries are changed in a copy owned by this call. On an equal key the
// value from more wins: startColorBlue 0.55 replaces the default 1. A key that m lacks is added,
// so a misspelt name would raise no error and would leave the default in place.
std::map<std::string, double> with(std::map<std::string, double> m, const std::map<std::string, double>& more) {
    for (const auto& [k, v] : more) m[k] = v;
    return m;
}

}  // namespace

// Each save is joined to ok with &&, so after the first one that returns false the later saves are
// skipped and the result is false. Files saved before that point stay on disk. The textures come
// first because the descriptions name them.
ASSET_FILES(particles) {
    // Textures: a soft round spark, a four-point star and a petal.
    Canvas spark(32, 32), starTex(48, 48), petal(32, 32);
    // The alpha falls in a straight line from the centre to the rim at radius 15: a point 7.5 away
    // has d = 0.5 and gets alpha 127. The max() matters for points just past the radius, where 1 -
    // d is negative and the conversion to uint8_t would be undefined.
    spark.fill(circle(16, 16, 15), [](float x, float y) {
        const float d = std::hypot(x - 16, y - 16) / 15;
        return alpha(hex(0xFFFFFF), uint8_t(std::max(0.0f, 1 - d) * 255));
    });
    // All three textures are plain white, so the colour of an effect comes from the start and
    // finish colours in its description, and hud_spark, cup_round and shine can share this star.
    starTex.fill(star(24, 24, 23, 5, 4), hex(0xFFFFFF));
    starTex.fill(circle(24, 24, 6), hex(0xFFFFFF));
    petal.fill(ellipse(16, 16, 9, 15), hex(0xFFFFFF));
    bool ok = savePng(spark, dir + "/particle/spark.png") && savePng(starTex, dir + "/particle/star.png") &&
              savePng(petal, dir + "/particle/petal.png");

    // The diamond counter's sparkle: a short gold burst; it ends, so the node can remove itself.
    ok = ok && saveText(particlePlist(with(base(), {{"maxParticles", 24}, {"duration", 0.4}, {"particleLifespan", 0.5},
                                                    {"particleLifespanVariance", 0.2}, {"speed", 120}, {"speedVariance", 40},
                                                    {"startParticleSize", 18}, {"startParticleSizeVariance", 6},
                                                    {"finishParticleSize", 2}, {"startColorBlue", 0.55},
                                                    {"finishColorBlue", 0.3}, {"rotationEnd", 180}}),
                                      "star.png"),
                        dir + "/particle/hud_spark.plist");
    // Won dialog: a glow that rises behind the title, and sparks circling the cup.
    ok = ok && saveText(particlePlist(with(base(), {{"maxParticles", 40}, {"duration", -1}, {"particleLifespan", 1.6},
                                                    {"particleLifespanVariance", 0.6}, {"speed", 60}, {"speedVariance", 30},
                                                    {"sourcePositionVariancex", 220}, {"sourcePositionVariancey", 30},
                                                    {"angleVariance", 30}, {"startParticleSize", 26},
                                                    {"startParticleSizeVariance", 10}, {"finishParticleSize", 4},
                                                    {"startColorBlue", 0.6}}),
                                      "spark.png"),
                        dir + "/particle/highlight.plist");
    // emitterType 1 replaces the gravity mode of base(), so the movement is given by radii and a
    // turning rate in place of speed and gravity. At 90 degrees per second and a lifespan of 1.2
    // seconds, an average particle turns about 108 degrees around the centre. The duration of -1
    // means that it emits until it is stopped.
    ok = ok && saveText(particlePlist(with(base(), {{"emitterType", 1}, {"maxParticles", 30}, {"duration", -1},
                                                    {"particleLifespan", 1.2}, {"particleLifespanVariance", 0.3},
                                                    {"maxRadius", 150}, {"maxRadiusVariance", 20}, {"minRadius", 120},
                                                    {"rotatePerSecond", 90}, {"rotatePerSecondVariance", 30},
                                                    {"startParticleSize", 20}, {"startParticleSizeVariance", 8},
                                                    {"finishParticleSize", 6}, {"startColorBlue", 0.5}}),
                                      "star.png"),
                        dir + "/particle/cup_round.plist");
    // Calendar: the shine over a won month's cup, started and stopped by the screen.
    ok = ok && saveText(particlePlist(with(base(), {{"maxParticles", 16}, {"duration", -1}, {"particleLifespan", 1.0},
                                                    {"particleLifespanVariance", 0.4}, {"speed", 20}, {"speedVariance", 10},
                                                    {"sourcePositionVariancex", 50}, {"sourcePositionVariancey", 60},
                                                    {"startParticleSize", 22}, {"startParticleSizeVariance", 8},
                                                    {"finishParticleSize", 0}, {"rotationEnd", 90}, {"startColorBlue", 0.7}}),
                                      "star.png"),
                        dir + "/particle/shine.plist");
    // Event done: petals falling over the dialog (the screen sets how long it emits).
    ok = ok && saveText(particlePlist(with(base(), {{"maxParticles", 80}, {"duration", 2.8}, {"particleLifespan", 3.0},
                                                    {"particleLifespanVariance", 0.8}, {"angle", 270}, {"angleVariance", 20},
                                                    {"speed", 160}, {"speedVariance", 60}, {"gravityy", -60},
                                                    {"sourcePositionVariancex", 375}, {"blendFuncDestination", 771},
                                                    {"startParticleSize", 26}, {"startParticleSizeVariance", 8},
                                                    {"finishParticleSize", 20}, {"rotationStart", 0},
                                                    {"rotationStartVariance", 180}, {"rotationEnd", 360},
                                                    {"rotationEndVariance", 180}, {"startColorGreen", 0.62},
                                                    {"startColorBlue", 0.75}, {"startColorVarianceGreen", 0.3},
                                                    {"startColorVarianceBlue", 0.25}, {"finishColorGreen", 0.7},
                                                    {"finishColorBlue", 0.8}, {"finishColorAlpha", 0.6}}),
                                      "petal.png"),
                        dir + "/particle/flower.plist");
    // The celebration's flower picture.
    Canvas flower(96, 96);
    // Six petals stand 60 degrees apart on a ring of radius 24. For k = 1 the centre is at about
    // (60, 68.8). Petals of radius 17 reach 41 from the middle, inside the 48 that the canvas
    // allows, and neighbours overlap because their centres are 24 apart.
    for (int k = 0; k < 6; ++k) {
        const float a = k * 3.14159f / 3;
        flower.fill(ellipse(48 + 24 * std::cos(a), 48 + 24 * std::sin(a), 17, 17), hex(0xF7A8C4));
    }
    // Drawn after the petals so that it lies over them. The petals begin 7 pixels from the middle
    // (24 - 17), and this disc of radius 15 closes that gap and covers their inner ends.
    flower.fill(circle(48, 48, 15), hex(0xF7C948));
    // This picture goes to res/default rather than the particle folder, because it is shown as a
    // file of its own and no description names it.
    ok = ok && savePng(flower, dir + "/res/default/flower.png");
    return ok;
}
