#include "app/headless_run.h"

#include <iostream>
#include "app/cli_options.h"
#include "app/output_file.h"
#include "app/script_source.h"
#include "common/atomic_file.h"
#include "framework/form.h"
#include "game/entry.h"

namespace app {

int RunHeadless(const Options& options) {
  // Created now, so a path that cannot be written stops the run before it starts; put in place only
  // once the run has ended well.
  common::AtomicFile dumpFile;
  std::string error;
  if (!options.dumpOnExit.empty() && !dumpFile.Open(options.dumpOnExit)) {
    std::cerr << "tavrin: " << WriteError("the final state", options.dumpOnExit, dumpFile.Error()) << "\n";
    return 1;
  }
  game::GameOptions gameOptions;
  gameOptions.seed = options.seed;
  // A headless run touches no player's files unless it is given their folders.
  gameOptions.configDir = options.configDir;
  gameOptions.dataDir = options.dataDir;
  gameOptions.notify = [](const std::string& notice) { std::cerr << "tavrin: " << notice << "\n"; };
  std::unique_ptr<TForm> form = game::CreateMainForm(gameOptions);
  form->SetClientSize(float(options.width > 0 ? options.width : 1920), float(options.height > 0 ? options.height : 1080));
  std::unique_ptr<game::ScriptRunner> runner = game::MakeScriptRunner(*form, std::cout);
  if (const int rc = RunScriptFile(options.script, *runner); rc != 0) return rc;
  if (dumpFile.IsOpen() && !CommitText(dumpFile, "the final state", runner->DumpText(), error)) {
    std::cerr << "tavrin: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace app
