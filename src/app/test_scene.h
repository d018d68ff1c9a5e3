#pragma once
// A small scene for looking at the renderer and checking that input reaches the form: a lit,
// textured sphere under a point light, a two-sided transparent sphere, a gradient rounded rectangle
// with a label. Every key and mouse press it receives is written to `log` as one line
// ("keydown 65 a", "mousedown left 120 80", "click recPanel"); Escape closes it.
#include <iosfwd>
#include <memory>

class TForm;

namespace app {

// Builds the scene's form (caption "Tavrin test scene"), sized 1280 x 720 until the caller resizes it.
std::unique_ptr<TForm> CreateTestSceneForm(std::ostream& log);

}  // namespace app
