#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PictureSupport.h"
#include "RunnerSupport.h"
#include "app/creamline/ExitCodes.h"
#include "engine/core/Json.h"

namespace {

namespace fs = std::filesystem;

struct Label {
    std::string path;
    std::string text;
    // Screen rectangle: x, y from the bottom, width, height.
    double x, y, width, height;
};

// Every shown text label below the object of that name (or a copy of it) in a scene dump.
void CollectLabels(const Engine::Json& object, const std::string& path, bool inside, const std::string& under,
                   std::vector<Label>& labels) {
    const std::string here = path.empty() ? object["name"].get<std::string>() : path + "/" + object["name"].get<std::string>();
    // A copy of a template is named after it: "GDPRPopup(Clone)".
    inside = inside || object["name"].get<std::string>().rfind(under, 0) == 0;
    if (!object["activeInHierarchy"].get<bool>()) {
        return;
    }
    Engine::Json rect;
    for (const auto& component : object["components"]) {
        if (component.contains("screenRect")) {
            rect = component["screenRect"];
        }
        if (inside && component["type"] == "Text" && component["enabled"].get<bool>() &&
            !component["text"].get<std::string>().empty()) {
            labels.push_back({here, component["text"], rect[0], rect[1], rect[2], rect[3]});
        }
    }
    for (const auto& child : object["children"]) {
        CollectLabels(child, here, inside, under, labels);
    }
}

std::vector<Label> LabelsUnder(const Engine::Json& dump, const std::string& name) {
    std::vector<Label> labels;
    for (const auto& scene : dump["scenes"]) {
        for (const auto& object : scene["objects"]) {
            CollectLabels(object, "", false, name, labels);
        }
    }
    return labels;
}

Engine::Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return Engine::Json::parse(in, nullptr, false);
}

constexpr int kPopupFrame = 120;

TEST(Snapshot, TheConsentPopupsTextsAreDrawnInAColourOtherThanTheirBackground) {
    for (const std::string language : {"english", "arabic"}) {
        SCOPED_TRACE(language);
        TempFolder data;
        const RunResult result =
            RunCreamline({"run", "--frames", std::to_string(kPopupFrame), "--consent", "wait", "--language", language,
                          "--snapshot", std::to_string(kPopupFrame), "--assets", Assets(), "--data-dir", data.str()});
        // Nobody answers the popup, so no room is entered.
        ASSERT_EQ(result.exitCode, Creamline::kExitNoRoom) << result.output;
        const fs::path folder = data.path() / "Snapshots";
        const Picture picture(folder / "frame-000120.png");
        ASSERT_TRUE(picture.ok()) << result.output;
        EXPECT_EQ(picture.width(), 1080);
        EXPECT_EQ(picture.height(), 1920);
        const Engine::Json dump = ReadJson(folder / "frame-000120.json");
        ASSERT_TRUE(dump.is_object());
        EXPECT_EQ(dump["frame"], kPopupFrame);

        const std::vector<Label> labels = LabelsUnder(dump, "GDPRPopup");
        std::map<std::string, const Label*> byName;
        for (const Label& label : labels) {
            byName[label.path.substr(label.path.rfind('/') + 1)] = &label;
            // The strokes of even a short word cover a few pixels in a thousand of its box; white on white covers
            // none.
            EXPECT_GT(InkShare(picture, label.x, label.y, label.width, label.height), 0.002) << label.path << ": " << label.text;
        }
        for (const char* name : {"Header", "Body", "TermsLabel", "PrivacyLabel", "AcceptLabel"}) {
            ASSERT_TRUE(byName.contains(name)) << name;
        }
        // The body lies below the header, not over it.
        const Label& header = *byName["Header"];
        const Label& body = *byName["Body"];
        EXPECT_LE(body.y + body.height, header.y + 0.5) << "the body overlaps the header";
    }
}

TEST(Snapshot, PicturesAreTakenAtEveryFrameAskedAndAMissedFrameIsNamed) {
    TempFolder data;
    const RunResult result = RunCreamline({"run", "--frames", "30", "--snapshot", "1", "--snapshot", "30", "--snapshot",
                                           "31", "--assets", Assets(), "--data-dir", data.str()});
    // Thirty frames end before the first room.
    EXPECT_EQ(result.exitCode, Creamline::kExitNoRoom) << result.output;
    for (const char* stem : {"frame-000001", "frame-000030"}) {
        EXPECT_TRUE(Picture(data.path() / "Snapshots" / (std::string(stem) + ".png")).ok()) << stem;
        EXPECT_TRUE(ReadJson(data.path() / "Snapshots" / (std::string(stem) + ".json")).contains("scenes")) << stem;
    }
    EXPECT_FALSE(fs::exists(data.path() / "Snapshots" / "frame-000031.png"));
    EXPECT_NE(result.output.find("no snapshot at frame 31: the run ended after frame 30"), std::string::npos)
        << result.output;
}

// The x of a time on the timeline's axis, as the picture lays it out: 120 px of lane names, 40 px of margin,
// 1600 px in all, the axis rounded up to a whole tick.
int TimelineX(double seconds, double axisEnd) { return static_cast<int>(std::lround(120 + 1440 * seconds / axisEnd)); }

TEST(Timeline, EachEventIsDrawnOnItsLaneAtItsGameTime) {
    TempFolder folder;
    const fs::path journal = folder.path() / "journal.jsonl";
    {
        std::ofstream out(journal);
        // No game time on these records: the frames count at 30 frames a second, as the header says.
        out << R"({"frame":0,"sdk":"runner","call":"RunStarted","args":{"fps":30}})" << "\n"
            << R"({"frame":75,"sdk":"mediation","call":"LoadInterstitial","args":{"format":"inter"}})" << "\n"
            << R"({"frame":90,"sdk":"mediation","call":"SetSdkKey","args":{}})" << "\n"
            << "not a record\n"
            << R"({"frame":165,"sdk":"product_analytics","call":"ReportEvent","args":{"event":"level_start"}})" << "\n"
            << R"({"frame":240,"time":9.5,"sdk":"runner","call":"RoomEntered","args":{"room":"GameplayRoom"}})"
            << "\n";
    }
    const fs::path png = folder.path() / "timeline.png";
    const RunResult result = RunCreamline({"timeline", journal.string(), png.string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("(1 ads, 1 analytics, 1 rooms)"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("1 line(s)"), std::string::npos) << result.output;
    const Picture picture(png);
    ASSERT_TRUE(picture.ok());
    ASSERT_EQ(picture.width(), 1600);
    // Lanes of 170 px below a 50 px top; each event's dot sits in the middle of its lane. The times fall
    // between the axis' ticks, whose grid lines would otherwise cross every lane there.
    const double end = 10.0;  // 9.5 s rounded up to whole ticks of 1 s
    const struct {
        double seconds;
        int lane;
    } marks[] = {{2.5, 0}, {5.5, 1}, {9.5, 2}};
    for (const auto& mark : marks) {
        const int x = TimelineX(mark.seconds, end);
        const int y = 50 + 170 * mark.lane + 85;
        const uint32_t laneColour = picture.At(x + 60, y);
        EXPECT_GT(Distance(picture.At(x, y), laneColour), 100) << "no mark at " << mark.seconds << " s";
        // Nothing on the other lanes at that time.
        for (int other = 0; other < 3; ++other) {
            if (other != mark.lane) {
                const int otherY = 50 + 170 * other + 85;
                EXPECT_LT(Distance(picture.At(x, otherY), picture.At(x + 60, otherY)), 30) << mark.seconds << " s";
            }
        }
    }

    const RunResult missing = RunCreamline({"timeline", (folder.path() / "none.jsonl").string(), png.string()});
    EXPECT_EQ(missing.exitCode, Creamline::kExitData) << missing.output;
    EXPECT_NE(missing.output.find("cannot read the journal"), std::string::npos) << missing.output;
}

TEST(Timeline, ARunsJournalShowsItsRoomsAdsAndAnalytics) {
    TempFolder data;
    const RunResult run = RunCreamline({"run", "--frames", "900", "--assets", Assets(), "--data-dir", data.str()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const fs::path png = data.path() / "timeline.png";
    const RunResult result = RunCreamline({"timeline", (data.path() / "journal.jsonl").string(), png.string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(Picture(png).ok());
    // Some of each: a count of 0 would leave the lane empty.
    EXPECT_EQ(result.output.find(" 0 "), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("(0 "), std::string::npos) << result.output;
}

}  // namespace
