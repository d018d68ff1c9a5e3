#include "app/headless_run.h"

#include <iostream>
#include "app/cli_options.h"
#include "app/script_source.h"
#include "framework/form.h"
#include "game/entry.h"

namespace app {

int RunHeadless(const Options& options) {
  game::GameOptions gameOptions;
  gameOptions.seed = options.seed;
  std::unique_ptr<TForm> form = game::CreateMainForm(gameOptions);
  form->SetClientSize(float(options.width > 0 ? options.width : 1920), float(options.height > 0 ? options.height : 1080));
  std::unique_ptr<game::ScriptRunner> runner = game::MakeScriptRunner(*form, std::cout);
  return RunScriptFile(options.script, *runner);
}

}  // namespace app
