// sugarcloud_artgen OUT_DIR [--only PREFIX]
// Draws every sprite into OUT_DIR/NAME.png and lists them in OUT_DIR/manifest.txt.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include "content/art/Canvas.h"
#include "content/art/Families.h"

namespace art {

// The order of these calls is the order of the manifest lines, and sprites of equal area are also
// drawn in it.
SpriteList AllSprites() {
  SpriteList list;
  AddShapes(list);
  AddCotton(list);
  AddSticks(list);
  AddFlavors(list);
  AddPearls(list);
  AddFruitCakes(list);
  AddHeartFlowers(list);
  AddBags(list);
  AddBows(list);
  AddToys(list);
  AddBackgrounds(list);
  AddMachine(list);
  AddButtons(list);
  AddNoThanks(list);
  AddGrownUp(list);
  AddNoVideo(list);
  AddAlbum(list);
  AddStage(list);
  AddGift(list);
  AddEffects(list);
  AddAppIcon(list);
  return list;
}

}  // namespace art

namespace {

// Returns 2 for a bad command line, so a caller can tell it from the 1 that Run returns when
// drawing or writing fails.
int Usage(const std::string& problem) {
  std::fprintf(stderr, "sugarcloud_artgen: %s (usage: sugarcloud_artgen OUT_DIR [--only PREFIX])\n", problem.c_str());
  return 2;
}

int Run(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::string outDir, only;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--only") {
      if (i + 1 >= argc) return Usage("--only needs a name prefix");
      // Steps past the prefix so the loop does not read it as the folder; if --only is repeated,
      // the last one wins.
      only = argv[++i];
    } else if (arg.rfind("--", 0) == 0 || !outDir.empty()) {
      return Usage("unknown argument '" + arg + "'");
    } else {
      outDir = arg;
    }
  }
  if (outDir.empty()) return Usage("no output folder given");

  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (ec) {
    std::fprintf(stderr, "sugarcloud_artgen: cannot create %s: %s\n", outDir.c_str(), ec.message().c_str());
    return 1;
  }

  art::SpriteList list = art::AllSprites();
  // Must come before the work list is built, which keeps pointers into this list: nothing may be
  // added to it after that until the threads are joined.
  if (!art::AddThumbnails(list)) {
    std::fprintf(stderr, "sugarcloud_artgen: a thumbnail copies a sprite that is not drawn\n");
    return 1;
  }
  if (std::string dup = list.FindDuplicate(); !dup.empty()) {
    std::fprintf(stderr, "sugarcloud_artgen: sprite name '%s' is used twice\n", dup.c_str());
    return 1;
  }
  std::vector<const art::Sprite*> work;
  for (const art::Sprite& s : list.All()) {
    // A prefix test on the sprite's own name. Thumbnail names are not tested; they are written
    // whenever the picture they copy is.
    if (only.empty() || s.name.rfind(only, 0) == 0) work.push_back(&s);
  }

  // Biggest first so the long ones do not finish last on a single thread.
  std::stable_sort(work.begin(), work.end(), [](const art::Sprite* a, const art::Sprite* b) {
    // Compares areas: a 320 x 320 sprite (102400) goes before a 520 x 150 one (78000).
    return static_cast<long>(a->width) * a->height > static_cast<long>(b->width) * b->height;
  });

  std::atomic<size_t> next{0};
  std::mutex errMutex;
  std::vector<std::string> errors;
  auto worker = [&]() {
    // The atomic increment hands each index to one thread. Every thread takes one index past the
    // end before it stops, so 3 sprites on 2 threads leave next at 5.
    for (size_t i = next++; i < work.size(); i = next++) {
      const art::Sprite& s = *work[i];
      art::Canvas canvas(s.width, s.height);
      // Seeded from the name alone, so neither the thread nor the drawing order affects a sprite's
      // random numbers.
      art::Rng rng = art::Rng::FromName(s.name);
      s.draw(canvas.Cr(), rng);
      // Failures gather here without a lock, and one bad file does not stop the others.
      std::vector<std::string> failed;
      if (std::string err = canvas.WritePng((fs::path(outDir) / (s.name + ".png")).string()); !err.empty())
        failed.push_back(s.name + ": " + err);
      for (const art::Thumbnail& t : s.thumbnails) {
        // Scaled from the drawing still on this canvas, which is gone once the iteration ends.
        if (std::string err = canvas.WriteScaledPng((fs::path(outDir) / (t.name + ".png")).string(), t.width, t.height);
            !err.empty())
          failed.push_back(t.name + ": " + err);
      }
      if (!failed.empty()) {
        std::lock_guard<std::mutex> lock(errMutex);
        errors.insert(errors.end(), failed.begin(), failed.end());
      }
    }
  };
  // hardware_concurrency may return 0 when the count is unknown, which becomes 1 thread; 32 cores
  // give 16.
  unsigned threads = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  // After the joins, errors can be read without the mutex.
  for (std::thread& t : pool) t.join();

  if (!errors.empty()) {
    for (const std::string& e : errors) std::fprintf(stderr, "sugarcloud_artgen: %s\n", e.c_str());
    return 1;
  }
  if (!only.empty()) return 0;  // a partial run leaves the manifest alone

  // Written last and renamed into place: a manifest only ever lists files that exist.
  const fs::path manifest = fs::path(outDir) / "manifest.txt";
  const fs::path temp = fs::path(outDir) / "manifest.txt.tmp";
  {
    // The enclosing block closes the stream before the rename below.
    std::ofstream out(temp);
    for (const art::Sprite& s : list.All()) {
      out << s.name << ' ' << s.family << '\n';
      for (const art::Thumbnail& t : s.thumbnails) out << t.name << ' ' << t.family << '\n';
    }
    if (!out) {
      std::fprintf(stderr, "sugarcloud_artgen: cannot write %s\n", temp.string().c_str());
      return 1;
    }
  }
  fs::rename(temp, manifest, ec);
  if (ec) {
    std::fprintf(stderr, "sugarcloud_artgen: cannot write %s: %s\n", manifest.string().c_str(), ec.message().c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Run's canvases and threads must be gone before the caches they use are freed.
  int code = Run(argc, argv);
  // Frees cairo's and fontconfig's caches so leak checkers see a clean exit.
  cairo_debug_reset_static_data();
  FcFini();
  return code;
}
