#pragma once
// What the program says to and asks of its page (index.html): the parameters of the page's
// address, the state a script ends in, the moment the first frame is drawn, the sound, errors, links.
#include <string>

namespace platform_web {

// The value of `name` in the page's address (?seed=7&script=...), decoded; "" when absent.
std::string PageParam(const char* name);
// Whether the address names that parameter at all.
bool HasPageParam(const char* name);
// Publishes the scripted run's final state (the script's `dump` JSON), what its lines printed and
// the form's size it ran at, as Module.tavrinState, Module.tavrinScriptOutput, Module.tavrinFormSize.
void PublishScriptResult(const std::string& state, const std::string& output, float formW, float formH);
// Notes when a step of the start was reached: Module.tavrinPhases[name], in milliseconds since the
// page started (the benchmark reports where the time to the menu goes).
void MarkPhase(const char* name);
// Marks the first drawn frame: Module.tavrinFirstFrameMs (milliseconds since the page started).
void MarkFirstFrame();
// The sound is on: Module.tavrinSoundOpenMs (what the press that opened it took) and
// Module.tavrinSoundMakeMs (the part of it spent making sounds not made beforehand).
void MarkSoundOpened(double ms, double makingMs);
// The game plays without sound, and why: Module.tavrinSoundState, and a warning on the console.
void ShowSoundState(const std::string& message);
// Tells the player something about their files (one set aside as corrupt, a save that failed): a
// line at the foot of the page for a while, a warning on the console, and Module.tavrinNotices.
void ShowNotice(const std::string& message);
// Shows a line over the game while it waits for something (empty: hides it); Module.tavrinWaiting.
void ShowWaiting(const std::string& message);
// Shows a message over the game and writes it to the console as an error.
void ShowError(const std::string& message);
// Opens a link in a new tab, without giving it access to this page.
bool OpenLink(const std::string& url);

}  // namespace platform_web
