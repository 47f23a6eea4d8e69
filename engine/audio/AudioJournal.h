#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

enum class AudioPlaybackState { Playing, Finished, Stopped };

// One sound that an AudioSource played: the clip's own play or a one-shot.
struct AudioPlayback {
    uint64_t id = 0;
    std::string clip;
    std::string source;
    std::string mixerGroup;
    // The source's volume (times the volume scale of a one-shot) when it started.
    float volume = 1.0f;
    bool muted = false;
    bool loop = false;
    bool oneShot = false;
    int32_t startFrame = 0;
    // The frame in which it ended, -1 while it plays.
    int32_t endFrame = -1;
    AudioPlaybackState state = AudioPlaybackState::Playing;
};

// What the audio sources played, in the order they started (Time::frameCount frames): what tests read, and
// what the runner reports. Main thread only.
class AudioJournal {
public:
    static const std::vector<AudioPlayback>& Entries();
    // Forgets every entry; sounds still playing are no longer recorded when they end.
    static void Clear();
    // "frame 3 to 63 Click on 'Button' volume 0.8 one-shot finished", for the runner's account.
    static std::string Describe(const AudioPlayback& playback);

private:
    friend class AudioSource;

    static uint64_t Open(AudioPlayback playback);
    static void Close(uint64_t id, AudioPlaybackState state);
};

}  // namespace Engine
