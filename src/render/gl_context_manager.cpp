/*
 * Delegates off-screen context creation to GLContext3D, passing on the resources the manager holds
 * by reference.
 */
#include "render/gl_context_manager.h"

#include "render/gl_context3d.h"

namespace render {

std::unique_ptr<TContext3D> GLContextManager::CreateFromTexture(int width, int height, int samples, bool depth) {
  return GLContext3D::CreateOffscreen(res_, width, height, samples, depth);
}

}  // namespace render
