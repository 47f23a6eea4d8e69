#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "shell/ui/ResultBoxes.h"
#include "shell/ui/RewardBoxFaces.h"
#include "shell/ui/UIConfig.h"
#include "shell/ui/UIMessageBox.h"

class ContentItemInfo;
class InfoBox;
class LevelFailedBox;
class LevelResultFailBox;
class MBoxesDebugWindow;
class ShopBox;
class UIMessageBoxTwoButtons;
namespace Vorn::UI::FROSTWELL {
class WindowWarningInterstitial;
}

// The stack of open modal boxes, newest first, under one root object that survives scene loads. Within
// a layer (regular or popup) only the newest box is visible. Every box is opened by one of the Show
// operations, which create it from its template, initialise it and push it. Made with make_shared, as
// the boxes reach it weakly. Main thread only.
class UIMessages : public std::enable_shared_from_this<UIMessages> {
public:
    explicit UIMessages(std::shared_ptr<const UIConfig> config);

    // The root object "UIMessages" of all boxes, made when absent or destroyed.
    Engine::Transform& Root();

    // A new box from the first template whose class is exactly T, under Root (its world placement
    // kept); its OnCreate has run. None when the config has no such template.
    template <class T>
    Engine::Ref<T> CreateMessageBox();

    // Hides the boxes of the new box's layer, puts it on top, shows it and chains the stack's own close
    // step onto it.
    void AddMessageBoxToStack(const Engine::Ref<UIMessageBox>& newMBox);
    // Removes the closed box and shows the newest box of its layer; the root goes with the last box.
    void OnMessageBoxClose(const Engine::Ref<UIMessageBox>& closedMBox);
    void DestroyRoot();
    // Closes every box without running any close callback, then destroys the root.
    void CloseAll();

    // The result box of a won level (stars, then coins). Without a template of it the box cannot open:
    // that is logged and onHide runs at once with the context, so the level's road goes on.
    Engine::Ref<UIMessageBox> ShowLevelCompletion(int32_t stars, int32_t coins,
                                                  std::shared_ptr<MetagameRoomContext> context,
                                                  ILevelCompleteBox::LevelCompleteBoxType boxType,
                                                  ILevelCompleteBox::HideAction onHide);
    // The nine chests with an optional best prize; closeCallback is chained. Without a template: logged,
    // and closeCallback runs at once.
    Engine::Ref<UIMessageBox> ShowChests(Engine::Action<> closeCallback, Engine::Ref<ContentAsset> prize,
                                         std::shared_ptr<MetagameRoomContext> mrContext);
    // One won content item with its Get button. Without a template: logged, the item is not granted and
    // onGet runs at once.
    Engine::Ref<UIMessageBox> ShowContentReceive(std::shared_ptr<ContentItemInfo> itemInfo,
                                                 Engine::Action<> onGet);

    // The card lottery over the prizes; no close callback is chained, the caller learns of the end through
    // onFinished. Without a template: logged, and onFinished runs at once.
    Engine::Ref<UIMessageBox> ShowLottery(std::shared_ptr<MetagameRoomContext> context,
                                          std::vector<Engine::Ref<ContentAsset>> prizes, Engine::Action<> onFinished);
    // One chest with one prize, free or for a video; closeCallback is chained. Without a template: logged,
    // and closeCallback runs at once.
    Engine::Ref<UIMessageBox> ShowSingleChest(Engine::Ref<ContentAsset> prize,
                                              std::shared_ptr<MetagameRoomContext> mrContext, bool isFree,
                                              Engine::Action<> closeCallback);

    // The piggy bank with its payout buttons. Without a template: logged, and onHide runs at once.
    Engine::Ref<UIMessageBox> ShowCoinsPiggyBox(Engine::Action<> onHide);
    // The periodic top-up of the piggy bank. Without a template: logged, nothing is added and onHide runs
    // at once.
    Engine::Ref<UIMessageBox> ShowCoinsPiggyRewardBox(Engine::Action<> onHide);

    // The host box of the rate prompt. Without a template: logged, and none.
    Engine::Ref<UIMessageBox> ShowRateUs();

    // Index 0 is the newest box.
    const std::vector<Engine::Ref<UIMessageBox>>& Stack() const { return mboxes_stack; }

    // A message that any tap dismisses; description is translated.
    Engine::Ref<InfoBox> ShowInfoBox(const std::string& description, Engine::Action<> closeCallback);
    // A question with up to two buttons; a button without an action is hidden.
    Engine::Ref<UIMessageBoxTwoButtons> ShowUIMessageBoxTwoButtons(
        const std::string& caption, const std::string& text, const std::optional<std::string>& button1Text,
        Engine::Action<> onButton1ClickAction, const std::optional<std::string>& button2Text,
        Engine::Action<> onButton2ClickAction);
    // The boxes of a level that did not succeed. They are classes of the gameplay library, which also
    // defines these two operations, so only the gameplay library and the ones above it call them.
    // The level-failed box after a fatal obstacle hit; score and bestScore are not shown.
    Engine::Ref<LevelFailedBox> ShowLevelFail(int32_t score, int32_t bestScore, Engine::Action<> onContinue,
                                              Engine::Action<> onAbort);
    // The result box of a finished level without stars; onClose runs once it has closed.
    Engine::Ref<LevelResultFailBox> ShowLevelResultFailBox(Engine::Action<> onClose);
    // The shop, stacked and then initialised; with an item, that item's tab is shown first and the item
    // revealed. A class of the progression library, which defines this operation.
    Engine::Ref<ShopBox> ShowShopBox(std::shared_ptr<ContentItemInfo> itemToHighlight);
    // The testers' window of reward boxes.
    Engine::Ref<MBoxesDebugWindow> ShowMBoxesDebugWindow();
    // The notice before an interstitial; it is pushed and shown before it is initialised.
    Engine::Ref<Vorn::UI::FROSTWELL::WindowWarningInterstitial> ShowWarningInterstitial(
        const std::string& placement, Engine::Action<bool> onClose);

private:
    // The first template whose class is exactly `type`, among the config's boxes and then the boxes
    // named by path; none (logged) when there is none.
    Engine::Ref<UIMessageBox> FindTemplate(std::type_index type);
    // The first template, of the config's boxes or those named by path, whose class implements Face;
    // none when there is none.
    template <class Face>
    Engine::Ref<UIMessageBox> FindTemplateOf();
    // A new box from the template of Face, initialised by init and stacked; none when there is no template.
    template <class Face, class Init>
    Engine::Ref<UIMessageBox> ShowByFace(const Init& init);
    Engine::Ref<UIMessageBox> Instantiate(const Engine::Ref<UIMessageBox>& boxTemplate);

    std::shared_ptr<const UIConfig> config;
    Engine::Ref<Engine::Transform> root;
    std::vector<Engine::Ref<UIMessageBox>> mboxes_stack;
};

template <class T>
Engine::Ref<T> UIMessages::CreateMessageBox() {
    static_assert(std::is_base_of_v<UIMessageBox, T>, "CreateMessageBox<T> needs a UIMessageBox subclass");
    const Engine::Ref<UIMessageBox> boxTemplate = FindTemplate(typeid(T));
    if (!boxTemplate) {
        return {};
    }
    return Engine::Ref<T>::Cast(Instantiate(boxTemplate));
}

template <class Face>
Engine::Ref<UIMessageBox> UIMessages::FindTemplateOf() {
    const auto implements = [](const Engine::Ref<UIMessageBox>& boxTemplate) {
        return boxTemplate && dynamic_cast<const Face*>(boxTemplate.Get()) != nullptr;
    };
    if (config != nullptr) {
        for (const Engine::Ref<UIMessageBox>& boxTemplate : config->MessageBoxes()) {
            if (implements(boxTemplate)) {
                return boxTemplate;
            }
        }
    }
    if (config != nullptr) {
        for (const UIConfig::MessageBoxPath& entry : config->messageBoxPaths) {
            if (const Engine::Ref<UIMessageBox> boxTemplate = config->LoadMessageBoxByPath(entry.type);
                implements(boxTemplate)) {
                return boxTemplate;
            }
        }
    }
    return {};
}

template <class Face, class Init>
Engine::Ref<UIMessageBox> UIMessages::ShowByFace(const Init& init) {
    const Engine::Ref<UIMessageBox> boxTemplate = FindTemplateOf<Face>();
    if (!boxTemplate) {
        return {};
    }
    const Engine::Ref<UIMessageBox> box = Instantiate(boxTemplate);
    Face* face = dynamic_cast<Face*>(box.Get());
    if (face == nullptr) {
        return {};
    }
    init(*box, *face);
    AddMessageBoxToStack(box);
    return box;
}
