#pragma once
// The numbers the renderer's shaders are specialised by, named once. Each enum's values are those
// of one shader define, and the shaders compare the define against the names that
// ShaderCodeDefines() writes from these enums (SHAPE_LINE, FILL_SOLID, QUAD_GLYPHS…), so the C++
// and the GLSL cannot drift apart.
#include <string>

namespace render {

// SHAPE of the shape shader.
enum class ShapeKind : int { Rectangle = 0, Ellipse = 1, Line = 2, Glow = 3 };
// CORNER of the shape shader: how a rectangle's corners are cut (Square: no rounding at all).
enum class CornerKind : int { Round = 0, Bevel = 1, InnerRound = 2, InnerLine = 3, Square = 4 };
// FILL of the shape shader: a solid colour or a gradient through colour stops.
enum class FillKind : int { Solid = 0, Linear = 1, Radial = 2 };
// CAP of the shape shader: the ends of a line.
enum class LineCap : int { Flat = 0, Round = 1 };
// MODE of the quad shader.
enum class QuadMode : int { Picture = 0, Glyphs = 1, Premultiplied = 2, Copy = 3 };
// MODE of the scene shader.
enum class SceneMode : int { Lit = 0, Color = 1, Texture = 2 };

inline int Code(auto e) { return static_cast<int>(e); }

// "#define SHAPE_RECTANGLE 0\n"… for every name above; given to every program before its own defines.
std::string ShaderCodeDefines();

}  // namespace render
