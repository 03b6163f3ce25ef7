/*
 * Opens the mixer's device, lends its channels to sources one each, and closes everything in
 * order. Install fills the shared state, then publishes it through an atomic pointer that the
 * mixer's callbacks read on the audio thread. A source acquires a channel and marks it active
 * before a sound starts; the finished callback clears that mark. The callbacks leave the owner
 * table alone, while the active marks are atomic because both threads touch them. If no device
 * opens, the state counts as installed but not open, and AcquireChannel gives -1.
 */
#include "platform/audio/AudioModule.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTap.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace sc {

namespace {
// The finished-callback writes these from the audio thread, so they never move.
constexpr int kMaxChannels = 256;
constexpr int kFirstChannels = 32;
}  // namespace

struct AudioModuleState {
  bool installed = false;
  bool open = false;
  int frequency = 0;
  int channels = 0;
  Uint16 format = 0;
  bool reportedFull = false;
  // Null marks a free channel. The size follows the number of channels the mixer says it has.
  std::vector<AudioSource*> owners;  // by channel
  std::array<std::atomic<bool>, kMaxChannels> active{};
  ~AudioModuleState();
};

namespace {
using State = AudioModuleState;

// The state the audio thread may read: set while the device is open, cleared before it closes.
std::atomic<State*> g_open{nullptr};

State& S() { return Runtime::Get().Module<State>(); }

// Also runs inside Mix_HaltChannel, on the thread that halts, so a channel that was playing is
// already inactive when the halt returns.
void OnChannelFinished(int channel) {
  State* s = g_open.load();
  if (s && channel >= 0 && channel < kMaxChannels) s->active[channel].store(false);
}

void OnPostMix(void*, Uint8* stream, int bytes) {
  if (const State* s = g_open.load()) AudioTap::Feed(stream, bytes, s->format, s->channels);
}

}  // namespace

// A runtime that goes with the device open closes it.
AudioModuleState::~AudioModuleState() { AudioModule::Close(*this); }

void AudioModule::Close(AudioModuleState& s) {
  if (!s.installed) return;
  if (s.open) {
    // Halting comes first: it ends each play and frees the streams attached to channels as
    // effects. Only then can the sources drop their clips and the samples be freed, with no
    // channel still reading them.
    Mix_HaltChannel(-1);
    for (AudioSource* owner : s.owners)
      if (owner) owner->OnDeviceClosed();
    AudioClip::ReleaseAllChunks();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    g_open.store(nullptr);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  s.owners.clear();
  for (auto& a : s.active) a.store(false);
  s.open = false;
  s.installed = false;
  s.frequency = s.channels = 0;
  s.format = 0;
}

void AudioModule::Install(const EngineConfig& config) {
  State& s = S();
  if (s.installed) return;
  // Set before the device is tried, so after a failure later calls return at once until Shutdown
  // clears it.
  s.installed = true;
  // A set SDL_AUDIODRIVER wins over this default (tests choose "dummy" or "disk" that way).
  if (config.headless) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_DEFAULT);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); the game runs silent");
    return;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("audio: can't open the sound device (") + Mix_GetError() + "); the game runs silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The device may run at other values than those asked for, so the state keeps what the mixer
  // reports.
  Mix_QuerySpec(&frequency, &format, &channels);
  s.frequency = frequency;
  s.channels = channels;
  s.format = format;
  for (auto& a : s.active) a.store(false);
  s.owners.assign(Mix_AllocateChannels(kFirstChannels), nullptr);
  // Published once the format and channel count are in place and before the callbacks are
  // registered, so the audio thread finds them filled in.
  g_open.store(&s);
  Mix_ChannelFinished(OnChannelFinished);
  Mix_SetPostMix(OnPostMix, nullptr);
  s.open = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  Log::Info(Log::Format("audio: ", driver ? driver : "?", " driver, ", frequency, " Hz, ", channels, " channels"));
}

void AudioModule::Shutdown() { Close(S()); }

bool AudioModule::IsInstalled() { return S().installed; }
bool AudioModule::IsOpen() { return S().open; }
int AudioModule::frequency() { return S().frequency; }
int AudioModule::channels() { return S().channels; }

int AudioModule::AcquireChannel(AudioSource& source) {
  State& s = S();
  if (!s.open) return -1;
  for (size_t i = 0; i < s.owners.size(); ++i)
    if (!s.owners[i]) {
      s.owners[i] = &source;
      return static_cast<int>(i);
    }
  // With no free slot the table doubles, 32 to 64 to 128 to 256. At 256 the cap makes `want` equal
  // the current size, and the source is refused.
  const int want = std::min(kMaxChannels, static_cast<int>(s.owners.size()) * 2);
  if (want <= static_cast<int>(s.owners.size())) {
    if (!s.reportedFull) Log::Warning(Log::Format("audio: all ", kMaxChannels, " channels in use; more sources stay silent"));
    s.reportedFull = true;
    return -1;
  }
  const int first = static_cast<int>(s.owners.size());
  s.owners.resize(Mix_AllocateChannels(want), nullptr);
  if (first >= static_cast<int>(s.owners.size())) return -1;
  s.owners[first] = &source;
  return first;
}

// Does nothing unless `source` still owns the channel, so a stale number can't stop another
// source's sound.
void AudioModule::ReleaseChannel(int channel, const AudioSource& source) {
  State& s = S();
  if (channel < 0 || channel >= static_cast<int>(s.owners.size()) || s.owners[channel] != &source) return;
  if (s.open) {
    Mix_HaltChannel(channel);
    // The mixer keeps a channel's volume between sounds; full volume keeps a muted source's zero
    // from staying on the channel.
    Mix_Volume(channel, MIX_MAX_VOLUME);
  }
  s.owners[channel] = nullptr;
}

void AudioModule::SetChannelActive(int channel, bool active) {
  if (channel >= 0 && channel < kMaxChannels) S().active[channel].store(active);
}

bool AudioModule::IsChannelActive(int channel) {
  return channel >= 0 && channel < kMaxChannels && S().active[channel].load();
}

}  // namespace sc
