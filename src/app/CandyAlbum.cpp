/*
 * Keeps finished candies as PNG files in the album folder and reads them back, full size or as
 * thumbnails. Keep picks a name and starts Save in the background; Poll later collects the
 * finished futures, logs them and raises the count. RequestThumbnails starts Read the same way,
 * and TakeThumbnails hands its result over once. The bookkeeping in S() has no lock and belongs to
 * the main thread; the jobs use only its disk mutex, so a reading never overlaps a save. List and
 * Load work on the calling thread without that mutex.
 */
#include "app/CandyAlbum.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <string_view>
#include <set>
#include <tuple>

#include "platform/core/Background.h"
#include "platform/core/Log.h"
#include "platform/render/PngFile.h"
#include "platform/render/Texture2D.h"
#include "platform/store/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

// Added after the whole name, so "….png.part" no longer ends in ".png" and ParseName passes over
// it.
constexpr const char* kPartial = ".part";

struct SaveResult {
  std::string name;
  // True once the album's own file is in place, even if the copy to the pictures folder fails
  // afterwards; Poll counts only these.
  bool kept = false;
  std::string copy;  // the copy in the pictures folder, when one was made
  std::vector<std::string> errors;
  int deleted = 0;
};

struct ReadResult {
  std::vector<CandyAlbum::Thumbnail> thumbnails;
  std::vector<std::pair<std::string, std::string>> failed;  // path, why
};

struct ThumbnailRequest {
  size_t count;
  int width, height;
};

struct State {
  std::mutex disk;                   // one job at a time touches the folder
  std::vector<std::string> naming;   // names of saves still running (main thread)
  std::set<std::string> reported;    // damaged files already logged this run (main thread)
  int saved = 0;
  // Holds a single request: a newer one overwrites it, so many requests during one reading lead to
  // just one more.
  std::optional<ThumbnailRequest> readAgain;  // asked for while a reading ran
  // Last, so they go first at exit: their futures wait for running jobs, which use `disk`.
  std::vector<std::future<SaveResult>> saves;
  // Valid from the request until TakeThumbnails collects the result; RequestThumbnails takes that
  // as "a reading is under way".
  std::future<ReadResult> reading;
};

State& S() {
  static State state;
  return state;
}

struct Entry {
  std::string stamp;  // "YYYYMMDD-HHMMSS"
  int seq = 1;
  fs::path path;
};

// "candy-YYYYMMDD-HHMMSS[-N].png" into its stamp and number; false for any other file.
// Plain code, no function-local statics: the worker may still run while statics are torn
// down at exit.
bool ParseName(std::string_view file, std::string& stamp, int& seq) {
  constexpr std::string_view head = "candy-", tail = ".png";
  if (!file.starts_with(head) || !file.ends_with(tail)) return false;
  // The length can't drop below zero: "candy-" has no dot, so head and tail never share characters
  // and the file name has at least ten.
  std::string_view body = file.substr(head.size(), file.size() - head.size() - tail.size());
  constexpr size_t kStamp = 15;  // YYYYMMDD-HHMMSS
  if (body.size() < kStamp) return false;
  // Only the shape is checked, not the calendar: a dash at index 8 and digits at the other 14
  // places.
  for (size_t i = 0; i < kStamp; ++i)
    if (i == 8 ? body[i] != '-' : !std::isdigit(static_cast<unsigned char>(body[i]))) return false;
  stamp.assign(body.substr(0, kStamp));
  seq = 1;
  std::string_view rest = body.substr(kStamp);
  if (rest.empty()) return true;
  // Accepts a dash with one to four digits, "-2" as well as "-9999", so n stays far from
  // overflowing. For "-12" it goes from 1 to 1 * 10 + 2 = 12.
  if (rest.size() < 2 || rest.size() > 5 || rest[0] != '-') return false;
  int n = 0;
  for (char c : rest.substr(1)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    n = n * 10 + (c - '0');
  }
  seq = n;
  return true;
}

// Album files only, newest first.
std::vector<Entry> ListIn(const fs::path& folder) {
  std::vector<Entry> out;
  std::error_code ec;
  // Errors go to ec instead of throwing: a folder that doesn't exist yet gives an empty list, and
  // a failure midway ends the walk with what was found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    Entry e;
    if (!ParseName(it->path().filename().string(), e.stamp, e.seq)) continue;
    e.path = it->path();
    out.push_back(std::move(e));
  }
  // The stamp has a fixed width with the year first, so text order is time order. The number is
  // compared as an int, which puts "-10" after "-9" in time; as text it would come before.
  std::sort(out.begin(), out.end(),
            [](const Entry& a, const Entry& b) { return std::tie(a.stamp, a.seq) > std::tie(b.stamp, b.seq); });
  return out;
}

// Writes to a side file and renames it into place, so a half-written picture never has an
// album name.
bool WriteWhole(const fs::path& target, int w, int h, const std::vector<sc::Color32>& pixels, std::string& error) {
  // The side file sits in the target's own folder, so the rename stays on one file system and
  // needs no copying.
  fs::path part = target;
  part += kPartial;
  std::error_code ec;
  if (!sc::PngFile::Write(part.string(), w, h, pixels, error)) {
    fs::remove(part, ec);
    return false;
  }
  fs::rename(part, target, ec);
  if (ec) {
    // The message is taken before the clean-up, because remove sets ec anew.
    error = ec.message();
    fs::remove(part, ec);
    return false;
  }
  return true;
}

// The worker: everything here touches only its own arguments and the disk.
SaveResult Save(fs::path folder, std::string name, fs::path pictures, int w, int h, std::vector<sc::Color32> pixels) {
  // Held until the job returns, so the trimming and the sweep of side files below can't take away
  // a file that another save is writing or a reading has open.
  std::lock_guard<std::mutex> lock(S().disk);
  SaveResult r;
  r.name = name;
  std::error_code ec;
  // Only the album's own folder is made: a data folder that has gone is not brought back.
  fs::create_directory(folder, ec);
  // A folder that already exists is not an error here; ec is set only when there is none and it
  // can't be made.
  if (ec) {
    r.errors.push_back("can't make " + folder.string() + ": " + ec.message());
    return r;
  }
  std::string error;
  if (!WriteWhole(folder / name, w, h, pixels, error)) {
    r.errors.push_back("can't write " + (folder / name).string() + ": " + error);
    return r;
  }
  r.kept = true;
  // The picture already counts as kept, so a failure from here on adds an error but doesn't undo
  // the save.
  if (!pictures.empty()) {
    fs::create_directory(pictures, ec);
    fs::path part = pictures / name;
    part += kPartial;
    // Each step runs only while ec is clear, so the message below is that of the first step that
    // failed. The copy too gets its real name only when it is complete.
    if (!ec) fs::copy_file(folder / name, part, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(part, pictures / name, ec);
    if (ec) {
      r.errors.push_back("can't copy " + name + " to " + pictures.string() + ": " + ec.message());
      fs::remove(part, ec);
    } else {
      r.copy = (pictures / name).string();
    }
  }
  // Listed after the rename, so the new picture is included. With 13 files the loop reaches only
  // index 12, the one with the oldest stamp; the age comes from the name, not from the file's
  // times.
  const std::vector<Entry> kept = ListIn(folder);
  for (size_t i = CandyAlbum::kMaxKept; i < kept.size(); ++i)
    if (fs::remove(kept[i].path, ec)) ++r.deleted;
  // Side files of a save that a crash cut short.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == kPartial) fs::remove(it->path(), ec);
  return r;
}

ReadResult Read(fs::path folder, ThumbnailRequest want) {
  std::lock_guard<std::mutex> lock(S().disk);
  ReadResult r;
  for (const Entry& e : ListIn(folder)) {
    // Counts pictures that could be read, not files tried: a damaged one takes no place, and the
    // next older file fills it.
    if (r.thumbnails.size() >= want.count) break;
    std::string error;
    std::unique_ptr<sc::Texture2D> picture = sc::PngFile::Read(e.path.string(), error);
    if (!picture) {
      r.failed.emplace_back(e.path.string(), error.empty() ? "unreadable" : error);
      continue;
    }
    // Only the small version is kept; the full-size picture is freed at the end of each pass, so
    // one at most is in memory.
    r.thumbnails.push_back({e.path.string(), CandyAlbum::Shrink(*picture, want.width, want.height)});
  }
  return r;
}

// Main thread only, as `reported` has no lock; that is why Read returns its failures instead of
// logging them. The insert succeeds just the first time for a path, which gives one line per file.
void ReportDamaged(const std::string& path, const std::string& why) {
  if (S().reported.insert(path).second) sc::Log::Warning("candies: skipping " + path + ": " + why);
}

}  // namespace

std::string CandyAlbum::Folder() {
  const std::string& prefs = sc::PlayerPrefs::FilePath();
  if (prefs.empty()) return "";
  return (fs::path(prefs).parent_path() / kFolder).string();
}

std::string CandyAlbum::NameFor(const sc::LocalDateTime& t) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "candy-%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  const fs::path folder = Folder();
  // A running save may have no file under its name yet, so the disk alone can't tell that the name
  // is taken. Poll drops the name when it collects the result, and from then on the file itself
  // answers.
  const auto& naming = S().naming;
  for (int seq = 1;; ++seq) {
    const std::string name = std::string(stamp) + (seq == 1 ? "" : "-" + std::to_string(seq)) + ".png";
    std::error_code ec;
    const bool taken = std::find(naming.begin(), naming.end(), name) != naming.end() || fs::exists(folder / name, ec);
    if (!taken) return name;
  }
}

void CandyAlbum::Keep(int width, int height, std::vector<sc::Color32> pixels) {
  Poll();
  const std::string folder = Folder();
  if (folder.empty()) {
    sc::Log::Warning("candies: the store has no folder, so the candy is not kept");
    return;
  }
  // The cast comes before the multiplication, so the product is formed in size_t and can't
  // overflow an int.
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) {
    sc::Log::Error("candies: no picture of the candy to keep");
    return;
  }
  const std::string name = NameFor(sc::Application::Now());
  fs::path pictures;
  std::error_code ec;
  // Unset, empty or not a folder: `pictures` stays empty, which Save reads as "make no copy".
  if (const char* dir = std::getenv("XDG_PICTURES_DIR"); dir && *dir && fs::is_directory(dir, ec))
    pictures = fs::path(dir) / "Sugarcloud";
  State& s = S();
  // Entered before the job starts, so a second candy kept within the same second gets "-2" even if
  // the first isn't on disk yet.
  s.naming.push_back(name);
  s.saves.push_back(sc::RunInBackground(Save, fs::path(folder), name, pictures, width, height, std::move(pixels)));
}

void CandyAlbum::Poll() {
  State& s = S();
  for (auto it = s.saves.begin(); it != s.saves.end();) {
    // A wait of zero seconds only asks whether the job is done; an unfinished save stays in the
    // list for a later Poll.
    if (it->wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    // A future gives its result once, so it is erased straight away. The erase returns the next
    // element, which is why the loop header has no increment.
    const SaveResult r = it->get();
    it = s.saves.erase(it);
    std::erase(s.naming, r.name);
    for (const std::string& e : r.errors) sc::Log::Error("candies: " + e);
    if (!r.kept) continue;
    ++s.saved;
    sc::Log::Info("candies: kept " + r.name + (r.copy.empty() ? "" : " and a copy at " + r.copy));
    if (r.deleted > 0)
      sc::Log::Info("candies: " + std::to_string(r.deleted) + " older picture(s) deleted; the album keeps the last " +
                    std::to_string(kMaxKept));
  }
}

int CandyAlbum::savedCount() { return S().saved; }

// Waiting comes first, so that Poll finds each save ready. The reading is only waited for: its
// result stays for TakeThumbnails, and a request held in readAgain is not started here.
void CandyAlbum::WaitForWork() {
  for (auto& f : S().saves) f.wait();
  if (S().reading.valid()) S().reading.wait();
  Poll();
}

void CandyAlbum::RequestThumbnails(size_t count, int width, int height) {
  State& s = S();
  const ThumbnailRequest want{count, width, height};
  if (s.reading.valid()) {
    s.readAgain = want;  // after the one running, which may miss a save that just landed
    return;
  }
  const std::string folder = Folder();
  if (folder.empty()) return;
  s.reading = sc::RunInBackground(Read, fs::path(folder), want);
}

bool CandyAlbum::TakeThumbnails(std::vector<Thumbnail>& out) {
  State& s = S();
  // Without a request, or after its result was taken, `reading` is not valid, so each result is
  // handed out once.
  if (!s.reading.valid() || s.reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  ReadResult r = s.reading.get();
  for (const auto& [path, why] : r.failed) ReportDamaged(path, why);
  out = std::move(r.thumbnails);
  // The get above left `reading` invalid, so this call starts a job instead of queuing again. The
  // request is copied and cleared first, or it would be repeated after every reading.
  if (s.readAgain) {
    const ThumbnailRequest again = *s.readAgain;
    s.readAgain.reset();
    RequestThumbnails(again.count, again.width, again.height);
  }
  return true;
}

std::vector<std::string> CandyAlbum::List() {
  const std::string folder = Folder();
  std::vector<std::string> out;
  if (folder.empty()) return out;
  for (const Entry& e : ListIn(folder)) out.push_back(e.path.string());
  return out;
}

std::unique_ptr<sc::Texture2D> CandyAlbum::Load(const std::string& path) {
  std::string error;
  std::unique_ptr<sc::Texture2D> picture = sc::PngFile::Read(path, error);
  if (!picture) ReportDamaged(path, error.empty() ? "unreadable" : error);
  return picture;
}

std::unique_ptr<sc::Texture2D> CandyAlbum::Shrink(const sc::Texture2D& picture, int width, int height) {
  return sc::Texture2D::AveragedDown(picture.GetRawTextureData(), picture.width(), picture.bounds(), width, height);
}

void CandyAlbum::ResetForTests() {
  State& s = S();
  // Results are dropped unseen, so nothing is counted or logged. The get on the reading also makes
  // it invalid, so the next request starts a fresh one.
  for (auto& f : s.saves) f.wait();
  s.saves.clear();
  if (s.reading.valid()) s.reading.get();
  s.readAgain.reset();
  s.naming.clear();
  s.reported.clear();
  s.saved = 0;
}
