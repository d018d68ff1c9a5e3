#include "game/like_shapes_together.h"

namespace game {

bool ShapesTouch(const TRectF& a, const TRectF& b) {
  constexpr float kReach = 6;
  return a.Left - kReach < b.Right && b.Left - kReach < a.Right && a.Top - kReach < b.Bottom &&
         b.Top - kReach < a.Bottom;
}

std::vector<size_t> LikeShapesTogether(const std::vector<ShapeToOrder>& shapes) {
  std::vector<size_t> order;
  order.reserve(shapes.size());
  std::vector<bool> done(shapes.size(), false);
  size_t first = 0;  // the first shape not yet placed
  while (first < shapes.size()) {
    // A run of the first waiting shape's kind: every waiting shape of that kind that touches no
    // waiting shape before it. The first waiting shape always qualifies, so each run places one.
    const int kind = shapes[first].kind;
    for (size_t i = first; i < shapes.size(); ++i) {
      if (done[i] || shapes[i].kind != kind) continue;
      bool held = false;
      for (size_t j = first; j < i && !held; ++j) held = !done[j] && ShapesTouch(shapes[i].box, shapes[j].box);
      if (held) continue;
      done[i] = true;
      order.push_back(i);
    }
    while (first < shapes.size() && done[first]) ++first;
  }
  return order;
}

}  // namespace game
