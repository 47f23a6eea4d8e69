#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"

namespace Engine {

enum class DebugOptionKind : int32_t { Button = 0, Toggle = 1, Number = 2, Text = 3 };

// Where an option shows on its page: under a category, and within it by ascending order (options of
// the same order keep the order they were added in).
struct DebugOptionLayout {
    std::string category = "Default";
    int32_t order = 0;
};

// One control of a debug page: a button that runs an action, or a toggle, number or text field that
// reads and writes a value through the getter and setter its owner gave.
class DebugOption {
public:
    const std::string& name() const { return name_; }
    DebugOptionKind kind() const { return kind_; }
    const std::string& category() const { return layout_.category; }
    int32_t order() const { return layout_.order; }

    // The current value: "" for a button, "True" or "False", the number's shortest text, the text.
    std::string ValueText() const;

    // The typed values; each throws InvalidOperationException on an option of another kind.
    bool GetBool() const;
    double GetNumber() const;
    std::string GetText() const;

    // The range a number field keeps its values in.
    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }

private:
    friend class DebugOptionContainer;

    DebugOption(std::string name, DebugOptionKind kind, DebugOptionLayout layout)
        : name_(std::move(name)), kind_(kind), layout_(std::move(layout)) {}

    void RequireKind(DebugOptionKind kind) const;

    std::string name_;
    DebugOptionKind kind_;
    DebugOptionLayout layout_;
    Action<> action_;
    std::function<bool()> getBool_;
    std::function<void(bool)> setBool_;
    std::function<double()> getNumber_;
    std::function<void(double)> setNumber_;
    double minimum_ = std::numeric_limits<double>::lowest();
    double maximum_ = std::numeric_limits<double>::max();
    std::function<std::string()> getText_;
    std::function<void(std::string)> setText_;
};

// A page of the in-game debug console: named options that testers (and tests, and the desktop runner)
// list and operate. Names are unique within a page. Main thread only; an action may change the page
// it belongs to while it runs.
class DebugOptionContainer {
public:
    explicit DebugOptionContainer(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // Each throws ArgumentException for an empty name or one the page already holds, and
    // ArgumentNullException for a missing action, getter or setter.
    void AddButton(std::string name, Action<> action, DebugOptionLayout layout = {});
    void AddToggle(std::string name, std::function<bool()> get, std::function<void(bool)> set,
                   DebugOptionLayout layout = {});
    // A number field; values set through the page are clamped into [minimum, maximum].
    void AddNumber(std::string name, std::function<double()> get, std::function<void(double)> set,
                   DebugOptionLayout layout = {}, double minimum = std::numeric_limits<double>::lowest(),
                   double maximum = std::numeric_limits<double>::max());
    void AddText(std::string name, std::function<std::string()> get, std::function<void(std::string)> set,
                 DebugOptionLayout layout = {});

    // False when the page holds no option of that name.
    bool Remove(std::string_view name);

    // Every option, by category (ordinal order of the names), then by order, then as added.
    std::vector<std::shared_ptr<const DebugOption>> Options() const;
    // The categories of Options(), each once, in the same order.
    std::vector<std::string> Categories() const;
    std::shared_ptr<const DebugOption> Find(std::string_view name) const;

    // Operate an option by name. Each logs an error and returns false when the page holds no option of
    // that name and kind.
    bool Press(std::string_view name) const;
    bool SetBool(std::string_view name, bool value) const;
    bool SetNumber(std::string_view name, double value) const;
    bool SetText(std::string_view name, std::string value) const;

private:
    std::shared_ptr<DebugOption> Make(std::string name, DebugOptionKind kind, DebugOptionLayout layout);
    std::shared_ptr<const DebugOption> FindOfKind(std::string_view name, DebugOptionKind kind,
                                                  const char* operation) const;

    std::string name_;
    std::vector<std::shared_ptr<const DebugOption>> options_;
};

}  // namespace Engine
