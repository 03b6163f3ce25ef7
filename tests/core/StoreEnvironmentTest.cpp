// The store on a bad machine: a second game on the same folder, files it can't read, a folder
// it can't write, a full disk. Whatever happens, saved progress is never lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/StoreChild.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "support/TempDir.h"

using namespace sc;
namespace fs = std::filesystem;
using Status = PlayerPrefs::OpenStatus;

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

int CountLines(const std::string& text, const std::string& containing) {
  int n = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.find(containing) != std::string::npos) ++n;
  return n;
}

// Names in the folder other than the lock file, sorted: what a run left behind.
std::vector<std::string> Listing(const std::string& folder) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(folder))
    if (e.path().filename() != "prefs.lock") names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class StoreEnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetConsole(false); }
  void TearDown() override {
    PlayerPrefs::Close();
    Log::SetConsole(true);
  }
  // A store with a child's unlocks, as an earlier run left it.
  std::string SaveEarlierRun(const std::string& folder) {
    EXPECT_EQ(PlayerPrefs::Open(folder).status, Status::Loaded);
    PlayerPrefs::SetString("Data8", "0;1;2;5;7;8;10");
    PlayerPrefs::SetInt("SoundOn", 0);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    return Slurp(folder + "/prefs.dat");
  }
  sctest::TempDir dir;
};

// A second game on the same folder reads nothing and writes nothing; the first one's saves
// all land. Before the lock, both wrote one shared temporary file and renamed it over the
// store, so saves failed or a half-written file became the store.
TEST_F(StoreEnvironmentTest, SecondProcessOnTheFolderIsRefusedAndTouchesNothing) {
  const std::string stored = SaveEarlierRun(dir.path());
  int toParent[2], toChild[2];
  ASSERT_EQ(pipe(toParent), 0);
  ASSERT_EQ(pipe(toChild), 0);
  std::fflush(stdout);
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    // The first game: it owns the folder and saves while the second one tries to start.
    const bool loaded = PlayerPrefs::Open(dir.path()).status == Status::Loaded;
    char c = loaded ? 'y' : 'n';
    if (write(toParent[1], &c, 1) != 1 || read(toChild[0], &c, 1) != 1) _exit(2);
    bool saved = loaded;
    for (int i = 0; i < 50; ++i) {
      PlayerPrefs::SetInt("gen", i);
      saved = PlayerPrefs::Save() && saved;
    }
    _exit(saved ? 0 : 1);
  }
  char c = 0;
  ASSERT_EQ(read(toParent[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');

  LogCapture log;
  const PlayerPrefs::OpenResult second = PlayerPrefs::Open(dir.path());
  EXPECT_EQ(second.status, Status::InUse);
  EXPECT_NE(second.message.find("in use"), std::string::npos) << second.message;
  EXPECT_EQ(CountLines(log.text(), "in use"), 1) << log.text();
  EXPECT_FALSE(PlayerPrefs::HasKey("Data8")) << "nothing is read";
  EXPECT_FALSE(PlayerPrefs::IsSaving());
  c = 'g';
  ASSERT_EQ(write(toChild[1], &c, 1), 1);
  for (int i = 0; i < 50; ++i) {
    PlayerPrefs::SetInt("gen", 1000 + i);
    EXPECT_FALSE(PlayerPrefs::Save()) << "the second game must not write the store";
  }
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every save of the first game lands";
  for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) close(fd);

  // The first game is gone: the folder is free, and it holds the first game's last save.
  EXPECT_EQ(PlayerPrefs::Open(dir.path()).status, Status::Loaded);
  EXPECT_EQ(PlayerPrefs::GetInt("gen", -1), 49);
  EXPECT_EQ(PlayerPrefs::GetString("Data8"), "0;1;2;5;7;8;10");
  EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"prefs.dat"});
}

// The lock goes with the process however it ends, and one process may open its folder again.
TEST_F(StoreEnvironmentTest, LockIsHeldForTheRunAndFreedWhenTheOwnerDies) {
  sctest::TempDir other;
  EXPECT_EQ(PlayerPrefs::Open(dir.path()).status, Status::Loaded);
  EXPECT_EQ(PlayerPrefs::Open(dir.path()).status, Status::Loaded) << "the same process again";
  std::string error;
  EXPECT_TRUE(PlayerPrefs::LockFolder(dir.path(), error)) << error;

  auto openInChild = [](const std::string& folder) {
    pid_t pid = fork();
    if (pid == 0) {
      PlayerPrefs::Close();  // the child's copy of the parent's store, let go like a new process
      _exit(static_cast<int>(PlayerPrefs::Open(folder).status));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? static_cast<Status>(WEXITSTATUS(status)) : Status::NoFolder;
  };
  std::fflush(stdout);
  EXPECT_EQ(openInChild(dir.path()), Status::InUse);
  EXPECT_EQ(PlayerPrefs::Open(other.path()).status, Status::Loaded);
  EXPECT_EQ(openInChild(dir.path()), Status::Loaded) << "opening another folder lets the first one go";

  // Killed while holding the folder: the next start gets it.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    PlayerPrefs::Close();
    PlayerPrefs::Open(dir.path());
    char c = 'y';
    if (write(ready[1], &c, 1) != 1) _exit(2);
    for (;;) pause();
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  EXPECT_EQ(openInChild(dir.path()), Status::InUse);
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_EQ(openInChild(dir.path()), Status::Loaded);
}

// Where no lock can be had (here the lock file points nowhere, as on a drive without locks),
// two games may save at once: each writes its own temporary file, so every save lands whole
// and the store is always one of them. With one shared temporary file, one game renamed the
// other's half-written file or found its own gone.
TEST_F(StoreEnvironmentTest, SaversWithoutALockNeverShareATemporaryFile) {
  ASSERT_EQ(symlink("/nonexistent-sugarcloud-folder/prefs.lock", dir.File("prefs.lock").c_str()), 0);
  constexpr int kSaves = 300;
  std::fflush(stdout);
  pid_t savers[2];
  for (int who = 0; who < 2; ++who) {
    savers[who] = fork();
    ASSERT_GE(savers[who], 0);
    if (savers[who] == 0) {
      Log::SetConsole(true);
      if (PlayerPrefs::Open(dir.path()).status != Status::Loaded) _exit(2);
      int failed = 0;
      for (int i = 0; i < kSaves; ++i) {
        PlayerPrefs::SetInt("who", who);
        PlayerPrefs::SetString("Data8", std::string(static_cast<size_t>(100 + i), static_cast<char>('a' + who)));
        if (!PlayerPrefs::Save()) ++failed;
      }
      _exit(failed == 0 ? 0 : 1);
    }
  }
  int reads = 0;
  for (int alive = 2; alive > 0;) {
    std::map<std::string, PlayerPrefs::Value> entries;
    std::string error;
    if (fs::exists(dir.File("prefs.dat"))) {
      ASSERT_TRUE(PlayerPrefs::ReadFile(dir.File("prefs.dat"), entries, error)) << "read " << reads << ": " << error;
      const int who = std::get<int>(entries.at("who"));
      EXPECT_EQ(std::get<std::string>(entries.at("Data8")).front(), 'a' + who) << "one game's store, never a mix";
      ++reads;
    }
    int status = 0;
    const pid_t done = waitpid(-1, &status, WNOHANG);
    if (done > 0) {
      --alive;
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every save of both games lands";
    }
  }
  for (auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// Another process's temporary file is its own: our saves, failed or not, and our start leave it
// alone while that process lives. Once it is gone, the next start clears what it left.
TEST_F(StoreEnvironmentTest, ATemporaryFileBelongsToTheProcessThatWritesIt) {
  int hold[2];
  ASSERT_EQ(pipe(hold), 0);
  std::fflush(stdout);
  const pid_t other = fork();
  if (other == 0) {
    char c;
    (void)!read(hold[0], &c, 1);
    _exit(0);
  }
  const std::string theirs = dir.File("prefs.dat.tmp-" + std::to_string(other));
  WriteText(theirs, "half of their save");
  WriteText(dir.File("prefs.dat.tmp"), "left by an older build");

  ASSERT_EQ(PlayerPrefs::Open(dir.path()).status, Status::Loaded);
  PlayerPrefs::SetInt("SoundOn", 1);
  EXPECT_TRUE(PlayerPrefs::Save());
  // A save that fails after writing its temporary file: the store's name is taken by a folder.
  fs::create_directories(dir.File("prefs.dat.blocked/x"));
  fs::remove(dir.File("prefs.dat"));
  fs::rename(dir.File("prefs.dat.blocked"), dir.File("prefs.dat"));
  LogCapture log;
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_EQ(CountLines(log.text(), "can't save"), 1) << log.text();
  EXPECT_EQ(Slurp(theirs), "half of their save");
  EXPECT_FALSE(fs::exists(PlayerPrefs::TempPathFor(PlayerPrefs::FilePath()))) << "our own is cleaned up";
  EXPECT_FALSE(fs::exists(dir.File("prefs.dat.tmp"))) << "the shared name of older builds belongs to nobody";
  PlayerPrefs::Close();

  // Reopened while the other process lives: still theirs.
  fs::remove_all(dir.File("prefs.dat"));
  EXPECT_EQ(PlayerPrefs::Open(dir.path()).status, Status::Loaded);
  EXPECT_EQ(Slurp(theirs), "half of their save");
  PlayerPrefs::Close();

  ASSERT_EQ(write(hold[1], "x", 1), 1);
  waitpid(other, nullptr, 0);
  close(hold[0]);
  close(hold[1]);
  EXPECT_EQ(PlayerPrefs::Open(dir.path()).status, Status::Loaded);
  EXPECT_FALSE(fs::exists(theirs)) << "a save cut short by its process's death is cleared";
}

// A store that can't be read may hold every unlock the child has: it is left exactly as it
// is, said once, and nothing in this run saves over it. Before, it was moved aside and a fresh
// store written in its place, so the unlocks were gone at the next start.
TEST_F(StoreEnvironmentTest, UnreadableStoreIsKeptAsItIsAndThisRunDoesNotSave) {
  struct Case {
    const char* name;
    bool unprivileged;  // file permissions only hold for a user who isn't root
    std::function<void(const std::string& folder)> spoil;
    std::function<void(const std::string& folder)> check;
  };
  const std::string stored = SaveEarlierRun(dir.path());
  const Case cases[] = {
      {"no permission to read it", true,
       [](const std::string& f) { ASSERT_EQ(chmod((f + "/prefs.dat").c_str(), 0), 0); },
       [&](const std::string& f) { EXPECT_EQ(Slurp(f + "/prefs.dat"), stored); }},
      {"a folder in its place (reading it fails)", false,
       [](const std::string& f) {
         fs::remove(f + "/prefs.dat");
         fs::create_directories(f + "/prefs.dat/inside");
       },
       [](const std::string& f) { EXPECT_TRUE(fs::is_directory(f + "/prefs.dat/inside")); }},
      {"a pipe in its place (opening it would wait for ever)", false,
       [](const std::string& f) {
         fs::remove(f + "/prefs.dat");
         ASSERT_EQ(mkfifo((f + "/prefs.dat").c_str(), 0644), 0);
       },
       [](const std::string& f) { EXPECT_TRUE(fs::is_fifo(f + "/prefs.dat")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sctest::TempDir d;
    fs::copy_file(dir.File("prefs.dat"), d.File("prefs.dat"));
    c.spoil(d.path());
    sctest::GiveToChild(d.path());
    const bool ran = sctest::RunInChild(
        [&] {
          LogCapture log;
          const PlayerPrefs::OpenResult r = PlayerPrefs::Open(d.path());
          EXPECT_EQ(r.status, Status::KeptAsIs) << r.message;
          EXPECT_FALSE(PlayerPrefs::IsSaving());
          // The game goes on: an unlock, a pause, the quit. None of them writes.
          PlayerPrefs::SetString("Data8", "0;2;5;7;8;10;11");
          EXPECT_FALSE(PlayerPrefs::Save());
          EXPECT_FALSE(PlayerPrefs::Save());
          EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << log.text();
          EXPECT_EQ(CountLines(log.text(), "left as it is"), 1) << log.text();
          PlayerPrefs::Close();
          return true;
        },
        c.unprivileged);
    if (!ran) {
      ADD_FAILURE() << "couldn't run the case as an unprivileged user";
      continue;
    }
    c.check(d.path());
    EXPECT_EQ(Listing(d.path()), std::vector<std::string>{"prefs.dat"}) << "no copy aside, no temporary file";
    fs::permissions(d.File("prefs.dat"), fs::perms::owner_all);
  }
}

// A failing save is said once, not at every tap, and once more if it fails again after it had
// worked again; what was saved before the trouble stays.
TEST_F(StoreEnvironmentTest, AFailingSaveIsSaidOnceUntilItWorksAgain) {
  struct Case {
    const char* name;
    bool unprivileged;
    std::function<bool(const std::string& folder)> prepare;  // false: can't be set up here
    std::function<void(const std::string& folder)> spoil;
    std::function<void(const std::string& folder)> mend;
  };
  const std::string big(6000, 'x');  // more than the file-size limit below
  const Case cases[] = {
      {"the data folder made read-only", true, [](const std::string&) { return true; },
       [](const std::string& f) { ASSERT_EQ(chmod(f.c_str(), 0555), 0); },
       [](const std::string& f) { ASSERT_EQ(chmod(f.c_str(), 0755), 0); }},
      {"a file-size limit below the store's size", false,
       [](const std::string&) {
         signal(SIGXFSZ, SIG_IGN);  // over the limit, writes fail instead of killing
         return true;
       },
       [](const std::string&) {
         rlimit l{};
         getrlimit(RLIMIT_FSIZE, &l);
         l.rlim_cur = 4096;
         ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &l), 0);
       },
       [](const std::string&) {
         rlimit l{};
         getrlimit(RLIMIT_FSIZE, &l);
         l.rlim_cur = l.rlim_max;
         ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &l), 0);
       }},
      {"a full disk (a 64 KiB tmpfs of its own)", false,
       [](const std::string& f) {
         // A private mount: needs root (or a user namespace), else the case is skipped.
         if (unshare(CLONE_NEWNS) != 0) return false;
         if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
         return mount("sugarcloud-test", f.c_str(), "tmpfs", 0, "size=64k") == 0;
       },
       [](const std::string& f) {
         std::ofstream fill(f + "/filler", std::ios::binary);
         const std::string block(4096, 'f');
         for (int i = 0; i < 64 && fill; ++i) fill << block << std::flush;
       },
       [](const std::string& f) { fs::remove(f + "/filler"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sctest::TempDir d;
    const std::string folder = d.File("data");
    fs::create_directories(folder);
    sctest::GiveToChild(d.path());
    const bool ran = sctest::RunInChild(
        [&] {
          if (!c.prepare(folder)) return false;
          LogCapture log;
          EXPECT_EQ(PlayerPrefs::Open(folder).status, Status::Loaded);
          PlayerPrefs::SetString("Data8", "0;1;2;5;7;8;10");
          PlayerPrefs::SetString("padding", big);
          EXPECT_TRUE(PlayerPrefs::Save());
          c.spoil(folder);
          for (int i = 0; i < 5; ++i) {
            PlayerPrefs::SetInt("LevelReward", i);
            EXPECT_FALSE(PlayerPrefs::Save());
          }
          EXPECT_EQ(CountLines(log.text(), "can't save"), 1) << log.text();
          c.mend(folder);
          EXPECT_TRUE(PlayerPrefs::Save());
          EXPECT_EQ(CountLines(log.text(), "saved again"), 1) << log.text();
          c.spoil(folder);
          EXPECT_FALSE(PlayerPrefs::Save());
          EXPECT_FALSE(PlayerPrefs::Save());
          EXPECT_EQ(CountLines(log.text(), "can't save"), 2) << log.text();
          c.mend(folder);
          PlayerPrefs::SetInt("LevelReward", 9);
          EXPECT_TRUE(PlayerPrefs::Save());
          PlayerPrefs::Close();
          EXPECT_EQ(PlayerPrefs::Open(folder).status, Status::Loaded);
          EXPECT_EQ(PlayerPrefs::GetInt("LevelReward"), 9);
          EXPECT_EQ(PlayerPrefs::GetString("Data8"), "0;1;2;5;7;8;10");
          // Two failures and two recoveries, a line each; nothing else.
          EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 4) << log.text();
          PlayerPrefs::Close();
          // The temporary files of the failed saves are gone.
          for (auto& e : fs::directory_iterator(folder))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
          if (fs::exists(folder + "/filler")) fs::remove(folder + "/filler");
          umount(folder.c_str());
          return true;
        },
        c.unprivileged);
    if (!ran) std::printf("[   NOTE   ] skipped here: %s\n", c.name);
  }
}

// A data folder that is a file, or lies under one: an in-memory store, said once, and no save
// claims to have worked.
TEST_F(StoreEnvironmentTest, AFileInPlaceOfTheFolderGivesAStoreThatDoesNotSave) {
  WriteText(dir.File("notes.txt"), "a file, not a folder");
  for (const std::string& folder : {dir.File("notes.txt"), dir.File("notes.txt/sugarcloud")}) {
    SCOPED_TRACE(folder);
    LogCapture log;
    const PlayerPrefs::OpenResult r = PlayerPrefs::Open(folder);
    EXPECT_EQ(r.status, Status::NoFolder);
    EXPECT_NE(r.message.find(folder), std::string::npos) << r.message;
    EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << log.text();
    PlayerPrefs::SetInt("SoundOn", 0);
    EXPECT_EQ(PlayerPrefs::GetInt("SoundOn", 1), 0) << "the run plays on from memory";
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(Slurp(dir.File("notes.txt")), "a file, not a folder");
    PlayerPrefs::Close();
  }
}

// A store far bigger than the game ever writes is damaged: it is refused by its size before a
// byte is read (a gigabyte file once took seconds and two gigabytes of memory), and the game
// never writes one it would refuse at the next start.
TEST_F(StoreEnvironmentTest, AStoreAboveTheSizeLimitIsNeitherReadNorWritten) {
  // Intact and complete, only too big: reading it whole would load it.
  const std::string huge = PlayerPrefs::Serialize({{"Data8", "0;1;2"}, {"blob", std::string(PlayerPrefs::kMaxFileSize, 'z')}});
  WriteText(dir.File("prefs.dat"), huge);
  LogCapture log;
  const PlayerPrefs::OpenResult r = PlayerPrefs::Open(dir.path());
  EXPECT_EQ(r.status, Status::MovedAside);
  EXPECT_NE(r.message.find(std::to_string(huge.size()) + " bytes"), std::string::npos) << r.message;
  EXPECT_FALSE(PlayerPrefs::HasKey("blob"));
  EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << log.text();

  PlayerPrefs::SetString("Data8", "0;1;2");
  ASSERT_TRUE(PlayerPrefs::Save());
  const std::string good = Slurp(dir.File("prefs.dat"));
  PlayerPrefs::SetString("blob", std::string(PlayerPrefs::kMaxFileSize, 'z'));
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_EQ(CountLines(log.text(), "can't save"), 1) << log.text();
  EXPECT_EQ(Slurp(dir.File("prefs.dat")), good) << "the last good store stays";
  PlayerPrefs::DeleteKey("blob");
  EXPECT_TRUE(PlayerPrefs::Save());
}

}  // namespace
