#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace Creamline {

// One event of a journal placed on the time axis.
struct TimelineEvent {
    double seconds = 0.0;
    // "ads", "analytics" or "rooms".
    std::string lane;
    std::string label;
    // A callback the SDK delivered, as opposed to a call the game made.
    bool callback = false;
};

// A picture of a run's journal: its ad, analytics and room events on a time axis, one lane each.
class Timeline {
public:
    // The events of a journal (JSON lines as the runner writes them). A record's time is its "time" in game
    // seconds where it has one, else its frame at the frames per second that the run's header record names
    // (`fps` without one). Lines that are not records are counted in `skipped`.
    static std::vector<TimelineEvent> Read(std::istream& journal, int fps, size_t& skipped);

    // Draws the events into a PNG; false with a sentence in `problem` when it cannot be written.
    static bool Draw(const std::vector<TimelineEvent>& events, const std::filesystem::path& picture,
                     std::string& problem);

    // `creamline timeline JOURNAL PNG`: returns the exit code.
    static int Run(const std::filesystem::path& journal, const std::filesystem::path& picture, int fps,
                   std::ostream& out, std::ostream& err);
};

}  // namespace Creamline
