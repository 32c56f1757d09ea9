/*
 * Shows a tab while the selected button of the shared group is the one at the tab's `Index`, and
 * hides it otherwise. A tab that is shown also publishes a message through its broker. The static
 * checks compare what the player holds with a required amount.
 */
#include "common/equipment/equipment_tab_base.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "masterdata/item_rules.h"
#include "masterdata/item_type.h"
#include "messages/town_broker.h"
#include "network/entities/player/item_possession.h"

namespace Orvel {

void EquipmentTabBase::Initialize()
{
    if (group)
        group->OnUpdateSelectButton().Subscribe(
            this, [this](const Handle<CommonPushButton>& button) { OnGroupChanged(button); });
}

void EquipmentTabBase::OnGroupChanged(const Handle<CommonPushButton>& button)
{
    const auto& buttons = group->Buttons();
    const auto place = std::find(buttons.begin(), buttons.end(), button);
    // A button that isn't in the group leaves `place` at the end, so it matches no index and the
    // tab hides.
    const bool isShown = place != buttons.end() && static_cast<int>(place - buttons.begin()) == Index();
    SetActive(isShown);
    if (!isShown)
        return;
    LogInfo("OnGroupChanged:{}\n", GetObject()->Name());
    Broker().Publish(UpdateEquimentTabMessage{});
}

MessageBroker& EquipmentTabBase::Broker()
{
    // Looked up at the first use, then kept for later calls.
    if (!broker)
        broker = &TownBroker::CurrentOrGlobal();
    return *broker;
}

bool EquipmentTabBase::IsShortenCoin(int64_t require)
{
    // Holding exactly the amount is enough: 100 held against 100 gives false, 99 gives true.
    return ToPossession(ItemType::coin, 0) < require;
}

bool EquipmentTabBase::IsShortenMoney(int64_t require)
{
    return ToPossession(ItemType::money, 0) < require;
}

bool EquipmentTabBase::IsShortenItem(ItemType type, int id, int64_t require)
{
    return ToPossession(type, id) < require;
}

} // namespace Orvel
