#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "platform/audio/AudioModule.h"
#include "platform/core/AssetRoot.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace sc {
namespace {
namespace fs = std::filesystem;

// Ogg Vorbis files at least this long (seconds) play through the music stream.
constexpr float kMusicSeconds = 10;

struct Registry {
  bool pathSet = false;
  std::vector<std::string> path;
  std::map<std::string, std::weak_ptr<AudioClip>> cache;
  std::set<std::string> reported;  // names already logged as missing
  std::vector<AudioClip*> live;    // every clip, so closing the device can free their samples
  size_t streamFrom = 1 << 20;
};

Registry& R() { return Runtime::Get().Module<Registry>(); }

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

// Where the samples of a plain WAV file are and how they are laid out.
struct WavLayout {
  SDL_AudioFormat format = 0;
  int channels = 0, rate = 0, frameBytes = 0;
  Uint32 dataStart = 0, dataBytes = 0;
};

// Reads the chunk list of a PCM or float WAV file; false for anything else (then the mixer
// is left to make sense of it).
bool ReadWavLayout(const std::string& path, WavLayout& out) {
  SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
  if (!f) return false;
  const Sint64 size = SDL_RWsize(f);
  char id[4];
  bool haveFormat = false, ok = false;
  Uint16 bits = 0, align = 0;
  if (SDL_RWread(f, id, 1, 4) == 4 && std::memcmp(id, "RIFF", 4) == 0) {
    SDL_ReadLE32(f);
    if (SDL_RWread(f, id, 1, 4) == 4 && std::memcmp(id, "WAVE", 4) == 0) {
      while (SDL_RWread(f, id, 1, 4) == 4) {
        const Uint32 n = SDL_ReadLE32(f);
        const Sint64 at = SDL_RWtell(f);
        if (at < 0) break;
        if (std::memcmp(id, "fmt ", 4) == 0 && n >= 16) {
          out.format = 0;  // the last format chunk says it all, even one that names no format
          Uint16 tag = SDL_ReadLE16(f);
          out.channels = SDL_ReadLE16(f);
          out.rate = static_cast<int>(SDL_ReadLE32(f));
          SDL_ReadLE32(f);  // bytes a second
          align = SDL_ReadLE16(f);
          bits = SDL_ReadLE16(f);
          if (tag == 0xFFFE && n >= 26) {  // WAVE_FORMAT_EXTENSIBLE: the real tag opens the sub-format
            SDL_ReadLE16(f);
            SDL_ReadLE16(f);
            SDL_ReadLE32(f);
            tag = SDL_ReadLE16(f);
          }
          if (tag == 1) out.format = bits == 8 ? AUDIO_U8 : bits == 16 ? AUDIO_S16LSB : bits == 32 ? AUDIO_S32LSB : 0;
          else if (tag == 3 && bits == 32) out.format = AUDIO_F32LSB;
          haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
          if (haveFormat) {
            out.dataStart = static_cast<Uint32>(at);
            out.dataBytes = static_cast<Uint32>(std::min<Sint64>(n, std::max<Sint64>(0, size - at)));
            ok = true;
          }
          break;
        }
        if (SDL_RWseek(f, at + n + (n & 1), RW_SEEK_SET) < 0) break;
      }
    }
  }
  SDL_RWclose(f);
  out.frameBytes = out.channels * (bits / 8);
  if (!ok || out.format == 0 || out.channels <= 0 || out.channels > 8 || out.rate <= 0 || out.frameBytes <= 0 ||
      align != out.frameBytes)
    return false;
  out.dataBytes -= out.dataBytes % out.frameBytes;
  return true;
}

// The length of an Ogg Vorbis file: the sample rate from its identification header, the samples
// from the granule position of its last page. False for anything else.
bool OggSeconds(const std::string& path, float& seconds) {
  SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
  if (!f) return false;
  const Sint64 size = SDL_RWsize(f);
  Uint8 head[58];
  const bool ok = size >= 58 && SDL_RWread(f, head, 1, sizeof head) == sizeof head && std::memcmp(head, "OggS", 4) == 0 &&
                  std::memcmp(head + 28, "\x01vorbis", 7) == 0;
  Uint32 rate = 0;
  if (ok) rate = head[40] | head[41] << 8 | head[42] << 16 | static_cast<Uint32>(head[43]) << 24;
  Uint64 granule = 0;
  bool found = false;
  if (ok && rate > 0) {
    // The last page begins within its greatest size (about 64 KiB) of the end.
    const Sint64 from = std::max<Sint64>(0, size - 65307);
    std::vector<Uint8> tail(static_cast<size_t>(size - from));
    if (SDL_RWseek(f, from, RW_SEEK_SET) >= 0 && SDL_RWread(f, tail.data(), 1, tail.size()) == tail.size()) {
      for (size_t at = tail.size() >= 14 ? tail.size() - 14 : 0;; --at) {
        if (std::memcmp(tail.data() + at, "OggS", 4) == 0) {
          for (int i = 7; i >= 0; --i) granule = granule << 8 | tail[at + 6 + static_cast<size_t>(i)];
          found = true;
          break;
        }
        if (at == 0) break;
      }
    }
  }
  SDL_RWclose(f);
  if (!found) return false;
  seconds = static_cast<float>(static_cast<double>(granule) / rate);
  return true;
}

// One play of a streamed clip: the file, read a little ahead of the mixer and converted to
// the device's format. Owned by the mixer channel's effect from Play until the channel stops.
struct ClipStream {
  SDL_RWops* file = nullptr;
  SDL_AudioStream* convert = nullptr;
  Uint32 dataStart = 0, dataBytes = 0, left = 0;
  int frameBytes = 0;
  bool loop = false;
  bool flushed = false;
  std::vector<Uint8> in;
  std::shared_ptr<std::atomic<bool>> ended = std::make_shared<std::atomic<bool>>(false);

  ~ClipStream() {
    if (convert) SDL_FreeAudioStream(convert);
    if (file) SDL_RWclose(file);
  }

  // Audio thread: `len` bytes of the clip in the device's format; silence after its end.
  void Fill(Uint8* out, int len) {
    int filled = 0;
    while (filled < len) {
      const int got = SDL_AudioStreamGet(convert, out + filled, len - filled);
      if (got < 0) break;
      if (got > 0) {
        filled += got;
        continue;
      }
      if (left == 0) {
        if (loop && dataBytes > 0 && SDL_RWseek(file, dataStart, RW_SEEK_SET) >= 0) {
          left = dataBytes;
          continue;
        }
        if (flushed) break;
        SDL_AudioStreamFlush(convert);
        flushed = true;
        continue;
      }
      const Uint32 want = std::min<Uint32>(left, static_cast<Uint32>(in.size()));
      size_t n = SDL_RWread(file, in.data(), 1, want);
      n -= n % static_cast<size_t>(frameBytes);
      if (n == 0 || SDL_AudioStreamPut(convert, in.data(), static_cast<int>(n)) != 0) {
        left = 0;  // a file cut short ends here
        continue;
      }
      left -= static_cast<Uint32>(n);
    }
    if (filled < len) {
      std::memset(out + filled, 0, static_cast<size_t>(len - filled));
      if (flushed) ended->store(true);
    }
  }
};

// The one music stream's end, for the clip playing on it (the mixer calls this on its thread).
std::shared_ptr<std::atomic<bool>>& MusicEnded() {
  static std::shared_ptr<std::atomic<bool>> ended;
  return ended;
}
std::atomic<std::atomic<bool>*> musicEndedFlag{nullptr};
void OnMusicFinished() {
  if (std::atomic<bool>* f = musicEndedFlag.load()) f->store(true);
}

void StreamEffect(int, void* samples, int len, void* stream) {
  static_cast<ClipStream*>(stream)->Fill(static_cast<Uint8*>(samples), len);
}
void StreamDone(int, void* stream) { delete static_cast<ClipStream*>(stream); }

// The file for SDL's WAV loader. SDL allocates what a chunk's header claims before reading
// it, so a damaged header (a hundred bytes claiming gigabytes) would cost that much: a RIFF
// file is read here and handed over with every chunk cut to what the file holds, which is
// also what SDL would have read. SDL also takes a file that lacks its RIFF header and opens
// with "WAVE": that one gets the header put back first, so its chunks are cut too. Other
// files are read from their path.
SDL_RWops* OpenForSdl(const std::string& path, std::vector<Uint8>& bytes) {
  SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
  if (!f) return nullptr;
  char id[4];
  const Sint64 size = SDL_RWsize(f);
  const bool riff = size >= 12 && SDL_RWread(f, id, 1, 4) == 4 && std::memcmp(id, "RIFF", 4) == 0;
  const bool bare = !riff && size >= 4 && std::memcmp(id, "WAVE", 4) == 0;
  if ((!riff && !bare) || SDL_RWseek(f, 0, RW_SEEK_SET) != 0 || static_cast<Uint64>(size) > 0xFFFFFFF0u) {
    SDL_RWseek(f, 0, RW_SEEK_SET);
    return f;
  }
  const size_t head = bare ? 8 : 0;
  bytes.resize(head + static_cast<size_t>(size));
  const bool read = SDL_RWread(f, bytes.data() + head, 1, static_cast<size_t>(size)) == static_cast<size_t>(size);
  SDL_RWclose(f);
  if (!read) {
    SDL_SetError("%s can't be read", path.c_str());
    return nullptr;
  }
  if (bare) {
    std::memcpy(bytes.data(), "RIFF", 4);
    for (int i = 0; i < 4; ++i) bytes[4 + static_cast<size_t>(i)] = static_cast<Uint8>((bytes.size() - 8) >> (8 * i));
  }
  auto sizeAt = [&](size_t at) -> Uint32 {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<Uint32>(bytes[at + 3]) << 24;
  };
  auto cut = [&](size_t at, size_t most) {
    if (sizeAt(at) <= most) return;
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<Uint8>(most >> (8 * i));
  };
  cut(4, bytes.size() - 8);
  for (size_t at = 12; at + 8 <= bytes.size();) {
    cut(at + 4, bytes.size() - at - 8);
    const size_t n = sizeAt(at + 4);
    at += 8 + n + (n & 1);
  }
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

Mix_Chunk* MixerLoad(const std::string& path) {
  std::vector<Uint8> bytes;
  SDL_RWops* rw = OpenForSdl(path, bytes);
  return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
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
    for (const char* kind : {".wav", ".ogg"}) {
      const fs::path file = fs::path(dir) / (name + kind);
      if (fs::is_regular_file(file, ec)) return file.string();
    }
  }
  return {};
}

void AudioClip::SetStreamingFrom(size_t bytes) { R().streamFrom = bytes; }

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
  if (file.empty() && !AllFilesIn()) return nullptr;  // still on its way to the page: ask again later
  if (file.empty()) {
    r.reported.insert(name);
    std::string folders;
    for (const std::string& dir : SearchPath()) folders += (folders.empty() ? "" : ", ") + dir;
    Log::Warning("sound \"" + name + "\" not found: no " + name + ".wav or .ogg in " +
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
  WavLayout wav;
  const bool plain = ReadWavLayout(path, wav);
  if (plain) {
    clip->length_ = SecondsOf(wav.dataBytes, wav.rate, wav.format, wav.channels);
    clip->streams_ = wav.dataBytes >= R().streamFrom;
    clip->dataStart_ = wav.dataStart;
    clip->dataBytes_ = wav.dataBytes;
    clip->fileFormat_ = wav.format;
    clip->fileChannels_ = wav.channels;
    clip->fileRate_ = wav.rate;
  }
  // A long Ogg Vorbis file (the music) is decoded while it plays, not held whole (6 MiB for
  // the music).
  if (!plain && OggSeconds(path, clip->length_) && clip->length_ >= kMusicSeconds) {
    clip->asMusic_ = clip->streams_ = true;
    if (AudioModule::IsOpen() && !clip->OpenMusic()) return nullptr;
    R().live.push_back(clip.get());
    return clip;
  }
  if (AudioModule::IsOpen() && !plain) {
    // Only the mixer can tell whether this file is a sound: ask it now, so a bad file is
    // reported when loaded. A plain WAV is converted when it is first played.
    clip->chunk_ = MixerLoad(path);
    if (!clip->chunk_) {
      Log::Warning("can't read the sound file " + path + ": " + Mix_GetError() + "; it stays silent");
      return nullptr;
    }
    clip->length_ = ChunkSeconds(*clip->chunk_);
  } else if (!plain && OggSeconds(path, clip->length_)) {
    // No device: an Ogg Vorbis file's length is in its last page.
  } else if (!plain) {
    // No device to convert for: read the file for its length only, so a silent run keeps time.
    SDL_AudioSpec wavFormat;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    std::vector<Uint8> file;
    SDL_RWops* rw = OpenForSdl(path, file);
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wavFormat, &data, &bytes)) {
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
  // A clip held past its runtime (a static at exit) has no registry left to leave.
  if (Registry* r = Runtime::CurrentModule<Registry>())
    r->live.erase(std::remove(r->live.begin(), r->live.end(), this), r->live.end());
}

Mix_Chunk* AudioClip::chunk() {
  if (chunk_ || chunkFailed_ || !AudioModule::IsOpen()) return chunk_;
  if (streams_) {
    // A short stretch of silence, looped; the channel's effect writes the clip over it.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    silence_.assign(static_cast<size_t>(1024) * channels * (SDL_AUDIO_BITSIZE(format) / 8), 0);
    chunk_ = Mix_QuickLoad_RAW(silence_.data(), static_cast<Uint32>(silence_.size()));
    if (!chunk_) chunkFailed_ = true;
    return chunk_;
  }
  // First played, or loaded while no device was open: convert now.
  chunk_ = MixerLoad(path_);
  if (!chunk_) {
    chunkFailed_ = true;
    Log::Warning("can't read the sound file " + path_ + ": " + Mix_GetError() + "; it stays silent");
  }
  return chunk_;
}

bool AudioClip::OpenMusic() {
  if (music_) return true;
  music_ = Mix_LoadMUS(path_.c_str());
  if (!music_) Log::Warning("can't read the sound file " + path_ + ": " + Mix_GetError() + "; it stays silent");
  return music_ != nullptr;
}

bool AudioClip::PlayOn(int channel, bool loop, std::shared_ptr<std::atomic<bool>>& ended) {
  ended.reset();
  Mix_Chunk* c = chunk();
  if (!c) return false;
  if (asMusic_) {
    // The channel plays silence, so the source keeps its channel as every clip does; the
    // music stream carries the sound.
    if (!OpenMusic()) return false;
    Mix_HookMusicFinished(nullptr);
    MusicEnded() = std::make_shared<std::atomic<bool>>(false);
    musicEndedFlag.store(MusicEnded().get());
    Mix_HookMusicFinished(OnMusicFinished);
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) return false;
    if (Mix_PlayChannel(channel, c, -1) < 0) {
      Mix_HaltMusic();
      return false;
    }
    ended = MusicEnded();
    return true;
  }
  if (!streams_) return Mix_PlayChannel(channel, c, loop ? -1 : 0) >= 0;
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  auto* stream = new ClipStream();
  stream->file = SDL_RWFromFile(path_.c_str(), "rb");
  stream->convert = SDL_NewAudioStream(fileFormat_, static_cast<Uint8>(fileChannels_), fileRate_, format,
                                       static_cast<Uint8>(channels), frequency);
  stream->frameBytes = fileChannels_ * (SDL_AUDIO_BITSIZE(fileFormat_) / 8);
  if (!stream->file || !stream->convert || SDL_RWseek(stream->file, dataStart_, RW_SEEK_SET) < 0) {
    Mix_SetError("%s can't be read while it plays: %s", path_.c_str(), SDL_GetError());
    delete stream;
    return false;
  }
  stream->dataStart = dataStart_;
  stream->dataBytes = stream->left = dataBytes_;
  stream->loop = loop;
  stream->in.resize(static_cast<size_t>(4096) * stream->frameBytes);
  ended = stream->ended;
  // Before the channel starts, so its first block is the clip's.
  if (!Mix_RegisterEffect(channel, StreamEffect, StreamDone, stream)) {
    delete stream;
    ended.reset();
    return false;
  }
  if (Mix_PlayChannel(channel, c, -1) >= 0) return true;
  Mix_UnregisterAllEffects(channel);  // frees the stream
  ended.reset();
  return false;
}

void AudioClip::ReleaseChunk() {
  if (music_) {
    Mix_HookMusicFinished(nullptr);
    musicEndedFlag.store(nullptr);
    Mix_FreeMusic(music_);  // halts it first when it is playing
    music_ = nullptr;
  }
  if (chunk_) Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
  silence_.clear();
  chunkFailed_ = false;
}

void AudioClip::ReleaseAllChunks() {
  for (AudioClip* c : R().live) c->ReleaseChunk();
}

}  // namespace sc
