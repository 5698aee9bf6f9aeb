// The photo of an ended event with its pieces, as the ended-events list and the done dialog
// show it: clipped by the won pieces' shapes, done frames on them and covers on the others.
#pragma once

namespace engine {
class ClippingNode;
class Node;
}  // namespace engine

class SudokuEvent;

// The side of the photo in the list and the dialog, in design units.
constexpr float kEventPhotoSize = 534;

// Composes the event's photo into frame (the picture frame): "stencil" and "shadows" are nodes at
// the frame's centre around which the pieces are laid. Whatever an earlier call added to the
// same nodes is replaced. Returns the clipping node holding the photo (null without a frame).
engine::ClippingNode* bindEventPhoto(engine::Node* frame, engine::Node* stencil, engine::Node* shadows, SudokuEvent* event);
