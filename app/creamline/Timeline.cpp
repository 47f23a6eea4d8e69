/*
 * Turns a journal of JSON lines into a PNG timeline. Run opens the journal, Read parses it line by
 * line and lets Classify choose a lane and label for each record, and Draw places the resulting
 * events on a shared time axis. Run then prints how many events each lane holds. The lane names
 * tie the steps together: Classify writes them as text, and Draw and Run look them up in one
 * table.
 */
#include "app/creamline/Timeline.h"

#include "app/creamline/ExitCodes.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <istream>
#include <fstream>
#include <map>
#include <memory>

#include "engine/core/Json.h"

namespace Creamline {
namespace fs = std::filesystem;

namespace {

// The order here is the order from top to bottom in the picture and the order of the printed
// counts. A name must match the text Classify stores, since Draw passes over an event whose lane
// it cannot find.
constexpr std::array<std::string_view, 3> kLanes = {"ads", "analytics", "rooms"};
// The ad calls a person follows on a timeline: requests and shows (their callbacks are all "On...").
constexpr std::array<std::string_view, 5> kAdCallPrefixes = {"Load", "Show", "Hide", "Destroy", "CreateBanner"};

// Sizes are in pixels. With three lanes the picture is 50 + 3 * 170 + 50 = 610 high, and the plot
// is 1600 - 120 - 40 = 1440 wide.
constexpr double kWidth = 1600.0;
constexpr double kLeft = 120.0;
constexpr double kRight = 40.0;
constexpr double kTop = 50.0;
constexpr double kLaneHeight = 170.0;
constexpr double kAxisHeight = 50.0;
// Labels are staggered on this many rows of a lane, so that close events stay readable.
constexpr int kLabelRows = 6;

bool StartsWith(std::string_view text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// The lane and label of a record, or no lane for a record the timeline leaves out.
bool Classify(const Engine::Json& record, TimelineEvent& event) {
    const std::string sdk = record.value("sdk", "");
    const std::string call = record.value("call", "");
    const Engine::Json args = record.contains("args") && record["args"].is_object() ? record["args"] : Engine::Json::object();
    if (sdk == "mediation") {
        // The bare name "On" does not count as a callback.
        const bool callback = StartsWith(call, "On") && call != "On";
        const bool adCall = std::any_of(kAdCallPrefixes.begin(), kAdCallPrefixes.end(),
                                        [&call](std::string_view prefix) { return StartsWith(call, prefix); });
        if (!callback && !adCall) {
            return false;
        }
        event.lane = "ads";
        event.callback = callback;
        event.label = call;
        // The format follows a space, and ColourOf cuts the label at the first space, so one call
        // keeps one colour across formats.
        if (args.contains("format") && args["format"].is_string()) {
            event.label += " " + args["format"].get<std::string>();
        }
        return true;
    }
    if ((sdk == "product_analytics" || sdk == "attribution" || sdk == "social") &&
        (call == "ReportEvent" || call == "SendEvent" || call == "LogEvent" || call == "TrackEvent")) {
        // An event marked as dropped stays off the timeline, whatever value the mark has.
        if (args.contains("dropped")) {
            return false;
        }
        event.lane = "analytics";
        // Without a textual event name the label falls back to the source and call, such as
        // "social LogEvent".
        event.label = args.contains("event") && args["event"].is_string() ? args["event"].get<std::string>()
                                                                        : sdk + " " + call;
        return true;
    }
    if (sdk == "runner" && call == "RoomEntered") {
        event.lane = "rooms";
        event.label = args.value("room", "room");
        return true;
    }
    return false;
}

// Lets unique_ptr release a C library object through its own free function, which is part of the
// type and so takes no room in the pointer.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* pointer) const { Free(pointer); }
};
// g_object_unref takes an untyped pointer, so this wrapper gives it the signature Deleter needs.
void FreeLayout(PangoLayout* layout) { g_object_unref(layout); }

// Here y is the vertical middle of the text, and x is its left edge, or its right edge when
// rightAligned is set. The text must be measured before it can be placed.
void ShowText(cairo_t* cr, const std::string& text, double x, double y, double size, bool rightAligned = false) {
    const std::unique_ptr<PangoLayout, Deleter<PangoLayout, FreeLayout>> layout(pango_cairo_create_layout(cr));
    const std::unique_ptr<PangoFontDescription, Deleter<PangoFontDescription, pango_font_description_free>> font(
        pango_font_description_new());
    pango_font_description_set_family(font.get(), "DejaVu Sans");
    // An absolute size is in device units rather than points, so the text keeps its pixel size
    // whatever the font resolution.
    pango_font_description_set_absolute_size(font.get(), size * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font.get());
    pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout.get(), &width, &height);
    cairo_move_to(cr, rightAligned ? x - width : x, y - height / 2.0);
    pango_cairo_show_layout(cr, layout.get());
}

// A round step for the axis' ticks: about ten of them over `span` seconds.
double TickStep(double span) {
    // The span must be above zero for the logarithm. A span of 30 gives raw 3 and magnitude 1, so
    // the step is 5; a span of 73 gives raw 7.3, which passes 5, so the step is 10.
    const double raw = span / 10.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (raw <= factor * magnitude) {
            return factor * magnitude;
        }
    }
    return 10.0 * magnitude;
}

// A colour of its own for each kind of event, so that the same call looks the same everywhere.
std::array<double, 3> ColourOf(const std::string& label) {
    const std::string kind = label.substr(0, label.find(' '));
    // The standard leaves the hash to the library, so colours can differ between builds with
    // different standard libraries.
    const size_t hash = std::hash<std::string>{}(kind);
    const double hue = static_cast<double>(hash % 360) / 360.0;
    // A mid-dark colour of that hue, readable on white.
    const auto channel = [hue](double offset) {
        const double h = std::fmod(hue + offset, 1.0);
        // Each channel runs from 0.15 to 0.75. Hue 0 gives about (0.75, 0.15, 0.15), a dark red.
        return 0.15 + 0.6 * std::max(0.0, std::min(1.0, std::abs(h * 6.0 - 3.0) - 1.0));
    };
    return {channel(0.0), channel(2.0 / 3.0), channel(1.0 / 3.0)};
}

}  // namespace

std::vector<TimelineEvent> Timeline::Read(std::istream& journal, int fps, size_t& skipped) {
    std::vector<TimelineEvent> events;
    skipped = 0;
    // The rate in force until a record names another; a zero or negative argument falls back to
    // 60.
    double framesPerSecond = fps > 0 ? fps : 60;
    std::string line;
    while (std::getline(journal, line)) {
        if (line.empty()) {
            continue;
        }
        // With exceptions off, a malformed line yields a value that is not an object, so it is
        // counted below and reading goes on.
        const Engine::Json record = Engine::Json::parse(line, nullptr, false);
        if (!record.is_object()) {
            ++skipped;
            continue;
        }
        // A run's header record names its frame rate; the records after it use it.
        if (record.contains("fps") && record["fps"].is_number() && record["fps"].get<double>() > 0) {
            framesPerSecond = record["fps"].get<double>();
        } else if (record.contains("args") && record["args"].is_object() && record["args"].contains("fps") &&
                   record["args"]["fps"].is_number() && record["args"]["fps"].get<double>() > 0) {
            framesPerSecond = record["args"]["fps"].get<double>();
        }
        TimelineEvent event;
        // Comes after the frame rate is taken, so a header record sets the rate even though it is
        // not drawn. Records left out here do not add to `skipped`.
        if (!Classify(record, event)) {
            continue;
        }
        if (record.contains("time") && record["time"].is_number()) {
            event.seconds = record["time"].get<double>();
        } else if (record.contains("frame") && record["frame"].is_number()) {
            // Frame 90 at 60 frames per second lands at 1.5 seconds.
            event.seconds = record["frame"].get<double>() / framesPerSecond;
        } else {
            // A record that belongs on a lane but has neither time nor frame cannot be placed, so
            // it counts as skipped too.
            ++skipped;
            continue;
        }
        events.push_back(std::move(event));
    }
    return events;
}

bool Timeline::Draw(const std::vector<TimelineEvent>& events, const fs::path& picture, std::string& problem) {
    const double height = kTop + kLaneHeight * kLanes.size() + kAxisHeight;
    const std::unique_ptr<cairo_surface_t, Deleter<cairo_surface_t, cairo_surface_destroy>> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(kWidth), static_cast<int>(height)));
    const std::unique_ptr<cairo_t, Deleter<cairo_t, cairo_destroy>> context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    // Starting at one second keeps the span above zero for an empty journal, which TickStep and
    // the division in xOf both need.
    double end = 1.0;
    for (const TimelineEvent& event : events) {
        end = std::max(end, event.seconds);
    }
    const double step = TickStep(end);
    // Rounds the end up to a whole step so the axis closes on a tick. A last event at 73 seconds
    // gives step 10 and end 80, and second 40 then falls at x = 120 + 1440 * 40 / 80 = 840.
    end = std::ceil(end / step) * step;
    const double plotWidth = kWidth - kLeft - kRight;
    const auto xOf = [&](double seconds) { return kLeft + plotWidth * seconds / end; };

    // Lanes, their names and the grid of the time axis.
    for (size_t lane = 0; lane < kLanes.size(); ++lane) {
        const double top = kTop + kLaneHeight * static_cast<double>(lane);
        cairo_set_source_rgb(cr, lane % 2 == 0 ? 0.96 : 0.92, lane % 2 == 0 ? 0.96 : 0.92, lane % 2 == 0 ? 0.98 : 0.95);
        cairo_rectangle(cr, kLeft, top, plotWidth, kLaneHeight);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        ShowText(cr, std::string(kLanes[lane]), kLeft - 12, top + kLaneHeight / 2, 18, true);
    }
    const double axis = kTop + kLaneHeight * kLanes.size();
    cairo_set_line_width(cr, 1.0);
    // The half step of slack keeps the last tick when repeated addition drifts slightly past the
    // end.
    for (double tick = 0.0; tick <= end + step / 2; tick += step) {
        cairo_set_source_rgb(cr, 0.75, 0.75, 0.78);
        cairo_move_to(cr, xOf(tick), kTop);
        cairo_line_to(cr, xOf(tick), axis + 6);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        std::array<char, 32> text{};
        std::snprintf(text.data(), text.size(), "%g s", tick);
        ShowText(cr, text.data(), xOf(tick) - 12, axis + 22, 14);
    }
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    ShowText(cr, "game time", kWidth - kRight - 80, kTop - 25, 14);

    // Each event: a mark on its lane (up from the middle for a call, down for a callback) and its label on
    // the next free row.
    std::map<std::string, int> nextRow;
    for (const TimelineEvent& event : events) {
        const auto lane = static_cast<size_t>(
            std::find(kLanes.begin(), kLanes.end(), event.lane) - kLanes.begin());
        if (lane >= kLanes.size()) {
            continue;
        }
        const double top = kTop + kLaneHeight * static_cast<double>(lane);
        const double middle = top + kLaneHeight / 2;
        const double x = xOf(event.seconds);
        const auto [r, g, b] = ColourOf(event.label);
        cairo_set_source_rgb(cr, r, g, b);
        cairo_set_line_width(cr, 2.0);
        cairo_move_to(cr, x, middle);
        cairo_line_to(cr, x, event.callback ? middle + 18 : middle - 18);
        cairo_stroke(cr);
        cairo_arc(cr, x, middle, 3.5, 0, 2 * G_PI);
        cairo_fill(cr);
        // Rows are handed out per lane in the order of the events, and the seventh event returns
        // to row 0.
        const int row = nextRow[event.lane]++ % kLabelRows;
        const double rowHeight = (kLaneHeight - 44) / kLabelRows;
        // Each row is (170 - 44) / 6 = 21 high. Rows 0 to 2 start at 10 below the lane's top and
        // rows 3 to 5 at 26 below its middle, which leaves the band between them to the marks, 18
        // up or down.
        const double labelY = row < kLabelRows / 2 ? top + 10 + rowHeight * row
                                                   : middle + 26 + rowHeight * (row - kLabelRows / 2);
        ShowText(cr, event.label, x + 3, labelY, 11);
    }

    cairo_surface_flush(surface.get());
    // Cairo keeps an error in its context once one occurs, so this one check covers the drawing
    // calls above.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_write_to_png(surface.get(), picture.c_str()) != CAIRO_STATUS_SUCCESS) {
        problem = "cannot write '" + picture.string() + "'";
        return false;
    }
    return true;
}

int Timeline::Run(const fs::path& journal, const fs::path& picture, int fps, std::ostream& out,
                  std::ostream& err) {
    std::ifstream file(journal);
    if (!file) {
        err << "creamline: cannot read the journal '" << journal.string() << "'\n";
        return kExitData;
    }
    size_t skipped = 0;
    const std::vector<TimelineEvent> events = Read(file, fps, skipped);
    std::string problem;
    if (!Draw(events, picture, problem)) {
        err << "creamline: " << problem << "\n";
        return kExitPicture;
    }
    std::map<std::string, size_t> perLane;
    for (const TimelineEvent& event : events) {
        ++perLane[event.lane];
    }
    out << "timeline: " << picture.string() << " (";
    for (size_t lane = 0; lane < kLanes.size(); ++lane) {
        // Looking up a lane without events creates a zero, so every lane is printed.
        out << (lane > 0 ? ", " : "") << perLane[std::string(kLanes[lane])] << " " << kLanes[lane];
    }
    out << ")\n";
    // Skipped lines are reported but do not change the exit code.
    if (skipped > 0) {
        err << "creamline: " << skipped << " line(s) of '" << journal.string() << "' are not journal records\n";
    }
    return kExitOk;
}

}  // namespace Creamline
