/*
 * Keeps one shared list of playback records in start order. Open appends a record and returns its
 * id; Close later looks that id up and writes the end frame and outcome. Because the two are
 * linked by id and not by position, a Clear in between simply leaves Close with nothing to find.
 */
#include "engine/audio/AudioJournal.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/runtime/Time.h"

namespace Engine {

namespace {

struct JournalState {
    std::vector<AudioPlayback> entries;
    uint64_t nextId = 1;
};

JournalState& State() {
    static JournalState state;
    return state;
}

}  // namespace

const std::vector<AudioPlayback>& AudioJournal::Entries() {
    return State().entries;
}

void AudioJournal::Clear() {
    // nextId is not reset, so an id handed out before the clear cannot match a later record.
    State().entries.clear();
}

std::string AudioJournal::Describe(const AudioPlayback& playback) {
    // A negative endFrame means the sound still plays, and the "to" part is left out.
    std::string line = "frame " + std::to_string(playback.startFrame) +
                       (playback.endFrame < 0 ? std::string() : " to " + std::to_string(playback.endFrame)) +
                       " " + playback.clip + " on '" + playback.source + "' volume " +
                       Format::Shortest(playback.volume, Culture::Invariant());
    if (!playback.mixerGroup.empty()) {
        line += " group " + playback.mixerGroup;
    }
    if (playback.oneShot) {
        line += " one-shot";
    }
    if (playback.loop) {
        line += " loop";
    }
    if (playback.muted) {
        line += " muted";
    }
    switch (playback.state) {
        case AudioPlaybackState::Playing:
            return line + " playing";
        case AudioPlaybackState::Finished:
            return line + " finished";
        case AudioPlaybackState::Stopped:
            return line + " stopped";
    }
    return line;
}

uint64_t AudioJournal::Open(AudioPlayback playback) {
    JournalState& state = State();
    // The id and start frame are set here, over whatever the caller put in them.
    playback.id = state.nextId++;
    playback.startFrame = Time::frameCount();
    state.entries.push_back(std::move(playback));
    return state.entries.back().id;
}

void AudioJournal::Close(uint64_t id, AudioPlaybackState how) {
    auto& entries = State().entries;
    // The entry to close is nearly always a recent one.
    const auto found =
        std::find_if(entries.rbegin(), entries.rend(), [id](const auto& e) { return e.id == id; });
    // Only a record still playing is changed, so the first outcome stands and a second Close does
    // nothing.
    if (found != entries.rend() && found->state == AudioPlaybackState::Playing) {
        found->endFrame = Time::frameCount();
        found->state = how;
    }
}

}  // namespace Engine
