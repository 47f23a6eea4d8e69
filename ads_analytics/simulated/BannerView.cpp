/*
 * Turns banner settings into a rectangle on the overlay and shows or hides it. The base size is
 * multiplied by a whole-number density factor, the position picks an anchor and a centre offset,
 * and the screen orientation decides whether the notch adds a further shift. Show applies the
 * result to the view and recomputes it on each call.
 */
#include "ads_analytics/simulated/BannerView.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/runtime/Screen.h"

namespace Modules::Advertising {

namespace {

using BannerPosition = CustomBannerSettings::BannerPosition;
using Engine::Vector2;

Vector2 BaseSize(const CustomBannerSettings& settings) {
    switch (settings.SizeType()) {
        case CustomBannerSettings::BannerSizeType::BannerType_320x50:
            return {320.0f, 50.0f};
        case CustomBannerSettings::BannerSizeType::BannerType_300x250:
            return {300.0f, 250.0f};
        case CustomBannerSettings::BannerSizeType::BannerType_728x90:
            return {728.0f, 90.0f};
        case CustomBannerSettings::BannerSizeType::BannerType_160x600:
            return {160.0f, 600.0f};
        case CustomBannerSettings::BannerSizeType::BannerType_Custom:
            return settings.CustomBannerSize();
    }
    // Reached only by a value outside the enum, which gives a zero size.
    return {};
}

bool IsTop(BannerPosition position) {
    return position == BannerPosition::Top || position == BannerPosition::TopLeft ||
           position == BannerPosition::TopRight;
}

bool IsBottom(BannerPosition position) {
    return position == BannerPosition::Bottom || position == BannerPosition::BottomLeft ||
           position == BannerPosition::BottomRight;
}

}  // namespace

BannerView::BannerViewSettings BannerView::GetBannerSettings(const CustomBannerSettings& bannerSettings) {
    // At the default density 463 the factor is 3, so a 320 x 50 banner becomes 960 x 150. The
    // home-button and notch insets are not multiplied.
    const float k = static_cast<float>(GetBannerSizeMultiplier(bannerSettings.CurrentDeviceDPI()));
    const Vector2 size = BaseSize(bannerSettings) * k;
    const float w = size.x;
    const float h = size.y;
    const float home = bannerSettings.HomeButtonAreaSize();

    BannerViewSettings result{size, {}, {}};
    // The offset is half the size inward from the anchored edge, which puts the banner's edge on
    // the parent's. By default, at the bottom with height 150 and a home area of 44, the centre
    // sits at 75 + 44 = 119 above the edge.
    switch (bannerSettings.Position()) {
        case BannerPosition::Top:
            result.anchor = {0.5f, 1.0f};
            result.positionShift = {0.0f, -h / 2.0f};
            break;
        case BannerPosition::Bottom:
            result.anchor = {0.5f, 0.0f};
            result.positionShift = {0.0f, h / 2.0f + home};
            break;
        case BannerPosition::TopLeft:
            result.anchor = {0.0f, 1.0f};
            result.positionShift = {w / 2.0f, -h / 2.0f};
            break;
        case BannerPosition::TopRight:
            result.anchor = {1.0f, 1.0f};
            result.positionShift = {-w / 2.0f, -h / 2.0f};
            break;
        case BannerPosition::BottomLeft:
            result.anchor = {0.0f, 0.0f};
            result.positionShift = {w / 2.0f, h / 2.0f + home};
            break;
        case BannerPosition::BottomRight:
            result.anchor = {1.0f, 0.0f};
            result.positionShift = {-w / 2.0f, h / 2.0f + home};
            break;
    }
    result.positionShift = result.positionShift + GetNotchAreaSizeShift(bannerSettings);
    return result;
}

// Halves go to the even neighbour: 400 gives 2.5 and so 2, 560 gives 3.5 and so 4. A density of 80
// or less gives 0, which makes the banner's size zero.
int32_t BannerView::GetBannerSizeMultiplier(int32_t currentDeviceDPI) {
    // The default rounding mode rounds halves to even.
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(currentDeviceDPI) / 160.0));
}

Vector2 BannerView::GetNotchAreaSizeShift(const CustomBannerSettings& bannerSettings) {
    const float n = bannerSettings.NotchAreaSize();
    const BannerPosition position = bannerSettings.Position();
    // The shift applies only to banners on the notch's side: the top in portrait, the bottom
    // upside down, the right corners in landscape left and the left corners in landscape right.
    // Centred Top and Bottom banners do not move in landscape.
    switch (Engine::Screen::orientation()) {
        case Engine::ScreenOrientation::Portrait:
            return IsTop(position) ? Vector2{0.0f, -n} : Vector2{};
        case Engine::ScreenOrientation::PortraitUpsideDown:
            return IsBottom(position) ? Vector2{0.0f, n} : Vector2{};
        case Engine::ScreenOrientation::LandscapeLeft:
            return position == BannerPosition::TopRight || position == BannerPosition::BottomRight
                       ? Vector2{-n, 0.0f}
                       : Vector2{};
        case Engine::ScreenOrientation::LandscapeRight:
            return position == BannerPosition::TopLeft || position == BannerPosition::BottomLeft
                       ? Vector2{n, 0.0f}
                       : Vector2{};
        case Engine::ScreenOrientation::AutoRotation:
            return {};
    }
    return {};
}

void BannerView::Show(const CustomBannerSettings& bannerSettings, const std::string& placementName) {
    const BannerViewSettings settings = GetBannerSettings(bannerSettings);
    if (viewRect) {
        // Equal anchors and equal offsets reduce the rectangle to a point at the shifted position.
        // The size must come last, since setting the offsets afterwards would collapse it again.
        viewRect->SetAnchorMin(settings.anchor);
        viewRect->SetAnchorMax(settings.anchor);
        viewRect->SetOffsetMin(settings.positionShift);
        viewRect->SetOffsetMax(settings.positionShift);
        viewRect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, settings.size.x);
        viewRect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, settings.size.y);
    }
    if (viewText) {
        viewText->SetText(Engine::Format::Compose("BANNER: {0}", placementName));
    }
    // Activated last, so the banner appears already placed and labelled.
    gameObject().SetActive(true);
}

void BannerView::Hide() {
    gameObject().SetActive(false);
}

}  // namespace Modules::Advertising
