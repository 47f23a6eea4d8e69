/*
 * Draws the UI now on screen into a PNG with cairo and pango, and writes the scene tree beside it
 * as JSON. Snapshot::Write takes the canvas graphics in drawing order, and DrawGraphic sets the
 * matrix and the mask clips for each before DrawText, DrawImage or a plain fill paints it. They
 * share one cairo context, so DrawGraphic brackets its changes with save and restore. The JSON
 * comes from a separate walk over the scenes' root objects, so it also holds inactive children and
 * components that draw nothing. SnapshotSchedule calls Write when the run reaches a frame it waits
 * for, and at the end reports the frames never reached.
 */
#include "app/creamline/Snapshot.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <system_error>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeNameHelper.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace Creamline {
namespace fs = std::filesystem;

namespace {

// The family every label is drawn in: it has Latin, Hebrew, Arabic and its presentation forms.
constexpr const char* kFontFamily = "DejaVu Sans";
// Left-to-right override and its end: a label lays its characters out left to right in the order it holds
// them, so the picture must not reorder them by their direction.
constexpr std::string_view kLeftToRightOverride = "\u202D";
// DrawText wraps every line in its own pair of these, since each line is laid out as a separate
// text.
constexpr std::string_view kPopDirectionalFormatting = "\u202C";

// Builds the C library's free function into the type, so the smart pointers below need no function
// pointer passed at construction. unique_ptr calls it only for a pointer that is not null.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* pointer) const { Free(pointer); }
};
using Surface = std::unique_ptr<cairo_surface_t, Deleter<cairo_surface_t, cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, Deleter<cairo_t, cairo_destroy>>;
using FontDescription =
    std::unique_ptr<PangoFontDescription, Deleter<PangoFontDescription, pango_font_description_free>>;

// g_object_unref takes an untyped pointer, which does not match the void(T*) that Deleter asks
// for, hence this typed wrapper. It drops the one reference that creating the layout gave us.
void FreeGObject(PangoLayout* layout) { g_object_unref(layout); }
using Layout = std::unique_ptr<PangoLayout, Deleter<PangoLayout, FreeGObject>>;

// Falls back to the object's own name when the registry holds no type for it, so the dump always
// gets some label.
std::string DisplayName(const Engine::Object& object) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Of(&object);
    return type != nullptr ? Engine::TypeNameHelper::GetTypeDisplayName(*type, false) : object.name();
}

// The cairo matrix from a rectangle's local space (y up) to the picture's pixels (y down). False for a
// rectangle squashed to no area, which draws nothing.
bool LocalToPicture(const Engine::RectTransform& rect, double pictureHeight, cairo_matrix_t& matrix) {
    const Engine::Rect local = rect.rect();
    // Both sizes are divisors below, so a zero must leave here. The matrix is then not written,
    // and callers must not use it after false.
    if (local.width == 0.0f || local.height == 0.0f) {
        return false;
    }
    // Headless a rectangle's world x and y are its screen pixels, measured from the bottom.
    const auto corners = rect.GetWorldCorners();
    // Corner 0 is the local lower left, 1 the upper left, 2 the upper right and 3 the lower right.
    // Flipping y takes a corner at y 100 in a picture 2340 high to row 2240.
    const double x0 = corners[0].x, y0 = pictureHeight - corners[0].y;
    // How far the picture position moves for one local unit along the width, then along the
    // height. Taking it from the corners carries scale and rotation along: a rectangle 200 units
    // wide whose lower corners are 400 pixels apart gives xx = 2.
    const double xx = (corners[3].x - corners[0].x) / local.width;
    const double yx = -(corners[3].y - corners[0].y) / local.width;
    const double xy = (corners[1].x - corners[0].x) / local.height;
    const double yy = -(corners[1].y - corners[0].y) / local.height;
    // The offset is chosen so that the local lower-left corner lands on (x0, y0). Without
    // rotation, with local.x = -100, xx = 2 and x0 = 300, it is 500, so local -100 maps back to
    // 300 and the pivot at 0 to 500.
    cairo_matrix_init(&matrix, xx, yx, xy, yy, x0 - xx * local.x - xy * local.y,
                      y0 - yx * local.x - yy * local.y);
    return true;
}

// Adds to the current path without starting a new one, which the frame of a sliced image relies
// on. The coordinates are read in whatever matrix is set at the time of the call.
void RectanglePath(cairo_t* cr, Engine::Rect area) {
    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
}

// Clips to every mask above the graphic (its own object's mask clips only what lies below it), up to a
// canvas that sorts itself, which the masks above it do not reach.
void ClipToMasks(cairo_t* cr, const Engine::GameObject& object, double pictureHeight) {
    for (const Engine::Transform* at = object.transform().parent(); at != nullptr; at = at->parent()) {
        const Engine::GameObject& above = at->gameObject();
        const auto* rect = dynamic_cast<const Engine::RectTransform*>(at);
        cairo_matrix_t matrix;
        // An ancestor without a usable rectangle clips nothing, but the walk goes on and its
        // canvas is still checked below.
        if (rect != nullptr && LocalToPicture(*rect, pictureHeight, matrix)) {
            Engine::Rect area = rect->rect();
            bool clips = false;
            if (const auto mask = above.GetComponent<Engine::Mask>(); mask && mask->isActiveAndEnabled()) {
                clips = true;
            }
            // Padding moves the edges inwards in the order left, bottom, right, top: an area from
            // 0 to 100 with x = 10 and z = 20 clips from 10 to 80. On an object with both kinds of
            // mask, the padded area is the one used.
            if (const auto mask = above.GetComponent<Engine::RectMask2D>(); mask && mask->isActiveAndEnabled()) {
                const Engine::Vector4 padding = mask->padding();
                area = Engine::Rect::MinMaxRect(area.xMin() + padding.x, area.yMin() + padding.y,
                                                area.xMax() - padding.z, area.yMax() - padding.w);
                clips = true;
            }
            if (clips) {
                // The path is built in the mask's own space, then the old matrix comes back before
                // clipping. The order matters: restore keeps the path, which is not part of the
                // saved state, but would undo a clip made before it. Each cairo_clip narrows the
                // clip already there and empties the path, so nested masks intersect.
                cairo_save(cr);
                cairo_set_matrix(cr, &matrix);
                RectanglePath(cr, area);
                cairo_restore(cr);
                cairo_clip(cr);
            }
        }
        // Checked after the object's own masks, so a mask on the same object as the sorting canvas
        // still clips.
        if (const auto canvas = above.GetComponent<Engine::Canvas>();
            canvas && canvas->enabled() && canvas->overrideSorting()) {
            return;
        }
    }
}

void SetColour(cairo_t* cr, Engine::Color colour) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
}

// The part of the rectangle an image covers: shrunk to the sprite's shape when it keeps its aspect, cut to
// the filled part of a horizontal or vertical fill.
Engine::Rect ImageArea(const Engine::Image& image, Engine::Rect area) {
    const auto& sprite = image.sprite();
    if (sprite && image.preserveAspect() && image.type() == Engine::Image::Type::Simple) {
        const Engine::Rect source = sprite->rect();
        if (source.width > 0.0f && source.height > 0.0f) {
            // The smaller ratio fits the sprite inside both sides. A 50 by 50 sprite in a 200 by
            // 100 area gets min(4, 2) = 2, so it is drawn 100 by 100 and centred with 50 free on
            // the left and right.
            const float scale = std::min(area.width / source.width, area.height / source.height);
            const float width = source.width * scale, height = source.height * scale;
            area = Engine::Rect(area.x + (area.width - width) / 2, area.y + (area.height - height) / 2, width,
                                height);
        }
    }
    // Origin 1 fills from the right or the top, any other from the left or the bottom. An area 200
    // wide with amount 0.25 keeps 50 units, starting 150 from the left for origin 1. Radial fills
    // pass through whole, because DrawImage cuts their pie itself.
    if (image.type() == Engine::Image::Type::Filled) {
        const float amount = image.fillAmount();
        if (image.fillMethod() == Engine::Image::FillMethod::Horizontal) {
            const float width = area.width * amount;
            area = Engine::Rect(image.fillOrigin() == 1 ? area.xMax() - width : area.x, area.y, width,
                                area.height);
        } else if (image.fillMethod() == Engine::Image::FillMethod::Vertical) {
            const float height = area.height * amount;
            area = Engine::Rect(area.x, image.fillOrigin() == 1 ? area.yMax() - height : area.y, area.width,
                                height);
        }
    }
    return area;
}

void DrawImage(cairo_t* cr, const Engine::Image& image, Engine::Color colour) {
    // The rectangle pointer is not checked here; DrawGraphic has already returned for a graphic
    // without one.
    const Engine::Rect area = ImageArea(image, image.rectTransform()->rect());
    const bool radial = image.type() == Engine::Image::Type::Filled &&
                        image.fillMethod() != Engine::Image::FillMethod::Horizontal &&
                        image.fillMethod() != Engine::Image::FillMethod::Vertical;
    // A radial fill at 1 or more is simply the whole rectangle and takes the ordinary path below.
    if (radial && image.fillAmount() < 1.0f) {
        // A pie from the top, as much of the turn as is filled.
        const Engine::Vector2 centre = area.center();
        // The longer side is more than half the diagonal, so the arc runs outside the rectangle
        // and the clip gives the pie its straight edges.
        const double radius = std::max(area.width, area.height);
        const double start = G_PI / 2;
        // In this matrix y points up, so a quarter turn is the top and growing angles run
        // counter-clockwise; clockwise therefore needs a negative sweep. A clockwise fill of 0.25
        // sweeps from the top to the right and paints the upper-right quarter.
        const double sweep = 2 * G_PI * image.fillAmount() * (image.fillClockwise() ? -1 : 1);
        cairo_save(cr);
        RectanglePath(cr, area);
        cairo_clip(cr);
        cairo_move_to(cr, centre.x, centre.y);
        // cairo_arc raises an end angle below the start by full turns, so a negative sweep given
        // to it would paint the unfilled part instead.
        if (sweep < 0) {
            cairo_arc_negative(cr, centre.x, centre.y, radius, start, start + sweep);
        } else {
            cairo_arc(cr, centre.x, centre.y, radius, start, start + sweep);
        }
        cairo_close_path(cr);
        SetColour(cr, colour);
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    if (image.type() == Engine::Image::Type::Sliced && !image.fillCenter() && image.sprite()) {
        // Only the frame of a sliced image without its middle.
        const Engine::Vector4 border = image.sprite()->border();
        // Brings the sprite's border into local units: a border of 20 at 2 pixels per unit is 10
        // units wide. The fallback to 1 avoids dividing by zero.
        const float scale = image.pixelsPerUnit() > 0.0f ? 1.0f / image.pixelsPerUnit() : 1.0f;
        // Both rectangles are wound the same way, so the default rule would fill the middle too.
        // Even-odd leaves out what lies inside both.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        RectanglePath(cr, area);
        RectanglePath(cr, Engine::Rect::MinMaxRect(area.xMin() + border.x * scale, area.yMin() + border.y * scale,
                                                   area.xMax() - border.z * scale, area.yMax() - border.w * scale));
    } else {
        RectanglePath(cr, area);
    }
    SetColour(cr, colour);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    if (image.sprite()) {
        // A sprite is shown as its rectangle; a darker edge tells it from a plain colour.
        RectanglePath(cr, area);
        // cairo_fill emptied the path, which is why the rectangle was added again for the stroke.
        // The line is 2 local units wide, half inside the area and half outside, and keeps the
        // image's alpha.
        SetColour(cr, {colour.r * 0.6f, colour.g * 0.6f, colour.b * 0.6f, colour.a});
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
    }
}

void DrawText(cairo_t* cr, const Engine::Text& text, Engine::Color colour) {
    // The lines give their first character and count in characters, not bytes, so the text is cut
    // as UTF-32 and encoded again line by line.
    const std::u32string characters = Engine::RichText::DecodeUtf8(text.GetParsedText());
    const int32_t size = text.fontSizeUsedForBestFit();
    if (size <= 0) {
        return;
    }
    const Layout layout(pango_cairo_create_layout(cr));
    const FontDescription font(pango_font_description_new());
    pango_font_description_set_family(font.get(), kFontFamily);
    // An absolute size is not scaled by the resolution as points are, so a size of 36 stays 36
    // local units and follows the label's matrix.
    pango_font_description_set_absolute_size(font.get(), static_cast<double>(size) * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font.get());
    // Keeps pango from taking the base direction from the first strong character, which could turn
    // a Hebrew or Arabic line around.
    pango_layout_set_auto_dir(layout.get(), FALSE);
    const float alignment = Engine::AlignmentOnAxis(text.alignment(), 0);
    SetColour(cr, colour);
    for (const Engine::Text::ShownLine& line : text.ShownLines()) {
        // Each line has its own box, so skipping an empty one does not move the others.
        if (line.count == 0) {
            continue;
        }
        // The line ranges must belong to this same parsed text: substr throws when the first
        // character lies past the end.
        const std::string shown = std::string(kLeftToRightOverride) +
                                  Engine::RichText::EncodeUtf8(std::u32string_view(characters).substr(
                                      static_cast<size_t>(line.first), static_cast<size_t>(line.count))) +
                                  std::string(kPopDirectionalFormatting);
        pango_layout_set_text(layout.get(), shown.c_str(), static_cast<int>(shown.size()));
        PangoRectangle logical;
        pango_layout_get_extents(layout.get(), nullptr, &logical);
        const double width = static_cast<double>(logical.width) / PANGO_SCALE;
        const double height = static_cast<double>(logical.height) / PANGO_SCALE;
        // The font's own glyphs are wider or narrower than the label's measure: the line keeps the label's
        // alignment within the label's line box, and the box's height.
        cairo_save(cr);
        // Moves to the top of the line box, and sideways by the alignment's share of the free
        // width: 240 wide text in a 300 wide box at 0.5 moves 30. Text wider than its box gives a
        // negative move and sticks out by the same rule.
        cairo_translate(cr, line.rect.x + (line.rect.width - width) * alignment, line.rect.yMax());
        // The matrix has y up while pango draws downwards; without this flip the glyphs would
        // stand on their heads. The move that follows centres the text in the box's height.
        cairo_scale(cr, 1.0, -1.0);
        cairo_move_to(cr, 0.0, (line.rect.height - height) / 2);
        // The matrix has changed since the layout was made, and pango has to be told before it
        // renders.
        pango_cairo_update_layout(cr, layout.get());
        pango_cairo_show_layout(cr, layout.get());
        cairo_restore(cr);
    }
}

void DrawGraphic(cairo_t* cr, const Engine::Graphic& graphic, double pictureHeight) {
    const Engine::RectTransform* rect = graphic.rectTransform();
    cairo_matrix_t matrix;
    if (rect == nullptr || !LocalToPicture(*rect, pictureHeight, matrix)) {
        return;
    }
    const Engine::GameObject& object = graphic.gameObject();
    // A mask that hides its own graphic paints nothing here, yet still clips its descendants,
    // because ClipToMasks looks at the mask and not at what was painted.
    if (const auto mask = object.GetComponent<Engine::Mask>();
        mask && mask->isActiveAndEnabled() && !mask->showMaskGraphic()) {
        return;
    }
    const Engine::Color colour = graphic.drawnColor();
    if (colour.a <= 0.0f) {
        return;
    }
    cairo_save(cr);
    // The clips come first, while the context still has the picture's plain matrix. Setting the
    // graphic's matrix then replaces it outright, as the world corners already include every
    // parent's transform.
    ClipToMasks(cr, object, pictureHeight);
    cairo_set_matrix(cr, &matrix);
    if (const auto* text = dynamic_cast<const Engine::Text*>(&graphic)) {
        DrawText(cr, *text, colour);
    } else if (const auto* image = dynamic_cast<const Engine::Image*>(&graphic)) {
        DrawImage(cr, *image, colour);
    } else {
        // Any other graphic has no known shape, so its whole rectangle stands for it.
        RectanglePath(cr, rect->rect());
        SetColour(cr, colour);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

Engine::Json ColourJson(Engine::Color colour) {
    return Engine::Json::array({colour.r, colour.g, colour.b, colour.a});
}

// What a person reading the dump needs of a component: where it is on screen and how it is drawn.
Engine::Json ComponentJson(const Engine::Component& component) {
    // The tests below are independent, not alternatives, so an image gets the enabled, colour and
    // sprite fields together.
    Engine::Json json = {{"type", DisplayName(component)}};
    if (const auto* behaviour = dynamic_cast<const Engine::Behaviour*>(&component)) {
        json["enabled"] = behaviour->enabled();
    }
    if (const auto* rect = dynamic_cast<const Engine::RectTransform*>(&component)) {
        const auto corners = rect->GetWorldCorners();
        // Left, bottom, width and height with y measured from the bottom, unlike the picture.
        // Corners (100, 200) and (300, 260) give 100, 200, 200, 60, whose top edge is at row 2080
        // of a picture 2340 high. For a rotated rectangle this is the span between opposite
        // corners, not its bounding box.
        json["screenRect"] = {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }
    if (const auto* graphic = dynamic_cast<const Engine::Graphic*>(&component)) {
        json["color"] = ColourJson(graphic->color());
        json["drawnColor"] = ColourJson(graphic->drawnColor());
    }
    if (const auto* text = dynamic_cast<const Engine::Text*>(&component)) {
        json["text"] = text->GetParsedText();
        json["fontSize"] = text->fontSizeUsedForBestFit();
        json["alignment"] = static_cast<int32_t>(text->alignment());
        json["lines"] = static_cast<int64_t>(text->ShownLines().size());
    }
    if (const auto* image = dynamic_cast<const Engine::Image*>(&component)) {
        // An image without a sprite gets a null here, so the key is there either way.
        json["sprite"] = image->sprite() ? Engine::Json(image->sprite()->name()) : Engine::Json();
        json["imageType"] = static_cast<int32_t>(image->type());
        json["fillAmount"] = image->fillAmount();
    }
    if (const auto* canvas = dynamic_cast<const Engine::Canvas*>(&component)) {
        json["renderMode"] = static_cast<int32_t>(canvas->renderMode());
        json["sortingOrder"] = canvas->sortingOrder();
        json["overrideSorting"] = canvas->overrideSorting();
    }
    if (const auto* group = dynamic_cast<const Engine::CanvasGroup*>(&component)) {
        json["alpha"] = group->alpha();
        json["interactable"] = group->interactable();
        json["blocksRaycasts"] = group->blocksRaycasts();
    }
    if (const auto* mask = dynamic_cast<const Engine::Mask*>(&component)) {
        json["showMaskGraphic"] = mask->showMaskGraphic();
    }
    return json;
}

// Calls itself for every child in sibling order, active or not; the two active flags tell a reader
// which objects are hidden themselves and which by a parent.
Engine::Json ObjectJson(const Engine::GameObject& object) {
    Engine::Json json = {{"name", object.name()},
                         {"activeSelf", object.activeSelf()},
                         {"activeInHierarchy", object.activeInHierarchy()},
                         {"layer", object.layer()},
                         {"tag", object.tag()}};
    Engine::Json components = Engine::Json::array();
    for (const auto& component : object.GetComponents<Engine::Component>()) {
        if (component) {
            components.push_back(ComponentJson(*component));
        }
    }
    json["components"] = std::move(components);
    Engine::Json children = Engine::Json::array();
    const Engine::Transform& transform = object.transform();
    for (int32_t i = 0; i < transform.childCount(); ++i) {
        children.push_back(ObjectJson(transform.GetChild(i)->gameObject()));
    }
    json["children"] = std::move(children);
    return json;
}

Engine::Json SceneTreeJson() {
    // Templates wait dormant in the persistent scene for their copies; they are not on screen, and the
    // engine's walk over the scenes leaves them out.
    std::set<const Engine::GameObject*> live;
    Engine::SceneRuntime::ForEachGameObject(true, [&live](Engine::GameObject& object) {
        live.insert(&object);
        return false;
    });
    Engine::Json scenes = Engine::Json::array();
    std::vector<Engine::Scene> loaded;
    for (int32_t i = 0; i < Engine::SceneRuntime::sceneCount(); ++i) {
        loaded.push_back(Engine::SceneRuntime::GetSceneAt(i));
    }
    // The persistent scene is added by hand after the indexed ones, so it comes last in the dump.
    loaded.push_back(Engine::SceneRuntime::persistentScene());
    for (const Engine::Scene& scene : loaded) {
        Engine::Json objects = Engine::Json::array();
        for (const auto& root : scene.GetRootGameObjects()) {
            // Only roots are looked up in the live set; everything below a live root is written
            // without a further check.
            if (root && live.contains(root.Get())) {
                objects.push_back(ObjectJson(*root));
            }
        }
        scenes.push_back({{"scene", scene.name()}, {"objects", std::move(objects)}});
    }
    return {{"frame", Engine::SceneRuntime::frameCount()},
            {"screen", {Engine::Screen::width(), Engine::Screen::height()}},
            {"scenes", std::move(scenes)}};
}

}  // namespace

// Writes the picture first and the tree second, so a failure on the tree leaves a finished PNG
// behind. On false, problem holds the reason; on success it is left as it was.
bool Snapshot::Write(const fs::path& folder, const std::string& stem, std::string& problem) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A folder that already exists is not an error, so repeated snapshots can share one.
    if (ec) {
        problem = "cannot create '" + folder.string() + "': " + ec.message();
        return false;
    }
    const int32_t width = Engine::Screen::width();
    const int32_t height = Engine::Screen::height();
    // cairo reports failure through an object in an error state rather than a null pointer, and a
    // context made on a failed surface carries that error on. The status check after drawing
    // therefore covers these two calls as well.
    const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    const Context context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    // The screen behind the UI is dark, as a phone's is where nothing is drawn.
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_paint(cr);
    // Later graphics paint over earlier ones, so this order decides what ends up on top.
    for (const auto& graphic : Engine::Canvas::GraphicsInDrawingOrder()) {
        DrawGraphic(cr, *graphic, height);
    }
    cairo_surface_flush(surface.get());
    const fs::path picture = folder / (stem + ".png");
    // A cairo context keeps its first error and ignores further drawing, so one check covers the
    // whole picture. After such an error no PNG is attempted.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_write_to_png(surface.get(), picture.c_str()) != CAIRO_STATUS_SUCCESS) {
        problem = "cannot write '" + picture.string() + "'";
        return false;
    }
    const fs::path tree = folder / (stem + ".json");
    std::ofstream file(tree);
    file << SceneTreeJson().dump(1) << "\n";
    // A stream that failed to open or to write stays failed, so testing after the flush catches
    // either, including data still in the buffer until now.
    if (!file.flush()) {
        problem = "cannot write '" + tree.string() + "'";
        return false;
    }
    return true;
}

// Pads to six digits so that names sort in frame order: frame 120 becomes frame-000120. Longer
// numbers are written in full, and 32 characters hold even the longest 64-bit value.
std::string SnapshotSchedule::Stem(int64_t frame) {
    std::array<char, 32> name{};
    std::snprintf(name.data(), name.size(), "frame-%06lld", static_cast<long long>(frame));
    return name.data();
}

// Matches the exact frame count, so it has to be called for each one; a count that is stepped over
// stays pending until Finish reports it.
void SnapshotSchedule::Poll(int64_t framesRun) {
    if (!frames_.contains(framesRun)) {
        return;
    }
    // Erased before the attempt, so a snapshot that fails is neither tried again nor reported a
    // second time by Finish.
    frames_.erase(framesRun);
    std::string problem;
    if (Snapshot::Write(folder_, Stem(framesRun), problem)) {
        out_ << "snapshot: " << (folder_ / (Stem(framesRun) + ".png")).string() << "\n";
    } else {
        err_ << "creamline: the snapshot at frame " << framesRun << " failed: " << problem << "\n";
        // A later snapshot that succeeds does not set this back to true.
        ok_ = false;
    }
}

// Names every frame still pending, in err_ and one line each, then clears the set so that a second
// call prints nothing.
void SnapshotSchedule::Finish(int64_t framesRun) {
    for (const int64_t frame : frames_) {
        err_ << "creamline: no snapshot at frame " << frame << ": the run ended after frame " << framesRun
             << "\n";
    }
    frames_.clear();
}

}  // namespace Creamline
