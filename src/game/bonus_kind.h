#pragma once
// The four kinds of bonus box, in the order of their Tag (1 to 4): one enum for the spawning, the
// pickup and the art generator.
#include <cstdint>
#include <optional>

namespace game {

enum class BonusKind : uint8_t { Shield, Ammunition, Range, Power };

// The kind a box's Tag stands for; none for a Tag that is no kind of box.
inline std::optional<BonusKind> BonusKindOfTag(int tag) {
  if (tag < 1 || tag > 4) return std::nullopt;
  return BonusKind(tag - 1);
}

// The Tag a box of the kind carries.
inline int TagOfBonusKind(BonusKind kind) { return int(kind) + 1; }

}  // namespace game
