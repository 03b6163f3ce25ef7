// sugarcloud_artshrink FROM-DIR TO-DIR PNGQUANT: the browser's copy of the art, each picture as
// small as it can be with no visible change. A palette of at most 256 colours (Debian's
// pngquant) where the picture's colours allow it, judged against the original (ImageCompare.h);
// otherwise the original at zlib's smallest setting; the original itself when neither is smaller.
// One line a picture that changed into TO-DIR/shrink.txt (name, kind, bytes, SSIM, largest
// difference).
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include "content/shrink/ImageCompare.h"

namespace fs = std::filesystem;
using namespace sc::shrink;

namespace {
std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct Result {
  std::string name, kind;
  uintmax_t before = 0, after = 0;
  Likeness like;
};

bool Shrink(const fs::path& from, const fs::path& to, const std::string& pngquant, Result& r, std::string& error) {
  r.name = from.filename().string();
  r.before = fs::file_size(from);
  Rgba original;
  if (!ReadPng(from.string(), original)) {
    error = "can't read " + from.string();
    return false;
  }
  const fs::path quantised = to.string() + ".q.png", squeezed = to.string() + ".z.png";
  // Exit 99: the palette would fall short of the quality asked for; the picture stays full colour.
  const std::string cmd = Quote(pngquant) + " --quality=90-100 --speed 6 --strip --force --output " + Quote(quantised.string()) +
                          " -- " + Quote(from.string()) + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  uintmax_t best = r.before;
  std::string kind = "original";
  Likeness like;
  Rgba q;
  if (status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ReadPng(quantised.string(), q)) {
    const Likeness l = Compare(original, q);
    if (l.sameSize && l.ssim >= kLeastSsim && l.largest <= kLargestDifference && fs::file_size(quantised) < best) {
      best = fs::file_size(quantised);
      kind = "palette";
      like = l;
    }
  }
  // zlib's smallest setting is slow: only for a picture the palette could not take.
  if (kind == "original" && WritePngSmallest(squeezed.string(), original) && fs::file_size(squeezed) < best) {
    best = fs::file_size(squeezed);
    kind = "zlib";
    like = Likeness{};
  }
  std::error_code ec;
  if (kind == "palette") fs::rename(quantised, to, ec);
  else if (kind == "zlib") fs::rename(squeezed, to, ec);
  else fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  fs::remove(quantised);
  fs::remove(squeezed);
  if (ec) {
    error = "can't write " + to.string() + ": " + ec.message();
    return false;
  }
  r.kind = kind;
  r.after = best;
  r.like = like;
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: sugarcloud_artshrink FROM-DIR TO-DIR PNGQUANT\n";
    return 2;
  }
  const fs::path from = argv[1], to = argv[2];
  const std::string pngquant = argv[3];
  std::error_code ec;
  fs::remove_all(to, ec);
  fs::create_directories(to, ec);
  std::vector<fs::path> pictures;
  for (const auto& e : fs::directory_iterator(from)) {
    if (!e.is_regular_file()) continue;
    if (e.path().extension() == ".png") pictures.push_back(e.path());
    else fs::copy_file(e.path(), to / e.path().filename(), fs::copy_options::overwrite_existing, ec);
  }
  std::sort(pictures.begin(), pictures.end());
  std::vector<Result> results(pictures.size());
  std::atomic<size_t> next{0};
  std::mutex m;
  std::string firstError;
  auto work = [&] {
    for (size_t i; (i = next++) < pictures.size();) {
      std::string error;
      if (!Shrink(pictures[i], to / pictures[i].filename(), pngquant, results[i], error)) {
        std::lock_guard<std::mutex> lock(m);
        if (firstError.empty()) firstError = error;
      }
    }
  };
  std::vector<std::thread> threads;
  const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  for (unsigned i = 0; i < n; ++i) threads.emplace_back(work);
  for (auto& t : threads) t.join();
  if (!firstError.empty()) {
    std::cerr << "sugarcloud_artshrink: " << firstError << "\n";
    return 1;
  }
  std::ofstream list(to / "shrink.txt");
  uintmax_t before = 0, after = 0;
  size_t palette = 0;
  for (const Result& r : results) {
    before += r.before;
    after += r.after;
    palette += r.kind == "palette";
    if (r.kind != "original")
      list << r.name << ' ' << r.kind << ' ' << r.before << ' ' << r.after << ' ' << r.like.ssim << ' ' << r.like.largest << '\n';
  }
  std::cout << "sugarcloud_artshrink: " << pictures.size() << " pictures, " << before / 1024 << " KiB → " << after / 1024
            << " KiB (" << palette << " with a palette)\n";
  return list ? 0 : 1;
}
