#pragma once

#include "base/ref.h"
#include "engine/scene/component_registry.h"
#include "view/properties.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Orvel {

/// What a list's sort or filter dialog answers once applied: whether the choice differs from the stored one. Closing it
/// any other way answers nothing.
class ListDialogAnswer : public Properties {
public:
    /// A filter's stays true once an edit has changed a group, even when a later one undid it.
    BAG_ENTRY(bool, IsChanged, "KeyIsChanged")
};

/// Reads something from the arguments that a list's dialog was opened with.
template <class T>
using FromArguments = std::function<T(const Ref<Properties>& arguments)>;

/// What a list's sort dialog does beyond its layout, which holds the keys, their labels and the order buttons.
struct SortDialogDescription {
    /// The name under which the list keeps its choice.
    FromArguments<std::string> storedUnder;
    /// Of the layout's sort panels, the one that shows; the others hide. By default the first.
    FromArguments<int> panel;
    /// Runs as the dialog opens, before the stored choice is read: to store the list's own default, say.
    std::function<void()> prepare;
};

/// The same name whatever the arguments.
FromArguments<std::string> Always(std::string_view name);

/// The descriptions of the lists' dialogs of one kind, by the names that their layouts give as `list`.
template <class Description>
class ListDialogDescriptions {
public:
    static bool Add(std::string_view name, Description description)
    {
        return All().emplace(name, std::move(description)).second;
    }

    /// Throws `std::logic_error` when no list has that name.
    static const Description& Find(std::string_view name)
    {
        const auto found = All().find(name);
        if (found == All().end())
            throw std::logic_error(fmt::format("no list's dialog is named {}", name));
        return found->second;
    }

private:
    static std::map<std::string, Description, std::less<>>& All()
    {
        static std::map<std::string, Description, std::less<>> descriptions;
        return descriptions;
    }
};

/// A layout whose script is a `SortDialogLayer` with `list="name"` is the sort dialog that `name` describes.
using SortDialogs = ListDialogDescriptions<SortDialogDescription>;

/// One line beside the list: `REGISTER_SORT_DIALOG(TownMemoriaSortDialogLayer, {.storedUnder = ...});`
#define REGISTER_SORT_DIALOG(name, ...)                                                                                \
    [[maybe_unused]] static const bool ORVEL_UNIQUE_NAME(sortDialogRegistered, __COUNTER__) =                          \
        ::Orvel::SortDialogs::Add(#name, ::Orvel::SortDialogDescription __VA_ARGS__)

} // namespace Orvel
