// Pausing the game: the animation timer stands still (the tick, the patrols, the planets, the
// joystick's glide), the game's inputs wait, and a panel over everything says how to resume.
#include "framework/animation.h"
#include "game/form_looks.h"
#include "game/uMain.h"

void TfMain::BuildPause() {
  // Last child of the form: drawn over both screens and the first to be hit, so a click anywhere
  // lands on it and nothing under it moves. A frame without a name, as the buttons' captions are:
  // the form's own named objects stay as they are; the panel in it is named.
  layPause = Make<TLayout>(this, this, "");
  layPause->SetAlign(TAlignLayout::Client);
  layPause->HitTest = true;
  layPause->SetVisible(false);

  recPause = Make<TRectangle>(this, layPause, "recPause");
  recPause->SetSize(420, 150);
  recPause->SetAlign(TAlignLayout::Center);
  recPause->Fill = TBrush(TBrushKind::Solid, 0xFF1389AE);
  recPause->Stroke.Color = 0xFF585858;
  recPause->Stroke.Thickness = 3;
  recPause->XRadius = recPause->YRadius = 10;
  recPause->HitTest = false;

  lblPause = game::MakeLabel(this, recPause, "lblPause", "Paused", TAlphaColors::White, 28, game::kWeightBlack, true);
  lblPause->TextSettings.HorzAlign = TTextAlign::Center;
  lblPause->TextSettings.VertAlign = TTextAlign::Center;
  lblPause->SetHeight(60);
  lblPause->SetAlign(TAlignLayout::Top);
  lblPause->Margins.Top = 15;

  lblPauseHint = game::MakeLabel(this, recPause, "lblPauseHint", "Press P or Start, or click, to resume",
                                 TAlphaColors::White, 16, game::kWeightSemibold);
  lblPauseHint->TextSettings.HorzAlign = TTextAlign::Center;
  lblPauseHint->TextSettings.VertAlign = TTextAlign::Center;
  lblPauseHint->SetAlign(TAlignLayout::Client);
  lblPauseHint->Margins = {20, 0, 20, 15};
}

bool TfMain::Pause() {
  if (paused_ || !laySpace->Visible()) return false;  // only a game pauses
  paused_ = true;
  TAnimator::Default().SetPaused(true);
  // A drag of the on-screen joystick in progress ends here: the pointer now belongs to the panel.
  CancelMouseCapture();
  layPause->SetVisible(true);
  if (OnPauseChanged) OnPauseChanged(true);
  return true;
}

bool TfMain::Resume() {
  if (!paused_) return false;
  paused_ = false;
  TAnimator::Default().SetPaused(false);
  layPause->SetVisible(false);
  // The keys and buttons let go of during the pause are released now, so none stays held.
  std::vector<std::function<void()>> pending;
  pending.swap(pendingReleases_);
  for (const auto& release : pending) release();
  if (OnPauseChanged) OnPauseChanged(false);
  return true;
}

void TfMain::releaseOrDefer(std::function<void()> release) {
  if (paused_) pendingReleases_.push_back(std::move(release));
  else release();
}

void TfMain::FormFocusChanged(TFmxObject*, bool focused) {
  if (!focused && pauseOnFocusLoss) Pause();
}
