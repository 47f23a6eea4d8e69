/*
 * Opens modal boxes and keeps the stack that decides which of them is visible. A Show operation
 * finds a template by exact class or by implemented interface, instantiates it under the shared
 * root and pushes it, which also appends the stack's removal step to the box's close chain.
 * Closing a box therefore leads back here through that chain, where its entry is removed and the
 * next box of the same layer is revealed. CloseAll destroys the boxes directly and bypasses the
 * chain.
 */
#include "shell/ui/UIMessages.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeNameHelper.h"
#include "engine/resources/Instantiate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "shell/debug/MBoxesDebugWindow.h"
#include "shell/ui/InfoBox.h"
#include "shell/ui/UIMessageBoxTwoButtons.h"
#include "shell/video/WindowWarningInterstitial.h"

UIMessages::UIMessages(std::shared_ptr<const UIConfig> config) : config(std::move(config)) {}

Engine::Transform& UIMessages::Root() {
    if (!root) {
        const Engine::Ref<Engine::GameObject> object = Engine::GameObject::Create("UIMessages");
        Engine::DontDestroyOnLoad(object);
        root = Engine::RefTo(&object->transform());
    }
    return *root;
}

Engine::Ref<UIMessageBox> UIMessages::FindTemplate(std::type_index type) {
    const auto exactly = [type](const Engine::Ref<UIMessageBox>& boxTemplate) {
        // typeid of the dereferenced template gives its dynamic class, so a subclass does not
        // match: a request for UIMessageBox itself would not return a UIMessageBoxTwoButtons
        // template.
        return boxTemplate && std::type_index(typeid(*boxTemplate.Get())) == type;
    };
    if (config != nullptr) {
        for (const Engine::Ref<UIMessageBox>& boxTemplate : config->MessageBoxes()) {
            if (exactly(boxTemplate)) {
                return boxTemplate;
            }
        }
    }
    // The path entries are keyed by registered full name, so a class missing from the registry can
    // be found only among the directly referenced templates above.
    const Engine::TypeInfo* info = Engine::TypeRegistry::Find(type);
    if (config != nullptr && info != nullptr) {
        if (Engine::Ref<UIMessageBox> byPath = config->LoadMessageBoxByPath(info->FullName())) {
            return byPath;
        }
    }
    Engine::Log::Error(
        "The UI config has no message box template of class " +
        (info != nullptr ? Engine::TypeNameHelper::GetTypeDisplayName(*info) : std::string(type.name())));
    return {};
}

Engine::Ref<UIMessageBox> UIMessages::Instantiate(const Engine::Ref<UIMessageBox>& boxTemplate) {
    return Engine::Instantiate(boxTemplate, &Root(), true);
}

void UIMessages::AddMessageBoxToStack(const Engine::Ref<UIMessageBox>& newMBox) {
    if (!newMBox) {
        Engine::Log::Error("UIMessages: cannot push a message box that is none");
        return;
    }
    // Runs before the insert, so the new box is not hidden along with the others. The layers are
    // independent: with regular box A open, pushing popup P leaves A visible, while pushing
    // regular box B hides A.
    for (const Engine::Ref<UIMessageBox>& box : mboxes_stack) {
        if (box && box->IsPopup == newMBox->IsPopup) {
            box->SetVisible(false);
        }
    }
    mboxes_stack.insert(mboxes_stack.begin(), newMBox);
    newMBox->SetVisible(true);
    // Callbacks added before the push run while the box is still stacked, those added later run
    // after its removal. Calling SetOnCloseDelegate after the push would drop this step and leave
    // the entry in the stack. The weak reference lets a box close quietly after the stack object
    // is gone.
    newMBox->AddOnCloseDelegate([self = weak_from_this(), newMBox] {
        if (const std::shared_ptr<UIMessages> messages = self.lock()) {
            messages->OnMessageBoxClose(newMBox);
        }
    });
}

void UIMessages::OnMessageBoxClose(const Engine::Ref<UIMessageBox>& closedMBox) {
    const auto found = std::find(mboxes_stack.begin(), mboxes_stack.end(), closedMBox);
    // A box that is not stacked, such as one whose removal has already run, changes nothing.
    if (found == mboxes_stack.end()) {
        return;
    }
    // Read before the erase, since closedMBox may refer to an element of the stack itself and
    // would then no longer name the closed box.
    const bool isPopup = closedMBox->IsPopup;
    mboxes_stack.erase(found);
    // The stack is newest first, so the first live box of the layer is the one to reveal. With
    // popup P, regular B and regular A stacked in that order, closing B shows A and leaves P as it
    // is.
    for (const Engine::Ref<UIMessageBox>& box : mboxes_stack) {
        if (box && box->IsPopup == isPopup) {
            box->SetVisible(true);
            break;
        }
    }
    if (mboxes_stack.empty()) {
        DestroyRoot();
    }
}

void UIMessages::DestroyRoot() {
    if (root) {
        Engine::Destroy(root->gameObject());
    }
    // Cleared at once, so the next Root call makes a new object no matter when the old one is
    // actually destroyed.
    root = {};
}

void UIMessages::CloseAll() {
    // A copy, so a change to the stack while boxes are being destroyed cannot invalidate the loop.
    const std::vector<Engine::Ref<UIMessageBox>> boxes = mboxes_stack;
    for (const Engine::Ref<UIMessageBox>& box : boxes) {
        if (box) {
            box->ForcedCloseWithoutCallbacks();
        }
    }
    DestroyRoot();
}

Engine::Ref<InfoBox> UIMessages::ShowInfoBox(const std::string& description, Engine::Action<> closeCallback) {
    const Engine::Ref<InfoBox> box = CreateMessageBox<InfoBox>();
    // FindTemplate has already logged the missing template. closeCallback does not run in this
    // case, unlike in ShowChests, so the caller must check the result.
    if (!box) {
        return {};
    }
    box->Init(description);
    box->AddOnCloseDelegate(std::move(closeCallback));
    AddMessageBoxToStack(box);
    return box;
}

Engine::Ref<UIMessageBoxTwoButtons> UIMessages::ShowUIMessageBoxTwoButtons(
    const std::string& caption, const std::string& text, const std::optional<std::string>& button1Text,
    Engine::Action<> onButton1ClickAction, const std::optional<std::string>& button2Text,
    Engine::Action<> onButton2ClickAction) {
    const Engine::Ref<UIMessageBoxTwoButtons> box = CreateMessageBox<UIMessageBoxTwoButtons>();
    // Neither button action runs when the box cannot open; the none result is the caller's only
    // sign of it.
    if (!box) {
        return {};
    }
    box->Init(caption, text, button1Text, std::move(onButton1ClickAction), button2Text,
              std::move(onButton2ClickAction));
    AddMessageBoxToStack(box);
    return box;
}

Engine::Ref<MBoxesDebugWindow> UIMessages::ShowMBoxesDebugWindow() {
    const Engine::Ref<MBoxesDebugWindow> box = CreateMessageBox<MBoxesDebugWindow>();
    if (!box) {
        return {};
    }
    box->Init();
    AddMessageBoxToStack(box);
    return box;
}

Engine::Ref<Vorn::UI::FROSTWELL::WindowWarningInterstitial> UIMessages::ShowWarningInterstitial(
    const std::string& placement, Engine::Action<bool> onClose) {
    using Vorn::UI::FROSTWELL::WindowWarningInterstitial;
    const Engine::Ref<WindowWarningInterstitial> box = CreateMessageBox<WindowWarningInterstitial>();
    if (!box) {
        return {};
    }
    AddMessageBoxToStack(box);
    box->SetVisible(true);
    // Anything Init appends to the close chain comes after the stack's removal step, because the
    // box is already pushed, unlike in ShowInfoBox.
    box->Init(placement, std::move(onClose));
    return box;
}

Engine::Ref<UIMessageBox> UIMessages::ShowLevelCompletion(int32_t stars, int32_t coins,
                                                          std::shared_ptr<MetagameRoomContext> context,
                                                          ILevelCompleteBox::LevelCompleteBoxType boxType,
                                                          ILevelCompleteBox::HideAction onHide) {
    // The lambda runs inside ShowByFace, so capturing by reference is enough. It must not move
    // context or onHide out, and without a template it does not run at all, which leaves both
    // intact for the fallback below.
    const Engine::Ref<UIMessageBox> box =
        ShowByFace<ILevelCompleteBox>([&](UIMessageBox&, ILevelCompleteBox& face) {
            face.Init(stars, coins, context, boxType, onHide);
        });
    if (!box) {
        Engine::Log::Error("UIMessages: the UI config has no level complete box; the level goes on without it");
        if (onHide) {
            onHide(std::move(context));
        }
    }
    return box;
}

Engine::Ref<UIMessageBox> UIMessages::ShowChests(Engine::Action<> closeCallback, Engine::Ref<ContentAsset> prize,
                                                 std::shared_ptr<MetagameRoomContext> mrContext) {
    const Engine::Ref<UIMessageBox> box = ShowByFace<IChestsBox>([&](UIMessageBox& made, IChestsBox& face) {
        face.Init(prize, mrContext);
        // Chained before ShowByFace pushes the box, so closeCallback runs while the chests box is
        // still stacked. If it opens box X in the same layer, X hides the chests box, and the
        // removal that follows finds X as the newest and keeps it visible.
        made.AddOnCloseDelegate(closeCallback);
    });
    if (!box) {
        Engine::Log::Error("UIMessages: the UI config has no chests box; the road goes on without it");
        closeCallback();
    }
    return box;
}

Engine::Ref<UIMessageBox> UIMessages::ShowContentReceive(std::shared_ptr<ContentItemInfo> itemInfo,
                                                         Engine::Action<> onGet) {
    // onGet goes to the box alone and not onto the close chain, so this method does not tie it to
    // the closing of the box.
    const Engine::Ref<UIMessageBox> box =
        ShowByFace<IContentReceiveBox>([&](UIMessageBox&, IContentReceiveBox& face) { face.Init(itemInfo, onGet); });
    if (!box) {
        Engine::Log::Error("UIMessages: the UI config has no content receive box; the road goes on without it");
        onGet();
    }
    return box;
}

Engine::Ref<UIMessageBox> UIMessages::ShowLottery(std::shared_ptr<MetagameRoomContext> context,
                                                  std::vector<Engine::Ref<ContentAsset>> prizes,
                                                  Engine::Action<> onFinished) {
    // prizes can be moved because the lambda runs at most once and the fallback does not need
    // them, while onFinished is still needed there and is not moved.
    const Engine::Ref<UIMessageBox> box = ShowByFace<ILotteryBox>(
        [&](UIMessageBox&, ILotteryBox& face) { face.Init(context, std::move(prizes), onFinished); });
    if (!box) {
        Engine::Log::Error("UIMessages: the UI config has no lottery box; the road goes on without it");
        onFinished();
    }
    return box;
}

Engine::Ref<UIMessageBox> UIMessages::ShowCoinsPiggyBox(Engine::Action<> onHide) {
    const Engine::Ref<UIMessageBox> box =
        ShowByFace<ICoinsPiggyBox>([&](UIMessageBox&, ICoinsPiggyBox& face) { face.Init(onHide); });
    if (!box) {
        Engine::Log::Error("UIMessages: the UI config has no piggy-bank box");
        onHide();
    }
    return box;
}

Engine::Ref<UIMessageBox> UIMessages::ShowCoinsPiggyRewardBox(Engine::Action<> onHide) {
    const Engine::Ref<UIMessageBox> box =
        ShowByFace<ICoinsPiggyRewardBox>([&](UIMessageBox&, ICoinsPiggyRewardBox& face) { face.Init(onHide); });
    if (!box) {
        Engine::Log::Error("UIMessages: the UI config has no piggy-bank top-up box");
        onHide();
    }
    return box;
}

Engine::Ref<UIMessageBox> UIMessages::ShowRateUs() {
    // The box takes no data, hence the empty init. There is no callback either, so the caller
    // learns only from a none result that the prompt did not open.
    const Engine::Ref<UIMessageBox> box = ShowByFace<IRateUsBox>([](UIMessageBox&, IRateUsBox&) {});
    if (!box) {
        Engine::Log::Error("UIMessages: the UI config has no rate prompt");
    }
    return box;
}

Engine::Ref<UIMessageBox> UIMessages::ShowSingleChest(Engine::Ref<ContentAsset> prize,
                                                      std::shared_ptr<MetagameRoomContext> mrContext, bool isFree,
                                                      Engine::Action<> closeCallback) {
    const Engine::Ref<UIMessageBox> box = ShowByFace<ISingleChestBox>([&](UIMessageBox& made, ISingleChestBox& face) {
        face.Init(prize, mrContext, isFree);
        // As in ShowChests, closeCallback runs ahead of the stack's removal step.
        made.AddOnCloseDelegate(closeCallback);
    });
    if (!box) {
        Engine::Log::Error("UIMessages: the UI config has no single chest box; the road goes on without it");
        closeCallback();
    }
    return box;
}
