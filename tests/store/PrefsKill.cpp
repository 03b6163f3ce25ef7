// prefs_kill: kills a saving process with SIGKILL at random moments, again and again, and
// checks the store after every kill: one complete store, the last acknowledged one or the
// one after it, never a mix and never a lost unlock that was acknowledged.
//
//   prefs_kill --kills N [--seed S] [--dir DIR]       a saver of unlocks, N kills
//   prefs_kill --game EXE --kills N [--seed S] [--dir DIR]
//                                                     the real game, autoplaying, N kills
//
// The saver unlocks one item per save through the game's own registry and reports each save
// only after it returned ("acknowledged", as the game shows the unlock only then). Kills come
// after a random number of acknowledged saves plus a random fraction of a save's time, so they
// land before, inside and after the write, the sync and the rename.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"

namespace fs = std::filesystem;
using sc::PlayerPrefs;
using Entries = std::map<std::string, PlayerPrefs::Value>;

namespace {

constexpr int kEpoch = 48;  // unlocks per "install": then the registry starts again from its patterns
constexpr int kPads = 24;   // filler keys, so a save is some tens of kilobytes and takes a while

int FamilyOf(int gen) { return 1 + (gen * 5) % 9; }
size_t IndexOf(int gen, size_t size) { return (static_cast<uint64_t>(gen) * 2654435761u) % size; }
bool StartsEpoch(int gen) { return (gen - 1) % kEpoch == 0; }
std::string Pad(int gen, int k) {
  return std::string(static_cast<size_t>(300 + (gen * 37 + k * 101) % 1700), static_cast<char>('a' + (gen + k) % 26));
}

// The unlock lists after generation `gen`, from scratch.
std::vector<std::string> ExpectedLists(int gen) {
  GameData::ResetStatics();
  if (gen > 0) {
    const int from = (gen - 1) / kEpoch * kEpoch + 1;
    for (int g = from; g <= gen; ++g) {
      UnlockArray& a = *GameData::ArrayOfFamily(FamilyOf(g));
      a[IndexOf(g, a.size())] = true;
    }
  }
  std::vector<std::string> lists;
  for (int f = 1; f <= 9; ++f) lists.push_back(GameData::ToUnlockList(*GameData::ArrayOfFamily(f)));
  return lists;
}

// The saver: one process's life, until it is killed.
[[noreturn]] void Saver(const std::string& dir) {
  sc::Log::AddSink([](sc::Log::Level level, std::string_view m) {
    if (level == sc::Log::Level::Info) return;
    std::fprintf(stderr, "prefs_kill saver: %.*s\n", static_cast<int>(m.size()), m.data());
    _exit(4);  // a warning or an error in a saver is a failure of the run
  });
  const PlayerPrefs::OpenResult r = PlayerPrefs::Open(dir);
  if (r.status != PlayerPrefs::OpenStatus::Loaded) _exit(3);
  GameData::ResetStatics();
  GameData::Init();
  int gen = PlayerPrefs::GetInt("gen", 0);
  for (;;) {
    ++gen;
    if (StartsEpoch(gen)) GameData::ResetStatics();
    const int family = FamilyOf(gen);
    UnlockArray& a = *GameData::ArrayOfFamily(family);
    a[IndexOf(gen, a.size())] = true;
    PlayerPrefs::SetInt("gen", gen);
    for (int k = 0; k < kPads; ++k) PlayerPrefs::SetString("pad" + std::to_string(k), Pad(gen, k));
    for (int f = 1; f <= 9; ++f)
      if (f != family) PlayerPrefs::SetString("Data" + std::to_string(f), GameData::ToUnlockList(*GameData::ArrayOfFamily(f)));
    // The unlock path of the game: store the family's list and save at once.
    GameData::SaveUnlocekedItemsToPP(family, a);
    if (write(STDOUT_FILENO, &gen, sizeof gen) != sizeof gen) _exit(0);
  }
}

struct Args {
  int kills = 40;
  uint32_t seed = 1;
  std::string dir;
  std::string game;
};

// What a kill left: where in the save it landed, told by what is on disk.
enum class Landed { BetweenSaves, InsideTheWrite, AfterTheRename, Count };
const char* Name(Landed l) {
  switch (l) {
    case Landed::BetweenSaves: return "before or between saves";
    case Landed::InsideTheWrite: return "inside a save, before its rename";
    case Landed::AfterTheRename: return "after a rename, before the acknowledgement";
    default: return "";
  }
}

bool CheckStore(const std::string& dir, int lastAck, pid_t pid, int round, Landed& landed) {
  const std::string path = (fs::path(dir) / "prefs.dat").string();
  Entries e;
  std::string error;
  if (lastAck == 0 && !fs::exists(path)) {
    landed = Landed::BetweenSaves;
    return true;
  }
  if (!PlayerPrefs::ReadFile(path, e, error)) {
    std::fprintf(stderr, "prefs_kill: round %d: the store %s\n", round, error.c_str());
    return false;
  }
  auto getInt = [&](const std::string& k) { auto it = e.find(k); return it != e.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : -1; };
  auto getStr = [&](const std::string& k) { auto it = e.find(k); return it != e.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second) : std::string("<missing>"); };
  const int gen = getInt("gen");
  if (gen < lastAck) {
    std::fprintf(stderr, "prefs_kill: round %d: save %d was acknowledged but the store holds %d: an unlock is lost\n", round, lastAck, gen);
    return false;
  }
  if (gen > lastAck + 1) {
    std::fprintf(stderr, "prefs_kill: round %d: the store holds %d, past the one save in flight after %d\n", round, gen, lastAck);
    return false;
  }
  const std::vector<std::string> lists = ExpectedLists(gen);
  for (int f = 1; f <= 9; ++f)
    if (getStr("Data" + std::to_string(f)) != lists[static_cast<size_t>(f - 1)]) {
      std::fprintf(stderr, "prefs_kill: round %d: Data%d is \"%s\", not \"%s\" of save %d: a mix\n", round, f,
                   getStr("Data" + std::to_string(f)).c_str(), lists[static_cast<size_t>(f - 1)].c_str(), gen);
      return false;
    }
  for (int k = 0; k < kPads; ++k)
    if (getStr("pad" + std::to_string(k)) != Pad(gen, k)) {
      std::fprintf(stderr, "prefs_kill: round %d: pad%d is not of save %d: a mix\n", round, k, gen);
      return false;
    }
  const bool tmpLeft = fs::exists(path + ".tmp-" + std::to_string(pid));
  landed = gen == lastAck + 1 ? Landed::AfterTheRename : tmpLeft ? Landed::InsideTheWrite : Landed::BetweenSaves;
  return true;
}

void SleepMicros(long us) {
  timespec ts{us / 1000000, (us % 1000000) * 1000};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {}
}

int RunSaverKills(const Args& a, const char* self) {
  std::mt19937 rng(a.seed);
  long counts[static_cast<int>(Landed::Count)] = {};
  double saveMicros = 2000;  // running mean of one save's time, for the kill's offset into a save
  int lastAck = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int round = 1; round <= a.kills; ++round) {
    int out[2];
    if (pipe(out) != 0) return 1;
    const pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execl(self, self, "--saver", a.dir.c_str(), static_cast<char*>(nullptr));
      _exit(5);
    }
    close(out[1]);
    auto readAck = [&](int& gen) { return read(out[0], &gen, sizeof gen) == static_cast<ssize_t>(sizeof gen); };
    // The first save shows the saver is up; then a few more, then a part of one more save.
    int gen = 0;
    bool alive = readAck(gen);
    if (alive) lastAck = gen;
    const int more = std::uniform_int_distribution<int>(0, 3)(rng);
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < more && alive; ++i)
      if ((alive = readAck(gen))) lastAck = gen;
    if (more > 0 && alive)
      saveMicros = 0.8 * saveMicros + 0.2 * std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / more;
    if (alive) SleepMicros(std::uniform_int_distribution<long>(0, static_cast<long>(saveMicros * 1.5))(rng));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // Saves acknowledged before the kill may still sit in the pipe: they count.
    while (readAck(gen)) lastAck = gen;
    close(out[0]);
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
      std::fprintf(stderr, "prefs_kill: round %d: the saver ended by itself (status %d)\n", round, status);
      return 1;
    }
    Landed landed;
    if (!CheckStore(a.dir, lastAck, pid, round, landed)) return 1;
    ++counts[static_cast<int>(landed)];
  }
  // One more start: it opens cleanly and clears what the last kill left.
  PlayerPrefs::OpenResult r = PlayerPrefs::Open(a.dir);
  PlayerPrefs::Close();
  for (auto& e : fs::directory_iterator(a.dir))
    if (e.path().filename().string().find(".tmp") != std::string::npos) {
      std::fprintf(stderr, "prefs_kill: %s is left after a clean start\n", e.path().c_str());
      return 1;
    }
  if (r.status != PlayerPrefs::OpenStatus::Loaded) {
    std::fprintf(stderr, "prefs_kill: the last start: %s\n", r.message.c_str());
    return 1;
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("prefs_kill: %d kills of a saver in %.1f s, every reload a complete store with every acknowledged unlock (%d saves acknowledged)\n",
              a.kills, secs, lastAck);
  for (int l = 0; l < static_cast<int>(Landed::Count); ++l)
    std::printf("  %5ld killed %s\n", counts[l], Name(static_cast<Landed>(l)));
  return 0;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The real game, autoplaying headless, killed anywhere in its run: the store it leaves always
// reads whole, the next start opens it without a word, and the folder's lock never outlives it.
int RunGameKills(const Args& a) {
  std::mt19937 rng(a.seed);
  const std::string log = (fs::path(a.dir) / "sugarcloud.log").string();
  const std::string path = (fs::path(a.dir) / "prefs.dat").string();
  int stores = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int round = 1; round <= a.kills; ++round) {
    const std::string seed = std::to_string(rng() % 100000);
    const pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      execl(a.game.c_str(), a.game.c_str(), "--headless", "--autoplay", "--seed", seed.c_str(), "--seconds", "400",
            "--data-dir", a.dir.c_str(), static_cast<char*>(nullptr));
      _exit(5);
    }
    // A headless autoplayed candy takes a few seconds; kill anywhere in the first of them.
    SleepMicros(std::uniform_int_distribution<long>(0, 2500000)(rng));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "prefs_kill: round %d: the game failed by itself (exit %d, seed %s); see %s\n", round,
                   WEXITSTATUS(status), seed.c_str(), log.c_str());
      return 1;
    }
    if (fs::exists(path)) {
      Entries e;
      std::string error;
      if (!PlayerPrefs::ReadFile(path, e, error)) {
        std::fprintf(stderr, "prefs_kill: round %d: the game's store %s\n", round, error.c_str());
        return 1;
      }
      ++stores;
    }
    const std::string text = Slurp(log);
    for (const char* bad : {"damaged", "in use", "can't save", "can't be read"})
      if (text.find(bad) != std::string::npos) {
        std::fprintf(stderr, "prefs_kill: round %d: the log says \"%s\":\n%s", round, bad, text.c_str());
        return 1;
      }
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("prefs_kill: %d kills of the game in %.1f s; %d times a store was there, and it was whole every time\n", a.kills,
              secs, stores);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--saver") == 0) Saver(argv[2]);
  Args a;
  for (int i = 1; i < argc; ++i) {
    const std::string f = argv[i];
    if (i + 1 >= argc) {
      std::fprintf(stderr, "prefs_kill: %s needs a value\n", f.c_str());
      return 2;
    }
    const std::string v = argv[++i];
    if (f == "--kills") a.kills = std::atoi(v.c_str());
    else if (f == "--seed") a.seed = static_cast<uint32_t>(std::strtoul(v.c_str(), nullptr, 10));
    else if (f == "--dir") a.dir = v;
    else if (f == "--game") a.game = v;
    else {
      std::fprintf(stderr, "prefs_kill: unknown option %s\n", f.c_str());
      return 2;
    }
  }
  if (a.kills < 1) {
    std::fprintf(stderr, "prefs_kill: --kills needs a number above 0\n");
    return 2;
  }
  sc::Log::SetConsole(false);
  bool ownDir = false;
  if (a.dir.empty()) {
    std::string tmpl = (fs::temp_directory_path() / "sugarcloud-kill-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return 1;
    a.dir = tmpl;
    ownDir = true;
  }
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return 1;
  self[n] = '\0';
  const int code = a.game.empty() ? RunSaverKills(a, self) : RunGameKills(a);
  if (code == 0 && ownDir) fs::remove_all(a.dir);
  else if (code != 0) std::fprintf(stderr, "prefs_kill: the folder is kept: %s (seed %u)\n", a.dir.c_str(), a.seed);
  return code;
}
