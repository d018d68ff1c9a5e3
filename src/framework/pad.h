#pragma once
// A gamepad's controls as the form receives them, named after the standard layout of SDL's
// game-controller API (A at the bottom of the face buttons, B on the right).
#include <cstdint>

enum class TPadAxis : uint8_t { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

enum class TPadButton : uint8_t {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight, Count
};
