#pragma once
// The looks that recur on the form: the blue button with its centred caption, and the gold glow
// that shows while the pointer is over its parent.
#include <string>
#include "framework/brush.h"
#include "framework/control.h"

namespace game {

// The blue buttons' fill: a vertical ramp from xFF03739E at the bottom to xFF2CA5BE at the top.
TGradient BlueButtonGradient();

// A gold glow (softness 0.8, opacity 1) under `parent`, shown while the pointer is over it.
TGlowEffect* AddHoverGlow(TFmxObject* owner, TControl* parent);

// A blue button: corner radius 10, the blue fill, a 2-wide bevelled border from `borderBottom` at
// the bottom to white at the top, a centred white caption (size 22, black weight, italic) and the
// hover glow. Its caption label is named name + "Text", its glow name + "Glow".
TRectangle* MakeBlueButton(TFmxObject* owner, TFmxObject* parent, const std::string& name,
                           const std::string& caption, TAlphaColor borderBottom);

// A label with the given text, colour, size and weight (italic when asked), not hit-testable.
TLabel* MakeLabel(TFmxObject* owner, TFmxObject* parent, const std::string& name, const std::string& text,
                  TAlphaColor color, float size, int weight, bool italic = false);

// Font weights as the form names them.
inline constexpr int kWeightRegular = 400, kWeightSemibold = 600, kWeightBold = 700, kWeightBlack = 800;

}  // namespace game
