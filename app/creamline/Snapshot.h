#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>

namespace Creamline {

// Pictures of the screen, drawn from the live scene as the canvases would draw it: the graphics in their
// drawing order, images and sprites as rectangles of their colour and alpha, texts as their labels lay them
// out (font size, alignment, lines, and the characters left to right in the order the label holds them),
// clipped by the masks above them and faded by their canvas groups. Beside each picture goes a JSON dump of
// the scene tree.
class Snapshot {
public:
    // Writes `stem`.png and `stem`.json; false with a sentence in `problem` when a file cannot be written.
    static bool Write(const std::filesystem::path& folder, const std::string& stem, std::string& problem);
};

// Takes the pictures asked for at given frames into the data folder's Snapshots/ as the run goes on.
class SnapshotSchedule {
public:
    SnapshotSchedule(std::set<int64_t> frames, std::filesystem::path folder, std::ostream& out,
                     std::ostream& err)
        : frames_(std::move(frames)), folder_(std::move(folder)), out_(out), err_(err) {}

    // Called once a frame with the number of frames run so far.
    void Poll(int64_t framesRun);
    // Says which asked frames the run never reached.
    void Finish(int64_t framesRun);
    // False once a picture could not be written.
    [[nodiscard]] bool ok() const { return ok_; }

    // The file name (without extension) of the picture of a frame.
    static std::string Stem(int64_t frame);

private:
    std::set<int64_t> frames_;
    std::filesystem::path folder_;
    std::ostream& out_;
    std::ostream& err_;
    bool ok_ = true;
};

}  // namespace Creamline
