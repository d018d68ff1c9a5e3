#include "game/effects_frame.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include "game/uMain.h"
#include "kit/NVXHeightmap.h"
#include "kit/NVXPlayerPosition.h"
#include "kit/NVXViewport3D.h"

namespace game {
namespace {

constexpr float kSpeedLimit = 0.15f;  // the ship's speed limit either way
constexpr float kNear = 0.5f;         // nearer than this in front of the eye nothing is marked

// The eye's view of the scene, as the renderer sets it up for the viewport.
struct View {
  glm::mat4 eye{1};   // scene root -> eye (+Z ahead, -Y up)
  glm::mat4 world{1}; // the world node's frame -> scene root
  float width = 0, height = 0;
  float focal = 1;    // screen units per unit of X/Z or Y/Z

  glm::vec3 Eye(const glm::vec3& root) const { return glm::vec3(eye * glm::vec4(root, 1)); }
  glm::vec3 EyeOfWorld(TPoint3D p) const { return Eye(glm::vec3(world * glm::vec4(p.ToGlm(), 1))); }
  TPointF Screen(const glm::vec3& e) const {
    return {width / 2 + e.x / e.z * focal, height / 2 + e.y / e.z * focal};
  }
  bool OnScreen(TPointF p) const { return p.X >= 0 && p.Y >= 0 && p.X < width && p.Y < height; }
};

View ViewOf(const TfMain& f) {
  View v;
  const TCamera* cam = f.NVXPlayerPosition->getCamera();
  v.eye = cam->CameraMatrix();
  v.world = f.hSol->AbsoluteMatrix();
  v.width = f.NVXViewport3D->Width();
  v.height = f.NVXViewport3D->Height();
  const float fov = std::clamp(cam->AngleOfView, 1.f, 179.f);
  v.focal = v.height / 2 / std::tan(glm::radians(fov) / 2);
  return v;
}

bool Overlaps(const TRectF& a, const TRectF& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

TRectF Inflated(const TRectF& r, float d) { return {r.Left - d, r.Top - d, r.Right + d, r.Bottom + d}; }

// A bracket that would cross the crosshair grows to go round it instead.
TRectF AroundCrosshair(TRectF box, const TRectF& crosshair) {
  const TRectF keepOut = Inflated(crosshair, 4);
  if (!Overlaps(box, keepOut)) return box;
  const TRectF ring = Inflated(crosshair, 10);
  return {std::min(box.Left, ring.Left), std::min(box.Top, ring.Top), std::max(box.Right, ring.Right),
          std::max(box.Bottom, ring.Bottom)};
}

std::vector<ScreenBurst> Project(const View& v, const std::vector<TimedEffect>& effects, float from, float to,
                                 float minRadius, float maxRadius) {
  std::vector<ScreenBurst> out;
  for (const TimedEffect& e : effects) {
    const glm::vec3 eye = v.EyeOfWorld(e.position);
    if (eye.z < kNear) continue;
    const float p = e.Progress();
    const float radius = std::clamp((from + (to - from) * p) * v.focal / eye.z, minRadius, maxRadius);
    out.push_back({v.Screen(eye), radius, p});
  }
  return out;
}

// Where the arrow's tip goes along `dir` from the crosshair: inside the view, clear of its edges
// and of the console at the bottom.
TPointF ArrowTip(const View& v, TPointF from, glm::vec2 dir) {
  const float left = 70, right = v.width - 70, top = 70, bottom = v.height * 0.72f;
  float t = 1e9f;
  if (dir.x > 1e-6f) t = std::min(t, (right - from.X) / dir.x);
  if (dir.x < -1e-6f) t = std::min(t, (left - from.X) / dir.x);
  if (dir.y > 1e-6f) t = std::min(t, (bottom - from.Y) / dir.y);
  if (dir.y < -1e-6f) t = std::min(t, (top - from.Y) / dir.y);
  t = std::max(t, 0.f);
  return {from.X + dir.x * t, from.Y + dir.y * t};
}

}  // namespace

RadarBlip RadarPlace(TPoint3D eye) {
  RadarBlip b;
  b.x = eye.X / kRadarRange;
  b.y = eye.Z / kRadarRange;
  const float r = std::hypot(b.x, b.y);
  if (r > 0.95f) {  // beyond the reach: on the rim, in its direction
    b.x *= 0.95f / r;
    b.y *= 0.95f / r;
  }
  // A saucer is about 0.3 high: within 2 units it counts as level.
  b.height = -eye.Y > 2 ? 1 : -eye.Y < -2 ? -1 : 0;
  return b;
}

EffectsFrame ComputeEffectsFrame(const TfMain& f) {
  EffectsFrame fr;
  const View v = ViewOf(f);
  const EffectsModel& m = f.effects;
  const TControl* cross = f.imgViseur;
  fr.crosshair = {cross->Position.X, cross->Position.Y, cross->Position.X + cross->Width(),
                  cross->Position.Y + cross->Height()};
  const TPointF centre = fr.crosshair.Center();

  // Sizes in scene units (a saucer is 1 wide), kept readable far away and not overwhelming close by.
  fr.bursts = Project(v, m.Bursts(), 0.7f, 2.2f, 14, v.height * 0.3f);
  fr.flashes = Project(v, m.SaucerFlashes(), 0.5f, 0.7f, 8, 70);

  // Pickup texts rise from just above the crosshair and fade out; a newer one sits above an older.
  float stack = 0;
  for (auto it = m.Pickups().rbegin(); it != m.Pickups().rend(); ++it) {
    const float p = it->Progress();
    const float bottom = fr.crosshair.Top - 8 - 40 * p - stack;
    fr.pickups.push_back({it->text, it->colour, {centre.X - 200, bottom - 30, centre.X + 200, bottom},
                          1 - p * p});
    stack += 30;
  }

  // Saucers: brackets on screen, the nearest one for the arrow, blips for the radar.
  float nearest = 0;
  glm::vec3 nearestEye{0};
  bool any = false;
  for (const TFmxObject* o : f.dmyEnnemis->Children()) {
    const auto* s = dynamic_cast<const TControl3D*>(o);
    if (!s || !s->Visible) continue;
    const glm::vec3 eye = v.Eye(s->AbsolutePosition().ToGlm());
    const float distance = glm::length(eye);
    RadarBlip blip = RadarPlace(TPoint3D::FromGlm(eye));
    blip.saucer = true;
    blip.colour = 0xFFFF4A3A;
    fr.radar.push_back(blip);
    if (!any || distance < nearest) {
      any = true;
      nearest = distance;
      nearestEye = eye;
    }
    if (eye.z < kNear) continue;
    const TPointF p = v.Screen(eye);
    if (!v.OnScreen(p)) continue;
    const float half = std::max(12.f, 0.6f * s->Width * v.focal / eye.z);
    const TRectF box{p.X - half, p.Y - half, p.X + half, p.Y + half};
    fr.brackets.push_back({AroundCrosshair(box, fr.crosshair), int(std::lround(distance))});
  }
  if (fr.brackets.empty() && any) {
    glm::vec2 dir(nearestEye.x, nearestEye.y);
    if (nearestEye.z > 1e-3f) {  // in front but off screen: the direction of its screen place
      const TPointF p = v.Screen(nearestEye);
      dir = {p.X - v.width / 2, p.Y - v.height / 2};
    }
    if (glm::length(dir) < 1e-4f) dir = {0, 1};  // straight behind: turn round, shown downwards
    dir = glm::normalize(dir);
    fr.arrow = EdgeArrow{ArrowTip(v, centre, dir), std::atan2(dir.y, dir.x), int(std::lround(nearest))};
  }
  for (const TFmxObject* o : f.dmyBonus->Children()) {
    const auto* b = dynamic_cast<const TControl3D*>(o);
    if (!b || !b->Visible) continue;
    const std::optional<BonusKind> kind = BonusKindOfTag(b->Tag);
    RadarBlip blip = RadarPlace(TPoint3D::FromGlm(v.Eye(b->AbsolutePosition().ToGlm())));
    blip.colour = kind ? BonusColour(*kind) : TAlphaColors::White;
    fr.radar.push_back(blip);
  }

  fr.needle = std::clamp(0.5f - f.vitesse / (2 * kSpeedLimit), 0.f, 1.f);
  if (!std::isfinite(f.vitesse)) fr.needle = 0.5f;
  fr.damage = m.DamageFlash();
  fr.vignette = f.shield <= 20;

  const glm::vec3 eyeAt(glm::inverse(v.eye)[3]);
  const float skyRadius = f.sky->Width * 0.5f;
  fr.backdrop = glm::length(eyeAt - f.sky->AbsolutePosition().ToGlm()) > skyRadius;
  const glm::vec3 battle(v.world[3]);
  fr.leaving = fr.backdrop || glm::length(f.NVXPlayerPosition->AbsolutePosition().ToGlm() - battle) > kBattleZoneRadius;
  fr.leavingShown = fr.leaving && std::fmod(m.Clock(), 0.8f) < 0.5f;
  return fr;
}

}  // namespace game
