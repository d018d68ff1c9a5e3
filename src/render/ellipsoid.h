#pragma once
// Whether a mesh's vertices and faces are those of a finely divided ellipsoid: every vertex on the
// ellipsoid that fills its bounding box, with that ellipsoid's normals, and no face far inside it
// (the mesh cache also asks that it be a closed convex shell). Such a mesh, opaque and
// untextured or textured as a sphere (below), is drawn as the exact ellipsoid it stands for: its
// box's front faces, each pixel finding where its ray meets the surface (gl_context3d_ellipsoids.cpp). A software rasteriser pays for every
// small triangle of a sphere a few dozen pixels wide; the box has at most six in view.
#include "framework/mesh_data.h"

namespace render {

// `faceDepth`: how far inside the ellipsoid a triangle's centre may lie, as a fraction of the radius.
// The default takes spheres of 16 x 12 and finer, whose facets only approximate the curve, and
// leaves coarser meshes, whose facets are part of their look, to be drawn as they are.
bool IsFineEllipsoid(const TMeshData& mesh, float faceDepth = 0.04f);

// Whether the mesh's texture coordinates are the sphere's own (as the mesh builder lays them out):
// across from the seam at +Z, once round the pole axis Y, and from the +Y pole at the top of the
// picture to the -Y pole at its bottom. A textured ellipsoid is drawn exactly only then, each pixel
// finding its texel from where its ray meets the surface.
bool HasSphereTexCoords(const TMeshData& mesh);

}  // namespace render
