/*
 * Plays clips through OpenAL on the default device. open() creates the device and makes its
 * context current, which the AL calls in the other methods depend on. start() finds or creates the
 * clip's buffer, makes a source for it and returns the source's id. The caller passes that id to
 * update() and finally to stop(), since voice ids are not recorded here.
 */
#include "engine/audio/OpenAlDevice.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace eng {

std::unique_ptr<OpenAlDevice> OpenAlDevice::open(std::string& error) {
    // We say in one line of our own when there is no device; OpenAL Soft's console lines would
    // only repeat it (unless someone asked for them).
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no audio device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        // A context may exist even though making it current failed, so it is destroyed before its
        // device is closed.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "the audio device refused a context";
        return nullptr;
    }
    alDistanceModel(AL_NONE);  // distance gains are ours
    std::unique_ptr<OpenAlDevice> d(new OpenAlDevice());
    d->device_ = device;
    d->context_ = context;
    return d;
}

OpenAlDevice::~OpenAlDevice() {
    // Buffers are deleted while the context is still current; the context is then released before
    // it is destroyed and the device closed.
    for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

uint32_t OpenAlDevice::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.id;
    // alGetError() returns and clears the stored error, so this call drops an old one that would
    // otherwise be blamed on alGenBuffers.
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(id, format, clip->samples().data(), ALsizei(clip->samples().size() * sizeof(int16_t)),
                 clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        return 0;
    }
    // Stored only after the upload worked, so a failed clip is tried again on its next start.
    buffers_[clip.get()] = {clip, id};
    return id;
}

uint32_t OpenAlDevice::start(const std::shared_ptr<const AudioClip>& clip, float offsetSeconds,
                             const VoiceParams& p) {
    ALuint buffer = bufferFor(clip);
    if (!buffer) return 0;
    alGetError();
    ALuint voice = 0;
    alGenSources(1, &voice);
    if (alGetError() != AL_NO_ERROR) return 0;  // out of voices: this one stays silent
    alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(voice, AL_BUFFER, ALint(buffer));
    // Gain, pitch, looping and position are set before playing, so the voice never sounds with
    // OpenAL's defaults.
    update(voice, p);
    alSourcef(voice, AL_SEC_OFFSET, std::max(offsetSeconds, 0.f));
    alSourcePlay(voice);
    return voice;
}

void OpenAlDevice::update(uint32_t voice, const VoiceParams& p) {
    // A standing clip (pitch 0) is silent; OpenAL wants a positive pitch.
    alSourcef(voice, AL_GAIN, p.pitch > 0 ? std::max(p.gain, 0.f) : 0.f);
    alSourcef(voice, AL_PITCH, std::clamp(p.pitch, 0.01f, 4.f));
    alSourcei(voice, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    float pan = std::clamp(p.pan, -1.f, 1.f);
    // Puts the voice on a unit half circle in front of the listener: pan 0.6 gives (0.6, 0, -0.8).
    // The clamp above keeps the root's argument from going negative.
    alSource3f(voice, AL_POSITION, pan, 0.f, -std::sqrt(1.f - pan * pan));
}

void OpenAlDevice::stop(uint32_t voice) {
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
    alDeleteSources(1, &voice);
}

}  // namespace eng
