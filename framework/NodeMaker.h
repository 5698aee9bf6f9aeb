// The layout builder: a layout description (see LayoutReader.h) turned into a tree of nodes, one
// node per element chosen by its "type", with the attributes every kind shares, placement inside
// the parent, and rows and columns.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class ClippingNode;
class Node;
}  // namespace engine

namespace vantor {

// Placement codes of the attribute "align": 1 + 3 x column + row (column 0 left, 1 centre, 2 right;
// row 0 bottom, 1 middle, 2 top), with 0 for "none".
enum kAlignType : int {
    kAlignNone = 0,
    kAlignLeftBottom = 1,
    kAlignLeft = 2,
    kAlignLeftTop = 3,
    kAlignBottom = 4,
    kAlignCenter = 5,
    kAlignTop = 6,
    kAlignRightBottom = 7,
    kAlignRight = 8,
    kAlignRightTop = 9,
};

class NodeMaker {
public:
    // Builds one element and everything under it; the node is added to parent when parent is not
    // null. Null (with the log line "makeNode failed: <compact JSON>") when the element yields no node.
    virtual engine::Node* makeNode(engine::Node* parent, const nlohmann::json& description);
    // A node for a kind no built-in kind handles, without parent, or null.
    virtual engine::Node* makeCustomNode(const nlohmann::json& description) = 0;
    // The placement code named by the text of key; 0 for an absent or unknown name.
    virtual kAlignType getAlignType(const nlohmann::json& description, const std::string& key);
    // Sets the node's position from "position", or from "align", the offsets and the insets.
    virtual void alignNode(engine::Node* node, const nlohmann::json& description);
    // Name, z-order, background, scale, opacity, anchor, colour, rotation, then alignNode.
    virtual void setCommonProps(engine::Node* node, const nlohmann::json& description);

    // The "Clip" kind: a clipping node added to parent, configured and filled.
    engine::ClippingNode* createClip(engine::Node* parent, const nlohmann::json& description);

    // The deepest element makeNode builds; one deeper is left out with a log line, since each level
    // takes stack.
    static constexpr int kMaxDepth = 100;

private:
    int depth_ = 0;  // elements being built, outermost first
};

// Reads the file and builds it with the application's node maker; the root is added to parent
// when parent is not null. Null when nothing was built.
engine::Node* makeNodeWithXml(engine::Node* parent, const std::string& path, const nlohmann::json& params);
// The same with the parameters given by address (the screens pass the theme's JSON this way);
// null builds the layout without parameters.
engine::Node* makeNodeWithXml(engine::Node* parent, const std::string& path, const nlohmann::json* params);
// The same for a description already read.
engine::Node* makeNodeWithJson(engine::Node* parent, const nlohmann::json& description);

// Node factories of the kinds "Label", "BMFont", "Button" and "Spine", without parent.
engine::Node* createLabel(const nlohmann::json& description);
engine::Node* createBMFontLabel(const nlohmann::json& description);
engine::Node* createButton(const nlohmann::json& description);
engine::Node* createSpine(const nlohmann::json& description);

// Lay the children of a "Row" / "Column" out along one axis.
void layoutRow(engine::Node* node, const nlohmann::json& description);
void layoutColumn(engine::Node* node, const nlohmann::json& description);

}  // namespace vantor
