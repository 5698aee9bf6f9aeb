// Shared fixture of the node-building tests: a headless director, a banner height the test sets,
// frames added to the sprite-frame cache by name, and layouts built from XML text.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "framework/AttributeValues.h"
#include "framework/LayoutReader.h"
#include "framework/NodeMaker.h"
#include "framework/ShallowTouches.h"
#include "services/AdsSwitch.h"
#include "services/ViewScale.h"
#include "tests/support/RecordingJavaSide.h"
#include "tests/support/SceneHarness.h"

namespace framework_tests {

class NodeTest : public ::testing::Test {
protected:
    explicit NodeTest(engine::Size design = testing_support::SceneHarness::kDesignSize) : harness(design) {
        side->setResult("getBannerHeight", int32_t{0});
        plumo::setViewScaleYSource([] { return 1.0f; });
        setAdsOffFlagSource([] { return false; });
        vantor::gSafeAreaRect = engine::Rect();
    }
    ~NodeTest() override {
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        setAdsOffFlagSource(nullptr);
        plumo::setViewScaleYSource(nullptr);
        vantor::gSafeAreaRect = engine::Rect();
    }
    void setBanner(int points) { side->setResult("getBannerHeight", int32_t{points}); }

    // Adds a plain white frame of the given size under name.
    static void addFrame(const std::string& name, int width = 10, int height = 10) {
        std::string pixels(static_cast<size_t>(width) * height * 4, '\xff');
        auto* texture = engine::createRef<engine::Texture2D>(reinterpret_cast<const uint8_t*>(pixels.data()), width, height);
        engine::SpriteFrameCache::shared().addSpriteFrame(engine::createRef<engine::SpriteFrame>(texture), name);
    }

    // Builds XML text with the application's node maker.
    static engine::Node* build(const std::string& xml, engine::Node* parent = nullptr,
                               const nlohmann::json& params = nullptr) {
        return vantor::makeNodeWithJson(parent, vantor::xmlTextToJson(xml, params));
    }

    testing_support::LogCapture logs;
    testing_support::SceneHarness harness;
    testing_support::InstalledRecordingJavaSide side;
};

// A screen below a blocker: counts the touches and back keys that still reach it.
class CountingTouches : public vantor::ShallowTouches {
public:
    bool onTouchBegan(engine::Touch* t, engine::Event* e) override {
        ++touches;
        return ShallowTouches::onTouchBegan(t, e);
    }
    void onKeyReleased(engine::KeyCode code, engine::Event* e) override {
        ++keys;
        ShallowTouches::onKeyReleased(code, e);
    }
    int touches = 0, keys = 0;
};

}  // namespace framework_tests
