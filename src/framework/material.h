#pragma once
// Material sources: how a 3D object is painted. Non-visual objects, children of the form.
#include <memory>
#include "framework/bitmap.h"
#include "framework/object.h"
#include "framework/types.h"

class TMaterialSource : public TFmxObject {
 public:
  using TFmxObject::TFmxObject;
};

// Lit by the scene's point lights (per-pixel Phong): colours, shininess, optional texture that
// multiplies the diffuse and ambient colours.
class TLightMaterialSource : public TMaterialSource {
 public:
  using TMaterialSource::TMaterialSource;
  TAlphaColor Diffuse = TAlphaColors::White;
  TAlphaColor Ambient = 0xFF202020;
  TAlphaColor Emissive = TAlphaColors::Null;
  TAlphaColor Specular = 0xFF606060;
  int Shininess = 30;
  std::shared_ptr<TBitmap> Texture;
};

// One flat colour, unlit.
class TColorMaterialSource : public TMaterialSource {
 public:
  using TMaterialSource::TMaterialSource;
  TAlphaColor Color = TAlphaColors::White;
};

// A texture, unlit.
class TTextureMaterialSource : public TMaterialSource {
 public:
  using TMaterialSource::TMaterialSource;
  std::shared_ptr<TBitmap> Texture;
};
