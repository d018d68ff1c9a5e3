#pragma once
// A hidden 320 x 240 SDL window with a current GL 3.3 core context for the tests that draw on the
// real renderer (render, kit_gl): made on first use, kept for the whole run.
#include <string>

namespace testgl {

constexpr int kWindowWidth = 320, kWindowHeight = 240;

// "" when the context is current, else why there is none (no display, no GL 3.3...).
const std::string& HiddenWindowError();

}  // namespace testgl
