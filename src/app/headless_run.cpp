#include "app/headless_run.h"

#include <fstream>
#include <iostream>
#include "app/cli_options.h"
#include "app/output_file.h"
#include "app/script_source.h"
#include "framework/form.h"
#include "game/entry.h"

namespace app {

int RunHeadless(const Options& options) {
  std::ofstream dumpFile;
  std::string error;
  if (!options.dumpOnExit.empty() && !OpenOutputFile(options.dumpOnExit, "the final state", dumpFile, error)) {
    std::cerr << "tavrin: " << error << "\n";
    return 1;
  }
  game::GameOptions gameOptions;
  gameOptions.seed = options.seed;
  std::unique_ptr<TForm> form = game::CreateMainForm(gameOptions);
  form->SetClientSize(float(options.width > 0 ? options.width : 1920), float(options.height > 0 ? options.height : 1080));
  std::unique_ptr<game::ScriptRunner> runner = game::MakeScriptRunner(*form, std::cout);
  if (const int rc = RunScriptFile(options.script, *runner); rc != 0) return rc;
  if (dumpFile.is_open() && !WriteLine(dumpFile, options.dumpOnExit, runner->DumpText(), error)) {
    std::cerr << "tavrin: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace app
