#pragma once

#include <memory>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/content/ContentItem.h"
#include "shell/content/ContentItemInfo.h"
#include "shell/ui/RewardBoxFaces.h"
#include "shell/ui/UIMessageBox.h"

// Presents one content item just won and grants it when the player presses Get: the item is granted, the
// screen is covered, and onGet runs just before the box closes.
class ContentReceiveBox : public UIMessageBox, public IContentReceiveBox {
public:
    void Init(std::shared_ptr<ContentItemInfo> itemInfo, Engine::Action<> onGet) override;

    Engine::Ref<Engine::Button> _get;
    Engine::Ref<Engine::Image> _icon;
    // Loaded for the item; unloaded when the box goes.
    std::shared_ptr<ContentItemIconRef> iconRef;

protected:
    void OnDestroy() override;

private:
    void Get();

    std::shared_ptr<ContentItemInfo> itemInfo;
    Engine::Action<> onGet;
    Engine::EventToken getToken;
    bool getting = false;
};
