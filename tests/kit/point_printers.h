#pragma once
// Readable points in test failure messages (GoogleTest finds PrintTo next to the type).
#include <ostream>

#include "framework/types.h"

inline void PrintTo(const TPointF& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }
inline void PrintTo(const TPoint3D& p, std::ostream* os) {
  *os << "(" << p.X << ", " << p.Y << ", " << p.Z << ")";
}
