#pragma once
// Height routines of the kit's 3D utilities: the height of a cell-per-pixel terrain mesh under a
// point, and barycentric interpolation inside one triangle. Free functions, no state.
#include "framework/control3d.h"
#include "framework/types.h"

// The terrain height under P (node coordinates) for a mesh laid out by TNVXHeightmap: cx x cz cells
// of four vertices each, spread over the node's Width and Depth. Returns the interpolated height
// times `scale`, or 0 when P is outside the grid or a count is 0. Throws std::out_of_range
// ("Argument hors limites") when a vertex it needs is missing from the node's mesh data.
float hauteurSurMaillage(const TMesh& node, TPoint3D P, float scale, int cx, int cz);

// The height at position `pos` (X is an X, Y is a Z) on the plane through p1, p2, p3 (X and Z span
// the triangle, Y holds the heights). A degenerate triangle (zero area in X/Z) gives a non-finite result.
float hauteurBarycentrique(TPoint3D p1, TPoint3D p2, TPoint3D p3, TPointF pos);
