#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "shell/content/ColorScheme.h"

// The camera and background rig of a level: a quad filling the camera's view behind the belt, drawn with a
// two-colour gradient that fades toward the scheme applied last, and the top header image of the HUD tinted
// with its dark colour. The rig also takes offsets (MoveBy) that are applied once, after the frame's ticks.
class SceneVisual : public Engine::Behaviour {
public:
    static constexpr int32_t COLOR_SCHEMES_PERIOD = 3;
    // The preferences key of the count of levels that took the periodic choice.
    static constexpr const char* kSchemeIndexKey = "schemeIndex";

    // Nothing in the game turns it off; while it is off every change shows the colours applied last.
    static inline bool AllowToChangeBackgroundColors = true;
    static inline Engine::Color backBrishtColor = Engine::Color::white();
    static inline Engine::Color backDarkColor = Engine::Color::white();
    // The statics above as at start.
    static void ResetStatics();

    void ApplyColorScheme(const ColorScheme& scheme);
    // The regular scheme after the current one, wrapping; nothing without regular schemes.
    void ApplyNextColorScheme();
    // A random regular scheme; nothing without regular schemes.
    void ApplyRandomColorScheme();
    // A random scheme of the list (the current index stays); nothing for an empty list.
    void ApplyRandomColorScheme(const std::vector<ColorScheme>& schemes);
    // Counts one more level in the stored "schemeIndex" and applies the regular scheme for that count, each
    // scheme for `period` levels in a row.
    void ApplyNextColorSchemeWithPeriod(int32_t period);

    void SetBackgroundColor1(Engine::Color color);
    void SetBackgroundColor2(Engine::Color color);
    // The gradient colours now in the background material (white without a material).
    Engine::Color GetBackgroundColor1() const;
    Engine::Color GetBackgroundColor2() const;

    // Moves the rig by delta in its parent's space, at once.
    void MoveBy(Engine::Vector3 delta);
    // Sizes the background quad to the camera's view at the quad's distance.
    void UpdateBackSize();
    // One step of the fade toward the target colours, written to the material and the header image.
    void UpdateColors();

    // The scheme applied last; none before the first.
    const std::optional<ColorScheme>& CurrentScheme() const { return currentScheme; }
    int32_t CurrentColorSchemeIndex() const { return currentColorSchemeIndex; }
    Engine::Color Color1Target() const { return color1Target; }
    Engine::Color Color2Target() const { return color2Target; }

    Engine::Ref<Engine::Renderer> _rend;
    Engine::Ref<Engine::Camera> _cam;
    std::vector<ColorScheme> Schemes;
    ColorScheme FeverModeScheme;
    int32_t currentColorSchemeIndex = 0;
    Engine::Ref<Engine::Image> thsImage;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    // The material the gradient is drawn with: the renderer's own copy.
    std::shared_ptr<Engine::Material> BackgroundMaterial() const;
    void ApplyMove();

    Engine::Vector3 moveOnUpdate;
    std::optional<ColorScheme> currentScheme;
    Engine::Color color1Target = Engine::Color::white();
    Engine::Color color1Current = Engine::Color::white();
    Engine::Color color2Target = Engine::Color::white();
    Engine::Color color2Current = Engine::Color::white();
};
