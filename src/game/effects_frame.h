#pragma once
// The feedback showing at one moment, worked out from the form and its effects model: where bursts,
// flashes and pickup texts are on screen, the brackets around the saucers in view, the arrow to the
// nearest saucer when none is, the radar's blips, the speed needle, the zone warning and the damage
// colour. Screen positions are in the 3D viewport's coordinates (form units); nothing here draws.
#include <optional>
#include <string>
#include <vector>
#include "framework/types.h"

class TfMain;

namespace game {

struct ScreenBurst {
  TPointF centre;
  float radius = 0;    // form units, on screen
  float progress = 0;  // 0 at the start, 1 at the end
};

struct Bracket {
  TRectF box;  // never overlaps the crosshair: a saucer behind it gets a box around it
  int distance = 0;
};

struct EdgeArrow {
  TPointF tip;
  float angle = 0;  // radians, screen axes (x right, y down)
  int distance = 0;
};

struct RadarBlip {
  float x = 0, y = 0;  // in the disc of radius 1: x to the ship's right, y ahead
  int height = 0;      // +1 above the ship, -1 below, 0 level
  bool saucer = false;
  TAlphaColor colour = 0;
};

struct ShownPickup {
  std::string text;
  TAlphaColor colour = 0;
  TRectF box;          // where the text is laid out: above the crosshair, rising
  float opacity = 1;
};

struct EffectsFrame {
  std::vector<ScreenBurst> bursts, flashes;
  std::vector<ShownPickup> pickups;
  std::vector<Bracket> brackets;
  std::optional<EdgeArrow> arrow;
  std::vector<RadarBlip> radar;
  float needle = 0.5f;      // the speed gauge: 0 full speed back, 0.5 at rest, 1 full speed ahead
  float damage = 0;         // the red edge flash, 0 to 1
  bool vignette = false;    // shield at 20 or less
  bool leaving = false;     // the ship is past the battle zone or outside the sky
  bool leavingShown = false;  // the blinking text is in its lit half
  bool backdrop = false;    // the eye is outside the sky's sphere
  TRectF crosshair;         // the crosshair's box, which nothing covers
};

// The radar's reach in scene units: the saucers patrol within about 200 of the centre; farther
// blips sit on the rim.
inline constexpr float kRadarRange = 150;
// Past this distance from the centre of the battle the "Leaving the battle zone" warning shows: the
// saucers start within 150 of it on X and Z and patrol up to 200 from it, half the sky's radius
// (500) leaves room beyond them.
inline constexpr float kBattleZoneRadius = 250;

EffectsFrame ComputeEffectsFrame(const TfMain& form);

// The place of a radar blip for a point in the eye's frame (+Z ahead, +X right, -Y up).
RadarBlip RadarPlace(TPoint3D eye);

}  // namespace game
