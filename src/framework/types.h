#pragma once
// Basic value types shared by the whole model: points, rectangles, colours, matrices.
// No GL, no SDL here: the model is plain C++ and glm.
#include <cstdint>
#include <cmath>
#include <glm/glm.hpp>

// Two single-precision floats: cursor positions in control coordinates, 2D sizes.
struct TPointF {
  float X = 0, Y = 0;
  constexpr TPointF() = default;
  constexpr TPointF(float x, float y) : X(x), Y(y) {}
  constexpr TPointF operator+(TPointF o) const { return {X + o.X, Y + o.Y}; }
  constexpr TPointF operator-(TPointF o) const { return {X - o.X, Y - o.Y}; }
  constexpr bool operator==(const TPointF&) const = default;
};

// Three single-precision floats with component-wise arithmetic: positions, sizes, directions, factors.
struct TPoint3D {
  float X = 0, Y = 0, Z = 0;
  constexpr TPoint3D() = default;
  constexpr TPoint3D(float x, float y, float z) : X(x), Y(y), Z(z) {}
  constexpr TPoint3D operator+(TPoint3D o) const { return {X + o.X, Y + o.Y, Z + o.Z}; }
  constexpr TPoint3D operator-(TPoint3D o) const { return {X - o.X, Y - o.Y, Z - o.Z}; }
  // Component-wise product.
  constexpr TPoint3D operator*(TPoint3D o) const { return {X * o.X, Y * o.Y, Z * o.Z}; }
  constexpr TPoint3D operator*(float k) const { return {X * k, Y * k, Z * k}; }
  constexpr bool operator==(const TPoint3D&) const = default;
  double Length() const { return std::sqrt(double(X) * X + double(Y) * Y + double(Z) * Z); }
  // Unit vector; a vector of length 1e-4 or less is returned unchanged.
  TPoint3D Normalize() const {
    double l = Length();
    if (l <= 1e-4) return *this;
    return {float(X / l), float(Y / l), float(Z / l)};
  }
  glm::vec3 ToGlm() const { return {X, Y, Z}; }
  static TPoint3D FromGlm(const glm::vec3& v) { return {v.x, v.y, v.z}; }
};

// Axis-aligned rectangle in 2D control or window coordinates.
struct TRectF {
  float Left = 0, Top = 0, Right = 0, Bottom = 0;
  constexpr TRectF() = default;
  constexpr TRectF(float l, float t, float r, float b) : Left(l), Top(t), Right(r), Bottom(b) {}
  constexpr float Width() const { return Right - Left; }
  constexpr float Height() const { return Bottom - Top; }
  constexpr bool Contains(TPointF p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  constexpr TPointF Center() const { return {(Left + Right) * 0.5f, (Top + Bottom) * 0.5f}; }
  constexpr bool operator==(const TRectF&) const = default;
};

// 32-bit ARGB colour, as written xAARRGGBB.
using TAlphaColor = uint32_t;
namespace TAlphaColors {
constexpr TAlphaColor White = 0xFFFFFFFF, Black = 0xFF000000, Red = 0xFFFF0000, Snow = 0xFFFFFAFA,
                      Gold = 0xFFFFD700, Darkgreen = 0xFF006400, Null = 0x00000000;
}
inline constexpr float ColorA(TAlphaColor c) { return float((c >> 24) & 0xFF) / 255.f; }
inline constexpr float ColorR(TAlphaColor c) { return float((c >> 16) & 0xFF) / 255.f; }
inline constexpr float ColorG(TAlphaColor c) { return float((c >> 8) & 0xFF) / 255.f; }
inline constexpr float ColorB(TAlphaColor c) { return float(c & 0xFF) / 255.f; }
inline glm::vec4 ColorToVec4(TAlphaColor c) { return {ColorR(c), ColorG(c), ColorB(c), ColorA(c)}; }
// Linear blend of two colours channel by channel, t in [0, 1].
TAlphaColor InterpolateColor(TAlphaColor a, TAlphaColor b, float t);

// 4x4 matrix, column vectors (glm convention): world = parent * local.
using TMatrix3D = glm::mat4;
