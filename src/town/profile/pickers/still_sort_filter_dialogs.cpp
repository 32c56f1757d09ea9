#include "base/containers/collections.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/lists/filter_panel.h"
#include "common/widgets/lists/member_filter_options.h"
#include "common/widgets/lists/picker_filter_dialog.h"
#include "common/widgets/lists/sort_dialog.h"
#include "common/widgets/lists/sort_panel.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/scene/component_registry.h"
#include "town/profile/pickers/still_sort_filter.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Profile {
namespace {

/// Where the player picks by what the still picker orders its stills, or its frames.
class TownSelectProfileStillSortDialogLayer final : public ViewLayerOf<ProfileStillSortProperties> {
    void OnLayerAppearOnce() override
    {
        const bool isFrame = GetProperties()->IsFrame();
        frameSortList->SetActive(isFrame);
        avatarStillSortList->SetActive(!isFrame);
        CommonSortList& selectSortList = isFrame ? *frameSortList : *avatarStillSortList;
        OpenSortDialog(*this, selectSortList, *dialog, popProperties, GetProperties()->ViewName());
    }

    Handle<CommonSortList> frameSortList;
    Handle<CommonSortList> avatarStillSortList;
    Handle<CommonUniqueDialog> dialog;
    FIELDS(frameSortList, avatarStillSortList, dialog)

    /// Unchanged unless applied.
    Ref<PopProfileStillSortDialogProperties> popProperties = New<PopProfileStillSortDialogProperties>();
};

/// Where the player ticks the unit types, rarities and members of the stills that the picker shows.
class TownSelectProfileStillFilterDialogLayer final : public ViewLayerOf<ProfileStillFilterProperties> {
    void OnLayerAppearOnce() override;
    void SetPossessionText(const FilterData& filter)
    {
        const auto& models = GetProperties()->Models();
        possessionText->Format(Count(ProfileStillSortFilter::ExecuteFilter(models, filter)), Count(models));
    }

    Handle<CommonFilterList> filterList;
    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> possessionText;
    FIELDS(filterList, dialog, possessionText)

    Ref<FilterData> filterData;
};

void TownSelectProfileStillFilterDialogLayer::OnLayerAppearOnce()
{
    std::vector<int> memberIds;
    for (const Ref<ProfileAvatarStillModel>& model : GetProperties()->Models()) {
        if (!Contains(memberIds, model->CharacterId()))
            memberIds.push_back(model->CharacterId());
    }
    filterList->AddCheckBoxFilter(MemberOptionsJoinedOr(memberIds), ToInt(ProfileStillSortFilter::FilterType::Member),
                                  "");
    const std::string filterViewName(ViewNames::TownSelectProfileStillFilterDialog);
    filterList->Initialize(filterViewName);
    filterData = ComponentLocator::Get<SortFilterDataManager>()->GetFilterData(filterViewName);
    RunPickerFilterDialog(
        this, dialog, filterList, filterData, [this](const FilterData& filter) { SetPossessionText(filter); },
        [](bool isChanged) {
            const auto pop = New<PopProfileStillFilterProperties>();
            pop->SetIsChanged(isChanged);
            return Ref<Properties>(pop);
        },
        New<PopProfileStillFilterProperties>());
}

} // namespace

REGISTER_COMPONENT(TownSelectProfileStillSortDialogLayer);
REGISTER_COMPONENT(TownSelectProfileStillFilterDialogLayer);

} // namespace Orvel::Profile
