/*
 * Starts the ribbon's animation at most once, with a flag that is set even when no animator is
 * attached, and dresses the progress bar, skipping absent images.
 */
#include "gameplay/level/LevelDecorations.h"

void RibbonController::StartRibbonAnimation() {
    if (animationStarted) {
        return;
    }
    if (animator) {
        animator->SetTrigger(kGoTrigger);
    }
    animationStarted = true;
}

void ProgressBarController::InitProgressBar(const Engine::Ref<Engine::Sprite>& levelIcon,
                                            Engine::Color progressFillingColor) {
    if (icon) {
        icon->SetSprite(levelIcon);
    }
    if (fill) {
        fill->SetColor(progressFillingColor);
    }
}
