// The atomic writer: the earlier file survives every failure, no temporary file is left behind,
// and a file written as it goes is whole up to its last flush.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include "common/atomic_file.h"
#include "common/atomic_file_stream.h"

namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("atomic_file_test." + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  // The names in the folder: a temporary file left behind shows here.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Runs `body` in a child process whose files may grow to `limit` bytes only (writes past it fail
  // with EFBIG, as on a full disk); returns the child's exit code.
  static int WithFileSizeLimit(rlim_t limit, const std::function<bool()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit rl{limit, limit};
      ::setrlimit(RLIMIT_FSIZE, &rl);
      ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path dir_;
};

TEST_F(AtomicFileTest, ReplacesTheFileWholeAndKeepsItsPermissions) {
  const std::string path = Path("out.txt");
  std::string error;
  ASSERT_TRUE(common::WriteFileAtomically(path, "first\n", error)) << error;
  EXPECT_EQ(Read(path), "first\n");
  ::chmod(path.c_str(), 0640);
  ASSERT_TRUE(common::WriteFileAtomically(path, "second\n", error)) << error;
  EXPECT_EQ(Read(path), "second\n");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Names(), std::vector<std::string>{"out.txt"});
}

TEST_F(AtomicFileTest, UntilCommittedTheEarlierFileIsUntouched) {
  const std::string path = Path("keep.txt");
  Put(path, "precious\n");
  {
    common::AtomicFile file;
    ASSERT_TRUE(file.Open(path));
    ASSERT_TRUE(file.Write("new content"));
    EXPECT_EQ(Read(path), "precious\n");
  }  // dropped without a commit
  EXPECT_EQ(Read(path), "precious\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"keep.txt"});
}

TEST_F(AtomicFileTest, AFullDiskLeavesTheEarlierFileAndNoPartialOne) {
  const std::string path = Path("keep.txt");
  Put(path, "precious\n");
  const int rc = WithFileSizeLimit(4096, [&] {
    std::string error;
    const bool ok = common::WriteFileAtomically(path, std::string(100000, 'x'), error);
    return !ok && error == std::strerror(EFBIG);
  });
  EXPECT_EQ(rc, 0) << "the write should fail with the system's reason";
  EXPECT_EQ(Read(path), "precious\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"keep.txt"});
}

TEST_F(AtomicFileTest, TargetsThatCannotBeWrittenSayWhy) {
  fs::create_directories(dir_ / "sub");
  const struct {
    std::string path, reason;
  } cases[] = {
      {Path("sub"), std::strerror(EISDIR)},
      {Path("missing/out.txt"), std::strerror(ENOENT)},
      {"/dev/full", std::strerror(ENOSPC)},  // written in place: the write itself fails
      {"", "no file name given"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(common::WriteFileAtomically(c.path, "data", error)) << c.path;
    EXPECT_EQ(error, c.reason) << c.path;
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"sub"});
}

TEST_F(AtomicFileTest, ASymbolicLinkStaysALinkToTheNewContent) {
  const std::string real = Path("real.txt"), link = Path("link.txt");
  Put(real, "old");
  fs::create_symlink(real, link);
  std::string error;
  ASSERT_TRUE(common::WriteFileAtomically(link, "new", error)) << error;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Read(real), "new");
}

TEST_F(AtomicFileTest, AStreamIsInPlaceFromItsFirstFlushAndWholeAtEachFlush) {
  const std::string path = Path("rec.txt");
  Put(path, "older recording\n");
  common::AtomicFileStream out;
  ASSERT_TRUE(out.Open(path));
  out << "# header";
  EXPECT_EQ(Read(path), "older recording\n") << "nothing is replaced before the first flush";
  out << '\n' << std::flush;
  EXPECT_EQ(Read(path), "# header\n");
  out << "line 2\n" << std::flush;
  EXPECT_EQ(Read(path), "# header\nline 2\n");
  out << "dump";
  ASSERT_TRUE(out.Commit()) << out.Error();
  EXPECT_EQ(Read(path), "# header\nline 2\ndump");
  EXPECT_EQ(Names(), std::vector<std::string>{"rec.txt"});
}

// A stream cut off by a failed write keeps its lines up to the last flush that succeeded, and a
// program killed while writing keeps what it flushed.
TEST_F(AtomicFileTest, AStreamThatFailsOrIsKilledKeepsItsWholeLines) {
  const std::string path = Path("rec.txt");
  const std::string line(300, 'a');
  const int rc = WithFileSizeLimit(1000, [&] {
    common::AtomicFileStream out;
    if (!out.Open(path)) return false;
    for (int i = 0; i < 10; ++i) out << line << '\n' << std::flush;
    return !out.good() && !out.Commit() && out.Error() == std::strerror(EFBIG);
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Read(path), line + '\n' + line + '\n' + line + '\n');

  const pid_t pid = ::fork();
  if (pid == 0) {
    common::AtomicFileStream out;
    if (out.Open(path)) out << "one\n" << std::flush << "two\n" << std::flush << "half";
    ::kill(::getpid(), SIGKILL);
  }
  ::waitpid(pid, nullptr, 0);
  EXPECT_EQ(Read(path), "one\ntwo\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"rec.txt"});
}

}  // namespace
