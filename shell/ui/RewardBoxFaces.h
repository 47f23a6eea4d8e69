#pragma once

#include <memory>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "shell/content/ContentAsset.h"
#include "shell/content/ContentItemInfo.h"
#include "shell/rooms/MetagameRoomContext.h"

// The reward boxes belong to the libraries above the shell. UIMessages opens them through these faces: a
// box's class implements its face, and its template is listed in the UI config among the boxes named by
// path.

class IChestsBox {
public:
    virtual ~IChestsBox() = default;
    // prize may be none.
    virtual void Init(Engine::Ref<ContentAsset> prize, std::shared_ptr<MetagameRoomContext> mrContext) = 0;
};

class IContentReceiveBox {
public:
    virtual ~IContentReceiveBox() = default;
    virtual void Init(std::shared_ptr<ContentItemInfo> itemInfo, Engine::Action<> onGet) = 0;
};

class ILotteryBox {
public:
    virtual ~ILotteryBox() = default;
    // onFinished runs once the lottery has closed.
    virtual void Init(std::shared_ptr<MetagameRoomContext> context, std::vector<Engine::Ref<ContentAsset>> prizes,
                      Engine::Action<> onFinished) = 0;
};

class ISingleChestBox {
public:
    // Stored by the first single chest box ever opened; the result road reads it to make only that one free.
    static constexpr const char* kBubbleKey = "ShowBubbleIconFirstTime";

    virtual ~ISingleChestBox() = default;
    virtual void Init(Engine::Ref<ContentAsset> asset, std::shared_ptr<MetagameRoomContext> mrContext,
                      bool isFree) = 0;
};

class ICoinsPiggyBox {
public:
    virtual ~ICoinsPiggyBox() = default;
    // onHide runs once the box has closed.
    virtual void Init(Engine::Action<> onHide) = 0;
};

class ICoinsPiggyRewardBox {
public:
    virtual ~ICoinsPiggyRewardBox() = default;
    // onHide runs once the box has closed.
    virtual void Init(Engine::Action<> onHide) = 0;
};

// The host box of the rate prompt; the prompt itself is placed under its root.
class IRateUsBox {
public:
    virtual ~IRateUsBox() = default;
};
