#pragma once
// The recipe of each sound (recipes_*.cpp). Each returns raw samples; sound_bank.cpp finishes them
// (level, fades, loop seam) from its table.
#include <functional>
#include <vector>

namespace audio::recipes {

using Samples = std::vector<float>;

// Fills `seconds` of samples from f(t, i): t in seconds, i the sample index.
Samples Render(double seconds, const std::function<double(double t)>& f);

Samples PlayerShot();
Samples SaucerShot();
Samples SaucerHit();
Samples SaucerDestroyed();
Samples ShipHit();
Samples Scrape(double loopSeconds);
Samples EngineHum(double loopSeconds);

Samples BonusShield();
Samples BonusAmmunition();
Samples BonusRange();
Samples BonusPower();
Samples Warning();
Samples Victory();
Samples Defeat();
Samples AmbientPad(double loopSeconds);
Samples MenuHover();
Samples MenuClick();

}  // namespace audio::recipes
