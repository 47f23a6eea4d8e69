/*
 * Fades the level background toward a chosen pair of colours and fits its quad to the camera.
 * Applying a scheme sets only the two target colours; UpdateColors, run from Update, moves the
 * current colours toward them and writes the result to the material and the header image. The last
 * accepted colours sit in statics shared between rigs, and while changes are locked they replace
 * the requested ones. Offsets gather in moveOnUpdate and are spent by ApplyMove.
 */
#include "gameplay/level/SceneVisual.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "shell/animation/TopHeaderSprite.h"

namespace {

constexpr const char* kBrightProperty = "_ColorGradientBright";
constexpr const char* kDarkProperty = "_ColorGradientDark";
constexpr float kColorApproach = 0.1f;

// value mod count in [0, count), also for a negative value.
int32_t NonNegativeModulo(int32_t value, int32_t count) {
    // The C++ remainder takes the sign of the dividend: -1 % 4 is -1, which becomes 3 here. count
    // must not be zero, so both callers return early for an empty scheme list.
    const int32_t remainder = value % count;
    return remainder < 0 ? remainder + count : remainder;
}

}  // namespace

void SceneVisual::ResetStatics() {
    AllowToChangeBackgroundColors = true;
    backBrishtColor = Engine::Color::white();
    backDarkColor = Engine::Color::white();
}

void SceneVisual::Awake() {
    if (_rend) {
        // The rig's own copy, so that the gradient of one level does not show in another's shared material.
        _rend->material();
    }
    UpdateBackSize();
}

void SceneVisual::Update() {
    UpdateColors();
}

void SceneVisual::LateUpdate() {
    ApplyMove();
}

std::shared_ptr<Engine::Material> SceneVisual::BackgroundMaterial() const {
    return _rend ? _rend->material() : nullptr;
}

void SceneVisual::UpdateBackSize() {
    if (!_rend || !_cam || Engine::Screen::height() <= 0) {
        return;
    }
    Engine::Transform& quad = _rend->transform();
    const float distance = quad.localPosition().z;
    // Height of the camera's view at this distance: for a 60 degree field of view and distance 10
    // it is about 11.55, so the y scale is about 5.77 and, on a 1080 by 1920 screen, the x scale
    // about 3.25.
    const float height = 2.0f * distance * Engine::Mathf::Tan(_cam->fieldOfView() * 0.5f * Engine::Mathf::Deg2Rad);
    const float aspect = static_cast<float>(Engine::Screen::width()) / static_cast<float>(Engine::Screen::height());
    quad.SetLocalScale(Engine::Vector3(aspect * height * 0.5f, height * 0.5f, 1.0f));
}

void SceneVisual::ApplyColorScheme(const ColorScheme& scheme) {
    currentScheme = scheme;
    SetBackgroundColor1(scheme.BackgroundBright);
    SetBackgroundColor2(scheme.BackgroundDark);
}

void SceneVisual::SetBackgroundColor1(Engine::Color color) {
    if (AllowToChangeBackgroundColors) {
        backBrishtColor = color;
    } else {
        // While changes are locked the request is dropped and the remembered colour becomes the
        // target, so a new rig, whose targets start white, takes over the colours of the earlier
        // one.
        color = backBrishtColor;
    }
    color1Target = color;
}

void SceneVisual::SetBackgroundColor2(Engine::Color color) {
    if (AllowToChangeBackgroundColors) {
        backDarkColor = color;
    } else {
        color = backDarkColor;
    }
    color2Target = color;
}

Engine::Color SceneVisual::GetBackgroundColor1() const {
    const auto material = BackgroundMaterial();
    return material ? material->GetColor(kBrightProperty) : Engine::Color::white();
}

Engine::Color SceneVisual::GetBackgroundColor2() const {
    const auto material = BackgroundMaterial();
    return material ? material->GetColor(kDarkProperty) : Engine::Color::white();
}

void SceneVisual::UpdateColors() {
    // The header is looked for until one is found; with no marker in existence no search can find one.
    if (!thsImage && TopHeaderSprite::LiveCount() > 0) {
        if (const auto header = Engine::FindObjectOfType<TopHeaderSprite>()) {
            thsImage = header->GetComponent<Engine::Image>();
        }
    }
    // Each call covers a tenth of the remaining distance: a channel going from 1 to 0 reads 0.9,
    // then 0.81. The step is per call, not per second.
    color1Current = Engine::Color::Lerp(color1Current, color1Target, kColorApproach);
    color2Current = Engine::Color::Lerp(color2Current, color2Target, kColorApproach);
    if (const auto material = BackgroundMaterial()) {
        material->SetColor(kBrightProperty, color1Current);
        material->SetColor(kDarkProperty, color2Current);
    }
    if (thsImage) {
        thsImage->SetColor(color2Current);
    }
}

void SceneVisual::ApplyNextColorSchemeWithPeriod(int32_t period) {
    // A stored value of another kind reads as -1, so a corrupt count starts again at 0; the count stops at
    // the largest int instead of overflowing.
    int32_t count = 0;
    if (Engine::PlayerPrefs::HasKey(kSchemeIndexKey)) {
        const int32_t stored = Engine::PlayerPrefs::GetInt(kSchemeIndexKey, -1);
        count = stored == std::numeric_limits<int32_t>::max() ? stored : stored + 1;
    }
    // The count is saved before the check for schemes, so the level is counted even when there is
    // no scheme to apply.
    Engine::PlayerPrefs::SetInt(kSchemeIndexKey, count);
    if (Schemes.empty()) {
        Engine::Log::Warning("SceneVisual: no colour schemes to choose from; the background keeps its colours");
        return;
    }
    const int32_t schemesCount = static_cast<int32_t>(Schemes.size());
    // With period 3 and 4 schemes, counts 0 to 2 give scheme 0, counts 3 to 5 scheme 1, and count
    // 12 gives 12 / 3 = 4, which wraps to 0. Period 0 is tested first because it cannot be a
    // divisor.
    const int32_t index = period == 0 ? 0 : NonNegativeModulo(count / period, schemesCount);
    currentColorSchemeIndex = index;
    ApplyColorScheme(Schemes[static_cast<size_t>(index)]);
}

void SceneVisual::ApplyRandomColorScheme(const std::vector<ColorScheme>& schemes) {
    if (schemes.empty()) {
        return;
    }
    ApplyColorScheme(Engine::Random::Element(schemes));
}

void SceneVisual::ApplyRandomColorScheme() {
    if (Schemes.empty()) {
        return;
    }
    const int32_t index = Engine::Random::Range(0, static_cast<int32_t>(Schemes.size()));
    currentColorSchemeIndex = index;
    ApplyColorScheme(Schemes[static_cast<size_t>(index)]);
}

void SceneVisual::ApplyNextColorScheme() {
    if (Schemes.empty()) {
        return;
    }
    const int32_t schemesCount = static_cast<int32_t>(Schemes.size());
    const int32_t next = currentColorSchemeIndex == std::numeric_limits<int32_t>::max() ? 0 : currentColorSchemeIndex + 1;
    // The index is a public field and the list can change size, so the result is wrapped before it
    // is used: after index 3 of 4 schemes comes 0.
    currentColorSchemeIndex = NonNegativeModulo(next, schemesCount);
    ApplyColorScheme(Schemes[static_cast<size_t>(currentColorSchemeIndex)]);
}

void SceneVisual::MoveBy(Engine::Vector3 delta) {
    moveOnUpdate += delta;
    ApplyMove();
}

void SceneVisual::ApplyMove() {
    Engine::Transform& rig = transform();
    rig.SetLocalPosition(rig.localPosition() + moveOnUpdate);
    // Clearing the offset makes each move count once: MoveBy applies it at once, and the next
    // LateUpdate then adds zero.
    moveOnUpdate = Engine::Vector3::zero();
}
