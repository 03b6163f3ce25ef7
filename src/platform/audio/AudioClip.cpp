#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "platform/audio/AudioModule.h"
#include "platform/core/AssetRoot.h"
#include "platform/core/Log.h"

namespace sc {
namespace {
namespace fs = std::filesystem;

struct Registry {
  bool pathSet = false;
  std::vector<std::string> path;
  std::map<std::string, std::weak_ptr<AudioClip>> cache;
  std::set<std::string> reported;  // names already logged as missing
  std::vector<AudioClip*> live;    // every clip, so closing the device can free their samples
};

Registry& R() {
  // Never destroyed: clips held by components may go away after the statics at exit.
  static Registry* r = new Registry();
  return *r;
}

std::vector<std::string> DefaultSearchPath() {
  std::vector<std::string> found;
  char* base = SDL_GetBasePath();
  if (!base) return found;
  std::error_code ec;
  for (fs::path dir = fs::path(base).lexically_normal(); !dir.empty(); dir = dir.parent_path()) {
    const fs::path candidate = dir / "assets" / "sound";
    if (fs::is_directory(candidate, ec)) found.push_back(candidate.string());
    if (dir == dir.parent_path()) break;
  }
  SDL_free(base);
  std::reverse(found.begin(), found.end());  // the farthest up first
  AppendAssetFolder(found, "sound");  // an installed game: share/sugarcloud/sound
  return found;
}

float SecondsOf(Uint32 bytes, int frequency, Uint16 format, int channels) {
  const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  if (frameBytes <= 0 || frequency <= 0) return 0;
  return static_cast<float>(bytes / frameBytes) / static_cast<float>(frequency);
}

float ChunkSeconds(const Mix_Chunk& chunk) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels)) return 0;
  return SecondsOf(chunk.alen, frequency, format, channels);
}
}  // namespace

void AudioClip::SetSearchPath(std::vector<std::string> folders) {
  Registry& r = R();
  r.path = std::move(folders);
  r.pathSet = true;
  r.reported.clear();
}

const std::vector<std::string>& AudioClip::SearchPath() {
  Registry& r = R();
  if (!r.pathSet) {
    r.path = DefaultSearchPath();
    r.pathSet = true;
  }
  return r.path;
}

std::string AudioClip::FindFile(const std::string& name) {
  std::error_code ec;
  for (const std::string& dir : SearchPath()) {
    const fs::path file = fs::path(dir) / (name + ".wav");
    if (fs::is_regular_file(file, ec)) return file.string();
  }
  return {};
}

void AudioClip::ClearCache() {
  Registry& r = R();
  r.cache.clear();
  r.reported.clear();
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
  Registry& r = R();
  if (auto it = r.cache.find(name); it != r.cache.end())
    if (auto clip = it->second.lock()) return clip;
  if (r.reported.count(name)) return nullptr;  // said once already
  const std::string file = FindFile(name);
  if (file.empty()) {
    r.reported.insert(name);
    std::string folders;
    for (const std::string& dir : SearchPath()) folders += (folders.empty() ? "" : ", ") + dir;
    Log::Warning("sound \"" + name + "\" not found: no " + name + ".wav in " +
                 (folders.empty() ? std::string("any sound folder") : folders) + "; it stays silent");
    return nullptr;
  }
  auto clip = LoadFile(file);
  if (clip) {
    clip->name_ = name;
    r.cache[name] = clip;
  } else {
    r.reported.insert(name);
  }
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path) {
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->path_ = path;
  clip->name_ = fs::path(path).stem().string();
  if (AudioModule::IsOpen()) {
    clip->chunk_ = Mix_LoadWAV(path.c_str());
    if (!clip->chunk_) {
      Log::Warning("can't read the sound file " + path + ": " + Mix_GetError() + "; it stays silent");
      return nullptr;
    }
    clip->length_ = ChunkSeconds(*clip->chunk_);
  } else {
    // No device to convert for: read the file for its length only, so a silent run keeps time.
    SDL_AudioSpec wavFormat;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &wavFormat, &data, &bytes)) {
      Log::Warning("can't read the sound file " + path + ": " + SDL_GetError() + "; it stays silent");
      return nullptr;
    }
    clip->length_ = SecondsOf(bytes, wavFormat.freq, wavFormat.format, wavFormat.channels);
    SDL_FreeWAV(data);
  }
  R().live.push_back(clip.get());
  return clip;
}

AudioClip::~AudioClip() {
  ReleaseChunk();
  auto& live = R().live;
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Mix_Chunk* AudioClip::chunk() {
  if (chunk_ || chunkFailed_ || !AudioModule::IsOpen()) return chunk_;
  // Loaded while no device was open: convert now.
  chunk_ = Mix_LoadWAV(path_.c_str());
  if (!chunk_) {
    chunkFailed_ = true;
    Log::Warning("can't read the sound file " + path_ + ": " + Mix_GetError() + "; it stays silent");
  }
  return chunk_;
}

void AudioClip::ReleaseChunk() {
  if (chunk_) Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
  chunkFailed_ = false;
}

void AudioClip::ReleaseAllChunks() {
  for (AudioClip* c : R().live) c->ReleaseChunk();
}

}  // namespace sc
