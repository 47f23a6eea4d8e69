/*
 * Puts the splash picture and its backdrop on screen, then fades them out and switches them off.
 * Show activates both objects before sizing them, and Hide runs two tweens side by side, of which
 * the picture's ends in OnComplete. Show and OnDestroy share one lazily made splash helper, the
 * first for the picture's size and the second to unload its texture.
 */
#include "shell/startup/LoaderScreen.h"

#include <limits>

#include "engine/math/Color.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "framework/splash/SplashHelper.h"

namespace {

std::shared_ptr<Engine::Tween> FadeOut(Engine::Graphic& graphic, float duration,
                                       const Engine::AnimationCurve& curve) {
    return Engine::TweenShortcuts::Alpha(graphic, &Engine::Graphic::color, &Engine::Graphic::SetColor, 0.0f,
                                         duration)
        ->SetEase(curve);
}

// The splash texture the picture shows, or none.
std::shared_ptr<Engine::Texture2D> SplashTexture(const Engine::Ref<Engine::Image>& image) {
    if (!image || !image->sprite()) {
        return nullptr;
    }
    return image->sprite()->texture();
}

}  // namespace

Modules::General::ISplashHelper& LoaderScreen::SplashHelper() {
    if (splashHelper == nullptr) {
        splashHelper = std::make_unique<Modules::General::SplashHelper>();
    }
    return *splashHelper;
}

void LoaderScreen::Show() {
    // Both the active flag and the colour are set again because a finished Hide leaves the objects
    // inactive and faded to alpha 0.
    loaderImage->gameObject().SetActive(true);
    loaderImage->SetColor(Engine::Color::white());
    if (SplashTexture(loaderImage) != nullptr) {
        const Engine::Vector2 size = SplashHelper().SplashSize();
        loaderLayoutElement->SetPreferredWidth(size.x);
        loaderLayoutElement->SetPreferredHeight(size.y);
    }

    backImage->gameObject().SetActive(true);
    backImage->SetColor(Engine::Color::black());
    backLayoutElement->SetPreferredWidth(static_cast<float>(Engine::Screen::width()));
    backLayoutElement->SetPreferredHeight(static_cast<float>(Engine::Screen::height()));
}

void LoaderScreen::Hide() {
    if (fadeDuration > std::numeric_limits<float>::denorm_min()) {
        FadeOut(*backImage, fadeDuration, fadeCurve);
        // The two fades share duration and curve, so one completion callback serves both. The Ref
        // is tested in case the screen was destroyed while the tween was running.
        FadeOut(*loaderImage, fadeDuration, fadeCurve)->OnComplete([self = Engine::RefTo(this)] {
            if (self) {
                self->OnComplete();
            }
        });
    } else {
        OnComplete();
    }
}

void LoaderScreen::OnComplete() {
    backImage->gameObject().SetActive(false);
    loaderImage->gameObject().SetActive(false);
    if (OnLoaderHide.Count() > 0) {
        OnLoaderHide.Invoke();
    }
}

void LoaderScreen::OnDestroy() {
    // Creates the helper here if nothing has asked for it before; the texture handed over is null
    // when the picture has no sprite.
    SplashHelper().UnloadSplash(SplashTexture(loaderImage));
}
