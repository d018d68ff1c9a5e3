#pragma once
// Records what a form receives (keys, mouse, the client size) as a script of the driver's
// language, each input after the timer firings that came before it, so that a headless run of the
// recording with the same seed and size ends in the same state.
#include <cstdint>
#include <ostream>
#include <string>
#include "framework/form.h"

namespace game {

class ScriptRecorder : public TFormInputObserver {
 public:
  // Starts recording the form's inputs into `out`; the first line is a comment with the command
  // that replays the recording from `fileName`.
  ScriptRecorder(TForm& form, std::ostream& out, uint32_t seed, const std::string& fileName);
  ~ScriptRecorder() override;
  ScriptRecorder(const ScriptRecorder&) = delete;
  ScriptRecorder& operator=(const ScriptRecorder&) = delete;

  // A script line played into the form: the inputs it makes are not recorded one by one; once it
  // has run, the line itself is (ran == false: it was refused and had no effect).
  void BeginScriptLine();
  void EndScriptLine(const std::string& line, bool ran);
  // Writes the firings since the last input and a final `dump`, so the replay prints the state the
  // recorded run ended in. Nothing is recorded afterwards.
  void Finish();

  void KeyDown(uint16_t key, char32_t keyChar) override;
  void KeyUp(uint16_t key, char32_t keyChar) override;
  void MouseDown(TMouseButton button, TShiftState shift, float x, float y) override;
  void MouseMove(TShiftState shift, float x, float y) override;
  void MouseUp(TMouseButton button, TShiftState shift, float x, float y) override;
  void MouseLeaveWindow() override;
  void ClientResized(float w, float h) override;
  void PadAxis(TPadAxis axis, float value) override;
  void PadButton(TPadButton button, bool down) override;
  void PadConnection(bool connected) override;

 private:
  bool Recording() const { return !finished_ && scriptDepth_ == 0; }
  // Writes one line after a `tick` line for the firings since the last one written.
  void Write(const std::string& line);
  void FlushTicks();
  void PauseChanged(bool paused);
  void WriteSettings();
  std::string Point(float x, float y) const;

  TForm& form_;
  std::ostream& out_;
  uint64_t lastFiring_;
  int scriptDepth_ = 0;
  bool finished_ = false;
};

// Quotes a file name for a POSIX shell when it needs it ('it''s' style quoting for single quotes).
std::string ShellQuoted(const std::string& text);

}  // namespace game
