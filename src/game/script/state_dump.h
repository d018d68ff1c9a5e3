#pragma once
// The `dump` command's picture of the game: one JSON object with the screen, the game state, the
// dashboard, the rig, the saucers, boxes and shots, the HUD sizes, the animations, the links, and
// the count of each kind of game event since the game started, and the feedback showing now.
#include <cstdint>
#include <nlohmann/json.hpp>

class TfMain;

namespace game::script {

// The state of `form` after `ticks` firings of the animation timer. Floats are written as the
// shortest text that reads back to the same single-precision value.
nlohmann::ordered_json DumpState(const TfMain& form, uint64_t ticks);

}  // namespace game::script
