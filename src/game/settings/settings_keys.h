#pragma once
// The settings' key names turned into the game's binding table.
#include "game/key_bindings.h"
#include "game/settings/settings.h"

namespace game {

// The defaults with each action's first key set from `keys` (its second key, an arrow for the
// moves, stays unless another action takes it). A name that is not a key leaves the default.
KeyBindings BindingsOf(const KeyNames& keys);

}  // namespace game
