/*
 * Shows how many pieces the inventory holds against its limit, and keeps that current through
 * messages. Each refresh counts again from the player's equipment entity, so a missed or repeated
 * message cannot make a running total drift. Additions, removals and a new limit refresh at once,
 * while updates are gathered into one refresh on the next frame. The button leads to the inventory
 * screen.
 */
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "messages/equipment_messages.h"
#include "messages/global_menu_messages.h"
#include "network/apis/cards/equipment_filters.h"
#include "network/entities/cards/equipment_entities.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

/// How full the inventory is. A tap leads there.
class GlobalEquipmentCount final : public Component {
    void OnStart() override
    {
        Refresh();
        Broker::Receive<IAddPlayerEquipmentMessage>().Subscribe(this, [this] { Refresh(); });
        Broker::Receive<IRemovePlayerEquipmentMessage>().Subscribe(this, [this] { Refresh(); });
        Broker::Receive<IRemovePlayerEquipmentMultipleMessage>().Subscribe(this, [this] { Refresh(); });
        Broker::Receive<UpdatePlayerEquipmentMaxCount>().Subscribe(this, [this] { Refresh(); });
        // One answer may update hundreds of pieces.
        Broker::Receive<IUpdatePlayerEquipmentMessage>().Subscribe(this, [this] {
            // The first update schedules the refresh and the rest find it pending. With 300
            // updates in one frame the pieces are counted once, not 300 times.
            if (!pendingRefresh.IsActive())
                pendingRefresh = RunNextFrame(this, [this] { Refresh(); });
        });
        transitionButton->OnClickUp().Subscribe(this, [] { GoToInventory(); });
    }

    void Refresh()
    {
        const auto entity = EntityRepository::Get<PlayerEquipmentEntity>();
        // Only the pieces that pass the inventory filter count towards the limit.
        const int count = static_cast<int>(InInventory(entity->Equipments()).size());
        const int max = entity->MaxEquipmentCount();
        possessionCount->Format(count, max);
        // A full inventory already takes the warning colour: 99 of 100 is default, 100 of 100 is
        // not.
        possessionCount->SetColor(count < max ? possessionDefaultColor : possessionCapacityOverColor);
    }

    static void GoToInventory()
    {
        const Ref<View> top = ViewDirector::Current().TopView();
        // With the inventory already on top there is nothing to replace, so only the global menu
        // is told to close. The null test comes first because there may be no top view.
        if (top && top->Name() == ViewNames::TownInventory)
            Broker::Publish(ForceSwitchGlobalMenuMessage{.IsOpen = false, .IsHome = false});
        else
            ViewDirector::Current().Replace(ViewNames::TownInventory);
    }

    Handle<UILocalizationText> possessionCount;
    Handle<CommonPushButton> transitionButton;
    Color possessionDefaultColor;
    Color possessionCapacityOverColor;
    FIELDS(possessionCount, transitionButton, possessionDefaultColor, possessionCapacityOverColor)

    Subscription pendingRefresh;
};

REGISTER_COMPONENT(GlobalEquipmentCount);

} // namespace
} // namespace Orvel
