// Fuzzes transition scripts: a "Transition" file played between two scenes until it hands over
// (bounded by the transition itself; the harness stops after a few seconds of frames anyway).
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/TransitionCustom.h"
#include "fuzz/support/FuzzEnv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::writeFile("trans/fuzz.xml", data, size);
    auto& director = engine::Director::shared();
    director.runWithScene(engine::Scene::create());
    director.stepFrame(1.0f / 60);
    engine::Scene* in = engine::Scene::create();
    if (auto* t = vantor::TransitionCustom::create(in, fuzz::writableDir() + "trans/fuzz")) {
        director.replaceScene(t);
        // Big steps: the longest a script may hold the screen passes in a few frames.
        for (int i = 0; i < 8 && director.getRunningScene() != in; ++i) director.stepFrame(1.0f);
    }
    director.reset();
    fuzz::settle();
    return 0;
}
