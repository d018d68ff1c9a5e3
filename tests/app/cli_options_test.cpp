/*
 * Runs the command-line parser in-process over tables of sample lines. Split turns each line into
 * the argument list that ParseCommandLine takes, and the result is held against the rest of its
 * row: a predicate over the parsed options for a good line, a piece of the error text for a bad
 * one. The last two tests search the help and version texts for fixed strings. Each row is parsed
 * by a call of its own, so rows can be added or moved without affecting the others.
 */
#include <gtest/gtest.h>
#include <sstream>
#include "app/cli_options.h"

namespace {

// Breaks a line at runs of whitespace, with no notion of quotes, so a table row cannot hold an
// argument that is empty or contains a space. The program's name is not part of the result: ""
// gives an empty list and "--seed 42" gives two elements, while "--size=640x480" stays one.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> args;
  std::istringstream in(line);
  for (std::string a; in >> a;) args.push_back(a);
  return args;
}

// Command lines that are good, and what they ask for.
TEST(CommandLine, GoodLines) {
  using app::Options;
  struct Case {
    const char* line;
    // A predicate rather than a full expected Options, so a row looks only at the fields its line
    // is about; a failure reports the line, not which field was wrong.
    std::function<bool(const Options&)> check;
  };
  // Several rows sit on a limit whose other side is among the bad lines: seed 4294967295 is the
  // largest 32-bit unsigned value and 4294967296 is refused, render scale 0.25 passes and 0.2 does
  // not, volume 100 passes and 101 does not. The scales 0.25 and 1 are exact in binary, which lets
  // the checks compare floats with ==. The file after --kit-demo is optional: a following "--size"
  // is read as the next option and leaves kitDemoFile empty.
  const Case cases[] = {
      {"", [](const Options& o) { return !o.headless && o.width == 0 && o.frames == 3 && !o.renderScale && !o.seed; }},
      {"--headless --script play.txt",
       [](const Options& o) { return o.headless && o.script == "play.txt" && o.width == 0; }},
      {"--headless --seed 42 --size 1280x720 --script -",
       [](const Options& o) { return o.seed == 42u && o.width == 1280 && o.height == 720 && o.script == "-"; }},
      {"--seed 4294967295", [](const Options& o) { return o.seed == 4294967295u; }},
      {"--seed 0", [](const Options& o) { return o.seed == 0u; }},
      {"--size=640x480 --screenshot=out.png --frames=10",
       [](const Options& o) { return o.width == 640 && o.height == 480 && o.screenshot == "out.png" && o.frames == 10; }},
      {"--script play.txt --screenshot space.png",
       [](const Options& o) { return !o.headless && o.script == "play.txt" && o.screenshot == "space.png"; }},
      {"--render-scale 0.25", [](const Options& o) { return o.renderScale == 0.25f; }},
      {"--render-scale 1", [](const Options& o) { return o.renderScale == 1.f; }},
      {"--test-scene --screenshot s.png --size 320x200", [](const Options& o) { return o.testScene; }},
      {"--kit-demo", [](const Options& o) { return o.kitDemo && o.kitDemoFile.empty(); }},
      {"--kit-demo hills.png --screenshot k.png",
       [](const Options& o) { return o.kitDemo && o.kitDemoFile == "hills.png" && o.screenshot == "k.png"; }},
      {"--kit-demo --size 640x480", [](const Options& o) { return o.kitDemo && o.kitDemoFile.empty() && o.width == 640; }},
      {"--asset-sheet sheet.png", [](const Options& o) { return o.assetSheet == "sheet.png"; }},
      {"--headless --script s --config-dir cfg --data-dir=dat",
       [](const Options& o) { return o.configDir == "cfg" && o.dataDir == "dat"; }},
      {"--script s", [](const Options& o) { return !o.configDir && !o.dataDir; }},
      {"--bench", [](const Options& o) { return o.bench; }},
      {"--seed 7 --record rec.txt --dump-on-exit end.json",
       [](const Options& o) { return o.record == "rec.txt" && o.dumpOnExit == "end.json" && !o.quitAfterScript; }},
      {"--script s.txt --quit-after-script --record=r.txt", [](const Options& o) { return o.quitAfterScript && o.record == "r.txt"; }},
      {"--headless --script s.txt --dump-on-exit d.json", [](const Options& o) { return o.headless && o.dumpOnExit == "d.json"; }},
      {"", [](const Options& o) { return !o.mute && !o.volume && !o.musicVolume; }},
      {"--mute --volume 0 --music-volume=100",
       [](const Options& o) { return o.mute && o.volume == 0 && o.musicVolume == 100; }},
      {"--volume 100 --music-volume 0", [](const Options& o) { return !o.mute && o.volume == 100 && o.musicVolume == 0; }},
      {"--help", [](const Options& o) { return o.help; }},
      {"--version", [](const Options& o) { return o.version; }},
      {"--headless --help", [](const Options& o) { return o.help; }},  // help wins over a bad combination
  };
  for (const Case& c : cases) {
    const app::ParseResult r = app::ParseCommandLine(Split(c.line));
    // Stops the whole test at the first line that is refused, since its options would mean
    // nothing; a failed check below only marks the row and the loop goes on.
    ASSERT_TRUE(r.ok()) << c.line << ": " << r.error;
    EXPECT_TRUE(c.check(r.options)) << c.line;
  }
}

// Command lines that are wrong, and a word the message must contain.
TEST(CommandLine, BadLinesSayWhy) {
  struct Case {
    const char* line;
    // Matched as a substring: a bare flag name leaves the message's wording free, a longer phrase
    // pins down which rule refused the line.
    const char* mentions;
  };
  // An unknown option is reported even when --help is there too, whereas --help does override a
  // bad combination of known ones. In the control character row the literal is split after \x1b
  // because a hex escape takes in every hex digit that follows: joined, \x1bb would be one value
  // too large for a char.
  const Case cases[] = {
      {"--bogus", "unknown option '--bogus'"},
      {"-x", "unknown option '-x'"},
      {"play.txt", "unexpected argument 'play.txt'"},
      {"--seed", "needs a value"},
      {"--seed abc", "--seed"},
      {"--seed -1", "--seed"},
      {"--seed 4294967296", "--seed"},
      {"--seed 12x", "--seed"},
      {"--size 640", "--size"},
      {"--size 640x", "--size"},
      {"--size x480", "--size"},
      {"--size 0x480", "--size"},
      {"--size 640x480x3", "--size"},
      {"--size -640x480", "--size"},
      {"--size 99999x480", "--size"},
      {"--frames 0", "--frames"},
      {"--frames many", "--frames"},
      {"--render-scale 0.2", "--render-scale"},
      {"--render-scale 1.5", "--render-scale"},
      {"--render-scale nan", "--render-scale"},
      {"--render-scale 0.5x", "--render-scale"},
      {"--script=", "--script"},
      {"--config-dir=", "--config-dir"},
      {"--data-dir", "--data-dir"},
      {"--headless", "--headless needs --script"},
      {"--headless --script a --screenshot b.png", "--headless"},
      {"--headless --script a --test-scene", "--headless"},
      {"--test-scene --script a", "--test-scene"},
      {"--kit-demo --script a", "--kit-demo"},
      {"--headless --script a --kit-demo", "--headless"},
      {"--asset-sheet s.png --headless --script a", "--asset-sheet"},
      {"--bench --script a", "--bench"},
      {"--help=yes", "takes no value"},
      {"--bogus --help", "unknown option"},
      {"--bench-child other", "--bench-child"},
      {"--record", "needs a value"},
      {"--record=", "--record needs a file name"},
      {"--record=a\x1b" "b", "control character"},
      {"--dump-on-exit=", "--dump-on-exit needs a file name"},
      {"--quit-after-script", "--quit-after-script needs --script"},
      {"--quit-after-script=1 --script a", "takes no value"},
      {"--headless --script a --record r.txt", "--record records a window's inputs"},
      {"--test-scene --record r.txt", "--record and --dump-on-exit work on the game"},
      {"--kit-demo --dump-on-exit d.json", "--record and --dump-on-exit work on the game"},
      {"--asset-sheet s.png --record r.txt", "--asset-sheet"},
      {"--volume 101", "--volume needs a whole number from 0 to 100"},
      {"--volume -1", "--volume"},
      {"--volume 50%", "--volume"},
      {"--volume 4.5", "--volume"},
      {"--volume", "needs a value"},
      {"--music-volume 1000", "--music-volume needs a whole number from 0 to 100"},
      {"--music-volume=", "--music-volume"},
      {"--mute=yes", "takes no value"},
      {"--headless --script a --mute", "--headless plays no sound"},
      {"--headless --script a --volume 20", "--headless plays no sound"},
  };
  for (const Case& c : cases) {
    const app::ParseResult r = app::ParseCommandLine(Split(c.line));
    EXPECT_FALSE(r.ok()) << c.line;
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.line << " -> " << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.line;  // one line
  }
}

// The list is kept by hand, so a flag is guarded here only once its name is added.
TEST(CommandLine, HelpListsEveryFlag) {
  const std::string help = app::HelpText();
  // The two leading dashes matter to the search: "--music-volume" does not contain "--volume", so
  // each of the two needs its own mention in the help.
  for (const char* flag : {"--headless", "--seed", "--size", "--script", "--screenshot", "--frames", "--render-scale",
                           "--asset-sheet", "--test-scene", "--bench", "--help", "--version", "--mute", "--volume",
                           "--music-volume", "--config-dir", "--data-dir"})
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
  // With a start position of 0, rfind can match only at the very beginning, so this tests a
  // prefix; a later "tavrin " gives npos.
  EXPECT_EQ(app::VersionText().rfind("tavrin ", 0), 0u);
}

TEST(CommandLine, HelpListsTheGameKeysAndFullscreen) {
  const std::string help = app::HelpText();
  // Phrases such as "Z or Up" must appear letter for letter, so rewording the key help means
  // changing this list with it.
  for (const char* key : {"Z or Up", "S or Down", "Q or Left", "D or Right", "Space", "Esc", "F11", "joystick"})
    EXPECT_NE(help.find(key), std::string::npos) << key;
}

}  // namespace
