// Recordings: the text form, what a bad one says, what a crash leaves, and the real game
// recorded and replayed headless to the same store and the same pictures.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Replay.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using sc::Recording;
using sc::ReplayEvent;
using Kind = sc::ReplayEvent::Kind;

// Opens in binary so that recordings, stores and PNGs compare byte for byte. A file that can't be
// opened gives an empty string, not an error, so a caller that needs the file to exist has to
// check for that itself.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces what the file held, so a loop over cases can reuse one name. The stream closes on
// return, which puts the text on disk before a game process is started to read it.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// A recording made of awkward values, shared by the format test: the largest 32-bit seed, and
// flags that are empty, hold blanks, look like the "-" and "%" of the text form, or carry
// non-ASCII bytes.
Recording Sample() {
  Recording r;
  r.seed = 4294967295u;
  r.flags = {"--headless", "--size", "720x1600", "--scene", "a name with spaces", "", "-", "100%", "\xc3\xa9t\xc3\xa9"};
  r.clock = {2028, 2, 29, 23, 59, 58};
  // Keys and values that would break a naive line of words: a newline, a tab, blanks, nothing at
  // all, a lone dash, and both ends of the int range. The newline in a key has to be escaped on
  // writing, or the line count in the format test comes out one too high.
  r.store = {{"Data1", std::string("0;2;3")}, {"empty", std::string()}, {"dash", std::string("-")},
             {"two\nlines", std::string("a b\tc")}, {"min", INT32_MIN}, {"max", INT32_MAX}, {"", 7}};
  // 1/60 has no exact binary form, so it comes back equal only if enough digits are written.
  const double step = 1.0 / 60.0;
  // Frames may repeat or be skipped, but never go back, and inputs of one frame share one time
  // step. Frame 5 has three inputs at 0.03125; frames 3 and 4 have none and are simply absent.
  r.events = {{1, step, Kind::Frame},
              {1, step, Kind::Down, {540.25f, 0.1f}},
              {2, step, Kind::Move, {-12.5f, 3000.0f}},
              {2, step, Kind::Up, {1.0e-7f, 999999.0f}},
              {5, 0.03125, Kind::Frame},
              {5, 0.03125, Kind::Back},
              {5, 0.03125, Kind::F11},
              {9, 0.1234567890123456789, Kind::Pause},
              {9, 0.1234567890123456789, Kind::Resize, {}, 1, 65535},
              {12, 0, Kind::Resume}};
  // Past the last input, at frame 12: a run may go on without input, and the end line alone says
  // how long. An end before the last input is refused when read.
  r.endFrame = 40;
  r.endNote = "crash";
  return r;
}

TEST(ReplayFormat, WhatIsWrittenReadsBackTheSame) {
  const Recording r = Sample();
  const std::string text = r.Format();
  // rfind with position 0 can match only at the very start, so this is a "starts with" check.
  EXPECT_EQ(text.rfind("sugarcloud-replay 1\nseed 4294967295\nflags ", 0), 0u) << text;
  // One input a line: the header's four, the store's entries, the inputs, the end.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4 + 7 + 10 + 1) << text;
  Recording back;
  std::string error;
  ASSERT_TRUE(Recording::Parse(text, back, error)) << error << "\n" << text;
  EXPECT_EQ(back.seed, r.seed);
  EXPECT_EQ(back.flags, r.flags);
  EXPECT_EQ(back.clock, r.clock);
  EXPECT_EQ(back.store, r.store);
  EXPECT_EQ(back.events, r.events);  // positions and steps to the last bit
  EXPECT_EQ(back.endFrame, 40);
  EXPECT_EQ(back.endNote, "crash");
  // Writing what was read must give the same text again, which also covers differences that the
  // field comparisons above might let through.
  EXPECT_EQ(back.Format(), text);
}

// The end note is free text: whatever blanks it holds, it reads back as it was written.
TEST(ReplayFormat, TheEndNoteReadsBackAsWritten) {
  const std::string head = "sugarcloud-replay 1\nseed 7\nflags -\nclock 2026-12-23 10:00:00\n1 0.5 frame\n";
  // The note goes through two readings: the literal is parsed, written out and parsed again, and
  // the second result is held against the first. The endings mix carriage returns, tabs, vertical
  // tabs, form feeds and runs of blanks, and the last has no note.
  for (const char* end : {"end 3 a\rb  c\n", "end 3 \tstuck\x0b at\fthe   machine\r\n", "end 3\n"}) {
    Recording r;
    std::string error;
    ASSERT_TRUE(Recording::Parse(head + end, r, error)) << error;
    Recording back;
    ASSERT_TRUE(Recording::Parse(r.Format(), back, error)) << error;
    EXPECT_EQ(back.endNote, r.endNote) << end;
    EXPECT_EQ(back.Format(), r.Format());
  }
}

TEST(ReplayFormat, ABadOrCutFileNamesItsLine) {
  const std::string head = "sugarcloud-replay 1\nseed 7\nflags --size 1080x1920\nclock 2026-12-23 10:00:00\n";
  const std::string body = "1 0.016666666666666666 frame\n3 0.016666666666666666 down 10 20\n";
  struct Case {
    std::string text;
    int line;
    const char* says;
  };
  // A file that just stops is reported at the line that should have come next: head alone gives 5,
  // head and body 7. A last line without its newline counts as cut even when it reads well, as
  // "end 9" does. The NUL case passes its length, 13, because a plain C string would end at the
  // NUL and lose the rest.
  const Case cases[] = {
      {"", 1, "before its header is complete"},
      {"PK\x03\x04 zip\n", 1, "not a Sugarcloud recording"},
      {"sugarcloud-replay 2\n", 1, "version 2"},
      {"sugarcloud-replay 1\nseed -1\n", 2, "seed"},
      {"sugarcloud-replay 1\nseed 4294967296\n", 2, "seed"},
      {"sugarcloud-replay 1\nseed 7\nflags %zz\n", 3, "escape"},
      {"sugarcloud-replay 1\nseed 7\nflags\nclock 2026-02-30 10:00:00\n", 4, "date"},
      {"sugarcloud-replay 1\nseed 7\nflags\nclock 2026-12-23 24:00:00\n", 4, "date"},
      {head, 5, "without its end line"},
      {head + body, 7, "without its end line"},
      {head + body + "end 9", 7, "cut short"},
      {head + "1 0.016666666666666666 frame\n3 0.016666666666666666 down 10", 6, "cut short"},
      {head + body + "end 2\n", 7, "before its last input"},
      {head + body + "end 9\n4 0.01 back\n", 8, "after the end"},
      {head + "3 0.016666666666666666 down 10 20\n", 5, "first input"},
      {head + body + "2 0.016666666666666666 up 10 20\n", 7, "frame 2 after frame 3"},
      {head + body + "3 0.02 up 10 20\n", 7, "two time steps"},
      {head + body + "4 nan frame\n", 7, "time step"},
      {head + body + "4 inf frame\n", 7, "time step"},
      {head + body + "4 0x1p-6 frame\n", 7, "time step"},
      {head + body + "4 -0.5 frame\n", 7, "time step"},
      {head + body + "4 0.016666666666666666 up 1e999 5\n", 7, "position"},
      {head + body + "4 0.016666666666666666 up 10\n", 7, "takes 2 numbers"},
      {head + body + "4 0.016666666666666666 resize 0 100\n", 7, "window size"},
      {head + body + "4 0.016666666666666666 wiggle\n", 7, "unknown input"},
      {head + body + "store late i 1\n", 7, "after the first input"},
      {head + "store k i 99999999999\n", 5, "whole number"},
      {head + "store k x 1\n", 5, "\"i\""},
      {head + "store k i 1\nstore k s -\n", 6, "second time"},
      {head + "\n", 5, "empty line"},
      {head + std::string("1 0.01 fr\0me\n", 13), 5, "NUL"},
  };
  for (const Case& c : cases) {
    Recording r;
    std::string error;
    EXPECT_FALSE(Recording::Parse(c.text, r, error)) << c.text;
    EXPECT_EQ(error.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << error << "\nfor\n" << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << error << "\nfor\n" << c.text;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(ReplayFormat, TheClockRunsOnByTheCalendar) {
  struct Case {
    sc::LocalDateTime start;
    long long seconds;
    sc::LocalDateTime expect;
  };
  // Covers the carries from seconds up to the year. 2028 is a leap year, so a day after 28
  // February is the 29th; in 2027 it is 1 March. The last case adds 40 days, 3 hours and 5 seconds
  // to 1 January: 31 days reach 1 February, 9 more the 10th, at 03:00:05.
  const Case cases[] = {
      {{2026, 12, 23, 10, 0, 0}, 0, {2026, 12, 23, 10, 0, 0}},
      {{2026, 12, 23, 10, 0, 0}, 59, {2026, 12, 23, 10, 0, 59}},
      {{2026, 12, 23, 23, 59, 59}, 1, {2026, 12, 24, 0, 0, 0}},
      {{2026, 12, 31, 23, 0, 0}, 3600, {2027, 1, 1, 0, 0, 0}},
      {{2028, 2, 28, 12, 0, 0}, 86400, {2028, 2, 29, 12, 0, 0}},
      {{2027, 2, 28, 12, 0, 0}, 86400, {2027, 3, 1, 12, 0, 0}},
      {{2026, 1, 1, 0, 0, 0}, 40 * 86400 + 3 * 3600 + 5, {2026, 2, 10, 3, 0, 5}},
  };
  for (const Case& c : cases) EXPECT_EQ(Recording::ClockAfter(c.start, c.seconds), c.expect) << c.seconds;
}

// A crash in the middle of a recorded run: the lines before it are on disk, and so is an end
// line that says so, so the file replays up to the crash.
TEST(ReplayRecorder, ACrashStillLeavesTheRecordingWithItsEnd) {
  sctest::TempDir dir;
  const std::string file = dir.File("crash.replay"), err = dir.File("stderr");
  // The crash has to happen in a process of its own, or it would take the test runner with it. The
  // parent then judges only by what the child left on disk and by how it died.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The crash report goes to stderr, so it is sent to a file the parent can read afterwards.
    std::freopen(err.c_str(), "w", stderr);
    sc::Runtime runtime;
    std::string error;
    // The file is opened first, then the header is written, and only then do frames begin. The
    // child leaves with _exit so that it doesn't run the exit handlers or flush the buffers it
    // copied from the test runner.
    if (!sc::ReplayRecorder::Open(file, error)) _exit(10);
    Recording header;
    header.seed = 3;
    header.clock = {2026, 12, 23, 9, 0, 0};
    sc::ReplayRecorder::Begin(header);
    sc::ReplayRecorder::SetCrashReport("crashed at event ", " of the test\n");
    // Frame n presses at x = 10n and sets event number 100 + n. The last round therefore leaves a
    // press at (50, 20) and the number 105, which the parent looks for.
    for (long long frame = 1; frame <= 5; ++frame) {
      sc::ReplayRecorder::BeginFrame(frame, 1.0 / 60.0);
      sc::Input::PointerDown({10.0f * static_cast<float>(frame), 20});
      sc::Input::BeginFrame();
      sc::ReplayRecorder::SetEventNumber(frame + 100);
    }
    // Nothing closes the recorder before this, so the end line can only come from the crash
    // handling. Exit code 11 would mean that the signal didn't end the process.
    raise(SIGSEGV);
    _exit(11);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The child must still die by the signal: crash handling that turned it into an ordinary exit
  // would hide the crash from whoever started the game. On failure the printed code tells 10, the
  // file didn't open, from 11, the signal was survived.
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  Recording r;
  std::string error;
  ASSERT_TRUE(Recording::ReadFile(file, r, error)) << error << "\n" << ReadFile(file);
  EXPECT_EQ(r.endFrame, 5);
  EXPECT_EQ(r.endNote, "crash");
  ASSERT_EQ(r.events.size(), 6u);
  EXPECT_EQ(r.events.back(), (ReplayEvent{5, 1.0 / 60.0, Kind::Down, {50, 20}}));
  EXPECT_NE(ReadFile(err).find("crashed at event 105 of the test"), std::string::npos) << ReadFile(err);
}

TEST(ReplayFlags, ARecordingDrivesTheGameAlone) {
  // The game's own flags, such as --monkey and --candies, have to be registered before parsing, or
  // the parser doesn't know them.
  GameOptions::Register();
  struct Case {
    std::vector<std::string> args;
    const char* says;  // empty: accepted
  };
  // A replay, the monkey and autoplay each supply the input, so two of them together are refused.
  // A replay also refuses --seed and --size, which come from the recording, but may be recorded
  // again and takes --headless.
  const Case cases[] = {
      {{"--record", "x.replay"}, ""},
      {{"--replay", "x.replay", "--record", "y.replay", "--headless"}, ""},
      {{"--monkey", "20000", "--seed", "4"}, ""},
      {{"--autoplay", "--candies", "100"}, ""},
      {{"--record"}, "needs a value"},
      {{"--record="}, "needs a file"},
      {{"--monkey", "0"}, "--monkey needs"},
      {{"--monkey", "1e3"}, "--monkey needs"},
      {{"--candies", "3"}, "--candies goes with --autoplay"},
      {{"--autoplay", "--candies", "0x10"}, "--candies needs"},
      {{"--autoplay", "--monkey", "5"}, "give only one"},
      {{"--replay", "x", "--autoplay"}, "give only one"},
      {{"--replay", "x", "--monkey", "3"}, "give only one"},
      {{"--replay", "x", "--seed", "3"}, "takes the seed"},
      {{"--replay", "x", "--size", "720x1280"}, "takes the seed"},
  };
  // A fresh config for each case keeps one case's flags from clashing with the next.
  for (const Case& c : cases) {
    sc::EngineConfig config;
    std::string error;
    const bool ok = sc::ParseCommandLine(c.args, config, error);
    if (!*c.says) {
      EXPECT_TRUE(ok) << c.args.front() << ": " << error;
    } else {
      EXPECT_FALSE(ok) << c.args.front();
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
  }
}

#ifdef SUGARCLOUD_EXE
using Result = sctest::GameRun;
using sctest::RunGame;

// Bare names, so that lists from two folders can be compared. The order of a directory listing is
// unspecified, hence the sort. A missing folder throws, which fails the test.
std::vector<std::string> Pictures(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// What a headless replay must give back: the store and every picture, bit for bit.
void ExpectSameRun(const sctest::TempDir& recorded, const sctest::TempDir& replayed) {
  // Both stores are printed by the game itself and compared as text, so the test doesn't depend on
  // the layout of the store's file.
  const Result a = RunGame("--dump-prefs --data-dir " + recorded.path());
  const Result b = RunGame("--dump-prefs --data-dir " + replayed.path());
  ASSERT_EQ(a.code, 0) << a.out;
  EXPECT_EQ(a.out, b.out);
  const std::vector<std::string> shots = Pictures(recorded.File("shots"));
  ASSERT_EQ(shots, Pictures(replayed.File("shots")));
  // Two empty lists would be equal too; asking for the final picture proves that there was
  // something to compare.
  ASSERT_NE(std::find(shots.begin(), shots.end(), "final.png"), shots.end());
  // Compared inside EXPECT_TRUE so that a mismatch prints the picture's name and not its raw
  // bytes.
  for (const std::string& name : shots)
    EXPECT_TRUE(ReadFile(recorded.File("shots/" + name)) == ReadFile(replayed.File("shots/" + name))) << name;
}

TEST(ReplayRun, AMonkeyRunReplaysToTheSameStoreAndPictures) {
  sctest::TempDir recorded, replayed;
  // This seed's run reaches the eating scene, loses focus and has its window resized.
  const Result run = RunGame("--headless --monkey 300 --seed 26 --size 720x1280 --shots-every 30 --data-dir " +
                             recorded.path() + " --shots " + recorded.File("shots"));
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("monkey: 300 events sent (seed 26); scenes visited: Gameplay "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Gameplay2 "), std::string::npos) << run.out;
  // A monkey run writes its recording into the data folder without --record, under a name made
  // from the seed.
  const std::string file = recorded.File("monkey-26.replay");
  const std::string text = ReadFile(file);
  // Makes sure that the run really contains these kinds of input, or an equal replay would say
  // nothing about them. Kinds that carry numbers are followed by a blank, the others end their
  // line.
  for (const char* kind : {" down ", " move ", " up ", " back\n", " pause\n", " resume\n", " resize "})
    EXPECT_NE(text.find(kind), std::string::npos) << "no" << kind << "in the recording";
  // The replay gets empty folders of its own and the same picture interval, so that the same
  // pictures fall due. The size isn't given: it comes from the recording, and --size next to
  // --replay is refused.
  const Result replay = RunGame("--headless --replay " + file + " --data-dir " + replayed.path() + " --shots " +
                                replayed.File("shots") + " --shots-every 30");
  ASSERT_EQ(replay.code, 0) << replay.out;
  ExpectSameRun(recorded, replayed);
}

// The player draws its choices from numbers of its own, so a replay, which has no player, sees
// the game's random numbers as the recorded run did.
TEST(ReplayRun, AnAutoplayedRunReplaysToTheSameStoreAndPictures) {
  sctest::TempDir recorded, replayed;
  const Result run = RunGame("--headless --autoplay --seed 9 --size 1080x2400 --shots-every 30 --record " +
                             recorded.File("autoplay.replay") + " --data-dir " + recorded.path() + " --shots " +
                             recorded.File("shots"));
  ASSERT_EQ(run.code, 0) << run.out;
  ASSERT_NE(run.out.find("autoplay: a candy made and eaten"), std::string::npos) << run.out;
  const Result replay = RunGame("--headless --replay " + recorded.File("autoplay.replay") + " --data-dir " +
                                replayed.path() + " --shots " + replayed.File("shots") + " --shots-every 30");
  ASSERT_EQ(replay.code, 0) << replay.out;
  EXPECT_EQ(replay.out.find("autoplay:"), std::string::npos) << "the player ran in the replay:\n" << replay.out;
  ExpectSameRun(recorded, replayed);
}

TEST(ReplayRun, ABadRecordingIsOneLineAndTouchesNothing) {
  sctest::TempDir dir;
  const std::string good = "sugarcloud-replay 1\nseed 7\nflags --headless --size 1080x1920\nclock 2026-12-23 10:00:00\n"
                           "1 0.016666666666666666 frame\n30 0.016666666666666666 down 540 960\n";
  struct Case {
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {good, ", line 7: the recording stops without its end line"},
      {good + "31 0.016666666666666666 up 540", ", line 7: cut short"},
      {good + "end 40\ngarbage\n", ", line 8: text after the end line"},
      {"sugarcloud-replay 1\nseed 7\nflags --size 12\nclock 2026-12-23 10:00:00\nend 0\n", ", line 3: its flags"},
  };
  for (const Case& c : cases) {
    WriteFile(dir.File("bad.replay"), c.text);
    const Result r = RunGame("--headless --replay " + dir.File("bad.replay") + " --data-dir " + dir.File("data"));
    // Exit code 2 with exactly one line of output, and no data folder: the recording has to be
    // read and checked before the game creates anything. The cases share the folder name, so a
    // folder made by one would show up in the later ones as well.
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_NE(r.out.find("the recording " + dir.File("bad.replay") + c.says), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(dir.File("data"))) << "a bad recording made the data folder";
  }
  // A file that isn't there ends with the same code as one that is malformed.
  const Result missing = RunGame("--headless --replay " + dir.File("none.replay") + " --data-dir " + dir.File("data"));
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.out.find("can't be read"), std::string::npos) << missing.out;
}

TEST(ReplayRun, AReplayNeverReplacesAStoreThatIsThere) {
  sctest::TempDir recorded, player;
  ASSERT_EQ(RunGame("--headless --monkey 30 --seed 2 --data-dir " + recorded.path()).code, 0);
  // A short ordinary run gives the second folder a store of its own, standing in for a player's
  // progress.
  ASSERT_EQ(RunGame("--headless --seconds 3 --data-dir " + player.path()).code, 0);
  const std::string before = ReadFile(player.File("prefs.dat"));
  // ReadFile returns an empty string for a missing file, so without this check the last comparison
  // could pass with no store at all.
  ASSERT_FALSE(before.empty());
  const Result r = RunGame("--headless --replay " + recorded.File("monkey-2.replay") + " --data-dir " + player.path());
  // Code 1 here, not the 2 of a bad recording: the recording is fine, and it is the folder that
  // can't be used. The store must then be unchanged to the byte.
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("has a store already"), std::string::npos) << r.out;
  EXPECT_EQ(ReadFile(player.File("prefs.dat")), before);
}
#endif

}  // namespace
