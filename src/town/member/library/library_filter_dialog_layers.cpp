#include "base/containers/collections.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/lists/filter_panel.h"
#include "common/widgets/lists/member_filter_options.h"
#include "common/widgets/lists/sort_panel.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/units/battle_state.h"
#include "messages/town_broker.h"
#include "town/member/battle_state_filter.h"
#include "town/member/library/library_models.h"
#include "town/member/library/library_sort_filter.h"
#include "town/member/library_properties.h"
#include "town/member/unit_dialog/member_filter_dialog.h"
#include "town/memoria/arcanum/arcanum_information.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::LibraryDialog {
namespace {

/// Where the player ticks what a tab of the library shows. The count follows the boxes as they are ticked; only
/// applying keeps them, under the key that the tab gave.
template <class Arguments>
class TownMemberLibraryFilterDialogLayerBase : public ViewLayerOf<Arguments> {
protected:
    virtual int MemberFilterIndex() const = 0;
    virtual int MaxCount() const = 0;
    virtual int GetTargetCount(const FilterData& filter) const = 0;
    /// Before the stored choices are read into the boxes.
    virtual void AddFilters() {}
    virtual void SetPossessionText(const FilterData& filter)
    {
        possessionText->Format(GetTargetCount(filter), MaxCount());
    }
    virtual void OnClickApply()
    {
        for (const Ref<FilterInfo>& info : filterData->Infos())
            info->EndWork();
        filterList->SaveFilterData();
        exitProperties = New<TownMemberLibraryFilterDialogExitProperties>();
        exitProperties->SetIsChanged(filterList->IsChanged());
        dialog->Close();
    }
    virtual void OnOpen() { dialog->Open(); }

    void OnLayerAppearOnce() override
    {
        const auto arguments = this->GetProperties();
        filterList->AddCheckBoxFilter(MemberOptions(arguments->PlayerStartAt()), MemberFilterIndex(), "");
        AddFilters();
        filterList->Initialize(arguments->FilterViewName());
        filterData = ComponentLocator::Get<SortFilterDataManager>()->GetFilterData(arguments->FilterViewName());
        for (const Ref<FilterInfo>& info : filterData->Infos())
            info->BeginWork();
        SetPossessionText(*filterData);

        TownBroker::Current()->Receive<CommonFilterUpdateFilterMessage>().Subscribe(
            this, [this](const CommonFilterUpdateFilterMessage& update) { SetPossessionText(*update.FilterData); });
        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
            if (type == ButtonType::Normal1)
                filterList->AllCategoryClear();
            else if (type == ButtonType::Normal2)
                OnClickApply();
            else if (type == ButtonType::Back)
                Cancel();
        });
        dialog->OnClosed().Subscribe(this, [this] { this->Director().Pop(exitProperties); });
        OnOpen();
    }

    void Cancel()
    {
        for (const Ref<FilterInfo>& info : filterData->Infos())
            info->CancelWork();
        dialog->Close();
    }

    Handle<CommonFilterList> filterList;
    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> possessionText;
    FIELDS(filterList, dialog, possessionText)

    Ref<FilterData> filterData;
    Ref<TownMemberLibraryFilterDialogExitProperties> exitProperties;
};

/// The members tab's filter: who she is on one page, the battle states that her skills grant on the other.
class TownMemberLibraryUnitFilterDialogLayer final
    : public TownMemberLibraryFilterDialogLayerBase<TownMemberLibraryUnitFilterDialogProperties> {
    using FilterType = MemberSortFilter::FilterType;
    NESTED_ENUM(TabType, Member, Skill);
    static constexpr StoredSettingsKeys::WorldKey TabIndexPrefsKey =
        StoredSettingsKeys::SelectedMemberLibraryUnitFilterDialogTabIndex;

    /// The categories of the member page; every other one is on the skill page.
    static bool IsMemberFilterTarget(int categoryIndex) { return categoryIndex <= ToInt(FilterType::Member); }

    int MemberFilterIndex() const override { return ToInt(FilterType::Member); }
    int MaxCount() const override { return static_cast<int>(GetProperties()->Models.size()); }
    int GetTargetCount(const FilterData& filter) const override
    {
        const auto arguments = GetProperties();
        return static_cast<int>(
            MemberSortFilter::ExecuteFilter(arguments->Models, filter, arguments->BattleStateFilter.Get()).size());
    }

    void AddFilters() override
    {
        for (int value = ToInt(FilterType::Buff); value <= ToInt(FilterType::SpecialPassive); ++value) {
            const FilterCategory category = MemberSortFilter::GetFilterCategory(static_cast<FilterType>(value));
            const auto info = FirstOrDefault(
                filterCategoryInfo, [&](const FilterCategoryInfo& entry) { return entry.filterCategory == category; });
            filterList->AddCheckBoxFilter(TownMemberFilterDialog::SkillOptions(category), value,
                                          info.filterCategory == category ? info.Title() : "");
        }
    }

    void SetPossessionText(const FilterData& filter) override
    {
        const int count = GetTargetCount(filter);
        possessionText->Format(count, MaxCount());
        skillFilterPossessionText->Format(count, MaxCount());
        enableMemberFilterBadge = enableSkillFilterBadge = false;
        for (const Ref<FilterInfo>& info : filter.Infos()) {
            if (info->EnableFilters() && !info->EnableFilters()->empty())
                (IsMemberFilterTarget(info->CategoryIndex()) ? enableMemberFilterBadge : enableSkillFilterBadge) = true;
        }
        memberFilterBadge->SetActive(enableMemberFilterBadge);
        skillFilterBadge->SetActive(enableSkillFilterBadge);
    }

    void OnOpen() override
    {
        dialog->UpdateStartTabIndexByStoredSettings(TabIndexPrefsKey());
        dialog->Open();
    }

    void OnClickApply() override
    {
        // The page with choices on it comes first next time; with choices on both, the one that was open.
        int page = dialog->ViewTabIndex();
        if (!(enableMemberFilterBadge && enableSkillFilterBadge))
            page = ToInt(enableSkillFilterBadge ? TabType::Skill : TabType::Member);
        CommonUniqueDialog::SaveTabIndexByStoredSettings(TabIndexPrefsKey(), page);
        TownMemberLibraryFilterDialogLayerBase::OnClickApply();
    }

    std::vector<FilterCategoryInfo> filterCategoryInfo;
    Handle<EngineObject> memberFilterBadge;
    Handle<EngineObject> skillFilterBadge;
    Handle<UILocalizationText> skillFilterPossessionText;
    FIELDS_WITH_BASE(TownMemberLibraryFilterDialogLayerBase, filterCategoryInfo, memberFilterBadge, skillFilterBadge,
                     skillFilterPossessionText)

    bool enableMemberFilterBadge = false;
    bool enableSkillFilterBadge = false;
};

class TownMemberLibraryCenterMemoriaFilterDialogLayer final
    : public TownMemberLibraryFilterDialogLayerBase<TownMemberLibraryCenterMemoriaFilterDialogProperties> {
    int MemberFilterIndex() const override { return ToInt(CenterMemoriaSortFilter::FilterType::Member); }
    int MaxCount() const override { return static_cast<int>(GetProperties()->Models.size()); }
    int GetTargetCount(const FilterData& filter) const override
    {
        return static_cast<int>(CenterMemoriaSortFilter::ExecuteFilter(GetProperties()->Models, filter).size());
    }
};

class TownMemberLibrarySubUnitMemoriaFilterDialogLayer final
    : public TownMemberLibraryFilterDialogLayerBase<TownMemberLibrarySubUnitMemoriaFilterDialogProperties> {
    int MemberFilterIndex() const override { return ToInt(SubUnitMemoriaSortFilter::FilterType::Member); }
    int MaxCount() const override { return static_cast<int>(GetProperties()->Models.size()); }
    int GetTargetCount(const FilterData& filter) const override
    {
        return static_cast<int>(SubUnitMemoriaSortFilter::ExecuteFilter(GetProperties()->Models, filter).size());
    }
};

class TownMemberLibraryArcanumFilterDialogLayer final
    : public TownMemberLibraryFilterDialogLayerBase<TownMemberLibraryArcanumFilterDialogProperties> {
    int MemberFilterIndex() const override { return ToInt(ArcanumSortFilter::FilterType::Member); }
    int MaxCount() const override { return static_cast<int>(GetProperties()->Models.size()); }
    int GetTargetCount(const FilterData& filter) const override
    {
        const auto arguments = GetProperties();
        const ArcanumViewer viewer{arguments->IsOtherPlayer(), arguments->OtherOpenArcanumIds()};
        return static_cast<int>(ArcanumSortFilter::ExecuteFilter(arguments->Models, filter, viewer).size());
    }
    void OnOpen() override
    {
        TownMemberLibraryFilterDialogLayerBase::OnOpen();
        HideArcanumWalletBar();
    }
};

/// Where the player picks how a tab of the library is ordered, kept under the key that the tab gave.
class TownMemberLibrarySortDialogLayerBase : public ViewLayerOf<TownMemberLibrarySortDialogProperties> {
protected:
    void OnLayerAppearOnce() override
    {
        sortList->Initialize(GetProperties()->SortViewName());
        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
            if (type != ButtonType::Normal1)
                return;
            sortList->SaveSortData();
            exitProperties = New<TownMemberLibrarySortDialogExitProperties>();
            exitProperties->IsChanged = sortList->IsChanged();
            dialog->Close();
        });
        dialog->OnClosed().Subscribe(this, [this] { Director().Pop(exitProperties); });
        dialog->Open();
    }

    Handle<CommonSortList> sortList;
    Handle<CommonUniqueDialog> dialog;
    FIELDS(sortList, dialog)

    Ref<TownMemberLibrarySortDialogExitProperties> exitProperties;
};

class TownMemberLibraryUnitSortDialogLayer final : public TownMemberLibrarySortDialogLayerBase {};
class TownMemberLibraryCenterMemoriaSortDialogLayer final : public TownMemberLibrarySortDialogLayerBase {};
class TownMemberLibrarySubUnitMemoriaSortDialogLayer final : public TownMemberLibrarySortDialogLayerBase {};

class TownMemberLibraryArcanumSortDialogLayer final : public TownMemberLibrarySortDialogLayerBase {
    void OnLayerAppearOnce() override
    {
        TownMemberLibrarySortDialogLayerBase::OnLayerAppearOnce();
        HideArcanumWalletBar();
    }
};

REGISTER_COMPONENT(TownMemberLibraryUnitFilterDialogLayer);
REGISTER_COMPONENT(TownMemberLibraryCenterMemoriaFilterDialogLayer);
REGISTER_COMPONENT(TownMemberLibrarySubUnitMemoriaFilterDialogLayer);
REGISTER_COMPONENT(TownMemberLibraryArcanumFilterDialogLayer);
REGISTER_COMPONENT(TownMemberLibraryUnitSortDialogLayer);
REGISTER_COMPONENT(TownMemberLibraryCenterMemoriaSortDialogLayer);
REGISTER_COMPONENT(TownMemberLibrarySubUnitMemoriaSortDialogLayer);
REGISTER_COMPONENT(TownMemberLibraryArcanumSortDialogLayer);

} // namespace
} // namespace Orvel::LibraryDialog
