// A scene change played from a script: one action set for the incoming scene and one for the
// outgoing scene, read from a "Transition" file under "trans/" or from two action files. The
// incoming script's "finish" call hands the screen over; a script that is missing, unreadable or
// never calls it still hands over (at once, or after its longest action), with a log line, so a
// broken asset never freezes the game.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/TransitionScene.h"
#include "framework/TransitionFinisher.h"

namespace vantor {

class TransitionCustom : public engine::TransitionScene {
public:
    // Reads the script name + ".xml"; null when the transition cannot be initialised.
    static TransitionCustom* create(engine::Scene* scene, const std::string& name);
    // Runs the action files inFile and outFile (read when the transition enters).
    static TransitionCustom* create(engine::Scene* scene, const std::string& inFile, const std::string& outFile,
                                    bool inSceneOnTop);
    TransitionCustom() : finisher_(this) {}

    void onEnter() override;
    // Hands the screen over with the incoming scene where a plain replace would leave it, also when
    // the script never moved it back from where initScenes put it.
    void finish() override;

    // The longest a script may hold the screen before it is handed over without its finish call.
    static constexpr double kMaxHandoverSeconds = 5.0;

    // Places the incoming scene one screen to the left; its script's starting state brings it back.
    virtual void initScenes();

    bool inSceneOnTop = true;
    std::string inFile;
    std::string outFile;
    nlohmann::json sceneIn;
    nlohmann::json sceneOut;

protected:
    void sceneOrder() override { setInSceneOnTop(inSceneOnTop); }

private:
    // Takes "SceneIn", "SceneOut" and "isInSceneOnTop" from a "Transition" root.
    void readScript(const nlohmann::json& root);
    // Makes sure the screen is handed over when the script cannot do it.
    void armHandover(double longest, bool hasFinish);

    TransitionFinisher finisher_;
    std::string scriptName_;
    // The incoming scene's position before initScenes moved it.
    engine::Vec2 inScenePosition_;
};

}  // namespace vantor
