#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include "platform/url_opener.h"

namespace {

namespace fs = std::filesystem;

// A link is only handed to SDL when a handler can be started: the one looked for must be an
// executable file somewhere on the PATH.
TEST(UrlOpener, LooksForAnExecutableHandlerOnThePath) {
  const fs::path root = fs::temp_directory_path() / ("tavrin_url_" + std::to_string(::getpid()));
  fs::remove_all(root);
  for (const char* d : {"exec", "plain", "folder/xdg-open", "empty"}) fs::create_directories(root / d);
  std::ofstream(root / "exec" / "xdg-open") << "#!/bin/sh\n";
  ::chmod((root / "exec" / "xdg-open").c_str(), 0755);
  std::ofstream(root / "plain" / "xdg-open") << "not a program\n";
  ::chmod((root / "plain" / "xdg-open").c_str(), 0644);
  const std::string exec = (root / "exec").string(), plain = (root / "plain").string(),
                    folder = (root / "folder").string(), empty = (root / "empty").string();
  const struct {
    std::string path;
    bool found;
  } cases[] = {
      {"", false},                          // no folder but the current one, which has none
      {empty, false},                       // a folder without it
      {plain, false},                       // there, but not executable
      {folder, false},                      // a folder of that name
      {exec, true},                         // an executable file
      {empty + ":" + plain + ":" + exec, true},  // found in a later folder
      {empty + "::" + folder, false},       // an empty entry is the current folder
  };
  for (const auto& c : cases) EXPECT_EQ(platform::ProgramOnPath("xdg-open", c.path), c.found) << "PATH=" << c.path;
  fs::remove_all(root);
}

}  // namespace
