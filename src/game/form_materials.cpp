// The form's material sources, children of the window, in the order the form lists them.
#include "game/form_pictures.h"
#include "game/uMain.h"

namespace {

// The name serves twice, as the component's name and as the key of its picture, so the two can't
// be changed separately. Only the texture is set here; callers adjust the light colours
// afterwards.
TLightMaterialSource* Lit(TfMain* form, const char* name) {
  auto* m = TFmxObject::Make<TLightMaterialSource>(form, form, name);
  m->Texture = game::Picture(name);
  return m;
}

// For a material without a picture. The colour is alpha, red, green, blue from the top byte down:
// 0xFF86FC61 is an opaque light green.
TColorMaterialSource* Flat(TfMain* form, const char* name, TAlphaColor color) {
  auto* m = TFmxObject::Make<TColorMaterialSource>(form, form, name);
  m->Color = color;
  return m;
}

}  // namespace

void TfMain::BuildMaterials() {
  tmsSky = Make<TTextureMaterialSource>(this, this, "tmsSky");
  tmsSky->Texture = game::Picture("tmsSky");

  // The world node's material: nothing of it is ever drawn, every colour is null.
  lmsSol = Make<TLightMaterialSource>(this, this, "lmsSol");
  lmsSol->Diffuse = lmsSol->Ambient = lmsSol->Emissive = lmsSol->Specular = TAlphaColors::Null;

  lmsStar = Lit(this, "lmsStar");
  // Diffuse and emissive have a zero alpha byte, ambient and specular a full one; keep that top
  // byte when changing only the hue.
  lmsStar->Diffuse = 0x00FCEDAD;
  lmsStar->Ambient = 0xFFFCF39E;
  lmsStar->Emissive = 0x00FBE06B;
  lmsStar->Specular = 0xFF606060;
  lmsStar->Shininess = 1;

  lmsPlaneteGrise = Lit(this, "lmsPlaneteGrise");
  lmsPlanetBlue = Lit(this, "lmsPlanetBlue");
  lmsAnneauPlanet = Lit(this, "lmsAnneauPlanet");
  lmsAnneaux = Lit(this, "lmsAnneaux");
  lmsRedPlanet = Lit(this, "lmsRedPlanet");
  lmsEnnemi = Lit(this, "lmsEnnemi");
  lmsEnnemi->Emissive = TAlphaColors::Snow;
  lmsEnnemiToit = Lit(this, "lmsEnnemiToit");

  lmsBonusBouclier = Lit(this, "lmsBonusBouclier");
  lmsBonusMunitions = Lit(this, "lmsBonusMunitions");
  lmsBonusPorteeTir = Lit(this, "lmsBonusPorteeTir");
  lmsBonusPuissanceTir = Lit(this, "lmsBonusPuissanceTir");
  lmsBonusBouclierCote = Lit(this, "lmsBonusBouclierCote");
  lmsBonusMunitionsCote = Lit(this, "lmsBonusMunitionsCote");
  // The t of "tir" is lower case here, unlike in lmsBonusPorteeTir. As the string is also the
  // picture key, respelling it here alone would look up another picture.
  lmsBonusPorteetirCote = Lit(this, "lmsBonusPorteetirCote");
  lmsBonusPuissanceTirCote = Lit(this, "lmsBonusPuissanceTirCote");

  cmsBalle = Flat(this, "cmsBalle", 0xFF86FC61);
  cmsBalleEnnemi = Flat(this, "cmsBalleEnnemi", 0xFFF55F54);
}
