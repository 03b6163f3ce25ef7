#pragma once
// Sounds loaded by name from the sound folders.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace sc {

/// One sound file (WAV), shared by the sources that play it. Short sounds are converted for
/// the device when first played and held from then on; a long one (the music) is read from
/// its file while it plays, so it costs a small buffer rather than its whole length.
class AudioClip {
 public:
  /// NAME.wav from the first folder of the search path that has it, cached while in use. A
  /// missing or unreadable file logs one line naming it and gives null: a source without a
  /// clip stays silent. In the browser, while the page's files are still arriving, a missing
  /// file gives null without a word (the caller asks again once AllFilesIn()).
  static std::shared_ptr<AudioClip> Load(const std::string& name);
  /// A file by its path; null (with a log line) when it can't be read.
  static std::shared_ptr<AudioClip> LoadFile(const std::string& path);

  /// Folders searched in order. Default: every `assets/sound` beside the executable or in a
  /// folder above it, the farthest up first, so the artist's folder in the source tree comes
  /// before the generated one in the build folder and a drawn-up file replaces a generated
  /// one by name.
  static void SetSearchPath(std::vector<std::string> folders);
  static const std::vector<std::string>& SearchPath();
  /// The file Load would read for `name`, or empty.
  static std::string FindFile(const std::string& name);
  /// Forgets cached clips and which names were already reported missing.
  static void ClearCache();
  /// Plain WAV files with at least this many bytes of samples are read while they play
  /// (default 1 MiB). For clips loaded after the call.
  static void SetStreamingFrom(size_t bytes);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  /// Seconds.
  float length() const { return length_; }
  /// Whether the clip is read from its file while it plays.
  bool streams() const { return streams_; }
  /// Whether it plays through the mixer's one music stream (a long Ogg Vorbis file, decoded
  /// as it plays): its source mirrors volume, pause and stop onto that stream.
  bool playsAsMusic() const { return asMusic_; }
  /// The samples in the device's format, converted on first use (for a streamed clip, the
  /// short silence its samples are mixed into); null while no device is open.
  Mix_Chunk* chunk();
  /// Starts the clip on a mixer channel, over and over with `loop`. For a streamed clip
  /// `ended` becomes a flag the mixer sets when the last sample has been heard.
  bool PlayOn(int channel, bool loop, std::shared_ptr<std::atomic<bool>>& ended);

 private:
  friend class AudioModule;
  AudioClip() = default;
  bool OpenMusic();
  void ReleaseChunk();
  static void ReleaseAllChunks();

  std::string name_;
  std::string path_;
  float length_ = 0;
  Mix_Chunk* chunk_ = nullptr;
  bool chunkFailed_ = false;
  // A streamed clip: where its samples are in the file, and how they are laid out.
  bool streams_ = false;
  uint32_t dataStart_ = 0, dataBytes_ = 0;
  uint16_t fileFormat_ = 0;
  int fileChannels_ = 0, fileRate_ = 0;
  std::vector<uint8_t> silence_;  // what chunk_ plays when streamed
  bool asMusic_ = false;
  _Mix_Music* music_ = nullptr;
};

}  // namespace sc
