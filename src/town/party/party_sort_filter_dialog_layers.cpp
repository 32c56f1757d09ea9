#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/lists/filter_panel.h"
#include "common/widgets/lists/sort_dialog.h"
#include "common/widgets/lists/sort_panel.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/scene/component_registry.h"
#include "masterdata/localization_text.h"
#include "messages/town_broker.h"
#include "town/party/party_sort_filter_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel {

namespace {

/// Where the player picks by what the party's member grid sorts, and in which order.
class TownMemberPartySortDialogLayer final : public ViewLayer {
    void OnLayerAppearOnce() override
    {
        OpenSortDialog(*this, *sortList, *dialog, exitProperties, std::string(ViewNames::TownMemberPartySortDialog));
    }

    Handle<CommonSortList> sortList;
    Handle<CommonUniqueDialog> dialog;
    FIELDS(sortList, dialog)

    Ref<TownMemberPartySortDialogExitProperties> exitProperties;
};

/// The same for the encore event's member list, under the name its caller gives.
class TownGameEventEncoreEventMemberSortDialogLayer final : public ViewLayerOf<EncoreEventMemberSortDialogProperties> {
    void OnLayerAppearOnce() override
    {
        OpenSortDialog(*this, *sortList, *dialog, exitProperties, GetProperties()->FilterViewName());
    }

    Handle<CommonSortList> sortList;
    Handle<CommonUniqueDialog> dialog;
    FIELDS(sortList, dialog)

    Ref<EncoreEventMemberSortDialogExitProperties> exitProperties;
};

/// Where the player ticks the unit types and rarities by which a member list is narrowed, with the count that passes.
class TownMemberPartyFilterDialogLayer final : public ViewLayerOf<TownMemberPartyFilterDialogProperties> {
    void OnLayerAppearOnce() override;
    void SetPossessionText(const FilterData& filter);
    void OnClickApply();
    void OnClickCancel();

    Handle<CommonFilterList> filterList;
    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> possessionText;
    FIELDS(filterList, dialog, possessionText)

    Ref<TownMemberPartyFilterDialogExitProperties> exitProperties;
    Ref<FilterData> filterData;
};

void TownMemberPartyFilterDialogLayer::OnLayerAppearOnce()
{
    const std::string viewName = GetProperties()->FilterViewName();
    filterList->Initialize(viewName);
    filterData = ComponentLocator::Get<SortFilterDataManager>()->GetFilterData(viewName);
    for (const Ref<FilterInfo>& info : filterData->Infos())
        info->BeginWork();
    SetPossessionText(*filterData);
    if (TownBroker* town = TownBroker::Current())
        town->Receive<CommonFilterUpdateFilterMessage>().Subscribe(
            this, [this](const CommonFilterUpdateFilterMessage& update) { SetPossessionText(*update.FilterData); });
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            filterList->AllCategoryClear();
        else if (type == ButtonType::Normal2)
            OnClickApply();
        else if (type == ButtonType::Back)
            OnClickCancel();
    });
    dialog->OnClosed().Subscribe(this, [this] { Director().Pop(exitProperties); });
    dialog->Open();
}

void TownMemberPartyFilterDialogLayer::SetPossessionText(const FilterData& filter)
{
    const auto& executor = GetProperties()->FilterExecutor;
    possessionText->Format(executor ? executor(filter) : 0, static_cast<int>(GetProperties()->Model().size()));
}

void TownMemberPartyFilterDialogLayer::OnClickApply()
{
    for (const Ref<FilterInfo>& info : filterData->Infos())
        info->EndWork();
    filterList->SaveFilterData();
    exitProperties = New<TownMemberPartyFilterDialogExitProperties>();
    exitProperties->SetIsChanged(filterList->IsChanged());
    dialog->Close();
}

void TownMemberPartyFilterDialogLayer::OnClickCancel()
{
    for (const Ref<FilterInfo>& info : filterData->Infos())
        info->CancelWork();
    dialog->Close();
}

} // namespace

REGISTER_COMPONENT(TownMemberPartySortDialogLayer);
REGISTER_COMPONENT(TownGameEventEncoreEventMemberSortDialogLayer);
REGISTER_COMPONENT(TownMemberPartyFilterDialogLayer);

} // namespace Orvel
