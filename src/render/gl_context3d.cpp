#include "render/gl_context3d.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include "framework/material.h"
#include "framework/mesh_data.h"
#include "render/convex_shell.h"
#include "render/dark_lights.h"
#include "render/gl_context3d_item.h"
#include "render/texture_setup.h"
#include "render/open_area.h"

namespace render {

GLContext3D::GLContext3D(RenderResources& res) : res_(res) {}

GLContext3D::~GLContext3D() {
  if (occVbo_) glDeleteBuffers(1, &occVbo_);
  if (occVao_) glDeleteVertexArrays(1, &occVao_);
  if (boxVbo_) glDeleteBuffers(1, &boxVbo_);
  if (boxIbo_) glDeleteBuffers(1, &boxIbo_);
  if (boxVao_) glDeleteVertexArrays(1, &boxVao_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (msFbo_) glDeleteFramebuffers(1, &msFbo_);
  if (msColor_) glDeleteRenderbuffers(1, &msColor_);
  if (msDepth_) glDeleteRenderbuffers(1, &msDepth_);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colorTex_) glDeleteTextures(1, &colorTex_);
  if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
}

std::unique_ptr<GLContext3D> GLContext3D::CreateOffscreen(RenderResources& res, int width, int height, int samples,
                                                          bool depth) {
  GLint maxSize = 0, maxSamples = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) return nullptr;
  samples = std::clamp(samples, 1, std::max(1, int(maxSamples)));
  auto ctx = std::make_unique<GLContext3D>(res);
  GLint prevFbo = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prevFbo);
  glGenTextures(1, &ctx->colorTex_);
  glBindTexture(GL_TEXTURE_2D, ctx->colorTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  SetSingleLevelSampling(GL_LINEAR);
  glGenFramebuffers(1, &ctx->fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, ctx->fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, ctx->colorTex_, 0);
  bool ok = true;
  if (samples > 1) {
    glGenFramebuffers(1, &ctx->msFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, ctx->msFbo_);
    glGenRenderbuffers(1, &ctx->msColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, ctx->msColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, ctx->msColor_);
    if (depth) {
      glGenRenderbuffers(1, &ctx->msDepth_);
      glBindRenderbuffer(GL_RENDERBUFFER, ctx->msDepth_);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, ctx->msDepth_);
    }
    ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, ctx->fbo_);
  } else if (depth) {
    glGenRenderbuffers(1, &ctx->depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, ctx->depthRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, ctx->depthRb_);
  }
  ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(prevFbo));
  if (!ok) return nullptr;
  ctx->target_ = {ctx->msFbo_ ? ctx->msFbo_ : ctx->fbo_, 0, 0, width, height, true};
  return ctx;
}

void GLContext3D::SetOccluders(std::vector<float> tris, const glm::mat3& windowToTarget) {
  occluders_ = std::move(tris);
  windowToTarget_ = windowToTarget;
}

bool GLContext3D::BeginScene() {
  if (target_.width <= 0 || target_.height <= 0) return false;
  if (sceneDepth_++ > 0) return true;  // nested: already open
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &savedFbo_);
  glGetIntegerv(GL_VIEWPORT, savedViewport_);
  glBindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLES, &samples);
  multisampled_ = samples > 1;
  glViewport(target_.x, target_.y, target_.width, target_.height);
  glScissor(target_.x, target_.y, target_.width, target_.height);
  if (target_.wholeFramebuffer)
    glDisable(GL_SCISSOR_TEST);
  else
    glEnable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  if (clearOnBegin_) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  translucent_.clear();
  deferred_.clear();
  depthDeferred_ = false;
  depthJustCleared_ = false;
  filledView_ = false;
  return true;
}

void GLContext3D::EndScene() {
  if (sceneDepth_ == 0) return;
  if (--sceneDepth_ > 0) return;
  FlushPendingClear();
  if (depthDeferred_) {
    DrawDeferred();
  } else {
    // Translucent meshes, farthest first; they test depth but do not write it.
    std::stable_sort(translucent_.begin(), translucent_.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
    for (const Item& it : translucent_) Draw(it);
  }
  translucent_.clear();
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  if (msFbo_) {  // resolve the samples into the texture
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, target_.width, target_.height, 0, 0, target_.width, target_.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(savedFbo_));
  glViewport(savedViewport_[0], savedViewport_[1], savedViewport_[2], savedViewport_[3]);
}

void GLContext3D::Clear(TAlphaColor color, float depth, bool clearColor, bool clearDepth) {
  GLbitfield bits = 0;
  if (clearColor) {
    pendingClear_ = false;  // painted over now
    // The targets hold premultiplied colour.
    float a = ColorA(color);
    glClearColor(ColorR(color) * a, ColorG(color) * a, ColorB(color) * a, a);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  if (clearDepth) {
    // The depth clear and the occluders wait for the meshes (gl_context3d_depth.cpp); meshes
    // waiting for an earlier clear are drawn first.
    MaterializeDepth();
    depthDeferred_ = true;
    clearDepth_ = depth;
    depthJustCleared_ = true;
  }
  if (bits) glClear(bits);
}

void GLContext3D::DrawOccluders() {
  DrawDepthMask(occluders_, windowToTarget_, target_.width, target_.height);
}

void GLContext3D::DrawDepthMask(const std::vector<float>& tris, const glm::mat3& toTarget, int w, int h,
                                float ndcDepth) {
  if (tris.empty()) return;
  if (!occVao_) {
    glGenVertexArrays(1, &occVao_);
    glGenBuffers(1, &occVbo_);
    glBindVertexArray(occVao_);
    glBindBuffer(GL_ARRAY_BUFFER, occVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  }
  glBindVertexArray(occVao_);
  glBindBuffer(GL_ARRAY_BUFFER, occVbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(tris.size() * sizeof(float)), tris.data(), GL_STREAM_DRAW);
  GLProgram& q = res_.Quad(QuadMode::Picture);
  q.Use();
  glUniformMatrix3fv(q.Loc("uMatrix"), 1, GL_FALSE, glm::value_ptr(toTarget));
  glUniform2f(q.Loc("uTarget"), float(w), float(h));
  glUniform1f(q.Loc("uDepth"), ndcDepth);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_ALWAYS);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(tris.size() / 2));
  glDepthFunc(GL_LESS);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glUniform1f(q.Loc("uDepth"), 0.f);
  glBindVertexArray(0);
}

void GLContext3D::SetProjection(float angleOfViewDeg, float nearZ, float farZ) {
  fovDeg_ = std::clamp(angleOfViewDeg, 1.f, 179.f);
  near_ = nearZ > 0 ? nearZ : 0.01f;
  far_ = farZ > near_ ? farZ : near_ * 1000.f;
}

glm::mat4 GLContext3D::GLProjection() const {
  float aspect = target_.height > 0 ? float(target_.width) / float(target_.height) : 1.f;
  // A 180 degree turn about X: the scene's eye looks along +Z with -Y up, GL's along -Z with +Y up.
  const glm::mat4 turn = glm::scale(glm::mat4(1.f), glm::vec3(1.f, -1.f, -1.f));
  return glm::perspective(glm::radians(fovDeg_), aspect, near_, far_) * turn;
}

namespace {
glm::vec4 Straight(TAlphaColor c) { return ColorToVec4(c); }
}  // namespace

// Whether a lit item comes out white at every pixel whatever the lights: its emissive colour plus
// its ambient colour times the darkest texel reaches full intensity in every channel, and the lights
// and highlights only add to that. Such a mesh is drawn in flat white, the same pixels for a
// fraction of the shading (an enemy's hull glows white).
bool GLContext3D::SaturatesWhite(const Item& it) {
  if (it.mode != SceneMode::Lit || (it.tex && !it.tex->allOpaque)) return false;
  const glm::vec3 texel = it.tex ? it.tex->darkest : glm::vec3(1.f);
  const glm::vec3 least = glm::vec3(it.emissive) + glm::vec3(it.ambient) * texel;
  return least.r >= 1.f && least.g >= 1.f && least.b >= 1.f;
}

void GLContext3D::DrawMesh(const TMeshData& mesh, const TMatrix3D& model, const TMaterialSource* material,
                           float opacity, bool twoSide) {
  if (sceneDepth_ == 0 || opacity <= 0) return;
  Item it;
  it.mesh = res_.meshes.Get(mesh, res_.frame);
  if (!it.mesh) return;
  // A mesh out of view is not drawn, but what drawing it will need is made ready (Prepare below).
  const bool outside = OutsideView(*it.mesh, model);
  it.model = model;
  it.opacity = std::min(opacity, 1.f);
  it.twoSide = twoSide;
  if (!TakeMaterial(it, material)) return;
  const glm::vec4 eye = view_ * model * glm::vec4(0, 0, 0, 1);
  it.depth = eye.z;
  if (it.tex) it.filter = TextureFilterFor(it, eye, outside);
  LeaveOutDarkLights(it);
  if (outside) {
    Prepare(it);
    return;
  }
  Submit(it);
}

bool GLContext3D::TakeMaterial(Item& it, const TMaterialSource* material) {
  const TBitmap* texBmp = nullptr;
  if (auto* lm = dynamic_cast<const TLightMaterialSource*>(material)) {
    it.mode = SceneMode::Lit;
    it.diffuse = Straight(lm->Diffuse);
    it.ambient = Straight(lm->Ambient);
    it.emissive = Straight(lm->Emissive);
    it.specular = Straight(lm->Specular);
    // A lit material is as opaque as the most opaque of the colours it shines with: a star
    // glowing with an opaque ambient colour shows even when its diffuse colour is transparent.
    it.diffuse.a = std::max({it.diffuse.a, it.ambient.a, it.emissive.a});
    it.shininess = float(std::max(lm->Shininess, 1));
    texBmp = lm->Texture.get();
  } else if (auto* cm = dynamic_cast<const TColorMaterialSource*>(material)) {
    it.mode = SceneMode::Color;
    it.diffuse = Straight(cm->Color);
  } else if (auto* tm = dynamic_cast<const TTextureMaterialSource*>(material)) {
    it.mode = SceneMode::Texture;
    texBmp = tm->Texture.get();
  } else {
    it.mode = SceneMode::Lit;  // no material: plain lit grey
    it.diffuse = glm::vec4(0.8f, 0.8f, 0.8f, 1.f);
    it.ambient = glm::vec4(0.2f, 0.2f, 0.2f, 1.f);
  }
  if (texBmp) it.tex = res_.textures.Get(*texBmp, res_.frame);
  if (it.mode == SceneMode::Texture && !it.tex) {  // a texture material without a picture: plain white
    it.mode = SceneMode::Color;
    it.diffuse = glm::vec4(1.f);
  }
  if (SaturatesWhite(it)) {  // the same white pixels for a fraction of the shading
    it.mode = SceneMode::Color;
    it.diffuse = glm::vec4(1.f, 1.f, 1.f, it.diffuse.a);
    it.tex = nullptr;
  }
  // Drawn with alpha zero everywhere (a material whose diffuse colour is fully transparent), a
  // mesh changes no pixel and writes no depth: leave it out.
  return it.mode == SceneMode::Texture || it.diffuse.a * it.opacity > 0.f;
}

TexFilter GLContext3D::TextureFilterFor(const Item& it, const glm::vec4& eye, bool outside) const {
  // Mipmaps only when the texture is shown much smaller than its size: the mesh's projected
  // extent in pixels against the texture's.
  glm::vec3 ext = it.mesh->boundsMax - it.mesh->boundsMin;
  float worldSize = glm::length(glm::vec3(it.model * glm::vec4(ext, 0.f)));
  float focalPx = float(target_.height) * 0.5f / std::tan(glm::radians(fovDeg_) * 0.5f);
  // Out of view, the distance it will be at once the view turns towards it.
  const float depth = outside ? glm::length(glm::vec3(eye)) : eye.z;
  float px = depth > near_ ? worldSize * focalPx / depth : 1e9f;
  float texels = float(std::max(it.tex->width, it.tex->height)) * 0.5f;
  return texels > 1.5f * px ? TexFilter::Trilinear : TexFilter::Bilinear;
}

void GLContext3D::LeaveOutDarkLights(Item& it) const {
  if (it.mode != SceneMode::Lit || it.twoSide || it.mesh->darkPlanes.empty()) return;
  // Lights that cannot reach the drawn side (a star's own light inside it) are left out.
  const glm::mat4 toLocal = glm::inverse(it.model);
  const float margin = 1e-4f * glm::length(it.mesh->boundsMax - it.mesh->boundsMin);
  for (size_t i = 0; i < lights_.size() && i < size_t(RenderResources::kMaxLights); ++i)
    if (LeavesDark(it.mesh->darkPlanes, glm::vec3(toLocal * glm::vec4(lights_[i].Position, 1.f)), margin))
      it.lights &= ~(1u << i);
}

void GLContext3D::Submit(Item& it) {
  bool texOpaque = !it.tex || it.tex->allOpaque;
  it.blend = it.opacity < 1.f || (it.mode != SceneMode::Texture && it.diffuse.a < 1.f) || !texOpaque;
  if (it.mode == SceneMode::Color) it.blend = it.opacity < 1.f || it.diffuse.a < 1.f;
  if (it.blend) {
    it.rect = PixelRect(*it.mesh, it.model);
    translucent_.push_back(it);
    return;
  }
  it.ellipsoid = exactEllipsoids_ && DrawsAsEllipsoid(it);
  // The first opaque mesh after a depth clear, a convex shell with the eye inside (a sky sphere):
  // it covers each pixel at most once and lies behind everything inside it, so it is drawn without
  // the depth test and writes, which a software rasteriser pays for at every pixel. (Something
  // beyond the shell would show in front of it; a sky is the outermost thing of its scene.)
  if (depthJustCleared_ && !it.mesh->shell.planes.empty()) {
    glm::vec3 eyeWorld = glm::vec3(glm::inverse(view_) * glm::vec4(0, 0, 0, 1));
    glm::vec3 eyeLocal = glm::vec3(glm::inverse(it.model) * glm::vec4(eyeWorld, 1.f));
    float margin = 1e-3f * glm::length(it.mesh->boundsMax - it.mesh->boundsMin);
    it.backdrop = InsideShell(it.mesh->shell.planes, eyeLocal, margin);
    if (it.backdrop && it.tex && it.filter == TexFilter::Bilinear &&
        BackdropMagnification(*it.mesh, *it.tex) >= kDoubleBackdropAbove)
      it.filter = TexFilter::NearestFromDoubled;
  }
  depthJustCleared_ = false;
  if (it.backdrop && FillsView(*it.mesh, it.model)) {
    filledView_ = true;
    pendingClear_ = false;
  }
  FlushPendingClear();
  if (depthDeferred_ && !it.backdrop) {
    it.rect = PixelRect(*it.mesh, it.model);
    deferred_.push_back(it);
    return;
  }
  Draw(it);
}

float GLContext3D::BackdropMagnification(const GLMesh& mesh, const GLTexture& tex) const {
  // A closed shell around the eye covers the whole sphere of directions, 4 pi steradians, whatever
  // its shape: its texels per radian on average, against the view's pixels per radian.
  if (!mesh.shell.closed || mesh.uvArea <= 0.f) return 0.f;
  constexpr float kFourPi = 12.5663706f;
  const float texelsPerRadian = std::sqrt(mesh.uvArea * float(tex.width) * float(tex.height) / kFourPi);
  const float pixelsPerRadian = float(target_.height) * 0.5f / std::tan(glm::radians(fovDeg_) * 0.5f);
  return pixelsPerRadian / texelsPerRadian;
}

void GLContext3D::FlushPendingClear() {
  if (!pendingClear_) return;
  pendingClear_ = false;
  // The target's rectangle: the scissor BeginScene set, or the whole framebuffer.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(pendingColor_.r, pendingColor_.g, pendingColor_.b, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
}

int GLContext3D::ReachingLights(const Item& it, const TLightInfo** lit) const {
  int n = 0;
  for (size_t i = 0; i < lights_.size() && i < size_t(RenderResources::kMaxLights); ++i)
    if (it.lights >> i & 1u) lit[n++] = &lights_[i];
  return n;
}

GLProgram* GLContext3D::ProgramFor(const Item& it, int lights) {
  const SceneProgram variant = it.mode == SceneMode::Color     ? SceneProgram::Color
                               : it.mode == SceneMode::Texture ? SceneProgram::Texture
                               : it.tex                        ? SceneProgram::LitTextured
                                                               : SceneProgram::Lit;
  const bool specular = lights > 0 && it.specular.r + it.specular.g + it.specular.b > 0.f;
  return res_.Scene(variant, lights, specular, it.twoSide, it.ellipsoid);
}

bool GLContext3D::DrawsAsEllipsoid(const Item& it) const {
  // Multisampled, the mesh's edges are smoothed sample by sample; the exact surface, found once per
  // pixel, would have jagged ones.
  if (multisampled_ || !it.mesh->ellipsoid || (it.tex && !it.mesh->sphereTexCoords) || it.twoSide || it.blend ||
      std::abs(glm::determinant(glm::mat3(it.model))) < 1e-12f)
    return false;
  const glm::vec3 c = (it.mesh->boundsMin + it.mesh->boundsMax) * 0.5f;
  const glm::vec3 h = (it.mesh->boundsMax - it.mesh->boundsMin) * 0.5f;
  // The eye outside the box, and every corner beyond the near plane (the eye looks along +Z): the
  // box's front faces then cover all of the ellipsoid's pixels.
  const glm::vec3 eye = glm::vec3(glm::inverse(view_) * glm::vec4(0, 0, 0, 1));
  const glm::vec3 eyeUnit = (glm::vec3(glm::inverse(it.model) * glm::vec4(eye, 1.f)) - c) / h;
  if (glm::max(glm::max(std::abs(eyeUnit.x), std::abs(eyeUnit.y)), std::abs(eyeUnit.z)) < 1.01f) return false;
  const glm::mat4 toEye = view_ * it.model;
  for (int k = 0; k < 8; ++k) {
    const glm::vec3 corner = c + h * glm::vec3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
    if ((toEye * glm::vec4(corner, 1.f)).z < near_ * 1.01f) return false;
  }
  return true;
}

void GLContext3D::Prepare(const Item& it) {
  // What a mesh's first draw would otherwise do in the middle of a turn: upload its texture (done
  // by the caller's Get), build its mipmaps when it is far, compile its program. The texture stays
  // resident too, as it is used in every frame the mesh is in the scene.
  const TLightInfo* lit[RenderResources::kMaxLights];
  const int n = ReachingLights(it, lit);
  (void)ProgramFor(it, n);
  if (it.mesh->ellipsoid && (!it.tex || it.mesh->sphereTexCoords) && !it.twoSide) {
    Item exact = it;  // and the program of the exact ellipsoid, as it may be drawn once in view
    exact.ellipsoid = true;
    (void)ProgramFor(exact, n);
  }
  if (it.tex && it.filter == TexFilter::Trilinear) TextureCache::Bind(*it.tex, TexFilter::Trilinear);
}

void GLContext3D::Draw(const Item& it, std::span<const Item> alike) {
  // The lights that can reach the mesh, in scene order.
  const TLightInfo* lit[RenderResources::kMaxLights];
  const int n = ReachingLights(it, lit);
  GLProgram* prog = ProgramFor(it, n);
  if (!prog) return;
  GLProgram& p = *prog;
  p.Use();
  glm::mat4 viewProj = GLProjection() * view_;
  glm::vec3 eye = glm::vec3(glm::inverse(view_) * glm::vec4(0, 0, 0, 1));
  glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(it.model)));
  glUniformMatrix4fv(p.Loc("uModel"), 1, GL_FALSE, glm::value_ptr(it.model));
  glUniformMatrix4fv(p.Loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniformMatrix3fv(p.Loc("uNormalMat"), 1, GL_FALSE, glm::value_ptr(normalMat));
  glUniform3fv(p.Loc("uEye"), 1, glm::value_ptr(eye));
  glUniform4fv(p.Loc("uDiffuse"), 1, glm::value_ptr(it.diffuse));
  glUniform3fv(p.Loc("uAmbient"), 1, glm::value_ptr(glm::vec3(it.ambient)));
  glUniform3fv(p.Loc("uEmissive"), 1, glm::value_ptr(glm::vec3(it.emissive)));
  glUniform1f(p.Loc("uAlpha"), it.diffuse.a * it.opacity);
  glUniform1f(p.Loc("uShininess"), it.shininess);
  glUniform1f(p.Loc("uOpacity"), it.opacity);
  glm::vec3 lp[RenderResources::kMaxLights], ld[RenderResources::kMaxLights], ls[RenderResources::kMaxLights];
  for (int i = 0; i < n; ++i) {
    lp[i] = lit[i]->Position;
    glm::vec4 c = ColorToVec4(lit[i]->Color);
    glm::vec3 lc = glm::vec3(c) * c.a;
    ld[i] = lc * glm::vec3(it.diffuse);
    ls[i] = lc * glm::vec3(it.specular);
  }
  if (n > 0) {
    glUniform3fv(p.Loc("uLightPos"), n, glm::value_ptr(lp[0]));
    glUniform3fv(p.Loc("uLightDiffuse"), n, glm::value_ptr(ld[0]));
    glUniform3fv(p.Loc("uLightSpecular"), n, glm::value_ptr(ls[0]));
  }
  glActiveTexture(GL_TEXTURE0);
  glUniform1i(p.Loc("uTex"), 0);
  if (it.tex) TextureCache::Bind(*it.tex, it.filter);

  bool mirrored = glm::determinant(glm::mat3(it.model)) < 0;
  glFrontFace(it.mesh->frontIsCCW != mirrored ? GL_CCW : GL_CW);
  if (it.blend) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  if (it.backdrop) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
  }
  if (it.ellipsoid) {
    DrawEllipsoids(alike.empty() ? std::span<const Item>(&it, 1) : alike);
    return;
  }
  glBindVertexArray(it.mesh->vao);
  if (it.backdrop) {
    DrawBackdrop(it);
    return;
  }
  if (it.twoSide && it.blend) {
    // Inside first, then the near side over it.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glDrawElements(GL_TRIANGLES, it.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    glCullFace(GL_BACK);
    glDrawElements(GL_TRIANGLES, it.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  } else {
    if (it.twoSide) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
    }
    glDrawElements(GL_TRIANGLES, it.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glBindVertexArray(0);
}

void GLContext3D::DrawBackdrop(const Item& it) {
  // Scissored to what opaque pictures leave open: without the depth test, the occluders no longer
  // keep the sky from being drawn under them. Drawn whole when that would take too many pieces.
  // Cells of 64 pixels, llvmpipe's tile: finer pieces split its tiles into more passes than the
  // pixels they leave out are worth.
  constexpr int kCell = 64;
  constexpr size_t kMaxPieces = 24;
  std::vector<glm::ivec4> open;
  if (!occluders_.empty()) open = OpenArea(occluders_, windowToTarget_, target_.width, target_.height, kCell);
  if (occluders_.empty() || open.size() > kMaxPieces) open = {{0, 0, target_.width, target_.height}};
  if (it.twoSide) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  }
  glEnable(GL_SCISSOR_TEST);
  for (const glm::ivec4& r : open) {
    glScissor(target_.x + r.x, target_.y + r.y, r.z, r.w);
    glDrawElements(GL_TRIANGLES, it.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glScissor(target_.x, target_.y, target_.width, target_.height);
  if (target_.wholeFramebuffer) glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void GLContext3D::DrawLines(const std::vector<glm::vec3>& points, const TMatrix3D& model, TAlphaColor color,
                            float opacity) {
  if (sceneDepth_ == 0 || points.size() < 2 || opacity <= 0) return;
  depthJustCleared_ = false;
  FlushPendingClear();
  MaterializeDepth();
  GLProgram* prog = res_.Scene(SceneProgram::Color, 0);
  if (!prog) return;
  GLProgram& p = *prog;
  p.Use();
  glm::mat4 viewProj = GLProjection() * view_;
  glUniformMatrix4fv(p.Loc("uModel"), 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix4fv(p.Loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glm::vec4 c = ColorToVec4(color);
  glUniform4fv(p.Loc("uDiffuse"), 1, glm::value_ptr(c));
  glUniform1f(p.Loc("uOpacity"), std::min(opacity, 1.f));
  bool blend = c.a * opacity < 1.f;
  if (blend) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(res_.lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, res_.lineVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(points.size() * sizeof(glm::vec3)), points.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_LINES, 0, GLsizei(points.size() / 2 * 2));
  glBindVertexArray(0);
}

void GLContext3D::CopyToBitmap(TBitmap& bmp) {
  int w = std::min(bmp.Width(), target_.width), h = std::min(bmp.Height(), target_.height);
  if (w <= 0 || h <= 0) return;
  GLint prevRead = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &prevRead);
  // Off-screen: the resolved texture; otherwise the target's own framebuffer.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_ ? fbo_ : target_.fbo);
  std::vector<uint8_t> px(size_t(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // The top-left of the target is at GL row (y + height - 1).
  glReadPixels(target_.x, target_.y + target_.height - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(prevRead));
  uint8_t* dst = bmp.MapWrite();
  const int bw = bmp.Width();
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = px.data() + size_t(h - 1 - y) * w * 4;
    uint8_t* row = dst + size_t(y) * bw * 4;
    for (int x = 0; x < w; ++x) {
      uint8_t a = src[x * 4 + 3];
      for (int k = 0; k < 3; ++k) {
        uint8_t c = src[x * 4 + k];
        // Targets hold premultiplied colour; bitmaps are straight.
        row[x * 4 + k] = (a == 0 || a == 255) ? c : uint8_t(std::min(255, (c * 255 + a / 2) / a));
      }
      row[x * 4 + 3] = a;
    }
  }
}

}  // namespace render
