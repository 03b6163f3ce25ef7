#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/services/Application.h"

namespace sc {
class Texture2D;
}

/// The child's finished candies kept as pictures: PNG files named by date and time in the
/// data folder's "candies" (the newest kMaxKept; older ones are deleted), and a copy in
/// $XDG_PICTURES_DIR/Sugarcloud when that names a folder (copies there are the family's and
/// never deleted). Encoding and writing run on a worker thread from pixels handed over here,
/// so a frame never waits for the encoder or the disk; what the worker did is logged on the
/// main thread by Poll.
class CandyAlbum {
 public:
  static constexpr size_t kMaxKept = 12;
  static constexpr const char* kFolder = "candies";

  /// Hands a picture (`pixels`: width × height, rows bottom-up) to the worker and returns.
  /// Its file is named now, by the local date and time.
  static void Keep(int width, int height, std::vector<sc::Color32> pixels);

  /// The kept pictures' files, newest first, as they are on disk now.
  static std::vector<std::string> List();
  /// One picture; null, with one log line per file and run, when it is damaged or gone.
  static std::unique_ptr<sc::Texture2D> Load(const std::string& path);

  /// A kept picture, shrunk for the shelf.
  struct Thumbnail {
    std::string path;
    std::shared_ptr<sc::Texture2D> picture;
  };
  /// Asks the worker for the newest `count` readable pictures shrunk to `width` × `height`,
  /// read after any save handed over before (never while one writes or tidies the folder).
  static void RequestThumbnails(size_t count, int width, int height);
  /// True once per finished request, with its thumbnails, newest first; damaged or missing
  /// pictures are left out with one log line each (per file and run).
  static bool TakeThumbnails(std::vector<Thumbnail>& out);
  /// `picture` shrunk by averaging to `width` × `height` (for the shelf).
  static std::unique_ptr<sc::Texture2D> Shrink(const sc::Texture2D& picture, int width, int height);

  /// Main thread: logs what the worker finished and counts it. Keep, the shelf and
  /// WaitForSaves call it.
  static void Poll();
  /// Saves finished in this run, as Poll has seen them; the shelf refreshes when it changes.
  static int savedCount();
  /// Blocks until every save and reading handed over has finished, then polls (tests, the
  /// end of a run).
  static void WaitForWork();

  /// "<data folder>/candies"; empty while the store has no folder.
  static std::string Folder();
  /// File name for a picture kept at that moment, unique in the folder and among the saves
  /// still running: "candy-YYYYMMDD-HHMMSS.png", then "-2", "-3" … within one second.
  static std::string NameFor(const sc::LocalDateTime& when);

  /// Waits for running saves, forgets their results and what was logged.
  static void ResetForTests();
};
