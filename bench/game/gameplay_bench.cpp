// The game tick under load, against a flat loop doing the same box tests over arrays, and a
// headless scripted game against real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/animation.h"
#include "game/entry.h"
#include "game/random.h"
#include "game/uMain.h"
#include "kit/NVXHeightmap.h"
#include "kit/NVXPlayerPosition.h"

// The form's private gameplay routines, for timing them without the dashboard.
class TfMainTestAccess {
 public:
  static void viderScene(TfMain& f) { f.viderScene(); }
  static void gameplay(TfMain& f) {
    f.gestionClavier();
    f.gestionBalles();
    f.gestionBallesEnnemis();
    f.deplacerVaisseau();
  }
};

namespace {

using Clock = std::chrono::steady_clock;

// A game in progress on an emptied scene: `saucers` still saucers spread like the game spreads
// them, `boxes` boxes, and shots of both sides in flight that climb slowly above the saucers, so
// they never end or hit and every tick does the same work. An enemy shot being in flight, no
// saucer fires.
struct Scene {
  std::unique_ptr<TForm> form;
  TfMain& F() { return static_cast<TfMain&>(*form); }

  Scene(int saucers, int boxes, int playerShots, int enemyShots) {
    TAnimator::Default().Reset();
    form = game::CreateMainForm({.seed = 5});
    form->SetClientSize(1280, 720);
    F().btnPlayClick(nullptr);
    TfMainTestAccess::viderScene(F());
    game::TRandomGenerator rnd(11);
    for (int i = 0; i < saucers; ++i) {
      auto* s = TFmxObject::Make<TSphere>(nullptr, F().dmyEnnemis);
      s->SetSize(1, 0.3f, 1);
      s->Position = TPoint3D(float(rnd.Next(300) - 150), float(rnd.Next(50) - 25), float(rnd.Next(300) - 150));
      s->Tag = 3;
    }
    for (int i = 0; i < boxes; ++i) {
      auto* b = TFmxObject::Make<TExtrudedRectangle>(nullptr, F().dmyBonus);
      b->SetSize(0.5f, 0.5f, 0.5f);
      b->Position = TPoint3D(float(rnd.Next(300) - 150), float(rnd.Next(50) - 25), float(rnd.Next(300) - 150));
      b->Tag = 1 + i % 4;
    }
    auto shot = [&](std::vector<TTir>& list) {
      TTir t;
      t.portee = 60;
      t.vitesse = 1.5f;
      t.positionDepart = TPoint3D(float(rnd.Next(100) - 50), 100, float(rnd.Next(100) - 50));
      t.direction = TPoint3D(0, 1e-4f, 0);
      t.projectile = TFmxObject::Make<TSphere>(nullptr, F().hSol);
      t.projectile->SetSize(0.2f, 0.2f, 0.2f);
      t.projectile->Position = t.positionDepart;
      list.push_back(t);
    };
    for (int i = 0; i < playerShots; ++i) shot(*F().listeBalles);
    for (int i = 0; i < enemyShots; ++i) shot(*F().listeBallesEnnemis);
    F().tirEnnemiEnCours = enemyShots > 0;
    F().NVXPlayerPosition->Position = {0.5f, 0.5f, 170};  // clear of everything
  }
  ~Scene() {
    form.reset();
    TAnimator::Default().Reset();
  }
};

// The box test of the game's collisions, over plain arrays.
struct Boxes {
  std::vector<float> x, y, z, w, h, d;
  void Add(TPoint3D p, TPoint3D s) {
    x.push_back(p.X), y.push_back(p.Y), z.push_back(p.Z);
    w.push_back(s.X), h.push_back(s.Y), d.push_back(s.Z);
  }
  size_t Size() const { return x.size(); }
  // The first box that overlaps the box at p of size s, or -1.
  int FirstHit(TPoint3D p, TPoint3D s) const {
    for (size_t i = 0; i < x.size(); ++i) {
      if ((s.X + w[i]) * 0.5f > std::fabs(p.X - x[i]) && (s.Y + h[i]) * 0.5f > std::fabs(p.Y - y[i]) &&
          (s.Z + d[i]) * 0.5f > std::fabs(p.Z - z[i]))
        return int(i);
    }
    return -1;
  }
};

TPoint3D SizeOf(const TControl3D* n) { return {n->Width, n->Height, n->Depth}; }

Boxes ArraysOf(const TFmxObject* container) {
  Boxes b;
  for (const TFmxObject* o : container->Children()) {
    auto* n = static_cast<const TControl3D*>(o);
    b.Add(n->Position, SizeOf(n));
  }
  return b;
}

// The same tests as one tick makes when nothing ends, hits or fires: each player shot against the
// saucers, each enemy shot against the probe, the probe against the saucers, the star, the boxes
// and three planets; shots moved and range-tested.
struct FlatTick {
  Boxes saucers, boxes, solids;
  std::vector<TPoint3D> player, enemy, playerStart, enemyStart;
  TPoint3D probe, probeSize{0.5f, 0.5f, 0.5f}, shotSize{0.2f, 0.2f, 0.2f}, step{0, 1e-4f, 0};
  explicit FlatTick(TfMain& f) {
    saucers = ArraysOf(f.dmyEnnemis);
    boxes = ArraysOf(f.dmyBonus);
    for (TDummy* s : {f.dmyStar, f.dmyBluePlanet, f.dmyAnneauPlanet, f.dmyPlaneteGrise}) solids.Add(s->Position, SizeOf(s));
    for (const TTir& t : *f.listeBalles) player.push_back(t.projectile->Position), playerStart.push_back(t.positionDepart);
    for (const TTir& t : *f.listeBallesEnnemis) enemy.push_back(t.projectile->Position), enemyStart.push_back(t.positionDepart);
    probe = f.NVXPlayerPosition->Position;
  }
  int Run() {
    int hits = 0;
    auto inRange = [](TPoint3D p, TPoint3D s) {
      return !(p.X > s.X + 60.0 || p.X < s.X - 60.0 || p.Z > s.Z + 60.0 || p.Z < s.Z - 60.0);
    };
    for (size_t i = 0; i < player.size(); ++i) {
      player[i] = player[i] + step;
      if (inRange(player[i], playerStart[i])) hits += saucers.FirstHit(player[i], shotSize) >= 0;
    }
    for (size_t i = 0; i < enemy.size(); ++i) {
      enemy[i] = enemy[i] + step;
      if (inRange(enemy[i], enemyStart[i])) {
        const float dx = std::fabs(enemy[i].X - probe.X), dy = std::fabs(enemy[i].Y - probe.Y),
                    dz = std::fabs(enemy[i].Z - probe.Z);
        hits += dx < 0.35f && dy < 0.35f && dz < 0.35f;
      }
    }
    hits += saucers.FirstHit(probe, probeSize) >= 0;
    hits += solids.FirstHit(probe, probeSize) >= 0;
    hits += boxes.FirstHit(probe, probeSize) >= 0;
    return hits;
  }
};

// CPU time of the calling thread, seconds: the machine is shared, so wall time also counts the
// time other processes hold the core.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Times `block` runs of f, in thread CPU seconds.
template <class F>
double Timed(int block, F&& f) {
  const double t0 = ThreadSeconds();
  for (int i = 0; i < block; ++i) f();
  return ThreadSeconds() - t0;
}

// One whole tick (dashboard included) and the gameplay part of it, each against the flat loop,
// measured in alternating blocks in the same run; the counters give the ratios.
void TickAgainstFlat(benchmark::State& state, int saucers, int boxes, int shots) {
  Scene scene(saucers, boxes, shots, shots);
  TfMain& f = scene.F();
  FlatTick flat(f);
  constexpr int kBlock = 64;
  double tick = 0, gameplay = 0, plain = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    tick += Timed(kBlock, [&] { f.aniPrincipaleProcess(nullptr); });
    gameplay += Timed(kBlock, [&] { TfMainTestAccess::gameplay(f); });
    plain += Timed(kBlock, [&] { benchmark::DoNotOptimize(flat.Run()); });
    runs += kBlock;
  }
  state.counters["tick_ns"] = tick / double(runs) * 1e9;
  state.counters["gameplay_ns"] = gameplay / double(runs) * 1e9;
  state.counters["flat_ns"] = plain / double(runs) * 1e9;
  state.counters["tick_over_flat"] = tick / plain;
  state.counters["gameplay_over_flat"] = gameplay / plain;
  state.counters["shots_in_flight"] = double(f.listeBalles->size() + f.listeBallesEnnemis->size());
}

void BM_TickVsFlat_25Saucers25Boxes10Shots(benchmark::State& state) { TickAgainstFlat(state, 25, 25, 10); }
BENCHMARK(BM_TickVsFlat_25Saucers25Boxes10Shots);

// What the effects model adds to a tick: its advance alone, with nothing showing and with three
// bursts, a hit flash, a red flash and a pickup text showing, against a whole tick, in alternating
// blocks in the same run.
void BM_EffectsAdvanceInTick(benchmark::State& state) {
  Scene scene(25, 25, 10, 10);
  TfMain& f = scene.F();
  game::EffectsModel showing;
  auto refill = [&] {
    showing.Clear();
    for (int i = 0; i < 3; ++i) showing.OnGameEvent({.kind = game::EventKind::SaucerDestroyed});
    showing.OnGameEvent({.kind = game::EventKind::SaucerHit});
    showing.OnGameEvent({.kind = game::EventKind::ShipHit, .value = 10});
    showing.OnGameEvent({.kind = game::EventKind::BonusTaken, .bonus = game::BonusKind::Shield, .changed = true});
  };
  f.effects.Clear();
  constexpr int kBlock = 64, kAdvanceBlock = 8192;
  double tick = 0, idle = 0, busy = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    tick += Timed(kBlock, [&] { f.aniPrincipaleProcess(nullptr); });
    if (!f.effects.Empty()) {
      state.SkipWithError("something began to show during the ticks");
      break;
    }
    // Advances in longer blocks, so the clock's own cost is spread thin.
    idle += Timed(kAdvanceBlock, [&] { f.effects.Advance(0.01f); });
    refill();  // a millisecond of its ticks in the block: nothing ends within it
    busy += Timed(kAdvanceBlock, [&] { showing.Advance(1e-7f); });
    runs += kBlock;
  }
  const double advances = double(runs) / kBlock * kAdvanceBlock;
  state.counters["tick_ns"] = tick / double(runs) * 1e9;
  state.counters["advance_nothing_showing_ns"] = idle / advances * 1e9;
  state.counters["advance_six_showing_ns"] = busy / advances * 1e9;
  state.counters["nothing_showing_share_of_tick"] = idle / advances / (tick / double(runs));
}
BENCHMARK(BM_EffectsAdvanceInTick);

// 10 000 saucers and 100 player shots in flight: the tick must stay well within its 10 ms period.
void BM_Tick_10000Saucers100Shots(benchmark::State& state) {
  Scene scene(10000, 25, 100, 1);
  TfMain& f = scene.F();
  double cpu = 0;
  for (auto _ : state) cpu += Timed(1, [&] { f.aniPrincipaleProcess(nullptr); });
  const double perTick = cpu / double(state.iterations());
  state.counters["tick_cpu_us"] = perTick * 1e6;
  state.counters["percent_of_10ms"] = perTick / 0.010 * 100;
  state.counters["shots_in_flight"] = double(f.listeBalles->size());
  state.counters["saucers"] = double(f.dmyEnnemis->ChildrenCount());
}
BENCHMARK(BM_Tick_10000Saucers100Shots)->Unit(benchmark::kMicrosecond);

// A scripted minute of play, headless: flying, turning, firing, with every animation on the timer.
std::string MinuteOfPlay() {
  std::string s = "click btnPlay\n";
  for (int second = 0; second < 60; ++second) {
    s += second % 2 ? "keydown z\n" : "keydown d\n";
    s += "keydown space\ntick 40\nkeyup space\n";
    s += "tick 50\n";
    s += second % 2 ? "keyup z\n" : "keyup d\n";
    s += "tick 10\n";
  }
  s += "dump\n";
  return s;
}

void BM_HeadlessScriptedMinute(benchmark::State& state) {
  const std::string script = MinuteOfPlay();
  constexpr double kGameSeconds = 60.0;  // 6000 ticks of 10 ms
  double wall = 0, cpu = 0;
  for (auto _ : state) {
    TAnimator::Default().Reset();
    auto form = game::CreateMainForm({.seed = 3});
    form->SetClientSize(1280, 720);
    std::ostringstream out;
    auto runner = game::MakeScriptRunner(*form, out);
    std::istringstream in(script);
    std::string line, error;
    int lineNo = 0;
    const auto t0 = Clock::now();
    const double c0 = ThreadSeconds();
    while (std::getline(in, line)) runner->RunLine(line, ++lineNo, error);
    cpu += ThreadSeconds() - c0;
    wall += std::chrono::duration<double>(Clock::now() - t0).count();
    benchmark::DoNotOptimize(out.str().size());
    runner.reset();
    form.reset();
    TAnimator::Default().Reset();
  }
  state.counters["times_real_time_cpu"] = kGameSeconds * double(state.iterations()) / cpu;
  state.counters["times_real_time_wall"] = kGameSeconds * double(state.iterations()) / wall;
}
BENCHMARK(BM_HeadlessScriptedMinute)->Unit(benchmark::kMillisecond);

}  // namespace
