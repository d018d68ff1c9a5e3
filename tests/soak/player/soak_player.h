#pragma once
// A seeded random player that drives the game headless through the script driver, as a restless
// human would: keys held for random spells, fire, joystick drags, and Play / Ok cycles through many
// games (some ended early on purpose so that cycles come often). It checks after every game that
// the state still reads back and that a new game starts as clean as the first one did; between
// dumps it reads the form's state directly.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "soak_random.h"

class TForm;
namespace game {
class ScriptRunner;
}

namespace soak {

// What one game looked like.
struct GameRecord {
  uint64_t startTick = 0, endTick = 0;  // firings at Play and at the end message
  size_t saucers = 0, boxes = 0;        // children of the two containers just after Play
  bool won = false;                     // the victory text was shown
  bool forced = false;                  // the player forced the end with `set`
};

// The outcome of a session.
struct SoakReport {
  uint64_t ticks = 0;                   // firings played
  uint64_t rssAfterFirstGame = 0;       // resident bytes back on the menu after the first game
  uint64_t rssAtEnd = 0;                // resident bytes when the session stopped
  size_t maxShotsInFlight = 0;          // most player plus enemy shots seen in one dump
  std::vector<GameRecord> games;        // every game that reached its end message
  std::vector<std::string> problems;    // broken invariants and refused lines, in order
};

class SoakPlayer {
 public:
  // A fresh main form (the game seeded with `seed`, 1920 x 1080) and a player seeded with `seed` too.
  explicit SoakPlayer(uint32_t seed);
  ~SoakPlayer();
  SoakPlayer(const SoakPlayer&) = delete;
  SoakPlayer& operator=(const SoakPlayer&) = delete;

  // Plays until at least `ticks` firings have run (or too many problems piled up).
  SoakReport Run(uint64_t ticks);

 private:
  struct HeldKey {
    std::string name;
    uint64_t releaseAt;
  };

  void Do(const std::string& line);
  bool Dump(nlohmann::json& out);
  void Tick(int n);
  void PressKey();
  void DragJoystick();
  void ForceEnd();
  void StartGame();
  void FinishGame();
  void CheckAfterTicks();
  void Problem(const std::string& what);

  SoakRandom rng_;
  std::unique_ptr<TForm> form_;
  std::ostringstream out_;
  std::unique_ptr<game::ScriptRunner> runner_;
  int lineNo_ = 0;
  uint64_t ticks_ = 0;
  std::vector<HeldKey> held_;
  GameRecord current_;
  bool forcedEnd_ = false;
  bool dragging_ = false;  // the left button is down on the joystick
  SoakReport report_;
};

}  // namespace soak
