#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "framework/splash/ISplashHelper.h"

// The loader that covers the screen during the cold start: the splash picture, at the size the platform
// drew it, on a black full-screen backdrop; both fade out together when the game is ready.
class LoaderScreen : public Engine::Behaviour {
public:
    // Raised once the fade-out has finished.
    Engine::Event<> OnLoaderHide;

    // The splash picture (its sprite's texture is the splash texture) and the backdrop behind it.
    Engine::Ref<Engine::Image> loaderImage;
    Engine::Ref<Engine::Image> backImage;
    // Seconds; 0 hides at once.
    float fadeDuration = 0.0f;
    Engine::AnimationCurve fadeCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::Ref<Engine::LayoutElement> loaderLayoutElement;
    Engine::Ref<Engine::LayoutElement> backLayoutElement;

    // Made on first use and kept.
    Modules::General::ISplashHelper& SplashHelper();

    // Shows the opaque splash picture at the splash size and the opaque black backdrop over the screen.
    void Show();
    // Fades both out over fadeDuration with fadeCurve, then OnComplete; without a duration OnComplete at
    // once.
    void Hide();
    // Hides both objects, then raises OnLoaderHide.
    void OnComplete();

protected:
    // Lets the splash helper release the splash texture.
    void OnDestroy() override;

private:
    std::unique_ptr<Modules::General::ISplashHelper> splashHelper;
};
