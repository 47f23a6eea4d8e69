#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace Creamline {

// What a person watching the run would want to know, one line each as it happens: the rooms the game
// entered, the boxes it opened and closed, and the analytics events it sent. Polled once a frame.
class GameAccount {
public:
    explicit GameAccount(std::ostream& out) : out_(out) {}

    // Compares what the game shows now with the last frame and prints the differences.
    void Poll();

    // The levels that ended so far: won, lost or left.
    [[nodiscard]] int levelsEnded() const { return levelsEnded_; }
    // The game started again in the same run: its rooms and boxes are new, even where a new one happens to
    // be made where an old one was. In a new process the journal starts again too.
    void Restarted(bool newProcess);

    // The rooms entered so far, in order.
    [[nodiscard]] const std::vector<std::string>& roomsEntered() const { return rooms_; }
    // The boxes opened so far, in order.
    [[nodiscard]] const std::vector<std::string>& boxesOpened() const { return boxesOpened_; }
    // The analytics events sent so far, by name.
    [[nodiscard]] const std::map<std::string, int64_t>& analyticsEvents() const { return analytics_; }
    // The ad SDK's requests (loads, shows, banners) and its answers (its callbacks), by call.
    [[nodiscard]] const std::map<std::string, int64_t>& adRequests() const { return adRequests_; }
    [[nodiscard]] const std::map<std::string, int64_t>& adAnswers() const { return adAnswers_; }

private:
    void PollRoom();
    void PollBoxes();
    void PollAnalytics();
    void PollLevel();
    void PollInterior();

    std::ostream& out_;
    // Rooms and levels are told apart by instance id: a new one is often made where the last one was.
    int32_t currentRoomId_ = 0;
    std::vector<std::string> rooms_;
    struct OpenBox {
        int id;
        std::string name;
    };
    std::vector<OpenBox> openBoxes_;
    std::vector<std::string> boxesOpened_;
    std::map<std::string, int64_t> analytics_;
    std::map<std::string, int64_t> adRequests_;
    std::map<std::string, int64_t> adAnswers_;
    size_t journalSeen_ = 0;
    int32_t levelId_ = 0;
    int levelIndex_ = 0;
    std::string levelName_;
    bool levelReported_ = false;
    int levelsEnded_ = 0;
    // The sweet shop's interior grade seen last; -1 before the game has its inventory.
    int interiorGrade_ = -1;
};

}  // namespace Creamline
