#pragma once
// GLSL 3.30 core sources of the renderer's programs.

namespace render::shaders {
// 2D: positions in local coordinates mapped by a 3x3 matrix to target pixels (y down).
extern const char* const kCanvasVertex;
// Anti-aliased shapes from signed distances: rounded rectangles, ellipses, lines, glows; built
// once per kind of shape and fill (see ShapeVariant).
extern const char* const kShapeFragment;
// The same for a batch of shapes: their rectangles, colours and strokes as vertex attributes.
extern const char* const kShapeBatchVertex;
// Triangles with a straight-alpha colour at each corner, interpolated (large gradients).
extern const char* const kColorVertex;
extern const char* const kColorFragment;
// Textured quads: pictures (straight or premultiplied alpha) and glyphs (alpha mask).
extern const char* const kQuadFragment;
// 3D meshes: per-pixel Phong lighting from point lights, flat colour, or unlit texture.
extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
}  // namespace render::shaders
