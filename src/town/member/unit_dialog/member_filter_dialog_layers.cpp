#include "base/containers/collections.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/lists/filter_panel.h"
#include "common/widgets/lists/member_filter_options.h"
#include "common/widgets/lists/sort_dialog.h"
#include "common/widgets/lists/sort_panel.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/scene/component_registry.h"
#include "engine/text/collation.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/character.h"
#include "messages/town_broker.h"
#include "network/entities/player/player_standing.h"
#include "town/member/battle_state_filter.h"
#include "town/member/unit_dialog/member_filter_dialog.h"
#include "town/member/unit_dialog/member_filter_dialog_properties.h"
#include "town/member/unit_dialog/member_sort_filter.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel {

using FilterType = MemberSortFilter::FilterType;

namespace TownMemberFilterDialog {

std::vector<FilterOption> SkillOptions(FilterType filterType)
{
    return SkillOptions(MemberSortFilter::GetFilterCategory(filterType));
}

std::vector<FilterOption> SkillOptions(FilterCategory category)
{
    const auto rows = Table<BattleStateFilterSettingData>().Where(
        [&](const BattleStateFilterSettingData& row) { return row.FilterCategory == category && row.IsValid(); });
    return Select(rows, [&](const Row<BattleStateFilterSettingData>& row) {
        return FilterOption(category == FilterCategory::SpecialPassive ? row->EffectTypeId : row->StateId, row->Name);
    });
}

TabMarks Marks(const FilterData& filter)
{
    TabMarks marks;
    for (const Ref<FilterInfo>& info : filter.Infos()) {
        if (!info->EnableFilters() || info->EnableFilters()->empty())
            continue;
        (Contains(MemberFilterTargets, info->CategoryIndex()) ? marks.member : marks.skill) = true;
    }
    return marks;
}

int SavedTabIndex(TabMarks marks, int viewTabIndex)
{
    if (marks.member && marks.skill)
        return viewTabIndex;
    return marks.skill ? ToInt(TabType::Skill) : ToInt(TabType::Member);
}

} // namespace TownMemberFilterDialog

namespace {

/// Where the player ticks the unit types, rarities, members and battle states by which the unit dialog filters.
class TownMemberFilterDialogLayer final : public ViewLayerOf<TownMemberFilterDialogProperties> {
    void OnLayerAppearOnce() override;
    void UpdateCounts(const FilterData& filter);
    void ClearCurrentTab();
    void Apply();
    void Cancel();

    std::vector<FilterCategoryInfo> filterCategoryInfo;
    Handle<CommonFilterList> filterList;
    Handle<CommonUniqueDialog> dialog;
    Handle<EngineObject> memberFilterBadge;
    Handle<EngineObject> skillFilterBadge;
    Handle<UILocalizationText> possessionText;
    Handle<UILocalizationText> battleStatePossessionText;
    FIELDS(filterCategoryInfo, filterList, dialog, memberFilterBadge, skillFilterBadge, possessionText,
           battleStatePossessionText)

    MemberSortFilter::Models models;
    Ref<TownMemberFilterDialogExitProperties> exitProperties;
    Ref<FilterData> filterData;
    bool enableMemberFilterBadge = false;
    bool enableSkillFilterBadge = false;
};

void TownMemberFilterDialogLayer::OnLayerAppearOnce()
{
    filterList->AddCheckBoxFilter(MemberOptions(), TownMemberFilterDialog::MemberFilterIndex, "");
    for (int value = ToInt(FilterType::Buff); value <= ToInt(FilterType::SpecialPassive); ++value) {
        const auto filterType = static_cast<FilterType>(value);
        const FilterCategory category = MemberSortFilter::GetFilterCategory(filterType);
        const auto info = FirstOrDefault(
            filterCategoryInfo, [&](const FilterCategoryInfo& entry) { return entry.filterCategory == category; });
        filterList->AddCheckBoxFilter(TownMemberFilterDialog::SkillOptions(filterType), value,
                                      info.filterCategory == category ? info.Title() : "");
    }

    models = GetProperties()->Models();
    const std::string viewName(ViewNames::TownMemberFilterDialog);
    filterList->Initialize(viewName);
    filterData = ComponentLocator::Get<SortFilterDataManager>()->GetFilterData(viewName);
    for (const Ref<FilterInfo>& info : filterData->Infos())
        info->BeginWork();
    UpdateCounts(*filterData);

    TownBroker::Current()->Receive<CommonFilterUpdateFilterMessage>().Subscribe(
        this, [this](const CommonFilterUpdateFilterMessage& update) { UpdateCounts(*update.FilterData); });
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            filterList->AllCategoryClear();
        else if (type == ButtonType::Normal2)
            Apply();
        else if (type == ButtonType::Normal3)
            ClearCurrentTab();
        else if (type == ButtonType::Back)
            Cancel();
    });
    dialog->OnClosed().Subscribe(this, [this] { Director().Pop(exitProperties); });
    dialog->UpdateStartTabIndexByStoredSettings(TownMemberFilterDialog::TabIndexPrefsKey());
    dialog->Open();
}

void TownMemberFilterDialogLayer::UpdateCounts(const FilterData& filter)
{
    const int count =
        Count(MemberSortFilter::ExecuteFilter(models, filter, GetProperties()->BattleStateFilter().Get()));
    const std::string format = LocalizationText::Get(TownMemberFilterDialog::PossessionKey);
    possessionText->SetFormat(format, count, Count(models));
    battleStatePossessionText->SetFormat(format, count, Count(models));
    const TownMemberFilterDialog::TabMarks marks = TownMemberFilterDialog::Marks(filter);
    enableMemberFilterBadge = marks.member;
    enableSkillFilterBadge = marks.skill;
    memberFilterBadge->SetActive(marks.member);
    skillFilterBadge->SetActive(marks.skill);
}

void TownMemberFilterDialogLayer::ClearCurrentTab()
{
    const int tab = dialog->ViewTabIndex();
    std::vector<int> categories;
    if (tab == ToInt(TownMemberFilterDialog::TabType::Member))
        categories = TownMemberFilterDialog::MemberFilterTargets;
    else if (tab == ToInt(TownMemberFilterDialog::TabType::Skill))
        categories = IntRange(ToInt(FilterType::Buff), ToInt(FilterType::SpecialPassive) - ToInt(FilterType::Buff) + 1);
    filterList->SelectIndexesCategoryClear(categories);
}

void TownMemberFilterDialogLayer::Apply()
{
    for (const Ref<FilterInfo>& info : filterData->Infos())
        info->EndWork();
    filterList->SaveFilterData();
    exitProperties = New<TownMemberFilterDialogExitProperties>();
    exitProperties->SetIsChanged(filterList->IsChanged());
    CommonUniqueDialog::SaveTabIndexByStoredSettings(
        TownMemberFilterDialog::TabIndexPrefsKey(),
        TownMemberFilterDialog::SavedTabIndex({.member = enableMemberFilterBadge, .skill = enableSkillFilterBadge},
                                              dialog->ViewTabIndex()));
    dialog->Close();
}

void TownMemberFilterDialogLayer::Cancel()
{
    for (const Ref<FilterInfo>& info : filterData->Infos())
        info->CancelWork();
    dialog->Close();
}

/// Where the player picks by what the unit dialog sorts its waiting units, and in which order.
class TownMemberSortDialogLayer final : public ViewLayer {
    void OnLayerAppearOnce() override;

    Handle<CommonSortList> sortList;
    Handle<CommonUniqueDialog> dialog;
    FIELDS(sortList, dialog)

    Ref<TownMemberSortDialogExitProperties> exitProperties;
};

void TownMemberSortDialogLayer::OnLayerAppearOnce()
{
    OpenSortDialog(*this, *sortList, *dialog, exitProperties, std::string(ViewNames::TownMemberSortDialog));
}

} // namespace

REGISTER_COMPONENT(TownMemberFilterDialogLayer);
REGISTER_COMPONENT(TownMemberSortDialogLayer);

} // namespace Orvel
