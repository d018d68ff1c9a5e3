/*
 * Builds a hidden panel of labelled figures once, then drives it from game events. Each event goes
 * to the counter first; a game start hides the panel and clears the beaten records, while a
 * victory or defeat hands the counter's summary to the records, merges what was beaten, and
 * rewrites the labels before showing them. The ids in kFigures tie the two halves together: the
 * constructor makes control names from them and Fill finds the labels by those names.
 */
#include "game/summary/summary_panel.h"

#include "game/form_looks.h"

namespace game {
namespace {

constexpr float kWidth = 300, kGap = 10, kLine = 20;

struct Figure {
  const char* id;
  const char* caption;
};
// The order must match the values array in Fill, which is paired with this one by index: a figure
// added here needs its value at the same place there.
constexpr Figure kFigures[] = {{"Time", "Time played"},          {"Shots", "Shots fired"},
                               {"Hits", "Hits"},                 {"Accuracy", "Accuracy"},
                               {"Saucers", "Saucers destroyed"}, {"Boxes", "Boxes taken"},
                               {"Shield", "Shield lost"}};

}  // namespace

SummaryPanel::SummaryPanel(TFmxObject* owner, TControl* message) : owner_(owner) {
  using M = TFmxObject;
  // The message's look: its fill, border and corners.
  panel_ = M::Make<TRectangle>(owner, message, "recSummary");
  // In the message's own coordinates, so the top edge is its height plus the gap. With seven
  // figures the height is 12 + 20 * 7 + 30 = 182: the vertical padding, the rows, and room for the
  // 26-high record row.
  panel_->SetBounds(0, message->Height() + kGap, kWidth, 12 + kLine * float(std::size(kFigures)) + 30);
  panel_->Fill = TBrush(TBrushKind::Solid, 0xFF1389AE);
  panel_->Stroke.Color = 0xFF585858;
  panel_->Stroke.Thickness = 3;
  panel_->XRadius = panel_->YRadius = 10;
  panel_->HitTest = false;
  panel_->Padding = {20, 6, 20, 6};
  panel_->SetVisible(false);

  for (const Figure& f : kFigures) {
    auto* row = M::Make<TLayout>(owner, panel_, std::string("laySummary") + f.id);
    row->HitTest = false;
    row->SetHeight(kLine);
    row->SetAlign(TAlignLayout::Top);
    TLabel* value = MakeLabel(owner, row, std::string("lblSummary") + f.id, "", TAlphaColors::White, 14, kWeightBlack);
    value->TextSettings.HorzAlign = TTextAlign::Trailing;
    // Of the 260 left inside the side padding, the value takes 110 and the caption the other 150.
    value->SetWidth(110);
    value->SetAlign(TAlignLayout::Right);
    TLabel* caption = MakeLabel(owner, row, std::string("lblSummary") + f.id + "Caption", f.caption,
                                TAlphaColors::White, 14, kWeightSemibold);
    caption->SetAlign(TAlignLayout::Client);
  }
  auto* recordRow = M::Make<TLayout>(owner, panel_, "laySummaryRecord");
  recordRow->HitTest = false;
  recordRow->SetHeight(26);
  recordRow->SetAlign(TAlignLayout::Bottom);
  newRecord_ = MakeLabel(owner, recordRow, "lblNewRecord", "New record!", TAlphaColors::Gold, 16, kWeightBlack, true);
  newRecord_->TextSettings.VertAlign = TTextAlign::Center;
  newRecord_->SetWidth(110);
  newRecord_->SetAlign(TAlignLayout::Left);
  newRecordWhich_ = MakeLabel(owner, recordRow, "lblNewRecordWhich", "", TAlphaColors::Gold, 13, kWeightBold);
  newRecordWhich_->TextSettings.HorzAlign = TTextAlign::Trailing;
  newRecordWhich_->TextSettings.VertAlign = TTextAlign::Center;
  newRecordWhich_->SetAlign(TAlignLayout::Client);
  recordRow->SetVisible(false);
}

void SummaryPanel::OnGameEvent(const GameEvent& e) {
  counter_.OnGameEvent(e);
  if (e.kind == EventKind::GameStarted) {
    panel_->SetVisible(false);
    beaten_ = {};
  } else if (e.kind == EventKind::Victory || e.kind == EventKind::Defeat) {
    std::string notice;
    const RecordsBeaten now = records_.Take(counter_.Summary(), notice);
    // A victory after a defeat keeps what the defeat had beaten.
    beaten_.fastestVictory = beaten_.fastestVictory || now.fastestVictory;
    beaten_.bestAccuracy = beaten_.bestAccuracy || now.bestAccuracy;
    // An empty std::function throws when called, so the handler is tested too.
    if (!notice.empty() && OnNotice) OnNotice(notice);
    Fill();
    panel_->SetVisible(true);
  }
}

void SummaryPanel::Fill() {
  const GameSummary& s = counter_.Summary();
  const std::string values[] = {FormatPlayTime(s.ticks),           std::to_string(s.shotsFired),
                                std::to_string(s.hits),            FormatAccuracy(s.Accuracy()),
                                std::to_string(s.saucersDestroyed), std::to_string(s.boxesTaken),
                                std::to_string(s.shieldLost)};
  // A label that is not found is skipped.
  for (size_t i = 0; i < std::size(kFigures); ++i)
    if (auto* label = owner_->Find<TLabel>(std::string("lblSummary") + kFigures[i].id)) label->Text = values[i];
  std::string which;
  if (beaten_.fastestVictory) which = "fastest victory";
  // With both records beaten this reads "fastest victory, best accuracy"; with accuracy alone
  // there is no leading comma.
  if (beaten_.bestAccuracy) which += std::string(which.empty() ? "" : ", ") + "best accuracy";
  newRecordWhich_->Text = which;
  // The record row has no field of its own, so it is reached as the parent of newRecord_.
  if (auto* row = dynamic_cast<TControl*>(newRecord_->Parent())) row->SetVisible(beaten_.Any());
}

}  // namespace game
