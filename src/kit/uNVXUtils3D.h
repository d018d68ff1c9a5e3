#pragma once
// Box-collision and animation routines of the NVX kit. They keep no state and know nothing of any game.
//
// The box of a node is centred on its Position exactly as the node stores it (relative to its own
// parent) and measures Width x Height x Depth (full lengths). Rotation, scale and the parents'
// transforms are ignored, so only nodes whose positions share one frame compare meaningfully
// (siblings, or children of unrotated containers sitting at the same place).
#include "framework/control3d.h"
#include "framework/object.h"
#include "framework/types.h"
#include "kit/NVXHeightUtils.h"

class TViewport3D;

// Result of a box test: whether an overlap was found and which node was hit (null when none).
// It owns nothing: `objet` stays owned by its place in the scene.
struct TRetourCollision {
  bool collision = false;       // true when an overlap was found
  TControl3D* objet = nullptr;  // the node hit; null when collision is false
};

// (Width, Height, Depth) of the node; (0, 0, 0) when node is null.
TPoint3D tailleObjet3D(const TControl3D* node);

// Strict overlap of the boxes of a and b (faces that only touch do not overlap; a NaN never
// overlaps). On overlap `objet` is b: the node passed second is the one the result names.
// A null node has no box and overlaps nothing.
TRetourCollision collisionBoites(const TControl3D* a, TControl3D* b);

// Tests `node` against the children of `container`, in child order, skipping children whose own
// Visible flag is false, and returns the first hit (objet = that child). A child that is not a 3D
// node throws EInvalidCast. A null container or one without children gives no collision.
TRetourCollision collisionEnfants(const TFmxObject* container, const TControl3D* node);

// Gives every animation that is a direct child of the viewport one tick of zero time (current time
// 0, step 0), in child order; other children and grandchildren are not visited. Null: nothing.
void traiterAnimations(TViewport3D* viewport);
