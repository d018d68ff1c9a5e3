#pragma once
// The kit showcase form: what the NVX components do, in one window. A terrain from a heightmap
// picture (a file, or the built-in one), ramp-coloured, with grid lines on the L key; a player rig
// walking on it at the terrain's height (arrows or Z/Q/S/D to walk and turn, the on-screen
// joystick to look around); two further cameras rendered through the viewport's views into
// picture-in-picture images; the measured frames per second.
#include <memory>
#include <string>
#include "framework/form.h"

// Builds the showcase form. `heightmapFile` empty: the built-in terrain. A file that cannot be
// loaded falls back to the built-in terrain and says why on screen, and in `problem` when given
// (left empty when the file was loaded).
std::unique_ptr<TForm> MakeKitDemoForm(const std::string& heightmapFile, std::string* problem = nullptr);
