/*
 * Keeps the widget in step with the inventory: enabling it subscribes to star changes and
 * refreshes at once, and disabling it drops the subscription. UpdateContent either spends the
 * stars on the next shape and starts the pulse, or loads that shape's icon and draws the progress.
 * currentState holds off refreshes during the pulse, whose completion calls UpdateContent again,
 * so stars left over can buy several shapes in a row.
 */
#include "progression/metagame/ShapeProgressController.h"

#include <string>

#include "engine/math/Mathf.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "shell/content/ContentManager.h"
#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"

namespace {

Inventory* TheInventory() {
    const std::shared_ptr<Env>& env = Env::Instance();
    return env ? env->Inventory().get() : nullptr;
}

}  // namespace

void ShapeProgressController::OnEnable() {
    if (Inventory* inventory = TheInventory()) {
        starsSubscription = inventory->OnStarsCountUpdated.Add(
            [self = Engine::RefTo(this)](int32_t delta, Engine::Ref<Engine::Transform>, Engine::Action<>) {
                // Only gains refresh the widget; a spend reported with a negative delta must not
                // re-enter UpdateContent while it is buying.
                if (self && delta > 0) {
                    self->UpdateContent();
                }
            });
    }
    UpdateContent();
}

void ShapeProgressController::OnDisable() {
    if (Inventory* inventory = TheInventory()) {
        inventory->OnStarsCountUpdated.Remove(starsSubscription);
    }
    starsSubscription = {};
}

void ShapeProgressController::OnDestroy() {
    currentItemIconRef.reset();
    Engine::Tweens::Kill(*this);
}

void ShapeProgressController::Show(const Engine::Ref<Engine::Image>& image, bool shown) {
    if (image) {
        image->gameObject().SetActive(shown);
    }
}

void ShapeProgressController::SetFill(float value) {
    if (progressImage) {
        progressImage->SetFillAmount(value);
    }
}

void ShapeProgressController::SetLabel(int32_t stars, int32_t price) {
    if (text) {
        text->SetText(std::to_string(stars) + "/" + std::to_string(price));
    }
}

bool ShapeProgressController::UpdateContent() {
    // Refreshes during the pulse are dropped, which keeps the full bar on screen; the pulse's end
    // catches up.
    if (currentState == ShapeProgressState::ReceivingShape) {
        return false;
    }
    Inventory* inventory = TheInventory();
    if (inventory == nullptr) {
        return false;
    }
    const int32_t price = inventory->GetNextShapeStarsPrice();
    const auto next = inventory->GetNext(ContentAsset::AssetType::Shape);
    if (!next) {
        gameObject().SetActive(false);
        return false;
    }
    const int32_t stars = inventory->Stars();
    // If the spend is refused, control falls through to the ordinary progress display.
    if (stars >= price && inventory->TrySpendStars(price, {}, {})) {
        inventory->ReceiveShape(next->Info->name, true, true, false);
        // Shows the finished state, such as 20/20, rather than the stars left after the spend.
        SetFill(completeValue);
        SetLabel(price, price);
        PlayReceiveAnimation();
        return true;
    }
    // Lets go of the old icon before the next one is loaded, so this widget does not hold both.
    currentItemIconRef.reset();
    currentItemIconRef = Env::Instance()->Content()->LoadContentItemIconRef(next->Info->assetType, next->Info->name);
    if (currentItemIconRef) {
        Show(shapeImage, true);
        if (text) {
            text->gameObject().SetActive(true);
        }
        if (maskImage) {
            maskImage->SetSprite(currentItemIconRef->AlternativeIcon);
        }
        if (shapeFadedImage) {
            shapeFadedImage->SetSprite(currentItemIconRef->AlternativeIcon);
            Show(shapeFadedImage, true);
        }
        if (shapeImage) {
            shapeImage->SetSprite(currentItemIconRef->Icon);
        }
        // With 15 stars, a price of 20 and a completeValue of 0.8, the fill is 0.75 * 0.8 = 0.6. A
        // price of zero counts as complete and avoids the division.
        const float progress = price > 0 ? static_cast<float>(stars) / static_cast<float>(price) : 1.0f;
        SetFill(Engine::Mathf::Clamp01(progress) * completeValue);
        SetLabel(stars, price);
        return true;
    }
    if (shapeFadedImage) {
        Show(shapeFadedImage, false);
        Show(shapeImage, false);
        if (text) {
            text->gameObject().SetActive(false);
        }
    }
    return false;
}

void ShapeProgressController::PlayReceiveAnimation() {
    currentState = ShapeProgressState::ReceivingShape;
    // Two yoyo loops of half the duration each: by default 0.25 s up to 1.2 and 0.25 s back to the
    // starting scale.
    Engine::DOScale(transform(), receiveScale, receiveDuration / 2.0f)
        ->SetEase(receiveCurve)
        ->SetLoops(2, Engine::LoopType::Yoyo)
        ->OnComplete([self = Engine::RefTo(this)] {
            if (self) {
                self->currentState = ShapeProgressState::None;
                self->UpdateContent();
            }
        });
}
