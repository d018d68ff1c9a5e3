/*
 * Holds the fixed table that ties each picture name to a size, a seed and a painter. Callers list
 * the table or look up a name, then pass the recipe to Paint, which calls the stored function
 * pointer.
 */
#include "assets/gen/recipes.h"

#include "assets/gen/painters.h"

namespace tavrin::assetgen {

namespace {

// Fixing the kind as a template argument leaves the plain (w, h, seed) signature that Recipe's
// paint pointer needs.
template <BonusKind K>
Picture Front(int w, int h, uint32_t seed) { return PaintBonusFront(K, w, h, seed); }
template <BonusKind K>
Picture Side(int w, int h, uint32_t seed) { return PaintBonusSide(K, w, h, seed); }

// Names are matched exactly, case included, so lmsBonusPorteetirCote is found only with its
// lower-case t. The table has static storage, so spans and pointers into it stay valid for the
// whole run.
constexpr Recipe kRecipes[] = {
    {"tmsSky", 2048, 1024, 0x5C1A7u, PaintSky},
    {"lmsStar", 1024, 1024, 0x57A2u, PaintStar},
    {"lmsPlaneteGrise", 512, 512, 0x6E15u, PaintGreyPlanet},
    {"lmsPlanetBlue", 2048, 2048, 0xB10Eu, PaintOceanPlanet},
    {"lmsAnneauPlanet", 512, 512, 0x6A5u, PaintGasGiant},
    {"lmsAnneaux", 512, 512, 0x819Cu, PaintRings},
    {"lmsRedPlanet", 2048, 2048, 0x2EDu, PaintDesertPlanet},
    {"lmsEnnemi", 512, 512, 0xE7E7u, PaintSaucerHull},
    {"lmsEnnemiToit", 256, 256, 0xD07Eu, PaintSaucerDome},
    {"lmsBonusBouclier", 128, 128, 1u, Front<BonusKind::Shield>},
    {"lmsBonusMunitions", 128, 128, 2u, Front<BonusKind::Ammunition>},
    {"lmsBonusPorteeTir", 128, 128, 3u, Front<BonusKind::Range>},
    {"lmsBonusPuissanceTir", 128, 128, 4u, Front<BonusKind::Power>},
    {"lmsBonusBouclierCote", 128, 128, 5u, Side<BonusKind::Shield>},
    {"lmsBonusMunitionsCote", 128, 128, 6u, Side<BonusKind::Ammunition>},
    {"lmsBonusPorteetirCote", 128, 128, 7u, Side<BonusKind::Range>},
    {"lmsBonusPuissanceTirCote", 128, 128, 8u, Side<BonusKind::Power>},
    {"imgTableauBord", 1920, 1080, 0xC0C4u, PaintCockpit},
    {"Image1", 512, 256, 0x7A7u, PaintLogo},
    {"imgViseur", 32, 32, 0u, PaintCrosshair},
    {"btnOkCredits", 64, 64, 0u, PaintOkButton},
    {"icon", 256, 256, 0x1C0u, PaintIcon},
    {"fxBurstFlash", 128, 128, 0u, PaintBurstFlash},
    {"fxBurstDebris", 128, 128, 0xDEB5u, PaintBurstDebris},
};

}  // namespace

std::span<const Recipe> Recipes() { return kRecipes; }

// Compares text, not pointers, in a linear scan; an unknown name gives nullptr, so check before
// painting.
const Recipe* FindRecipe(std::string_view name) {
  for (const Recipe& r : kRecipes)
    if (name == r.name) return &r;
  return nullptr;
}

// The given seed replaces r.seed, while the size still comes from the recipe.
Picture Paint(const Recipe& r, uint32_t seed) { return r.paint(r.width, r.height, seed); }

}  // namespace tavrin::assetgen
