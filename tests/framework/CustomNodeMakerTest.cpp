// Layout kinds registered by the application: built by their factory with the element's
// attributes, their children and common attributes applied; unknown or failing kinds yield no node.
#include "framework/CustomNodeMaker.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene/Node.h"
#include "tests/framework/FrameworkTestSupport.h"

namespace {

// A kind with one attribute read by its own init.
class Probe : public engine::Node {
public:
    using engine::Node::init;
    // A negative count makes init fail, which gives the tests a registered kind that still yields
    // no node. The using line above keeps the base init visible beside this overload.
    bool init(int count) {
        if (count < 0) return false;
        // The parameter hides the member of the same name, so this-> is needed to store it.
        this->count = count;
        return engine::Node::init();
    }
    int count = 0;
};

class CustomNodeMakerTest : public framework_tests::NodeTest {
protected:
    CustomNodeMakerTest() {
        // The registry outlasts a single test, so the destructor has to undo what is registered
        // here.
        vantor::registerCustomNodeKind("Probe", [](const nlohmann::json& d) -> engine::Node* {
            return vantor::create<Probe>(vantor::getInt(d, "count"));
        });
    }
    ~CustomNodeMakerTest() override {
        // A null factory removes a kind. Plain is removed too, although only one test adds it, and
        // removing an absent kind does no harm.
        vantor::registerCustomNodeKind("Probe", nullptr);
        vantor::registerCustomNodeKind("Plain", nullptr);
    }
};

TEST_F(CustomNodeMakerTest, RegisteredKindsAreBuiltWithChildrenAndCommonAttributes) {
    engine::Node* root = build("<Container><Probe id=\"p\" count=\"3\" z=\"4\"><Container id=\"inner\"/></Probe></Container>");
    auto* probe = vantor::findChildById<Probe>(root, "p");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 3);
    // The factory reads nothing but count, so the order, the id and the inner child are applied by
    // the maker after the factory returns.
    EXPECT_EQ(probe->getLocalZOrder(), 4);
    EXPECT_NE(vantor::findChildById(probe, "inner"), nullptr);
    vantor::registerCustomNodeKind("Plain", vantor::plainNodeFactory<engine::Node>());
    EXPECT_TRUE(vantor::isCustomNodeKindRegistered("Plain"));
    EXPECT_NE(build("<Plain/>"), nullptr);
}

TEST_F(CustomNodeMakerTest, UnknownRemovedAndFailingKindsYieldNoNode) {
    // The kind is known here but its init refuses -1, and the caller gets the same null as for an
    // unknown name.
    EXPECT_EQ(build("<Probe count=\"-1\"/>"), nullptr);
    EXPECT_EQ(build("<Prob count=\"1\"/>"), nullptr);  // misspelt
    EXPECT_TRUE(logs.contains("makeNode failed"));
    vantor::registerCustomNodeKind("Probe", nullptr);
    EXPECT_FALSE(vantor::isCustomNodeKindRegistered("Probe"));
    EXPECT_EQ(build("<Probe count=\"1\"/>"), nullptr);
    // The kinds whose screens are not registered stay unknown.
    for (const char* kind : {"NavigationController", "CoinHud", "Progress"}) EXPECT_EQ(build(std::string("<") + kind + "/>"), nullptr);
}

TEST_F(CustomNodeMakerTest, LayoutFilesTakeTheirParametersByAddress) {
    testing_support::TempWritableDir dir;
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before it is read.
    std::ofstream(dir.file("probe.xml")) << "<Probe id=\"${name}\" count=\"2\"/>";
    const nlohmann::json params = {{"name", "from_params"}};
    engine::Node* parent = engine::Node::create();
    // The parameters fill in ${name} before the node gets its id, and the new node is attached to
    // the given parent.
    engine::Node* node = vantor::makeNodeWithXml(parent, dir.file("probe.xml"), &params);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getName(), "from_params");
    EXPECT_EQ(node->getParent(), parent);
    // Parent and parameters may both be null. The placeholder then becomes an empty name instead
    // of staying in the text.
    engine::Node* bare = vantor::makeNodeWithXml(nullptr, dir.file("probe.xml"), nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getName(), "");
}

}  // namespace
