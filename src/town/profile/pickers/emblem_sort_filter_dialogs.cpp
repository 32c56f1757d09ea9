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
#include "masterdata/localization_text.h"
#include "town/profile/pickers/emblem_sort_filter.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Profile {
namespace {

/// Where the player picks by what the emblem picker orders its emblems.
class TownSelectProfileEmblemSortDialogLayer final : public ViewLayer {
    void OnLayerAppearOnce() override
    {
        OpenSortDialog(*this, *sortList, *dialog, exitProperties,
                       std::string(ViewNames::TownSelectProfileEmblemSortDialog));
    }

    Handle<CommonSortList> sortList;
    Handle<CommonUniqueDialog> dialog;
    FIELDS(sortList, dialog)

    Ref<TownSelectProfileEmblemSortDialogExitProperties> exitProperties;
};

/// Where the player ticks the kinds of emblem and the members that the emblem picker shows.
class TownSelectProfileEmblemFilterDialogLayer final
    : public ViewLayerOf<TownSelectProfileEmblemFilterDialogProperties> {
    void OnLayerAppearOnce() override;
    void SetPossessionText(const FilterData& filter);

    Handle<CommonFilterList> filterList;
    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> possessionText;
    FIELDS(filterList, dialog, possessionText)

    Ref<FilterData> filterData;
};

void TownSelectProfileEmblemFilterDialogLayer::OnLayerAppearOnce()
{
    const ProfileEmblemModels& emblems = GetProperties()->Emblems;
    std::vector<int> linked;
    for (const Ref<ProfileEmblemModel>& model : emblems) {
        if (model->Emblem->LinkedCharacterId > 0)
            linked.push_back(model->Emblem->LinkedCharacterId);
    }
    filterList->AddCheckBoxFilter(MemberOptionsJoinedOr(linked), ToInt(EmblemSortFilterManager::FilterType::Member),
                                  "");
    const std::string filterViewName(ViewNames::TownSelectProfileEmblemFilterDialog);
    filterList->Initialize(filterViewName);
    filterData = ComponentLocator::Get<SortFilterDataManager>()->GetFilterData(filterViewName);
    RunPickerFilterDialog(
        this, dialog, filterList, filterData, [this](const FilterData& filter) { SetPossessionText(filter); },
        [](bool isChanged) {
            const auto exit = New<TownSelectProfileEmblemFilterDialogExitProperties>();
            exit->SetIsChanged(isChanged);
            return Ref<Properties>(exit);
        });
}

void TownSelectProfileEmblemFilterDialogLayer::SetPossessionText(const FilterData& filter)
{
    possessionText->SetFormat(LocalizationText::Get("TownSelectProfileEmblemFilterDialogLayer-Possession"),
                              Count(EmblemSortFilterManager::ExecuteFilter(GetProperties()->Emblems, filter)),
                              Count(GetProperties()->Emblems));
}

} // namespace

REGISTER_COMPONENT(TownSelectProfileEmblemSortDialogLayer);
REGISTER_COMPONENT(TownSelectProfileEmblemFilterDialogLayer);

} // namespace Orvel::Profile
