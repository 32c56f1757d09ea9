/*
 * Shows one of two card lists at a time, picked by a tab. The side buttons, a
 * ChangeMemoriaListTabMessage and the layer's own appearance lead to OnChangeTab, which keeps the
 * button group, the stored tab and the visible objects in step. The chosen tab lives in the
 * layer's properties, so it is read back when the layer appears again.
 */
#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "messages/global_menu_messages.h"
#include "messages/town_broker.h"
#include "town/memoria/list/center_memoria_list.h"
#include "town/memoria/list/sub_unit_memoria_list.h"
#include "town/memoria/memoria_list_properties.h"
#include "view/view_layer.h"

namespace Orvel::Memoria {
namespace {

/// The player's cards, on a tab for the centre's and one for the members' own.
class TownMemoriaListLayer final : public ViewLayerOf<MemoriaListProperties> {
    void InitializeOnce() override;
    void OnLayerAppear() override;

    void Refresh();
    void OnChangeTab(MemoriaListTabType tabType);

    Handle<CommonPushButtonGroup> sideMenuButtonGroup;
    Handle<CenterMemoriaList> centerMemoriaList;
    Handle<SubUnitMemoria::SubUnitMemoriaList> subUnitMemoriaList;
    Handle<CommonPushButton> touchCloseButton;
    Handle<EngineObject> goSubUnitBonus;
    FIELDS(sideMenuButtonGroup, centerMemoriaList, subUnitMemoriaList, touchCloseButton, goSubUnitBonus)
};

void TownMemoriaListLayer::InitializeOnce()
{
    sideMenuButtonGroup->OnUpdateSelectButton().Subscribe(this, [this](const Handle<CommonPushButton>& button) {
        // A button's place in the group is its tab value, so the button order must match
        // MemoriaListTabType; a button outside the group changes nothing.
        const auto& buttons = sideMenuButtonGroup->Buttons();
        const auto at = std::ranges::find(buttons, button);
        if (at != buttons.end())
            OnChangeTab(static_cast<MemoriaListTabType>(at - buttons.begin()));
    });
    // The back key presses it too: its layout says so.
    touchCloseButton->OnClickUp().Subscribe(this, [] { Broker::Publish(OpenPreparationListMessage{true}); });
    // Without a town broker the layer still works by its buttons, but hears neither message.
    if (TownBroker* town = TownBroker::Current()) {
        town->Receive<MakedMemoriaMessage>().Subscribe(this, [this] { centerMemoriaList->Refresh(); });
        town->Receive<ChangeMemoriaListTabMessage>().Subscribe(
            this, [this](const ChangeMemoriaListTabMessage& message) { OnChangeTab(message.TabType); });
    }
}

void TownMemoriaListLayer::OnLayerAppear()
{
    // Both lists are refreshed, the hidden one too, so a later tab change needs no refresh of its
    // own.
    Refresh();
    OnChangeTab(GetProperties()->SelectTab());
}

void TownMemoriaListLayer::Refresh()
{
    centerMemoriaList->Refresh();
    subUnitMemoriaList->Refresh();
}

void TownMemoriaListLayer::OnChangeTab(MemoriaListTabType tabType)
{
    sideMenuButtonGroup->SelectedIndex(ToInt(tabType));
    GetProperties()->SetSelectTab(tabType);
    centerMemoriaList->SetActive(tabType == MemoriaListTabType::Center);
    subUnitMemoriaList->SetActive(tabType == MemoriaListTabType::SubUnit);
    goSubUnitBonus->SetActive(tabType == MemoriaListTabType::SubUnit);
    // Sent last, so that receivers find the new tab stored and the lists already switched.
    Broker::Publish(UpdateMemoriaListTabMessage{});
}

} // namespace

REGISTER_COMPONENT(TownMemoriaListLayer);

} // namespace Orvel::Memoria
