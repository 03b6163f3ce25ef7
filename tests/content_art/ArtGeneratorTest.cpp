// Runs the generator itself: same pixels every run, and a clear failure on bad arguments.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content_art/ArtImage.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own and removes it afterwards. Run may be called several
// times in one test, and each call replaces the error text of the one before.
class ArtGenerator : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time out of each other's
    // folder.
    dir = fs::temp_directory_path() /
          ("sc_artgen_" + std::to_string(getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the generator with `args`; returns its exit code and leaves its stderr in `errors`.
  int Run(const std::string& args) {
    const fs::path err = dir / "stderr.txt";
    // The shell splits the arguments into words, so one string can carry several.
    std::string cmd = std::string(SUGARCLOUD_ARTGEN) + " " + args + " 2> " + err.string() + " > /dev/null";
    int status = std::system(cmd.c_str());
    std::ifstream in(err);
    std::stringstream ss;
    ss << in.rdbuf();
    errors = ss.str();
    // The value from system is a wait status, not the exit code, and has to be unpacked. Without a
    // normal exit the result is -1, which matches no expected code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir;
  std::string errors;
};

TEST_F(ArtGenerator, DrawsTheSamePixelsEveryRun) {
  const fs::path out = dir / "art";
  // Pearls and magic cotton both use the seeded random scatter.
  for (const char* prefix : {"pearl_", "cotton_magic_"}) {
    // Both runs write to the same folder, so the loop below sees their files together.
    ASSERT_EQ(Run(out.string() + " --only " + prefix), 0) << errors;
  }
  int compared = 0;
  for (const auto& f : fs::directory_iterator(out)) {
    const std::string name = f.path().filename().string();
    ArtImage fresh, built;
    ASSERT_EQ(fresh.Load(f.path().string()), "") << name;
    ASSERT_EQ(built.Load(std::string(SUGARCLOUD_ASSET_DIR) + "/art/" + name), "") << name;
    // Compares this run with the art already in the asset folder. Equal pixels give equal block
    // averages, so exactly zero can be expected.
    EXPECT_EQ(ArtImage::Difference(fresh, built), 0.0) << name << " changed between runs";
    ++compared;
  }
  // Without the count, sprites that were not drawn would go unnoticed.
  EXPECT_EQ(compared, 16 + 16 + 7);  // the pearls, their strip thumbnails, the magic cotton
  EXPECT_FALSE(fs::exists(out / "manifest.txt")) << "a partial run must not write a manifest";
}

TEST_F(ArtGenerator, RejectsBadArgumentsWithOneLine) {
  struct Case {
    std::string args;
    int code;
  };
  const std::vector<Case> cases = {
      {"", 2},
      {"--bogus", 2},
      {(dir / "a").string() + " " + (dir / "b").string(), 2},
      {(dir / "a").string() + " --only", 2},
      {"/proc/no_such_folder/art", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), c.code) << "args: " << c.args;
    ASSERT_FALSE(errors.empty()) << "args: " << c.args;
    // The first line break must be the last character, which rules out a second line and a missing
    // line end.
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "args: " << c.args << "\n" << errors;
    EXPECT_EQ(errors.rfind("sugarcloud_artgen: ", 0), 0u) << errors;
  }
}

}  // namespace
