// The summary panel under the end message; it hears the game's events like any observer.
#include "game/uMain.h"

void TfMain::BuildSummary() {
  summaryPanel = std::make_unique<game::SummaryPanel>(this, recMessage);
  summaryPanel->OnNotice = [this](const std::string& notice) {
    if (notifyPlayer) notifyPlayer(notice);
  };
  AddEventObserver(summaryPanel.get());
}
