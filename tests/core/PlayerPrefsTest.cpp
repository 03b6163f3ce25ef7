/*
 * Checks a store of ints and strings kept as a file in a directory, from saving and loading to
 * damaged files. The store is reached through static calls, so the tests share its state and each
 * closes it at the end. The usual path is Open, Set, Save, Close, then Open again on the same
 * directory to read back. Serialize and Deserialize turn a map of entries into the file's text and
 * back without an open store.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "support/TempDir.h"

using namespace sc;

namespace {

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetConsole(false); }
  void TearDown() override {
    PlayerPrefs::Close();
    Log::SetConsole(true);
  }
  sctest::TempDir dir;
};

TEST_F(PlayerPrefsTest, AnyTextRoundTripsThroughTheFile) {
  // Some texts imitate the file's own syntax, such as an end line or a length prefix, and each is
  // used in a key and as a value. The last needs its length of 8 given, or the string would stop
  // at the nul.
  const std::vector<std::string> texts = {
      "",          "plain",        "0;1;2;5;7;8;10", "semi;colon",       "equals = sign", "\"quoted\" 'single'",
      "new\nline", "tab\tand\r\n", "end 1234abcd\n", "12:colon-length", "Ünïcödé ☁️ 棉花糖", std::string("nul\0byte", 8),
  };
  PlayerPrefs::Open(dir.path());
  for (size_t i = 0; i < texts.size(); ++i) {
    PlayerPrefs::SetString(texts[i] + "#key", texts[i]);
    PlayerPrefs::SetInt("int" + std::to_string(i), static_cast<int>(i) * -1000003);
  }
  PlayerPrefs::SetInt("min", INT32_MIN);
  PlayerPrefs::SetInt("max", INT32_MAX);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  PlayerPrefs::Open(dir.path());
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(PlayerPrefs::GetString(texts[i] + "#key", "missing"), texts[i]);
    EXPECT_EQ(PlayerPrefs::GetInt("int" + std::to_string(i)), static_cast<int>(i) * -1000003);
  }
  EXPECT_EQ(PlayerPrefs::GetInt("min"), INT32_MIN);
  EXPECT_EQ(PlayerPrefs::GetInt("max"), INT32_MAX);
}

// A store as earlier versions wrote it, checksum included: it still reads, and the same
// entries are written back byte for byte, so no player's file turns "damaged" after an update.
TEST_F(PlayerPrefsTest, AFileWrittenBeforeReadsAndIsWrittenTheSame) {
  // Strings carry their length in front, so the 19 characters of the second value may hold spaces
  // and colons. The lines follow the map's key order, capitals before small letters, which fits
  // writing the same bytes back.
  const std::string file =
      "SUGARCLOUD-PREFS 1\n"
      "s 5:Data1 5:0;2;4\n"
      "s 12:VremeIzlaska 19:1/4/2027 5:00:00 PM\n"
      "i 16:appStartedNumber 3\n"
      "end 50a14439\n";
  std::map<std::string, PlayerPrefs::Value> entries;
  ASSERT_TRUE(PlayerPrefs::Deserialize(file, entries));
  EXPECT_EQ(std::get<int>(entries.at("appStartedNumber")), 3);
  EXPECT_EQ(std::get<std::string>(entries.at("Data1")), "0;2;4");
  EXPECT_EQ(std::get<std::string>(entries.at("VremeIzlaska")), "1/4/2027 5:00:00 PM");
  EXPECT_EQ(PlayerPrefs::Serialize(entries), file);
  std::string flipped = file;
  // Turns 0;2;4 into 1;2;4, still well formed and of the same length, so it is left to the
  // checksum to give it away.
  flipped[flipped.find("0;2;4")] = '1';
  EXPECT_FALSE(PlayerPrefs::Deserialize(flipped, entries));
}

TEST_F(PlayerPrefsTest, MissingKeysAndWrongTypesReadAsTheDefault) {
  PlayerPrefs::Open(dir.path());
  EXPECT_FALSE(PlayerPrefs::HasKey("SoundOn"));
  EXPECT_EQ(PlayerPrefs::GetInt("SoundOn", 1), 1);
  PlayerPrefs::SetString("Data1", "0;2");
  EXPECT_EQ(PlayerPrefs::GetInt("Data1", -5), -5);
  PlayerPrefs::SetInt("Data1", 3);  // a key has one type: the last write wins
  EXPECT_EQ(PlayerPrefs::GetString("Data1", "none"), "none");
  EXPECT_EQ(PlayerPrefs::GetInt("Data1"), 3);
}

TEST_F(PlayerPrefsTest, DamagedFileIsMovedAsideWithOneLogLine) {
  const std::string good = PlayerPrefs::Serialize({{"appStartedNumber", 4}});
  const std::vector<std::string> damaged = {
      "garbage",
      good.substr(0, good.size() - 3),                                      // cut short
      std::string(good).replace(good.find("4\n"), 1, "5"),                  // a flipped byte
      "",                                                                   // empty
  };
  for (const std::string& content : damaged) {
    // A new directory for each case keeps files moved aside by earlier cases out of the count.
    sctest::TempDir d;
    { std::ofstream(d.File("prefs.dat"), std::ios::binary) << content; }
    LogCapture log;
    PlayerPrefs::Open(d.path());
    EXPECT_FALSE(PlayerPrefs::HasKey("appStartedNumber"));
    EXPECT_TRUE(log.Contains("moved aside")) << log.text();
    EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1);
    int asideFiles = 0;
    // Searching with rfind from position 0 asks whether the name starts with the prefix; the rest
    // of the name is left open.
    for (auto& e : std::filesystem::directory_iterator(d.path()))
      if (e.path().filename().string().rfind("prefs.dat.damaged-", 0) == 0) ++asideFiles;
    EXPECT_EQ(asideFiles, 1) << "the damaged store is kept for a person to look at";
    PlayerPrefs::SetInt("appStartedNumber", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
  }
}

}  // namespace
