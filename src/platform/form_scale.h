#pragma once
// How a window's pixels map to form units. A form that needs a smallest size to lay itself out
// (the game's dashboard parts have fixed sizes) is given that size in a smaller window and drawn
// scaled down, as a form is scaled on a high-density display: the same picture, only smaller.

namespace platform {

struct FormFit {
  float width = 0, height = 0;  // the form's client size, in form units
  float pixelsPerUnit = 1;      // at most 1: the form is never blown up
};

// The form's size for a drawable of pixelW x pixelH pixels, keeping its aspect ratio and at least
// minWidth x minHeight form units (either minimum may be 0: none).
FormFit FitForm(int pixelW, int pixelH, float minWidth, float minHeight);

}  // namespace platform
