/*
 * Builds and owns the GL objects that drawing shares. Init compiles a base set of programs, so
 * that a driver which refuses the shaders is reported at start-up, then opens the fonts and lays
 * out the vertex arrays. Shape and Scene compile further variants on demand and keep them in maps;
 * they return only a pointer, and the error text goes to programError_. EndFrame closes each frame
 * by ageing the caches and advancing the counter their entries are stamped with.
 */
#include "render/render_resources.h"

#include <algorithm>
#include "render/shader_sources.h"

namespace render {

// Names are still zero if Init stopped early. The caches and programs are destroyed after this
// body, so the context must stay current until the whole object is gone.
RenderResources::~RenderResources() {
  if (canvasVbo) glDeleteBuffers(1, &canvasVbo);
  if (canvasVao) glDeleteVertexArrays(1, &canvasVao);
  if (colorVbo) glDeleteBuffers(1, &colorVbo);
  if (colorVao) glDeleteVertexArrays(1, &colorVao);
  if (shapeBatchVbo) glDeleteBuffers(1, &shapeBatchVbo);
  if (shapeBatchVao) glDeleteVertexArrays(1, &shapeBatchVao);
  if (lineVbo) glDeleteBuffers(1, &lineVbo);
  if (lineVao) glDeleteVertexArrays(1, &lineVao);
}

namespace {

// A vertex array over a new buffer of interleaved float attributes, `sizes` floats each, in order.
void MakeVertexArray(GLuint& vao, GLuint& vbo, std::initializer_list<int> sizes) {
  // Leaves the new vertex array and buffer bound; Init unbinds the vertex array after the last
  // one.
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // Sizes {2, 4} give a stride of 6 floats, 24 bytes, with the second attribute at byte 8.
  // Attribute numbers follow the list's order and must match the shaders' locations.
  int stride = 0;
  for (int n : sizes) stride += n;
  GLuint index = 0;
  size_t offset = 0;
  for (int n : sizes) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index++, n, GL_FLOAT, GL_FALSE, stride * GLsizei(sizeof(float)),
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += size_t(n);
  }
}

}  // namespace

std::string RenderResources::Init() {
  std::string err;
  if (!Shape({})) return programError_;
  // One program per variant: a software rasteriser runs every branch of a shader, taken or not.
  for (QuadMode m : {QuadMode::Picture, QuadMode::Glyphs, QuadMode::Premultiplied, QuadMode::Copy})
    if (!Quad(m).Build("quad", shaders::kCanvasVertex, shaders::kQuadFragment, err,
                       ShaderCodeDefines() + "#define MODE " + std::to_string(Code(m)) + "\n"))
      return err;
  if (!color.Build("color", shaders::kColorVertex, shaders::kColorFragment, err)) return err;
  // Compiled early as a trial of the scene shader; it stays in the map for later use.
  if (!Scene(SceneProgram::LitTextured, 1, true)) return programError_;
  try {
    fonts = std::make_unique<FontLibrary>();
  } catch (const FontError& e) {
    return e.what();
  }
  // Vertex layouts: canvas (position, texture coordinates), colour (position, RGBA), shape batches
  // (position, rectangle, RGBA, parameters), lines (xyz).
  MakeVertexArray(canvasVao, canvasVbo, {2, 2});
  MakeVertexArray(colorVao, colorVbo, {2, 4});
  MakeVertexArray(shapeBatchVao, shapeBatchVbo, {2, 4, 4, 4});
  MakeVertexArray(lineVao, lineVbo, {3});
  glBindVertexArray(0);
  return {};
}

// Settings that cannot matter are reset before the lookup, so that equal shaders share one
// program: Color asked for with 3 lights and highlights becomes 0 lights without highlights.
GLProgram* RenderResources::Scene(SceneProgram variant, int lights, bool specular, bool twoSide, bool ellipsoid) {
  const bool lit = variant == SceneProgram::Lit || variant == SceneProgram::LitTextured;
  // A request for 12 lights gets the program for 8, so the caller's light arrays must be cut to
  // kMaxLights too.
  lights = lit ? std::clamp(lights, 0, kMaxLights) : 0;
  specular = specular && lights > 0;
  twoSide = twoSide && lights > 0;
  // A failed build leaves this slot null, so the next request compiles again.
  auto& slot = scenePrograms_[{int(variant), lights, specular, twoSide, ellipsoid}];
  if (!slot) {
    const SceneMode mode = variant == SceneProgram::Color     ? SceneMode::Color
                           : variant == SceneProgram::Texture ? SceneMode::Texture
                                                              : SceneMode::Lit;
    const bool hasTex = variant == SceneProgram::LitTextured || variant == SceneProgram::Texture;
    auto p = std::make_unique<GLProgram>();
    std::string err;
    if (!p->Build("scene", shaders::kSceneVertex, shaders::kSceneFragment, err,
                  ShaderCodeDefines() + "#define MODE " + std::to_string(Code(mode)) + "\n#define HAS_TEX " +
                      (hasTex ? "1\n" : "0\n") + "#define LIGHTS " + std::to_string(lights) + "\n#define SPECULAR " +
                      (specular ? "1\n" : "0\n") + "#define TWO_SIDE " + (twoSide ? "1\n" : "0\n") +
                      "#define ELLIPSOID " + (ellipsoid ? "1\n" : "0\n"))) {
      programError_ = err;
      return nullptr;
    }
    slot = std::move(p);
  }
  return slot.get();
}

GLProgram* RenderResources::Shape(const ShapeVariant& v) {
  // The key gives stops bits 8 to 12; a count above 31 would run into the dash bit.
  auto& slot = shapePrograms_[v.Key()];
  if (!slot) {
    auto flag = [](const char* name, int value) { return "#define " + std::string(name) + " " + std::to_string(value) + "\n"; };
    // STOPS is at least 1 because it sizes arrays in the shader, and GLSL has no arrays of length
    // zero.
    std::string defs = ShaderCodeDefines() + flag("SHAPE", Code(v.shape)) + flag("CORNER", Code(v.corner)) +
                       flag("STROKE", v.stroke) + flag("FILL", Code(v.fill)) + flag("STOPS", std::max(v.stops, 1)) +
                       flag("DASH", v.dash) + flag("CAP", Code(v.cap)) + flag("EXACT", v.exact) + flag("BATCH", v.batch);
    auto p = std::make_unique<GLProgram>();
    std::string err;
    // Both vertex shaders feed the same fragment shader; BATCH decides whether it reads its
    // parameters from the vertices or from uniforms.
    if (!p->Build("shape", v.batch ? shaders::kShapeBatchVertex : shaders::kCanvasVertex, shaders::kShapeFragment,
                  err, defs)) {
      programError_ = err;
      return nullptr;
    }
    slot = std::move(p);
  }
  return slot.get();
}

void RenderResources::EndFrame() {
  // A few seconds at a normal frame rate: pictures shown now and then stay resident.
  constexpr uint64_t kMaxAge = 600;
  // Evicted before the counter moves on, so whatever was stamped in this frame has age 0.
  textures.Evict(frame, kMaxAge);
  meshes.Evict(frame, kMaxAge);
  ++frame;
}

}  // namespace render
