// An ended event's photo with its pieces, shared by the list's cells and the done dialog.
#include "daily_events/EventPhoto.h"

#include <algorithm>
#include <vector>

#include "daily_events/JigsawCell.h"
#include "daily_events/SudokuEvent.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "framework/NodeHelpers.h"
#include "screens/shell/NightMaskHelper.h"

namespace {

// Builds a layered picture of an ended event: a clip shows the photo through the shapes of the won
// pieces, while frames and covers lie in a separate node over it. The stencil's pieces decide what
// is visible, so the won count is turned into piece placement first and the clip joins the frame
// last. The two names below mark what a call adds to the frame, so that the next call on the same
// frame can find and drop it.
constexpr const char* kPhotoName = "_event_photo";
constexpr const char* kMaskName = "_event_night_mask";

// Drops what an earlier binding added to the frame: the clip with its photo and the night mask.
void clearFrame(engine::Node* frame) {
    // Collected first, because removing a child while walking the list of children would change
    // that list under the loop.
    std::vector<engine::Node*> old;
    for (engine::Node* c : frame->getChildren())
        if (c->getName() == kPhotoName || c->getName() == kMaskName) old.push_back(c);
    for (engine::Node* c : old) c->removeFromParent();
}

}  // namespace

engine::ClippingNode* bindEventPhoto(engine::Node* frame, engine::Node* stencil, engine::Node* shadows, SudokuEvent* event) {
    if (!frame || !stencil || !shadows || !event) return nullptr;
    // Clearing the frame and detaching the stencil may drop the last references to it; this one
    // keeps it alive until the new clip is made from it.
    engine::RefPtr<engine::Node> keep(stencil);
    clearFrame(frame);
    // The stencil is drawn by the clip, not as a child of the layout.
    if (stencil->getParent()) stencil->removeFromParentAndCleanup(false);
    stencil->removeAllChildren();
    shadows->removeAllChildren();

    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setName(kPhotoName);
    clip->setAlphaThreshold(0.5f);
    clip->setInverted(false);
    clip->setCascadeOpacityEnabled(true);
    const engine::Size f = frame->getContentSize();
    if (engine::Sprite* photo = vantor::spriteFromName(event->pic)) {
        photo->setContentSize(engine::Size(kEventPhotoSize, kEventPhotoSize));
        // The photo sits 8 units above the frame's centre; the pieces below add the same 8, so
        // changing one without the other shifts the shapes off the picture.
        photo->setPosition(f.width / 2, f.height / 2 + 8);
        clip->addChild(photo);
    } else {
        engine::log("event photo %s missing", event->pic.c_str());
    }

    const int c = event->size.x, r = event->size.y, n = event->getLevelCount();
    // A zero column or row count gives a zero size instead of a division by zero, and the loops
    // then lay no pieces.
    const float w = c > 0 ? kEventPhotoSize / c : 0, h = r > 0 ? kEventPhotoSize / r : 0;
    const float half = kEventPhotoSize / 2;
    // A count past the levels (a level won in a replay after the last one) shows all of them.
    const int won = std::clamp(event->getFinishCount(), 0, std::max(n, 0));
    const bool complete = won >= n;
    for (int i = 0; i < r; ++i) {
        for (int j = 0; j < c; ++j) {
            const int index = i * c + j;
            JigsawCell* piece = vantor::make<JigsawCell>(stencil, index, event->size, JigsawCell::kJigsawShape);
            if (!piece) continue;
            const float rotation = piece->getRotation();
            // A piece turned by a quarter has its own x axis along the frame's y axis, so the two
            // scale factors swap.
            const bool turned = rotation == 90 || rotation == -90;
            const float sx = (turned ? h : w) / JigsawCell::kBodySize, sy = (turned ? w : h) / JigsawCell::kBodySize;
            // Relative to the centre, row 0 at the top: on a 3 by 3 event w and h are 178, and
            // piece 0 lands at x 89 - 267 = -178, y 267 - 89 + 8 = 186.
            const engine::Vec2 at(w * j + w / 2 - half, half - h / 2 - h * i + 8);
            piece->setScale(sx, sy);
            piece->setPosition(at);
            if (complete) continue;
            if (index < won) {
                if (JigsawCell* done = vantor::make<JigsawCell>(shadows, index, event->size, JigsawCell::kJigsawDone)) {
                    done->setScale(sx, sy);
                    done->setPosition(at);
                }
            } else {
                // A piece not yet won leaves the stencil, which hides the photo there, and becomes
                // a cover; the reference keeps it alive between its two parents.
                engine::RefPtr<JigsawCell> moving(piece);
                piece->removeFromParentAndCleanup(false);
                piece->setJigsawType(JigsawCell::kJigsawNotDone);
                shadows->addChild(piece);
            }
        }
    }

    frame->addChild(clip, 10);
    const size_t before = frame->getChildrenCount();
    NightMaskHelper::makeMaskWithRect(frame, engine::Size(650, 650), engine::Vec2(8, 18));
    // The mask is recognised by its z order and empty name, and named here so that clearFrame
    // finds it next time.
    if (frame->getChildrenCount() > before) {
        for (engine::Node* child : frame->getChildren())
            if (child->getLocalZOrder() == 9999 && child->getName().empty()) child->setName(kMaskName);
    }
    return clip;
}
