/*
 * Plays voices as OpenAL sources, with the source id serving as the voice number. A clip's samples
 * are uploaded at its first start and the buffer is then shared by later starts, keyed by the
 * clip's instance id. OpenAL calls act on whichever context is current, so the voice methods make
 * this device's context current first. Open returns none when no device or context can be had,
 * which lets the caller choose another device.
 */
#include "engine/audio/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
ALCdevice* AlcDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* AlcContext(void* p) { return static_cast<ALCcontext*>(p); }

// While alive, what is written to the process's stderr goes nowhere. Opening the default
// device on a machine without sound hardware makes the system's sound library and OpenAL
// print a page of errors straight to stderr; the program says in one line of its own that
// it plays silent instead. Someone chasing an audio fault sets ALSOFT_LOGLEVEL and sees
// everything.
class StderrSilenced {
 public:
  StderrSilenced() {
    // Returning early leaves saved_ at -1, which tells the destructor there is nothing to restore.
    if (std::getenv("ALSOFT_LOGLEVEL")) return;
    // Text buffered earlier must reach the real stderr before the descriptor is switched.
    std::fflush(stderr);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    saved_ = dup(STDERR_FILENO);
    // Redirects only if the original could be saved; otherwise there would be no way back.
    if (saved_ >= 0) dup2(null, STDERR_FILENO);
    close(null);
  }
  ~StderrSilenced() {
    if (saved_ < 0) return;
    // Flushed while still redirected, so text buffered during the silence does not appear after
    // the restore.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  // A copy would restore and close the same saved descriptor a second time.
  StderrSilenced(const StderrSilenced&) = delete;
  StderrSilenced& operator=(const StderrSilenced&) = delete;

 private:
  int saved_ = -1;
};
}  // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(Log& log) {
  ALCdevice* device = nullptr;
  {
    // The inner scope limits the silence to opening the device; stderr is back before the context
    // is created.
    StderrSilenced quiet;
    device = alcOpenDevice(nullptr);
  }
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    // The context goes before its device, since OpenAL will not close a device that still has
    // contexts.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context, log));
}

OpenAlAudioDevice::OpenAlAudioDevice(void* device, void* context, Log& log)
    : device_(device), context_(context), log_(log) {}

OpenAlAudioDevice::~OpenAlAudioDevice() {
  MakeCurrent();
  // Sources first: a buffer still attached to a source cannot be deleted.
  for (ALuint source : voices_) alDeleteSources(1, &source);
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  // A context must not be current when it is destroyed, so it is released first, and the device
  // closes last.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(AlcContext(context_));
  alcCloseDevice(AlcDevice(device_));
}

void OpenAlAudioDevice::MakeCurrent() const {
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(AlcContext(context_));
}

AudioDevice::Voice OpenAlAudioDevice::CreateVoice() {
  MakeCurrent();
  ALuint source = 0;
  // Reading the error clears it, so the check below sees just what alGenSources did, not an older
  // failure.
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    log_.Warning("OpenAL has no more sources; a sound will not be heard");
    return 0;
  }
  voices_.insert(source);
  return source;
}

void OpenAlAudioDevice::DestroyVoice(Voice voice) {
  // Zero, unknown and already destroyed voices are not in the set and end here.
  if (!voices_.erase(voice)) return;
  MakeCurrent();
  ALuint source = voice;
  alSourceStop(source);
  alDeleteSources(1, &source);
}

// Returns the clip's buffer, uploading it on first use, or 0 if OpenAL refuses it. A refusal is
// not remembered, so the next start tries again. Relies on the caller having made the context
// current.
unsigned OpenAlAudioDevice::BufferFor(const AudioClip& clip) {
  auto it = buffers_.find(clip.InstanceId());
  if (it != buffers_.end()) return it->second;
  ALuint buffer = 0;
  alGetError();
  alGenBuffers(1, &buffer);
  const auto& samples = clip.samples();
  // The size is in bytes: 1000 stereo frames are 2000 samples, or 4000 bytes. OpenAL copies the
  // data, so the buffer does not depend on the clip's memory afterwards.
  alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip.sampleRate());
  if (alGetError() != AL_NO_ERROR) {
    log_.Warning("OpenAL refused the sound " + clip.GetName());
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_[clip.InstanceId()] = buffer;
  return buffer;
}

void OpenAlAudioDevice::Start(Voice voice, const AudioClip& clip, const VoiceSettings& settings) {
  if (!voice) return;
  MakeCurrent();
  ALuint source = voice;
  // OpenAL rejects a new buffer on a playing source, so it is stopped first. This also means an
  // empty or refused clip leaves the voice silent.
  alSourceStop(source);
  if (clip.frameCount() == 0) return;
  ALuint buffer = BufferFor(clip);
  if (!buffer) return;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  // Set before playing, so the sound does not begin with the previous volume, pitch or looping.
  Apply(voice, settings);
  alSourcePlay(source);
}

void OpenAlAudioDevice::Stop(Voice voice) {
  if (!voice) return;
  MakeCurrent();
  alSourceStop(voice);
  // Rewinding returns the offset to the start, so Position gives 0 after a stop.
  alSourceRewind(voice);
}

void OpenAlAudioDevice::Apply(Voice voice, const VoiceSettings& settings) {
  if (!voice) return;
  MakeCurrent();
  alSourcef(voice, AL_GAIN, settings.volume);
  alSourcef(voice, AL_PITCH, settings.pitch);
  alSourcei(voice, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
}

bool OpenAlAudioDevice::IsPlaying(Voice voice) const {
  if (!voice) return false;
  MakeCurrent();
  ALint state = AL_STOPPED;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

float OpenAlAudioDevice::Position(Voice voice) const {
  if (!voice) return 0;
  MakeCurrent();
  ALfloat seconds = 0;
  alGetSourcef(voice, AL_SEC_OFFSET, &seconds);
  return seconds;
}

}  // namespace engine
