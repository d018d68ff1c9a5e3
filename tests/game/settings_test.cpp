// The settings model and settings.json: round trip, clamping, unknown keys, bad files set aside,
// atomic writes, and where the file lives by the XDG rules.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <csignal>
#include <map>
#include "game/settings/player_settings.h"
#include "game/settings/settings_json.h"
#include "game/settings/settings_store.h"
#include "game/settings/xdg_paths.h"
#include "temp_folder.h"

namespace {

using game::Settings;
using Json = nlohmann::ordered_json;

// Every value here is in range and in its stored form (key names in lower case), so a load returns
// it unclamped and whole structs can be compared. A setting left at its default here would pass
// the round trip even if it were never saved, so a new field needs a line too.
Settings Changed() {
  Settings s;
  s.effectsVolume = 35;
  s.musicVolume = 0;
  s.mute = true;
  s.joystickSensitivity = 140;
  s.invertPitch = true;
  s.padDeadZone = 22;
  s.fullscreen = true;
  // Just above the 0.25 floor that loading clamps to. 0.3 has no exact binary form, so it must
  // come back from decimal text as the same float.
  s.renderScale = 0.3f;
  s.pauseOnFocusLoss = false;
  s.showFrameRate = true;
  // The keys array is indexed by KeyAction. Neither "f" nor "up" is among the default keys, so no
  // two actions end up sharing one.
  s.keys[size_t(game::KeyAction::Fire)] = "f";
  s.keys[size_t(game::KeyAction::Accelerate)] = "up";
  return s;
}

TEST(Settings, SurviveASaveAndALoad) {
  TempFolder dir;
  const Settings saved = Changed();
  std::string error;
  ASSERT_TRUE(game::SaveSettings(dir.Path(), saved, error)) << error;
  const game::SettingsLoad load = game::LoadSettings(dir.Path());
  EXPECT_EQ(load.settings, saved);
  // An empty notice means nothing was clamped or defaulted on the way in.
  EXPECT_EQ(load.notice, "");
  EXPECT_TRUE(load.writable);
}

TEST(Settings, NoFileGivesTheDefaultsQuietlyAndWritesNothing) {
  TempFolder dir;
  const game::SettingsLoad load = game::LoadSettings(dir.Path() + "/tavrin");
  EXPECT_EQ(load.settings, Settings{});
  EXPECT_EQ(load.notice, "");
  // Loading must not create the folder; that is left to the first save.
  EXPECT_FALSE(dir.Exists("tavrin"));
}

// What a script sets holds for its run: the player's file keeps what the player chose.
TEST(Settings, ARunThatLeavesTheFileUnchangedWritesNothing) {
  TempFolder dir;
  std::string error;
  ASSERT_TRUE(game::SaveSettings(dir.Path(), Changed(), error)) << error;
  game::PlayerSettings settings;
  EXPECT_EQ(settings.Open(dir.Path()), "");
  EXPECT_EQ(settings.Get(), Changed());
  settings.LeaveFileUnchanged();
  // These values differ from the file's, so a write made by mistake would show in the load below.
  settings.Set(Settings{});
  // A skipped write still counts as success, so a caller sees no error to report.
  EXPECT_TRUE(settings.Save(error)) << error;
  EXPECT_EQ(game::LoadSettings(dir.Path()).settings, Changed());
  // Without it, the same change is written.
  game::PlayerSettings own;
  own.Open(dir.Path());
  own.Set(Settings{});
  ASSERT_TRUE(own.Save(error)) << error;
  EXPECT_EQ(game::LoadSettings(dir.Path()).settings, Settings{});
}

TEST(Settings, DefaultsAreTheGamesOwn) {
  const Settings s;
  EXPECT_EQ(s.joystickSensitivity, 90);
  EXPECT_EQ(s.padDeadZone, 15);
  // The order is that of KeyAction: "space" at index 4 is Fire, which the clamping cases below
  // read as keys[4].
  EXPECT_EQ(s.keys, (game::KeyNames{"z", "s", "q", "d", "space", "escape", "p"}));
}

TEST(Settings, SaveMakesTheFolder) {
  TempFolder dir;
  std::string error;
  // Two levels are missing, so the save has to create the parent as well as the folder itself.
  ASSERT_TRUE(game::SaveSettings(dir.File("a/b"), Changed(), error)) << error;
  EXPECT_EQ(game::LoadSettings(dir.File("a/b")).settings, Changed());
}

// A file that cannot be used is set aside byte for byte; the game starts on the defaults and says so.
TEST(Settings, ABadFileGivesTheDefaultsAndIsKeptAsBad) {
  // The array and the quoted string are valid JSON: parsing is not enough, the root must be an
  // object. The binary case gives its length, 4, because the text starts with a zero byte and
  // would otherwise end up empty, repeating the "empty" case.
  const std::map<std::string, std::string> cases = {
      {"truncated", R"({"effectsVolume": 40, "mute": tr)"},
      {"not an object", "[1, 2, 3]"},
      {"empty", ""},
      {"binary", std::string("\x00\xff\xfe{", 4)},
      {"a string", "\"settings\""},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    // A new folder for each case, so that a .bad file from the case before cannot satisfy the
    // checks.
    TempFolder dir;
    dir.Write("settings.json", text);
    const game::SettingsLoad load = game::LoadSettings(dir.Path());
    EXPECT_EQ(load.settings, Settings{});
    EXPECT_NE(load.notice.find("settings.json.bad"), std::string::npos) << load.notice;
    EXPECT_TRUE(load.writable);
    EXPECT_FALSE(dir.Exists("settings.json"));
    EXPECT_EQ(dir.Read("settings.json.bad"), text);
    // Saving again then works, and the copy stays.
    std::string error;
    ASSERT_TRUE(game::SaveSettings(dir.Path(), Changed(), error)) << error;
    EXPECT_EQ(dir.Read("settings.json.bad"), text);
  }
}

TEST(Settings, AFolderInThePlaceOfTheFileIsSetAsideToo) {
  TempFolder dir;
  std::filesystem::create_directory(dir.File("settings.json"));
  const game::SettingsLoad load = game::LoadSettings(dir.Path());
  EXPECT_EQ(load.settings, Settings{});
  // The folder itself is moved, not replaced by a file of that name.
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("settings.json.bad")));
}

TEST(Settings, AFileTooLargeForSettingsIsSetAside) {
  TempFolder dir;
  // 2 << 20 is 2,097,152 characters of padding in an otherwise well-formed object, so size is the
  // only ground for refusing it.
  dir.Write("settings.json", "{\"pad\": \"" + std::string(2 << 20, 'x') + "\"}");
  const game::SettingsLoad load = game::LoadSettings(dir.Path());
  EXPECT_EQ(load.settings, Settings{});
  EXPECT_TRUE(dir.Exists("settings.json.bad"));
}

TEST(Settings, UnknownKeysAreKept) {
  TempFolder dir;
  // There are unknown keys at both levels, "zoom" at the root and "boost" inside "keys", because
  // each object has to keep its own.
  dir.Write("settings.json", R"({"mute": true, "colourBlindMode": {"kind": "deut", "on": true}, "zoom": 3,
                                 "keys": {"fire": "f", "boost": "b"}})");
  game::SettingsLoad load = game::LoadSettings(dir.Path());
  EXPECT_TRUE(load.settings.mute);
  EXPECT_EQ(load.settings.keys[size_t(game::KeyAction::Fire)], "f");
  load.settings.musicVolume = 10;
  std::string error;
  ASSERT_TRUE(game::SaveSettings(dir.Path(), load.settings, error)) << error;
  const Json written = Json::parse(dir.Read("settings.json"));
  EXPECT_EQ(written["colourBlindMode"], Json::parse(R"({"kind": "deut", "on": true})"));
  EXPECT_EQ(written["zoom"], 3);
  EXPECT_EQ(written["keys"]["boost"], "b");
  EXPECT_EQ(written["keys"]["fire"], "f");
  EXPECT_EQ(written["musicVolume"], 10);
  // Reset to defaults keeps them too.
  load.settings.ResetToDefaults();
  // SettingsToJson is given no folder, so "zoom" can only come from the Settings object, which
  // carries the unknown keys. Assigning Settings{} instead of calling ResetToDefaults would lose
  // them.
  EXPECT_EQ(game::SettingsToJson(load.settings)["zoom"], 3);
}

// Out-of-range values are clamped, values of the wrong type fall back to their default, and each is
// noted once for the player.
TEST(Settings, ValuesAreClampedOrDefaulted) {
  struct Case {
    const char* json;
    std::function<bool(const Settings&)> check;
  };
  // Fractions are rounded, not cut: 99.6 becomes 100. 1e300 does not fit an int, so it has to be
  // clamped before it is converted. A number is not taken for a bool, so "mute": 1 leaves the
  // default, false. The scale limits 0.25 and 1 are exact floats, which makes == sound here.
  const Case cases[] = {
      {R"({"effectsVolume": 150})", [](const Settings& s) { return s.effectsVolume == 100; }},
      {R"({"musicVolume": -5})", [](const Settings& s) { return s.musicVolume == 0; }},
      {R"({"musicVolume": 1e300})", [](const Settings& s) { return s.musicVolume == 100; }},
      {R"({"joystickSensitivity": 0})", [](const Settings& s) { return s.joystickSensitivity == 10; }},
      {R"({"joystickSensitivity": 99.6})", [](const Settings& s) { return s.joystickSensitivity == 100; }},
      {R"({"padDeadZone": 95})", [](const Settings& s) { return s.padDeadZone == 90; }},
      {R"({"renderScale": 4})", [](const Settings& s) { return s.renderScale == 1.f; }},
      {R"({"renderScale": 0.1})", [](const Settings& s) { return s.renderScale == 0.25f; }},
      {R"({"effectsVolume": "loud"})", [](const Settings& s) { return s.effectsVolume == 80; }},
      {R"({"mute": 1})", [](const Settings& s) { return !s.mute; }},
      {R"({"keys": {"fire": "not a key"}})", [](const Settings& s) { return s.keys[4] == "space"; }},
      {R"({"keys": {"fire": 7}})", [](const Settings& s) { return s.keys[4] == "space"; }},
      {R"({"keys": []})", [](const Settings& s) { return s.keys == Settings::DefaultKeys(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    TempFolder dir;
    dir.Write("settings.json", c.json);
    const game::SettingsLoad load = game::LoadSettings(dir.Path());
    EXPECT_TRUE(c.check(load.settings));
    // This holds for 99.6 too, which is in range and only rounded.
    EXPECT_NE(load.notice, "");
    EXPECT_FALSE(dir.Exists("settings.json.bad"));  // a bad value is no bad file
  }
}

TEST(Settings, KeysAreKeptByCharacterInLowerCase) {
  const Settings s = game::SettingsFromJson(Json::parse(R"({"keys": {"left": "A", "right": "vk:76:76"}})"));
  EXPECT_EQ(s.keys[size_t(game::KeyAction::Left)], "a");
  EXPECT_EQ(s.keys[size_t(game::KeyAction::Right)], "l");
}

// A write that fails part-way (here the process may not write more than 64 bytes to any file)
// leaves the earlier file whole, and says so.
TEST(Settings, AWriteThatFailsMidwayLeavesTheOldFileWhole) {
  TempFolder dir;
  std::string error;
  ASSERT_TRUE(game::SaveSettings(dir.Path(), Settings{}, error)) << error;
  const std::string before = dir.Read("settings.json");
  // A file of 64 bytes or less would fit under the limit set below, and the second save would not
  // fail.
  ASSERT_GT(before.size(), 64u);

  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // SIGXFSZ ends the process by default, so it must be ignored before the limit is lowered.
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
  // Only the soft limit changes. Lowering the hard one could not be undone without privileges, and
  // the limit would then hold for the tests that follow.
  rlimit small = old;
  small.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is checked only after the limit is restored, since the limit covers the whole
  // process, including test output sent to a file.
  const bool saved = game::SaveSettings(dir.Path(), Changed(), error);
  ::setrlimit(RLIMIT_FSIZE, &old);
  // Put back after the limit is raised, so that no write can meet the small limit with the default
  // action in place.
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved);
  EXPECT_NE(error.find("settings.json"), std::string::npos) << error;
  EXPECT_EQ(dir.Read("settings.json"), before);
  EXPECT_EQ(game::LoadSettings(dir.Path()).settings, Settings{});
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++files;
  EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

TEST(XdgPaths, FollowTheBaseDirectoryRules) {
  struct Case {
    // Stands in for the environment, so the test neither depends on the real variables nor changes
    // them.
    std::map<std::string, std::string> env;
    std::optional<std::string> config, data;
  };
  // Each variable is judged on its own, and a rejected one falls back to the path under HOME. With
  // HOME missing or relative there is nothing to build on, so the result is nullopt rather than a
  // path that depends on the working directory.
  const Case cases[] = {
      {{{"HOME", "/home/ann"}}, "/home/ann/.config/tavrin", "/home/ann/.local/share/tavrin"},
      {{{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/dat"}}, "/cfg/tavrin", "/dat/tavrin"},
      // A relative or empty value is ignored, as the rules say.
      {{{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_DATA_HOME", ""}},
       "/home/ann/.config/tavrin",
       "/home/ann/.local/share/tavrin"},
      {{}, std::nullopt, std::nullopt},
      {{{"HOME", "relative"}}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // Keeps unset (nullopt) apart from set but empty (""), as the third case needs for
    // XDG_DATA_HOME.
    auto env = [&](const char* name) -> std::optional<std::string> {
      auto it = c.env.find(name);
      if (it == c.env.end()) return std::nullopt;
      return it->second;
    };
    EXPECT_EQ(game::UserConfigDir(env), c.config);
    EXPECT_EQ(game::UserDataDir(env), c.data);
  }
}

}  // namespace
