#pragma once
// Makes off-screen GL contexts (render to a texture, copy into a bitmap) for the model.
#include "framework/context3d.h"
#include "render/render_resources.h"

namespace render {

class GLContextManager : public TContextManager {
 public:
  explicit GLContextManager(RenderResources& res) : res_(res) {}
  // An FBO-backed context of the given size; nullptr when the size cannot be drawn.
  std::unique_ptr<TContext3D> CreateFromTexture(int width, int height, int samples, bool depth) override;

 private:
  RenderResources& res_;
};

}  // namespace render
