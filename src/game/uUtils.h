#pragma once
// TTir: the record of one shot in flight, kept by value in the form's two shot lists.
#include "framework/control3d.h"
#include "framework/types.h"

struct TTir {
  float portee = 0;                // how far the shot may get from its start, on X and on Z
  float vitesse = 0;               // speed factor applied to the aim when firing
  TSphere* projectile = nullptr;   // the shot's sphere in the scene; not owned
  TPoint3D direction;              // displacement per tick: the unit aim times vitesse
  TPoint3D positionDepart;         // start position, in the frame of the world node hSol
  // Field-by-field equality: removal from a list takes out the first equal record.
  bool operator==(const TTir&) const = default;
};
