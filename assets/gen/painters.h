#pragma once
// The painters: each draws one kind of picture at the given size from a seed.
#include <cstdint>

#include "assets/gen/picture.h"
#include "game/bonus_kind.h"

namespace tavrin::assetgen {

// Deep starfield with a galactic band and faint nebulae (equirectangular, seamless).
Picture PaintSky(int w, int h, uint32_t seed);
// Glowing star surface: granulation cells, sunspots, warm colours.
Picture PaintStar(int w, int h, uint32_t seed);
// Grey cratered rocky world.
Picture PaintGreyPlanet(int w, int h, uint32_t seed);
// Ocean world: seas, continents, ice caps and clouds.
Picture PaintOceanPlanet(int w, int h, uint32_t seed);
// Red desert world: dunes, canyons, craters, polar caps.
Picture PaintDesertPlanet(int w, int h, uint32_t seed);
// Banded gas giant with storms.
Picture PaintGasGiant(int w, int h, uint32_t seed);
// Ring bands for a sphere flattened into a disc: bands vary with latitude, symmetric about the equator.
Picture PaintRings(int w, int h, uint32_t seed);
// Metallic saucer hull with panels and lights (a flattened sphere seen from above and below).
Picture PaintSaucerHull(int w, int h, uint32_t seed);
// Glassy saucer dome.
Picture PaintSaucerDome(int w, int h, uint32_t seed);

// The four bonus kinds: the game's own enum, so a box's art and its effect cannot part.
using game::BonusKind;
// Front and back of a bonus box: an icon for its kind.
Picture PaintBonusFront(BonusKind kind, int w, int h, uint32_t seed);
// Sides of a bonus box: the kind's colour with stripes and a border.
Picture PaintBonusSide(BonusKind kind, int w, int h, uint32_t seed);

// Cockpit overlay: thin struts and a central console, transparent elsewhere.
Picture PaintCockpit(int w, int h, uint32_t seed);
// The game's title as a logo.
Picture PaintLogo(int w, int h, uint32_t seed);
// Crosshair: light lines with a dark outline.
Picture PaintCrosshair(int w, int h, uint32_t seed);
// Round "OK" button.
Picture PaintOkButton(int w, int h, uint32_t seed);
// A burst's flash: a white-hot core fading through yellow and orange to a soft edge.
Picture PaintBurstFlash(int w, int h, uint32_t seed);
// A burst's debris: sparks and hull fragments flying out, transparent in the middle.
Picture PaintBurstDebris(int w, int h, uint32_t seed);
// Desktop icon.
Picture PaintIcon(int w, int h, uint32_t seed);

}  // namespace tavrin::assetgen
