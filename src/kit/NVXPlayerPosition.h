#pragma once
// TNVXPlayerPosition: a player in a 3D scene, as a small rig of nodes.
//
//   rig (this)              Position = the player's position, RotationAngle.Y = the heading
//     orientation node      at the rig's origin, RotationAngle.X = the pitch
//       camera              looks along the orientation node's +Z when it has no target
//       direction node      at (0, 0, -0.01): rig -> direction node is the orientation node's -Z
//   look-ahead node         owned by the rig but in no scene: a free box of the player's size, for
//                           testing where the player would be after its next step
//
// The rig turns nothing by itself: a controller (TNVXJoystick, or the game's keys) changes the
// heading and the pitch. It is not a collision shape: use NextPosition() for that, because the
// rig node's own framework size (Width/Height/Depth fields) stays at the default of a new node.
#include "framework/control3d.h"

// Where the rig's camera sits.
enum class TNVXTypePosition {
  firstPerson,  // at the orientation node's origin, no target
  thirdPerson,  // at (0, -1, -3) in the orientation node, looking at the rig
  other,        // left where it is, no target
};

class TNVXPlayerPosition : public TDummy {
 public:
  // Builds the node tree. The placement reads thirdPerson but the camera is left as the framework
  // makes it (not moved, no target) until SetTypePosition is called.
  explicit TNVXPlayerPosition(TFmxObject* owner = nullptr);
  // Frees the children (orientation node with camera and direction node), then the look-ahead node.
  ~TNVXPlayerPosition() override;

  // The orientation node (pitch); owned by the rig, never free it.
  TDummy* getDummyOrientation() const { return fDummyOrientation; }
  // The camera; owned by the rig, never free it.
  TCamera* getCamera() const { return fCamera; }
  // The direction node; owned by the rig, never free it.
  TDummy* getPositionDirection() const { return fPositionDirection; }
  // The vector from the rig's origin to its direction node, in the scene root frame: where the rig
  // looks (the joystick's direction, the line a saucer fires back along).
  TPoint3D ToDirectionNode() const;

  // The look-ahead node (the one the rig made, unless replaced).
  TDummy* NextPosition() const { return fNextPosition; }
  // Replaces the look-ahead reference only: the old node is not freed (the rig still owns it) and
  // the new one is not resized; later size assignments go to the new node. Not owned by the rig.
  void SetNextPosition(TDummy* node) { fNextPosition = node; }

  // The camera placement mode.
  TNVXTypePosition TypePosition() const { return fTypePosition; }
  // Stores the mode and places the camera: position first, then target (see TNVXTypePosition).
  void SetTypePosition(TNVXTypePosition value);

  // The camera's angle of view, degrees (read from and written to the camera itself).
  float AngleOfView() const;
  void SetAngleOfView(float degrees);
  // The camera's position in the orientation node (read from and written to the camera itself).
  TPoint3D PositionCameraThirdPerson() const;
  void SetPositionCameraThirdPerson(TPoint3D p);

  // The player's size, as last given to the three sized nodes; 0 on a new rig.
  float GetWidth() const { return fWidth; }
  float GetHeight() const { return fHeight; }
  float GetDepth() const { return fDepth; }
  // Give the same dimension to the orientation node, the look-ahead node and the direction node
  // (in that order). The rig node's own Width/Height/Depth fields are left alone.
  void SetWidth(float v) override;
  void SetHeight(float v) override;
  void SetDepth(float v) override;

 private:
  TDummy* fDummyOrientation = nullptr;
  TDummy* fNextPosition = nullptr;
  TDummy* fPositionDirection = nullptr;
  TCamera* fCamera = nullptr;
  TNVXTypePosition fTypePosition = TNVXTypePosition::thirdPerson;
  float fWidth = 0;
  float fDepth = 0;
  float fHeight = 0;
};
