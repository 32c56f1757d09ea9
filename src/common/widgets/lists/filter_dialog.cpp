/*
 * Runs the filter dialog of whichever list the layout names, using the callbacks registered for
 * that name. Opening picks the panel, adds the boxes that depend on data, loads the stored ticks
 * and begins the edits. Each change then comes back as a message that refreshes the counts and tab
 * marks. Applying ends the edits, saves them and sets `answer` before closing; the closed handler
 * cancels the edits when `answer` is still empty.
 */
#include "common/widgets/lists/filter_dialog.h"

#include "base/containers/collections.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "messages/town_broker.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {

// One group with ticks is enough to mark its tab, and a group whose tab is out of range marks
// nothing. With groups 0 and 1 on tab 0 and group 2 on tab 1, ticks in group 2 alone give {false,
// true}.
std::vector<bool> MarkedTabs(const FilterData& filter, const std::function<int(int group)>& tabOf, int tabCount)
{
    std::vector<bool> isMarked(tabCount, false);
    for (const Ref<FilterInfo>& info : filter.Infos()) {
        const int tab = tabOf(info->CategoryIndex());
        if (info->EnableFilters() && !info->EnableFilters()->empty() && IsInRange(isMarked, tab))
            isMarked[tab] = true;
    }
    return isMarked;
}

int TabToOpenOn(const std::vector<bool>& isMarked, int openTab)
{
    // {false, true, false} gives 1 whatever tab is open, {true, true, false} keeps the open tab,
    // and with nothing ticked the answer is 0, the first tab.
    const int marked = static_cast<int>(std::count(isMarked.begin(), isMarked.end(), true));
    if (marked > 1)
        return openTab;
    return marked == 1 ? static_cast<int>(std::find(isMarked.begin(), isMarked.end(), true) - isMarked.begin()) : 0;
}

namespace {

/// A list's filter dialog. The boxes edit the stored groups in place from the opening, and the counts follow every
/// tick. The first button clears every group, the second keeps and stores the ticks and answers whether they changed;
/// every other way out drops the edits and answers nothing.
class FilterDialogLayer final : public ViewLayer {
    void OnLayerAppearOnce() override;
    void ShowCounts(const FilterData& filter);
    void ClearOpenTab();
    void Apply();

    Handle<CommonUniqueDialog> dialog;
    /// Each shows how many entries the ticks keep, of how many.
    std::vector<Handle<UILocalizationText>> counts;
    /// One per tab, for a dialog with tabs.
    std::vector<Handle<EngineObject>> tabMarks;
    /// The name of the list whose dialog this is.
    std::string list;
    FIELDS(dialog, counts, tabMarks, list)

    const FilterDialogDescription* description = nullptr;
    Ref<Properties> arguments;
    Handle<CommonFilterList> filterList;
    Ref<FilterData> filterData;
    // Stays empty until `Apply`, which is how the closed handler tells applying from leaving.
    Ref<ListDialogAnswer> answer;
    /// As the counts last showed them.
    std::vector<bool> markedTabs;
};

void FilterDialogLayer::OnLayerAppearOnce()
{
    description = &FilterDialogs::Find(list);
    arguments = ViewProperties();
    // Inactive panels are included, because the layout may have them switched off; `shown` is a
    // position in this same list.
    const auto panels = GetComponentsInChildren<CommonFilterList>(Inactive::Include);
    const int shown = description->panel ? description->panel(arguments) : 0;
    for (int index = 0; index < Count(panels); ++index)
        panels[index]->SetActive(index == shown);
    filterList = panels.at(shown);

    if (description->groups) {
        for (const FilterGroup& group : description->groups(arguments))
            filterList->AddCheckBoxFilter(group.options, group.group, group.title);
    }
    const std::string storedUnder = description->storedUnder(arguments);
    filterList->Initialize(storedUnder);
    filterData = ComponentLocator::Get<SortFilterDataManager>()->GetFilterData(storedUnder);
    // Editing begins once the boxes hold the stored ticks. `Apply` ends it with `EndWork`, and
    // closing without an answer with `CancelWork`.
    for (const Ref<FilterInfo>& info : filterData->Infos())
        info->BeginWork();
    ShowCounts(*filterData);
    if (TownBroker* town = TownBroker::Current())
        town->Receive<CommonFilterUpdateFilterMessage>().Subscribe(
            this, [this](const CommonFilterUpdateFilterMessage& update) { ShowCounts(*update.FilterData); });

    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            filterList->AllCategoryClear();
        else if (type == ButtonType::Normal2)
            Apply();
        else if (type == ButtonType::Normal3 && description->tabOf)
            ClearOpenTab();
        else if (type == ButtonType::Back)
            dialog->Close();
    });
    dialog->OnClosed().Subscribe(this, [this] {
        if (!answer) {
            for (const Ref<FilterInfo>& info : filterData->Infos())
                info->CancelWork();
        }
        PopOwnView(answer);
    });

    if (description->tabStoredUnder)
        dialog->UpdateStartTabIndexByStoredSettings(description->tabStoredUnder());
    // Only the height is replaced, in a copy of the dialog's parameters. A panel without an entry
    // opens at the layout's height.
    if (IsInRange(description->panelHeights, shown)) {
        CommonUniqueDialog::Parameters parameters = dialog->CurrentParameters();
        parameters.ResizeHeight = description->panelHeights[shown];
        dialog->Open(parameters);
    } else {
        dialog->Open();
    }
    if (description->onOpen)
        description->onOpen();
}

void FilterDialogLayer::ShowCounts(const FilterData& filter)
{
    if (description->count) {
        const auto [shown, total] = description->count(arguments, filter);
        for (const Handle<UILocalizationText>& text : counts)
            text->Format(shown, total);
    }
    if (description->tabOf) {
        // Kept for `Apply`, which chooses the next opening tab from it.
        markedTabs = MarkedTabs(filter, description->tabOf, Count(tabMarks));
        for (int tab = 0; tab < Count(tabMarks); ++tab)
            tabMarks[tab]->SetActive(markedTabs[tab]);
    }
}

void FilterDialogLayer::ClearOpenTab()
{
    const int tab = dialog->ViewTabIndex();
    // If groups 0 and 1 belong to tab 0 and group 2 to tab 1, an open tab 1 clears group 2 only.
    // The list then announces the change as it does for a click.
    filterList->SelectIndexesCategoryClear(
        Where(IntRange(0, filterList->CategoryCount()), [&](int group) { return description->tabOf(group) == tab; }));
}

void FilterDialogLayer::Apply()
{
    for (const Ref<FilterInfo>& info : filterData->Infos())
        info->EndWork();
    filterList->SaveFilterData();
    // The answer has to exist before `Close`, or the closed handler would cancel the groups and
    // return nothing.
    answer = New<ListDialogAnswer>();
    // Asked after saving, since `SaveFilterData` reads the boxes a last time and can still raise
    // the flag.
    answer->SetIsChanged(filterList->IsChanged());
    if (description->tabStoredUnder)
        CommonUniqueDialog::SaveTabIndexByStoredSettings(description->tabStoredUnder(),
                                                         TabToOpenOn(markedTabs, dialog->ViewTabIndex()));
    dialog->Close();
}

} // namespace

REGISTER_COMPONENT(FilterDialogLayer);

} // namespace Orvel
