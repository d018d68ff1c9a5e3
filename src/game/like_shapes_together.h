#pragma once
// An order for drawing small shapes that keeps shapes of one kind together, so that the canvas
// draws each kind in one go instead of switching at every shape, and still gives every pixel the
// same shapes in the same order: a shape never passes one before it that it comes near.
#include <cstddef>
#include <vector>
#include "framework/types.h"

namespace game {

struct ShapeToOrder {
  int kind;    // shapes of one kind are drawn by one program (a disc, a square, a line...)
  TRectF box;  // where it draws
};

// Whether two shapes' boxes come within a few units of each other: more than the smoothed edges
// reach in any window, down to a third of the form's size.
bool ShapesTouch(const TRectF& a, const TRectF& b);

// The indices of `shapes` in drawing order: runs of one kind, each shape after every shape before
// it in `shapes` that it touches.
std::vector<size_t> LikeShapesTogether(const std::vector<ShapeToOrder>& shapes);

}  // namespace game
