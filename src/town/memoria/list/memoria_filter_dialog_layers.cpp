#include "base/containers/collections.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/lists/filter_panel.h"
#include "common/widgets/lists/member_filter_options.h"
#include "common/widgets/lists/memoria_filter_dialog.h"
#include "common/widgets/lists/sort_panel.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/scene/component_registry.h"
#include "town/memoria/list/memoria_filter_dialog_properties.h"
#include "town/memoria/list/memoria_sort_filter.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Memoria {
namespace {

using MemoriaSortFilter::FilterType;

/// Where the player ticks the kinds of card that the memoria list shows. The count follows the boxes as they are
/// ticked; only applying keeps them.
class TownMemoriaFilterDialogLayer final : public ViewLayerOf<TownMemoriaFilterDialogProperties> {
    static constexpr int MemberFilterIndex = ToInt(FilterType::Member);

    void OnLayerAppearOnce() override;
    void UpdatePossession(const FilterData& filter);

    Handle<CommonFilterList> filterList;
    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> possessionText;
    FIELDS(filterList, dialog, possessionText)

    Ref<TownMemoriaFilterDialogExitProperties> exitProperties;
};

void TownMemoriaFilterDialogLayer::OnLayerAppearOnce()
{
    filterList->AddCheckBoxFilter(MemberOptions(), MemberFilterIndex, "");
    WireFilterDialog(
        this, filterList, dialog, std::string(MemoriaSortFilter::FilterViewName),
        [this](const FilterData& filter) { UpdatePossession(filter); },
        [this](bool isChanged) {
            exitProperties = New<TownMemoriaFilterDialogExitProperties>();
            exitProperties->IsChanged = isChanged;
        });
    dialog->OnClosed().Subscribe(this, [this] { Director().Pop(exitProperties); });
    dialog->Open();
}

void TownMemoriaFilterDialogLayer::UpdatePossession(const FilterData& filter)
{
    const auto cells = GetProperties()->MemoriaData();
    possessionText->Format(Count(MemoriaSortFilter::ExecuteFilter(cells, filter)), Count(cells));
}

/// Where the player picks by what the memoria list sorts its cards, and in which order.
class TownMemoriaSortDialogLayer final : public ViewLayer {
    void OnLayerAppearOnce() override;

    Handle<CommonSortList> sortList;
    Handle<CommonUniqueDialog> dialog;
    FIELDS(sortList, dialog)

    Ref<TownMemoriaSortDialogExitProperties> exitProperties;
};

void TownMemoriaSortDialogLayer::OnLayerAppearOnce()
{
    MemoriaSortFilter::StoredSort();
    WireSortDialog(this, sortList, dialog, std::string(MemoriaSortFilter::SortViewName), [this](bool isChanged) {
        exitProperties = New<TownMemoriaSortDialogExitProperties>();
        exitProperties->IsChanged = isChanged;
    });
    dialog->OnClosed().Subscribe(this, [this] { Director().Pop(exitProperties); });
    dialog->Open();
}

} // namespace

REGISTER_COMPONENT(TownMemoriaFilterDialogLayer);
REGISTER_COMPONENT(TownMemoriaSortDialogLayer);

} // namespace Orvel::Memoria
