#include "base/containers/collections.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/lists/filter_panel.h"
#include "common/widgets/lists/sort_panel.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/scene/component_registry.h"
#include "messages/town_broker.h"
#include "town/member/unit_dialog/member_filter_dialog.h"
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
    void Apply();
    void Cancel();

    Handle<CommonFilterList> filterList;
    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> possessionText;
    FIELDS(filterList, dialog, possessionText)

    Ref<TownMemoriaFilterDialogExitProperties> exitProperties;
    Ref<FilterData> filterData;
};

void TownMemoriaFilterDialogLayer::OnLayerAppearOnce()
{
    filterList->AddCheckBoxFilter(TownMemberFilterDialog::MemberOptions(), MemberFilterIndex, "");
    const std::string viewName(MemoriaSortFilter::FilterViewName);
    filterList->Initialize(viewName);
    filterData = ComponentLocator::Get<SortFilterDataManager>()->GetFilterData(viewName);
    for (const Ref<FilterInfo>& info : filterData->Infos())
        info->BeginWork();
    UpdatePossession(*filterData);

    TownBroker::Current()->Receive<CommonFilterUpdateFilterMessage>().Subscribe(
        this, [this](const CommonFilterUpdateFilterMessage& update) { UpdatePossession(*update.FilterData); });
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            filterList->AllCategoryClear();
        else if (type == ButtonType::Normal2)
            Apply();
        else if (type == ButtonType::Back)
            Cancel();
    });
    dialog->OnClosed().Subscribe(this, [this] { Director().Pop(exitProperties); });
    dialog->Open();
}

void TownMemoriaFilterDialogLayer::UpdatePossession(const FilterData& filter)
{
    const auto cells = GetProperties()->MemoriaData();
    possessionText->Format(Count(MemoriaSortFilter::ExecuteFilter(cells, filter)), Count(cells));
}

void TownMemoriaFilterDialogLayer::Apply()
{
    for (const Ref<FilterInfo>& info : filterData->Infos())
        info->EndWork();
    filterList->SaveFilterData();
    exitProperties = New<TownMemoriaFilterDialogExitProperties>();
    exitProperties->IsChanged = filterList->IsChanged();
    dialog->Close();
}

void TownMemoriaFilterDialogLayer::Cancel()
{
    for (const Ref<FilterInfo>& info : filterData->Infos())
        info->CancelWork();
    dialog->Close();
}

/// Where the player picks by what the memoria list sorts its cards, and in which order.
class TownMemoriaSortDialogLayer final : public ViewLayer {
    void OnLayerAppearOnce() override;
    void OnClickApply();

    Handle<CommonSortList> sortList;
    Handle<CommonUniqueDialog> dialog;
    FIELDS(sortList, dialog)

    Ref<TownMemoriaSortDialogExitProperties> exitProperties;
};

void TownMemoriaSortDialogLayer::OnLayerAppearOnce()
{
    // The list makes the stored choice first, so the dialog finds the list's default.
    MemoriaSortFilter::StoredSort();
    sortList->Initialize(std::string(MemoriaSortFilter::SortViewName));
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            OnClickApply();
    });
    dialog->OnClosed().Subscribe(this, [this] { Director().Pop(exitProperties); });
    dialog->Open();
}

void TownMemoriaSortDialogLayer::OnClickApply()
{
    sortList->SaveSortData();
    exitProperties = New<TownMemoriaSortDialogExitProperties>();
    exitProperties->IsChanged = sortList->IsChanged();
    dialog->Close();
}

} // namespace

REGISTER_COMPONENT(TownMemoriaFilterDialogLayer);
REGISTER_COMPONENT(TownMemoriaSortDialogLayer);

} // namespace Orvel::Memoria
