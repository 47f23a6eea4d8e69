/*
 * Implements a page of named debug options that reach their values through callbacks instead of
 * storing them. The Add methods check their callbacks, let Make check the name and append the
 * option, then fill in the callbacks of that kind. Press and the Set methods look an option up by
 * name and kind through FindOfKind, which logs a mismatch, and they report it as false. The typed
 * getters of DebugOption throw on a wrong kind instead.
 */
#include "engine/debug/DebugOptionContainer.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

std::string_view KindName(DebugOptionKind kind) {
    switch (kind) {
        case DebugOptionKind::Button:
            return "button";
        case DebugOptionKind::Toggle:
            return "toggle";
        case DebugOptionKind::Number:
            return "number field";
        case DebugOptionKind::Text:
            return "text field";
    }
    return "option";
}

// A template, so that it serves Action and the various std::function signatures alike. Refusing
// empty callables at registration is what lets the getters and operations call them later without
// a check.
template <class F>
void RequireSet(const F& callable, const char* parameter) {
    if (!callable) {
        throw ArgumentNullException(parameter);
    }
}

}  // namespace

// An option has only the callbacks of its own kind filled in, so the typed getters must pass this
// check before they call one. Reading a toggle as a number gives "The debug option 'X' is a
// toggle, not a number field."
void DebugOption::RequireKind(DebugOptionKind kind) const {
    if (kind_ != kind) {
        throw InvalidOperationException("The debug option '" + name_ + "' is a " +
                                        std::string(KindName(kind_)) + ", not a " +
                                        std::string(KindName(kind)) + ".");
    }
}

// Calls the getter each time, so the text follows the current value. A button has no value and
// gives an empty string.
std::string DebugOption::ValueText() const {
    switch (kind_) {
        case DebugOptionKind::Button:
            return "";
        case DebugOptionKind::Toggle:
            return getBool_() ? "True" : "False";
        case DebugOptionKind::Number:
            return Format::Shortest(getNumber_());
        case DebugOptionKind::Text:
            return getText_();
    }
    return "";
}

bool DebugOption::GetBool() const {
    RequireKind(DebugOptionKind::Toggle);
    return getBool_();
}

double DebugOption::GetNumber() const {
    RequireKind(DebugOptionKind::Number);
    return getNumber_();
}

std::string DebugOption::GetText() const {
    RequireKind(DebugOptionKind::Text);
    return getText_();
}

// Both checks come before the page is changed, so a refused name leaves it as it was. Names are
// unique across all kinds and categories of a page, which lookup by name relies on. The returned
// pointer shares the option already in the list, so the caller's callbacks land in the stored one.
std::shared_ptr<DebugOption> DebugOptionContainer::Make(std::string name, DebugOptionKind kind,
                                                        DebugOptionLayout layout) {
    if (name.empty()) {
        throw ArgumentException("A debug option needs a name.", "name");
    }
    if (Find(name)) {
        throw ArgumentException(
            "The debug page '" + name_ + "' already holds an option named '" + name + "'.", "name");
    }
    auto option = std::shared_ptr<DebugOption>(new DebugOption(std::move(name), kind, std::move(layout)));
    options_.push_back(option);
    return option;
}

void DebugOptionContainer::AddButton(std::string name, Action<> action, DebugOptionLayout layout) {
    // Checked before Make, as an exception after it would leave an option without its action on
    // the page.
    RequireSet(action, "action");
    Make(std::move(name), DebugOptionKind::Button, std::move(layout))->action_ = std::move(action);
}

void DebugOptionContainer::AddToggle(std::string name, std::function<bool()> get,
                                     std::function<void(bool)> set, DebugOptionLayout layout) {
    RequireSet(get, "get");
    RequireSet(set, "set");
    auto option = Make(std::move(name), DebugOptionKind::Toggle, std::move(layout));
    option->getBool_ = std::move(get);
    option->setBool_ = std::move(set);
}

void DebugOptionContainer::AddNumber(std::string name, std::function<double()> get,
                                     std::function<void(double)> set, DebugOptionLayout layout,
                                     double minimum, double maximum) {
    RequireSet(get, "get");
    RequireSet(set, "set");
    // Written as a negated <= so that a NaN bound is refused too, which minimum > maximum would
    // let through. Equal bounds are allowed and pin the field to one value. SetNumber depends on
    // this order, because std::clamp requires it.
    if (!(minimum <= maximum)) {
        throw ArgumentOutOfRangeException("maximum", "The maximum of a number field is below its minimum.");
    }
    auto option = Make(std::move(name), DebugOptionKind::Number, std::move(layout));
    option->getNumber_ = std::move(get);
    option->setNumber_ = std::move(set);
    option->minimum_ = minimum;
    option->maximum_ = maximum;
}

void DebugOptionContainer::AddText(std::string name, std::function<std::string()> get,
                                   std::function<void(std::string)> set, DebugOptionLayout layout) {
    RequireSet(get, "get");
    RequireSet(set, "set");
    auto option = Make(std::move(name), DebugOptionKind::Text, std::move(layout));
    option->getText_ = std::move(get);
    option->setText_ = std::move(set);
}

bool DebugOptionContainer::Remove(std::string_view name) {
    return std::erase_if(options_, [name](const auto& option) { return option->name() == name; }) > 0;
}

// Sorts a copy, so the page keeps its order of adding. The sort is stable: options equal in
// category and order stay as they were added. For example, (B, 1), (A, 2), (A, 1) comes out as (A,
// 1), (A, 2), (B, 1).
std::vector<std::shared_ptr<const DebugOption>> DebugOptionContainer::Options() const {
    std::vector<std::shared_ptr<const DebugOption>> sorted = options_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        if (a->category() != b->category()) {
            return a->category() < b->category();
        }
        return a->order() < b->order();
    });
    return sorted;
}

std::vector<std::string> DebugOptionContainer::Categories() const {
    std::vector<std::string> categories;
    for (const auto& option : Options()) {
        // Options() puts equal categories next to each other, so comparing with the last one added
        // is enough to list each category once.
        if (categories.empty() || categories.back() != option->category()) {
            categories.push_back(option->category());
        }
    }
    return categories;
}

// A missing name gives null without a log entry, which suits Make, where not finding the name is
// the normal case.
std::shared_ptr<const DebugOption> DebugOptionContainer::Find(std::string_view name) const {
    const auto found = std::find_if(options_.begin(), options_.end(),
                                    [name](const auto& option) { return option->name() == name; });
    return found != options_.end() ? *found : nullptr;
}

// A missing name and an option of another kind are treated alike: one log line and null.
// `operation` is the calling method's name for that line, as in "DebugOptionContainer.SetBool: the
// debug page 'P' has no toggle named 'X'".
std::shared_ptr<const DebugOption> DebugOptionContainer::FindOfKind(std::string_view name,
                                                                    DebugOptionKind kind,
                                                                    const char* operation) const {
    auto option = Find(name);
    if (!option || option->kind() != kind) {
        Log::Error(std::string("DebugOptionContainer.") + operation + ": the debug page '" + name_ +
                   "' has no " + std::string(KindName(kind)) + " named '" + std::string(name) + "'");
        return nullptr;
    }
    return option;
}

// Each operation holds the option while it runs, so an action that removes it from the page is safe.
bool DebugOptionContainer::Press(std::string_view name) const {
    auto option = FindOfKind(name, DebugOptionKind::Button, "Press");
    if (!option) {
        return false;
    }
    // An exception from the action passes through to the caller; true means that it ran to its
    // end.
    option->action_();
    return true;
}

bool DebugOptionContainer::SetBool(std::string_view name, bool value) const {
    auto option = FindOfKind(name, DebugOptionKind::Toggle, "SetBool");
    if (!option) {
        return false;
    }
    option->setBool_(value);
    return true;
}

bool DebugOptionContainer::SetNumber(std::string_view name, double value) const {
    auto option = FindOfKind(name, DebugOptionKind::Number, "SetNumber");
    if (!option) {
        return false;
    }
    // Out-of-range values are pulled to the nearest bound and still count as success: with bounds
    // 0 and 10, 15 sets 10 and -3 sets 0.
    option->setNumber_(std::clamp(value, option->minimum_, option->maximum_));
    return true;
}

bool DebugOptionContainer::SetText(std::string_view name, std::string value) const {
    auto option = FindOfKind(name, DebugOptionKind::Text, "SetText");
    if (!option) {
        return false;
    }
    // The text is handed on to the setter unchanged, with no limit on length or content applied
    // here.
    option->setText_(std::move(value));
    return true;
}

}  // namespace Engine
