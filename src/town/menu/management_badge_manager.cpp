/*
 * Keeps five badge flags and publishes them together with a sixth value that is true when any of
 * them is. A message reruns the tests of the area it concerns, UpdateBadgeAll reruns all five, and
 * either way the whole set is sent. The tests read the entities afresh, so the flags are only a
 * record of the last answers.
 */
#include "town/menu/management_badge_manager.h"

#include "common/menu/menu_wiring.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "messages/badge_messages.h"
#include "messages/unit_messages.h"
#include "network/entities/cards/arcanum_entity.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/player/player_set_list_entity.h"
#include "network/entities/rewards/mission_entities.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "town/member/badges/unit_dialog_badge_manager.h"
#include "town/member/style_badge_message.h"

namespace Orvel {

namespace {

// A missing entity counts as no badge, and the test is not run. Going through std::invoke lets
// callers pass either a member function or a lambda.
template <class T, class Test>
bool Holds(Test test)
{
    const Ref<T> entity = EntityRepository::GetOrNull<T>();
    return entity && std::invoke(test, *entity);
}

bool IsMemberBadgeOn()
{
    // A loaded DeckEntity can still lack a produce deck, so the lambda checks for it before asking
    // for its badge.
    return ComponentLocator::Get<UnitDialogBadgeManager>()->AnyBadge() ||
           Holds<DeckEntity>(
               [](const DeckEntity& decks) { return decks.ProduceDeck() && decks.ProduceDeck()->IsBadge(); }) ||
           Holds<PlayerSubUnitMissionEntity>([](const auto& missions) { return missions.IsBadge(); });
}

bool IsMemoriaBadgeOn()
{
    return Holds<MemoriaFragmentEntity>(&MemoriaFragmentEntity::IsBadge) ||
           Holds<MemoriaEntity>(&MemoriaEntity::IsBadge) || Holds<SubUnitMemoriaEntity>(&SubUnitMemoriaEntity::IsBadge);
}

bool IsInventoryBadgeOn()
{
    return Holds<PlayerEquipmentEntity>(&PlayerEquipmentEntity::IsBadgeOn) ||
           Holds<ConsumableItemEntity>(&ConsumableItemEntity::IsBadgeOn);
}

bool IsBadgeOnLibrary()
{
    return Holds<ArcanumEntity>(&ArcanumEntity::IsShowBadge);
}

bool IsBadgeOnSetList()
{
    return Holds<PlayerSetListEntity>(&PlayerSetListEntity::IsUnreadSetListBadge);
}

} // namespace

void ManagementBadgeManager::OnWake()
{
    using MenuWiring::OnAny;
    // Makes the handler for a single flag. The reference is bound to the member that is passed in
    // and not to the local parameter, so the handler stays valid after OnWake has returned.
    const auto recompute = [this](bool& flag, bool (*test)()) {
        return [this, &flag, test] {
            flag = test();
            PublishMessage();
        };
    };
    OnAny<UpdateStyleBadgeMessage, UpdateDeckBadge>(this, recompute(isBadgeOnMember, IsMemberBadgeOn));
    // This message bears on two flags. Both are settled before the one publish, so listeners do
    // not get a set in which only the first is new.
    OnAny<UpdateMemoriaBadge>(this, [this] {
        isBadgeOnMemoria = IsMemoriaBadgeOn();
        isBadgeOnMember = IsMemberBadgeOn();
        PublishMessage();
    });
    OnAny<UpdateLibraryBadge, UnitOpenedMessage, UnitAvatarUpgradedMessage>(
        this, recompute(isBadgeOnLibrary, IsBadgeOnLibrary));
    OnAny<UpdateSetListBadge>(this, recompute(isBadgeOnSetList, IsBadgeOnSetList));
    OnAny<UpdateIsInventoryBadge>(this, recompute(isBadgeOnInventory, IsInventoryBadgeOn));
}

// OnWake only subscribes, so the flags stay false and unannounced until a message comes or this is
// called.
void ManagementBadgeManager::UpdateBadgeAll()
{
    isBadgeOnMember = IsMemberBadgeOn();
    isBadgeOnMemoria = IsMemoriaBadgeOn();
    isBadgeOnInventory = IsInventoryBadgeOn();
    isBadgeOnLibrary = IsBadgeOnLibrary();
    isBadgeOnSetList = IsBadgeOnSetList();
    PublishMessage();
}

void ManagementBadgeManager::PublishMessage() const
{
    Broker::Publish(ShowBadgeForMember{isBadgeOnMember});
    Broker::Publish(ShowBadgeForMemoria{isBadgeOnMemoria});
    Broker::Publish(ShowBadgeForInventory{isBadgeOnInventory});
    Broker::Publish(ShowBadgeForLibrary{isBadgeOnLibrary});
    Broker::Publish(ShowBadgeForSetList{isBadgeOnSetList});
    // Worked out from the same flags as the messages above, so the tab agrees with the list: if
    // the library alone is lit, this is true as well.
    Broker::Publish(ShowBadgeForManagement{isBadgeOnMember || isBadgeOnMemoria || isBadgeOnInventory ||
                                           isBadgeOnLibrary || isBadgeOnSetList});
}

REGISTER_COMPONENT(ManagementBadgeManager);

} // namespace Orvel
