// The contact sheet is a valid PNG; a path that cannot be written is reported, not ignored.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/assets.h"

namespace {

namespace fs = std::filesystem;

// One test writes the contact sheet to a file named after the process id and reads back its first
// 24 bytes, which by the PNG layout hold the signature and the picture's size. The other gives the
// same writer unusable paths and expects false with a message for each.
uint32_t BigEndian(const unsigned char* p) {
  // Widening before the shift matters: a byte of 0x80 or more promoted to int would overflow at <<
  // 24. Bytes 00 00 06 00 give 1536.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

TEST(ContactSheet, WritesAPngHoldingEveryPicture) {
  const fs::path path = fs::temp_directory_path() / ("tavrin_sheet_" + std::to_string(::getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(tavrin::assets::WriteContactSheet(path.string(), error)) << error;
  std::ifstream f(path, std::ios::binary);
  std::vector<unsigned char> head(24);
  f.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  ASSERT_TRUE(f);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature, signature + 8, head.begin()));
  // Room for at least one thumbnail row per six pictures.
  const uint32_t width = BigEndian(&head[16]), height = BigEndian(&head[20]);
  EXPECT_GE(width, 6u * 256u);
  // Adding 5 rounds the rows up: 7 pictures give 12 / 6 = 2 rows, so at least 512 pixels.
  EXPECT_GE(height, (tavrin::assets::All().size() + 5) / 6 * 256u);
  fs::remove(path);
}

TEST(ContactSheet, ReportsAPathThatCannotBeWritten) {
  const fs::path dir = fs::temp_directory_path() / ("tavrin_sheet_dir_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string cases[] = {"/nonexistent-tavrin-dir/sheet.png", dir.string(), ""};
  for (const std::string& path : cases) {
    std::string error;
    EXPECT_FALSE(tavrin::assets::WriteContactSheet(path, error)) << "'" << path << "'";
    EXPECT_FALSE(error.empty()) << "'" << path << "'";
  }
  fs::remove_all(dir);
}

}  // namespace
