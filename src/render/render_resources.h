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
#include "render/texture_cache.h"

namespace render {

struct RenderResources {
  GLProgram shape;
  GLProgram quad[4];  // pictures, glyphs, premultiplied pictures, plain copies (MODE of the quad shader)
  // The 3D program for a variant, a number of lights, highlights and two-sided lighting on or off
  // (built on first use; nullptr if it fails).
  GLProgram* Scene(int variant, int lights, bool specular = false, bool twoSide = false);
  enum { kQuadPicture = 0, kQuadGlyphs = 1, kQuadPremultiplied = 2, kQuadCopy = 3 };
  enum { kSceneLit = 0, kSceneLitTextured = 1, kSceneColor = 2, kSceneTexture = 3 };
  TextureCache textures;
  MeshCache meshes;
  std::unique_ptr<FontLibrary> fonts;
  GLuint canvasVao = 0, canvasVbo = 0;  // 2D vertices: x, y, u, v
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
  std::map<std::tuple<int, int, bool, bool>, std::unique_ptr<GLProgram>> scenePrograms_;
  std::string sceneError_;
};

}  // namespace render
