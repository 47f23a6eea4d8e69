#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/events/IEvent.h"
#include "framework/extensions/Version.h"

namespace Modules::General::Abstraction {

// The texts of a system popup: a header, a message and the two buttons' captions.
class PopupContentTexts : public Engine::Object {
public:
    PopupContentTexts() = default;
    PopupContentTexts(std::string header, std::string message, std::string firstButtonText,
                      std::string secondButtonText);

    const std::string& Header() const { return header_; }
    void SetHeader(std::string value) { header_ = std::move(value); }
    const std::string& Message() const { return message_; }
    void SetMessage(std::string value) { message_ = std::move(value); }
    const std::string& FirstButtonText() const { return firstButtonText_; }
    void SetFirstButtonText(std::string value) { firstButtonText_ = std::move(value); }
    const std::string& SecondButtonText() const { return secondButtonText_; }
    void SetSecondButtonText(std::string value) { secondButtonText_ = std::move(value); }

    void UpdateAll(std::string header, std::string message, std::string firstButtonText,
                   std::string secondButtonText);
    PopupContentTexts& WithHeader(std::string value);
    PopupContentTexts& WithMessage(std::string value);
    PopupContentTexts& WithFirstButtonText(std::string value);
    PopupContentTexts& WithSecondButtonText(std::string value);

private:
    std::string header_;
    std::string message_;
    std::string firstButtonText_;
    std::string secondButtonText_;
};

enum class SystemPopupType : int32_t { None = 0, First = 1, Second = 2 };

// The texts of the two privacy system popups, which a privacy module provides and may change.
class PrivacyPopupContentTexts : public virtual Engine::Object {
public:
    Engine::Event<>& OnSystemPopupsContentTextsChanged() { return onSystemPopupsContentTextsChanged_; }

    virtual std::shared_ptr<PopupContentTexts> FirstSystemPopupContentTexts() = 0;
    virtual std::shared_ptr<PopupContentTexts> SecondSystemPopupContentTexts() = 0;
    // None for None, the first or second texts for First and Second; any other value throws
    // ArgumentOutOfRangeException naming "systemPopupType".
    std::shared_ptr<PopupContentTexts> OfType(SystemPopupType systemPopupType);

private:
    Engine::Event<> onSystemPopupsContentTextsChanged_;
};

// The first consent popup is ready to be shown.
class PrivacyFirstGdprPopupReadyToShow : public Tessel::Ioc::IEvent {};

// Which of the tracking popup and the consent popup a device of the current OS version gets.
class AbTestPopupData : public Engine::Object {
public:
    static constexpr std::string_view DefaultTargetIosVersion = "14.5";
    static constexpr std::string_view DefaultCurrentIosVersion = "1.0";

    AbTestPopupData();

    std::string AttPopupTargetIosVersion() const { return targetIosVersion.ToString(); }
    // Throws as Version::Parse does for text that is not a version.
    void SetAttPopupTargetIosVersion(std::string_view value) { targetIosVersion = Version::Parse(value); }
    // DefaultCurrentIosVersion until set.
    Version CurrentIosVersion();
    void SetCurrentIosVersion(Version value) { currentIosVersion = value; }

    bool IsShowAttPopup() { return CurrentIosVersion() >= targetIosVersion; }
    bool IsShowGdprPopup() { return CurrentIosVersion() < targetIosVersion; }

    Version targetIosVersion;
    std::optional<Version> currentIosVersion;
};

}  // namespace Modules::General::Abstraction
