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
#include "masterdata/tables/player/profile.h"
#include "masterdata/units/character.h"
#include "town/profile/pickers/thumbnail_sort_filter.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Profile {
namespace {

/// Where the player picks the order of the icons, or of the frames, of the icon picker.
class TownSelectProfileThumbnailSortDialogLayer final
    : public ViewLayerOf<TownSelectProfileThumbnailSortDialogEnterProperties> {
    void OnLayerAppearOnce() override
    {
        const bool isFrame = GetProperties()->IsFrame();
        frameSortList->SetActive(isFrame);
        thumbnailSortList->SetActive(!isFrame);
        CommonSortList& selectSortList = isFrame ? *frameSortList : *thumbnailSortList;
        OpenSortDialog(*this, selectSortList, *dialog, exitProperties, GetProperties()->ViewName());
    }

    Handle<CommonSortList> thumbnailSortList;
    Handle<CommonSortList> frameSortList;
    Handle<CommonUniqueDialog> dialog;
    FIELDS(thumbnailSortList, frameSortList, dialog)

    Ref<TownSelectProfileThumbnailSortDialogExitProperties> exitProperties;
};

/// Where the player ticks the unit types, rarities and members of the icons that the picker shows.
class TownSelectProfileThumbnailFilterDialogLayer final
    : public ViewLayerOf<TownSelectProfileThumbnailFilterDialogProperties> {
    void OnLayerAppearOnce() override;
    void SetPossessionText(const FilterData& filter)
    {
        const auto& icons = GetProperties()->Icons();
        possessionText->SetFormat(LocalizationText::Get("TownSelectProfileThumbnailFilterDialogLayer-Possession"),
                                  Count(ProfileThumbnailSortFilter::ExecuteFilter(icons, filter)), Count(icons));
    }

    Handle<CommonFilterList> filterList;
    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> possessionText;
    FIELDS(filterList, dialog, possessionText)

    Ref<FilterData> filterData;
};

void TownSelectProfileThumbnailFilterDialogLayer::OnLayerAppearOnce()
{
    std::vector<int> memberIds;
    for (const Row<ProfileIconData>& icon : GetProperties()->Icons()) {
        if (icon->IconType == ProfileIconType::other)
            continue;
        if (const auto member = icon->CharacterData())
            memberIds.push_back(member->Id);
    }
    filterList->AddCheckBoxFilter(MemberOptionsJoinedOr(memberIds),
                                  ToInt(ProfileThumbnailSortFilter::FilterType::Member), "");
    const std::string filterViewName(ViewNames::TownSelectProfileThumbnailFilterDialog);
    filterList->Initialize(filterViewName);
    filterData = ComponentLocator::Get<SortFilterDataManager>()->GetFilterData(filterViewName);
    RunPickerFilterDialog(
        this, dialog, filterList, filterData, [this](const FilterData& filter) { SetPossessionText(filter); },
        [](bool isChanged) {
            const auto exit = New<TownSelectProfileThumbnailFilterDialogExitProperties>();
            exit->SetIsChanged(isChanged);
            return Ref<Properties>(exit);
        });
}

} // namespace

REGISTER_COMPONENT(TownSelectProfileThumbnailSortDialogLayer);
REGISTER_COMPONENT(TownSelectProfileThumbnailFilterDialogLayer);

} // namespace Orvel::Profile
