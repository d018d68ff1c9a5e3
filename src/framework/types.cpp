/*
 * Blends packed colours one byte at a time, alpha included.
 */
#include "framework/types.h"

#include <algorithm>

TAlphaColor InterpolateColor(TAlphaColor a, TAlphaColor b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  TAlphaColor r = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    int ca = int((a >> shift) & 0xFF), cb = int((b >> shift) & 0xFF);
    // Signed, since channels may fall: 255 to 0 at 0.25 gives 191.
    int c = int(std::lround(ca + (cb - ca) * double(t)));
    r |= TAlphaColor(std::clamp(c, 0, 255)) << shift;
  }
  return r;
}
