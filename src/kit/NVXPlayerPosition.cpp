#include "kit/NVXPlayerPosition.h"

#include <glm/glm.hpp>

namespace {

// A helper node of the rig: owned by it, rebuilt by its constructor (so never stored), not
// selectable in a designer, sized like the player.
TDummy* makeRigNode(TNVXPlayerPosition* rig, TFmxObject* parent, float w, float h, float d) {
  auto* n = new TDummy(rig);
  n->Locked = true;
  n->Stored = false;
  n->Width = w;
  n->Height = h;
  n->Depth = d;
  if (parent) n->SetParent(parent);
  return n;
}

}  // namespace

TNVXPlayerPosition::TNVXPlayerPosition(TFmxObject* owner) : TDummy(owner) {
  fDummyOrientation = makeRigNode(this, this, fWidth, fHeight, fDepth);
  fCamera = new TCamera(this);
  fCamera->SetParent(fDummyOrientation);
  fNextPosition = makeRigNode(this, nullptr, fWidth, fHeight, fDepth);
  fPositionDirection = makeRigNode(this, fDummyOrientation, fWidth, fHeight, fDepth);
  fPositionDirection->Position.X = 0;
  fPositionDirection->Position.Y = 0;
  fPositionDirection->Position.Z = -0.01f;
  // Reads thirdPerson without placing the camera: a rig loaded with settings gets its real mode
  // through SetTypePosition.
  fTypePosition = TNVXTypePosition::thirdPerson;
}

TNVXPlayerPosition::~TNVXPlayerPosition() {
  // The children first (orientation node, and with it the camera and the direction node); the base
  // destruction then frees what the rig still owns, the look-ahead node.
  DeleteChildren();
}

void TNVXPlayerPosition::SetTypePosition(TNVXTypePosition value) {
  fTypePosition = value;
  switch (value) {
    case TNVXTypePosition::firstPerson:
      fCamera->Position = {0, 0, 0};
      fCamera->Target = nullptr;
      break;
    case TNVXTypePosition::thirdPerson:
      fCamera->Position = {0, -1, -3};
      fCamera->Target = this;
      break;
    case TNVXTypePosition::other:
      fCamera->Target = nullptr;
      break;
  }
}

// The direction node sits 0.01 from the rig, so subtracting the two absolute positions would lose
// most of its digits far from the origin; the offset is carried up from the rig's frame instead
// (the same vector with exact arithmetic).
TPoint3D TNVXPlayerPosition::ToDirectionNode() const {
  const TControl3D* dir = fPositionDirection;
  glm::vec4 p(dir->Position.ToGlm(), 1);
  const TControl3D* n = dir->ParentNode();
  for (; n && n != this; n = n->ParentNode()) p = n->LocalMatrix() * p;
  if (n != this) return dir->AbsolutePosition() - AbsolutePosition();  // not under the rig
  return TPoint3D::FromGlm(glm::mat3(AbsoluteMatrix()) * glm::vec3(p));
}

float TNVXPlayerPosition::AngleOfView() const { return fCamera->AngleOfView; }
void TNVXPlayerPosition::SetAngleOfView(float degrees) { fCamera->AngleOfView = degrees; }

TPoint3D TNVXPlayerPosition::PositionCameraThirdPerson() const { return fCamera->Position; }
void TNVXPlayerPosition::SetPositionCameraThirdPerson(TPoint3D p) { fCamera->Position = p; }

// The look-ahead reference may have been replaced by null: skip it then.
void TNVXPlayerPosition::SetWidth(float v) {
  fWidth = v;
  fDummyOrientation->SetWidth(v);
  if (fNextPosition) fNextPosition->SetWidth(v);
  fPositionDirection->SetWidth(v);
}

void TNVXPlayerPosition::SetHeight(float v) {
  fHeight = v;
  fDummyOrientation->SetHeight(v);
  if (fNextPosition) fNextPosition->SetHeight(v);
  fPositionDirection->SetHeight(v);
}

void TNVXPlayerPosition::SetDepth(float v) {
  fDepth = v;
  fDummyOrientation->SetDepth(v);
  if (fNextPosition) fNextPosition->SetDepth(v);
  fPositionDirection->SetDepth(v);
}
