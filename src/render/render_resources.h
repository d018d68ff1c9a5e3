#pragma once
// GL objects shared by the canvas and every 3D context: programs, caches, fonts, stream buffers.
// One instance per GL context, owned by the Renderer.
#include <epoxy/gl.h>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include "render/font_library.h"
#include "render/gl_program.h"
#include "render/mesh_cache.h"
#include "render/shader_codes.h"
#include "render/texture_cache.h"

namespace render {

// What a shape program is specialised for (the defines of the shape shader).
struct ShapeVariant {
  ShapeKind shape = ShapeKind::Rectangle;
  CornerKind corner = CornerKind::Square;
  bool stroke = false;
  FillKind fill = FillKind::Solid;
  int stops = 0;   // colour stops of a gradient (1 .. 16)
  bool dash = false;
  LineCap cap = LineCap::Flat;
  bool exact = false;  // a rectangle on whole pixels: no edge to smooth
  bool batch = false;  // parameters per vertex (shapeBatchVao), many shapes in one draw
  int Key() const {
    return Code(shape) | Code(corner) << 2 | int(stroke) << 5 | Code(fill) << 6 | stops << 8 | int(dash) << 13 |
           Code(cap) << 14 | int(exact) << 15 | int(batch) << 16;
  }
};

// The 3D programs: a mode of the scene shader, with or without a texture.
enum class SceneProgram { Lit, LitTextured, Color, Texture };

struct RenderResources {
  // The shape program for a variant (built on first use; nullptr if it fails).
  GLProgram* Shape(const ShapeVariant& v);
  // The program for pictures, glyphs, premultiplied pictures or plain copies (MODE of the quad shader).
  GLProgram& Quad(QuadMode mode) { return quad_[Code(mode)]; }
  GLProgram color;  // triangles with colours at their corners
  // The 3D program for a variant, a number of lights, highlights and two-sided lighting on or off,
  // drawing the mesh or the exact ellipsoid within its bounds (built on first use; nullptr if it
  // fails).
  GLProgram* Scene(SceneProgram variant, int lights, bool specular = false, bool twoSide = false,
                   bool ellipsoid = false);
  TextureCache textures;
  MeshCache meshes;
  std::unique_ptr<FontLibrary> fonts;
  GLuint canvasVao = 0, canvasVbo = 0;  // 2D vertices: x, y, u, v
  GLuint colorVao = 0, colorVbo = 0;    // 2D coloured vertices: x, y, r, g, b, a
  // 2D shape batches: x, y, the shape's rectangle (or line), RGBA, stroke, opacity, radii.
  GLuint shapeBatchVao = 0, shapeBatchVbo = 0;
  GLuint lineVao = 0, lineVbo = 0;      // 3D line points: x, y, z
  uint64_t frame = 1;
  static constexpr int kMaxLights = 8;

  RenderResources() = default;
  ~RenderResources();
  RenderResources(const RenderResources&) = delete;
  RenderResources& operator=(const RenderResources&) = delete;
  // Builds the programs and buffers (a GL 3.3 core context must be current); returns an error or "".
  std::string Init();
  // Frees textures and meshes that have not been drawn for a while.
  void EndFrame();

 private:
  std::map<std::tuple<int, int, bool, bool, bool>, std::unique_ptr<GLProgram>> scenePrograms_;
  std::map<int, std::unique_ptr<GLProgram>> shapePrograms_;
  GLProgram quad_[4];
  std::string programError_;
};

}  // namespace render
