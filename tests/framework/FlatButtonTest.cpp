// The flat button: icon names, looks while pressed, vertical and horizontal layout, fixed sizes,
// selection, and the click sound before the callback.
#include "framework/FlatButton.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "framework/NodeHelpers.h"
#include "tests/framework/FrameworkTestSupport.h"

using engine::Size;
using engine::Vec2;
using vantor::FlatButton;
using vantor::make;

namespace {

// Drives flat buttons through touches and through their setters, and checks the look and layout
// that result. Touch tests put a button on a scene with staged, step a frame and then use press
// and release, so the look can be read while the finger is down. Layout tests create buttons with
// no parent and read the size first, then the positions of icon and label. Image frames have to be
// registered before a button that names them is created.
class FlatButtonTest : public framework_tests::NodeTest {
protected:
    // A button on the running scene, centred at (375, 667).
    FlatButton* staged(const std::string& icon = "") {
        // The scene is started on the first call only, so further buttons in the same test join
        // it.
        if (!scene_) scene_ = harness.runScene();
        FlatButton* b = make<FlatButton>(scene_, icon);
        b->setPosition(375, 667);
        return b;
    }
    // Plays of the click sound the silent audio device has seen.
    static int soundPlays() {
        // The cast gives null when another audio backend is in use, and the count is then 0.
        auto* device = dynamic_cast<engine::RecordingAudioBackend*>(engine::AudioEngine::getBackend());
        int n = 0;
        if (device) {
            // Each comparison adds 1 or 0. The path is searched rather than compared, so a folder
            // in front of the file name does not matter.
            for (const auto& play : device->plays) n += play.path.find("sfx/click.mp3") != std::string::npos;
        }
        return n;
    }
    // Aims at the point where staged centres the button, as does release. Moving the button in
    // staged means changing both.
    void press() { harness.touchBegan(Vec2(375, 667)); }
    void release() { harness.touchEnded(Vec2(375, 667)); }
    engine::Scene* scene_ = nullptr;
};

// The short name "btn" is resolved to "btn_nor.png" and "btn_click.png". Because a pressed frame
// exists, fading is off and the opacity stays at 255 throughout.
TEST_F(FlatButtonTest, BaseIconNamesSwitchFramesWhenPressedInsteadOfFading) {
    addFrame("btn_nor.png", 40, 40);
    addFrame("btn_click.png", 40, 40);
    FlatButton* b = staged("btn");
    EXPECT_EQ(b->getIconName(), "btn_nor.png");
    EXPECT_EQ(b->getClickIconName(), "btn_click.png");
    ASSERT_NE(b->getIcon(), nullptr);
    EXPECT_FALSE(b->fadeOnClick());
    harness.stepFrame();
    press();
    EXPECT_EQ(b->getIcon()->getSpriteFrame(), engine::SpriteFrameCache::shared().getSpriteFrameByName("btn_click.png"));
    EXPECT_EQ(b->getOpacity(), 255);
    release();
    EXPECT_EQ(b->getIcon()->getSpriteFrame(), engine::SpriteFrameCache::shared().getSpriteFrameByName("btn_nor.png"));
}

// A full file name is used as it stands and has no pressed frame, so the button shows the press by
// dropping its own opacity to 102, which is 40 percent of 255.
TEST_F(FlatButtonTest, APlainIconFadesTo102WhilePressed) {
    addFrame("game/icon_pause.png", 40, 40);
    FlatButton* b = staged("game/icon_pause.png");
    EXPECT_EQ(b->getClickIconName(), "");
    EXPECT_TRUE(b->fadeOnClick());
    harness.stepFrame();
    press();
    EXPECT_EQ(b->getOpacity(), 102);
    release();
    EXPECT_EQ(b->getOpacity(), 255);
}

TEST_F(FlatButtonTest, AColourLayerTakesThePressedColourWithoutFading) {
    FlatButton* b = staged();
    // With neither icon nor text the button has no content to take a size from. The given size
    // also becomes the size of the colour layer.
    b->setContentSize(Size(100, 50));
    b->setBackgroundColor(engine::Color4B(10, 20, 30, 200), engine::Color4B(40, 50, 60, 100));
    harness.stepFrame();
    ASSERT_NE(b->getColorLayer(), nullptr);
    EXPECT_EQ(b->getColorLayer()->getContentSize(), Size(100, 50));
    press();
    EXPECT_EQ(b->getOpacity(), 255);
    EXPECT_EQ(b->getColorLayer()->getColor(), engine::Color3B(40, 50, 60));
    // The fourth colour value ends up as the layer's opacity, 100 while pressed and 200 otherwise.
    // The button's own opacity is a separate value and stays full.
    EXPECT_EQ(b->getColorLayer()->getOpacity(), 100);
    release();
    EXPECT_EQ(b->getColorLayer()->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(b->getColorLayer()->getOpacity(), 200);
}

TEST_F(FlatButtonTest, VerticalAndHorizontalLayouts) {
    addFrame("i.png", 40, 40);
    FlatButton* b = make<FlatButton>(nullptr, std::string("i.png"));
    b->setText("Label", 20);
    b->setTextMargin(10);
    // The label is measured, not assumed, because its size depends on the font.
    const Size l = b->getLabel()->getContentSize();
    const Size v = b->getContentSize();
    // Icon, margin and label are stacked from the top. With a label 24 high the button would be 40
    // + 24 + 10 = 74 high, the icon's centre at 74 - 20 = 54 and the label's at 12.
    EXPECT_EQ(v, Size(std::max(40.f, l.width), 40 + l.height + 10));
    EXPECT_EQ(b->getIcon()->getPosition(), Vec2(v.width / 2, v.height - 20));
    EXPECT_EQ(b->getLabel()->getPosition(), Vec2(v.width / 2, l.height / 2));

    b->setTextAlign(FlatButton::kHorizontal);
    const Size h = b->getContentSize();
    EXPECT_EQ(h, Size(40 + l.width + 10, std::max(40.f, l.height)));
    EXPECT_EQ(b->getIcon()->getPosition(), Vec2(20, h.height / 2));
    // The label begins after the icon and the margin, at 40 + 10 = 50, and its centre lies half
    // its width further on.
    EXPECT_EQ(b->getLabel()->getPosition(), Vec2(50 + l.width / 2, h.height / 2));

    b->setIconOffset(Vec2(3, 4));
    // Called for its effect on the layout, not for the result: the icon's position is read
    // afterwards. The offset moves it from 20 to 23 across and 4 up.
    b->getContentSize();
    EXPECT_EQ(b->getIcon()->getPosition(), Vec2(23, h.height / 2 + 4));
}

// The margin counts even without an icon to keep away from, and pushes the label 10 below the
// middle.
TEST_F(FlatButtonTest, ALabelOnlyButtonSitsTheMarginBelowTheCentre) {
    FlatButton* b = make<FlatButton>(nullptr);
    b->setText("Only", 20);
    b->setTextMargin(10);
    const Size c = b->getContentSize();
    EXPECT_FLOAT_EQ(b->getLabel()->getPositionY(), c.height / 2 - 10);
}

// Once a size has been given, new text no longer changes it, and the label is centred in it at
// (100, 40).
TEST_F(FlatButtonTest, AGivenSizeIsKeptAndTheContentCentred) {
    FlatButton* b = make<FlatButton>(nullptr);
    b->setContentSize(Size(200, 80));
    b->setText("Hi", 20);
    EXPECT_EQ(b->getContentSize(), Size(200, 80));
    EXPECT_EQ(b->getLabel()->getPosition(), Vec2(100, 40));
    b->setText("A longer text", 20);
    EXPECT_EQ(b->getContentSize(), Size(200, 80));
    FlatButton* fresh = make<FlatButton>(nullptr);
    // A zero size counts as none given, so this button takes the size of its label.
    fresh->setContentSize(Size(0, 0));
    fresh->setText("Follows", 20);
    EXPECT_EQ(fresh->getContentSize(), fresh->getLabel()->getContentSize());
}

// Selection and touch share the same faded look. Releasing a touch must not clear it; only
// setSelected(false) brings the opacity back to 255.
TEST_F(FlatButtonTest, SelectedStaysPressedThroughATouch) {
    FlatButton* b = staged();
    b->setContentSize(Size(100, 50));
    b->setText("X", 20);
    harness.stepFrame();
    b->setSelected(true);
    EXPECT_EQ(b->getOpacity(), 102);
    press();
    release();
    EXPECT_EQ(b->getOpacity(), 102);
    b->setSelected(false);
    EXPECT_EQ(b->getOpacity(), 255);
}

TEST_F(FlatButtonTest, TheClickSoundComesBeforeTheOnlyCallback) {
    FlatButton* b = staged();
    b->setContentSize(Size(100, 50));
    harness.stepFrame();
    std::vector<std::string> order;
    b->setCallBack([&] { order.push_back("first"); });
    // Setting a callback replaces the one before, so "first" must never appear in the list.
    b->setCallBack([&] {
        // The sound was asked for before this callback runs.
        order.push_back(logs.contains("sfx/click.mp3") || soundPlays() > 0 ? "sound,second" : "second");
    });
    // One tap has to leave exactly one entry. The sound counts as requested when either a log line
    // names its file or the backend has recorded a play.
    harness.tap(Vec2(375, 667));
    EXPECT_EQ(order, (std::vector<std::string>{"sound,second"}));
}

TEST_F(FlatButtonTest, TextAndBackgroundSetters) {
    FlatButton* b = make<FlatButton>(nullptr);
    b->setText("Shown", 20);
    // An empty text with size 0 changes nothing: both the old words and the font size of 20
    // remain.
    b->setText("", 0);
    EXPECT_EQ(b->getLabel()->getString(), "Shown");
    EXPECT_EQ(b->getLabel()->getTTFConfig().fontSize, 20);
    b->setTextColor(engine::Color4B(1, 2, 3, 255));
    EXPECT_EQ(b->getLabel()->getTextColor(), engine::Color4B(1, 2, 3, 255));
    b->enableBold();
    EXPECT_EQ(b->getLabel()->getTTFConfig().fontFilePath, "fonts/WorkSans-Medium.ttf");

    addFrame("bg_nor.png");
    addFrame("bg_click.png");
    addFrame("bg_disable.png");
    // The three frames are found by adding _nor, _click and _disable to the base name. The pressed
    // one exists from the start but stays hidden.
    b->setBackground("bg", engine::Rect(1, 1, 2, 2));
    ASSERT_NE(b->getNormalBackground(), nullptr);
    ASSERT_NE(b->getPressedBackground(), nullptr);
    ASSERT_NE(b->getDisabledBackground(), nullptr);
    EXPECT_FALSE(b->getPressedBackground()->isVisible());
    // A colour replaces the normal and pressed images, as they would otherwise be drawn along with
    // it.
    b->setBackgroundColor(engine::Color4B(0, 0, 0, 255), engine::Color4B(0, 0, 0, 255));
    EXPECT_EQ(b->getNormalBackground(), nullptr);
    EXPECT_EQ(b->getPressedBackground(), nullptr);
    EXPECT_NE(b->getDisabledBackground(), nullptr);  // kept for the disabled look
    // A name without frames still clears the colour layer, which leaves the button with no normal
    // background at all.
    b->setBackground("missing", engine::Rect());
    EXPECT_EQ(b->getNormalBackground(), nullptr);
    EXPECT_EQ(b->getColorLayer(), nullptr);
}

TEST_F(FlatButtonTest, LayoutButtonsReadTheirAttributes) {
    addFrame("ic_nor.png", 30, 30);
    addFrame("ic_click.png", 30, 30);
    auto* b = dynamic_cast<FlatButton*>(build(
        "<Button icon=\"ic\" text=\"Go\" textSize=\"26\" textAlign=\"horizontal\" textMargin=\"6\" "
        "outlineColor=\"#000\" bgColor=\"#102030\" underline=\"true\"/>"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getIconName(), "ic_nor.png");
    EXPECT_EQ(b->getLabel()->getString(), "Go");
    EXPECT_EQ(b->getLabel()->getTTFConfig().fontSize, 26);
    EXPECT_EQ(b->getTextAlign(), FlatButton::kHorizontal);
    // The three-digit colour is expanded and gets full opacity.
    EXPECT_EQ(b->getLabel()->getOutlineColor(), engine::Color4B(0, 0, 0, 255));
    ASSERT_NE(b->getColorLayer(), nullptr);
    EXPECT_NE(b->getUnderline(), nullptr);
    // A text size alone is enough to create a label, which stays empty but already carries the
    // size.
    auto* sizeOnly = dynamic_cast<FlatButton*>(build("<Button textSize=\"30\"/>"));
    ASSERT_NE(sizeOnly, nullptr);
    EXPECT_EQ(sizeOnly->getLabel()->getString(), "");
    EXPECT_EQ(sizeOnly->getLabel()->getTTFConfig().fontSize, 30);
}

}  // namespace
