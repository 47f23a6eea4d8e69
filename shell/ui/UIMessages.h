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
#include "shell/ui/UIConfig.h"
#include "shell/ui/ResultBoxes.h"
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

    // The box of a level finished with stars. While the UI config holds no template of a box that
    // implements ILevelCompleteBox, it logs that and closes at once: onHide runs with the context given.
    Engine::Ref<UIMessageBox> ShowLevelCompletion(int32_t stars, int32_t coins,
                                                  std::shared_ptr<MetagameRoomContext> context,
                                                  ILevelCompleteBox::LevelCompleteBoxType boxType,
                                                  ILevelCompleteBox::HideAction onHide);

private:
    // A new box from the first template that implements the interface I, or none (logged as missing).
    template <class I>
    Engine::Ref<UIMessageBox> CreateMessageBoxImplementing(const char* boxName);

    // The first template whose class is exactly `type`, or none (logged).
    static Engine::Ref<UIMessageBox> FindTemplate(const UIConfig* config, std::type_index type);
    Engine::Ref<UIMessageBox> Instantiate(const Engine::Ref<UIMessageBox>& boxTemplate);
    static void LogMissingBox(const char* boxName);

    std::shared_ptr<const UIConfig> config;
    Engine::Ref<Engine::Transform> root;
    std::vector<Engine::Ref<UIMessageBox>> mboxes_stack;
};

template <class T>
Engine::Ref<T> UIMessages::CreateMessageBox() {
    static_assert(std::is_base_of_v<UIMessageBox, T>, "CreateMessageBox<T> needs a UIMessageBox subclass");
    const Engine::Ref<UIMessageBox> boxTemplate = FindTemplate(config.get(), typeid(T));
    if (!boxTemplate) {
        return {};
    }
    return Engine::Ref<T>::Cast(Instantiate(boxTemplate));
}

template <class I>
Engine::Ref<UIMessageBox> UIMessages::CreateMessageBoxImplementing(const char* boxName) {
    if (config != nullptr) {
        for (const Engine::Ref<UIMessageBox>& boxTemplate : config->MessageBoxes()) {
            if (boxTemplate && dynamic_cast<const I*>(boxTemplate.Get()) != nullptr) {
                return Instantiate(boxTemplate);
            }
        }
    }
    LogMissingBox(boxName);
    return {};
}
