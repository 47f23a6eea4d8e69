/*
 * Refresh shows or hides this object itself; without an environment or inventory the mark is
 * hidden.
 */
#include "progression/shop/NewIconHelper.h"

#include "engine/scene/GameObject.h"
#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"

void NewIconHelper::Refresh() {
    const std::shared_ptr<Env>& env = Env::Instance();
    gameObject().SetActive(env && env->Inventory() && env->Inventory()->IsHasNewItems(listeningTypes));
}
