#pragma once

#include "common/widgets/lists/filter_panel.h"
#include "common/widgets/lists/sort_dialog.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvel {

class FilterData;

/// Boxes that a filter dialog adds to a group of its layout, which it counts among the groups of boxes alone. A group
/// out of range takes none.
struct FilterGroup {
    std::vector<FilterOption> options;
    int group = 0;
    /// A text, not a key; empty keeps the layout's.
    std::string title;
};

/// What a list's filter dialog does beyond its layout, which holds its fixed boxes, their labels and its buttons.
struct FilterDialogDescription {
    /// The name under which the list keeps its choice.
    FromArguments<std::string> storedUnder;
    /// The boxes that the game's data decides, added before the stored choice is read into the boxes.
    FromArguments<std::vector<FilterGroup>> groups;
    /// How many of the list's entries the ticks as they stand would show, and of how many: the dialog's counts
    /// (`counts` in the layout) show both as they change.
    std::function<std::pair<int, int>(const Ref<Properties>& arguments, const FilterData& filter)> count;
    /// Of the layout's filter panels, the one that shows; the others hide. By default the first.
    FromArguments<int> panel;
    /// The dialog's height with each panel, where they differ. Empty keeps the layout's.
    std::vector<float> panelHeights;
    /// For a dialog with tabs, the tab of each group. The layout's `tabMarks` show the tabs with something ticked, the
    /// third button clears the open tab, and applying makes the dialog open next time on the tab with something ticked,
    /// or the open one where several have.
    std::function<int(int group)> tabOf;
    /// Where a dialog with tabs keeps the one to open on.
    std::function<std::string()> tabStoredUnder;
    /// Runs once the dialog is open.
    std::function<void()> onOpen;
};

/// Which of `tabCount` tabs have something ticked, the tab of each group being `tabOf` it.
std::vector<bool> MarkedTabs(const FilterData& filter, const std::function<int(int group)>& tabOf, int tabCount);
/// The tab that a dialog with tabs opens on next time, given which tabs have something ticked.
int TabToOpenOn(const std::vector<bool>& isMarked, int openTab);

/// A layout whose script is a `FilterDialogLayer` with `list="name"` is the filter dialog that `name` describes.
using FilterDialogs = ListDialogDescriptions<FilterDialogDescription>;

/// One line beside the list: `REGISTER_FILTER_DIALOG(TownMemoriaFilterDialogLayer, {.storedUnder = ...});`
#define REGISTER_FILTER_DIALOG(name, ...)                                                                              \
    [[maybe_unused]] static const bool ORVEL_UNIQUE_NAME(filterDialogRegistered, __COUNTER__) =                        \
        ::Orvel::FilterDialogs::Add(#name, ::Orvel::FilterDialogDescription __VA_ARGS__)

} // namespace Orvel
