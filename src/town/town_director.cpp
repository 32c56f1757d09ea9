/*
 * Keeps decks, worn equipment and badges in step with what happens elsewhere while the town is
 * open. OnWake subscribes to the brokers, and the handlers either publish a follow-up message at
 * once or set a flag that a later step consumes. A rank or VIP gain takes the long way: it is
 * noted in a member, a unit list request is asked for by message, and the answer runs
 * RefreshAssignments and then RefreshDecks. That chain ends in an UpdatedUnitMessage, sent only
 * when the data it announces has been brought up to date.
 */
#include "town/town_director.h"

#include "common/dialogs/terms_dialog.h"
#include "engine/scene/component_registry.h"
#include "masterdata/tables/shop/vip.h"
#include "messages/application_messages.h"
#include "messages/badge_messages.h"
#include "messages/equipment_messages.h"
#include "messages/item_messages.h"
#include "messages/memoria_messages.h"
#include "messages/unit_messages.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/cards/constants.h"
#include "network/apis/units/unit.h"
#include "network/entities/units/deck_assignment_entity.h"
#include "network/entities/units/deck_entity.h"
#include "sound/sound_messages.h"
#include "view/bgm_switcher.h"

namespace Orvel {
namespace {

void RebuildDecks()
{
    EntityRepository::Get<DeckEntity>()->NotifyUpdate();
    Broker::Publish(UpdatedUnitMessage{});
}

void RefreshWornEquipment()
{
    EntityRepository::Get<DeckEntity>()->UpdateEquipments();
    Broker::Publish(UpdatedUnitMessage{});
}

// Unlike the two helpers above, this marks the message as following a unit list answer, so
// listeners can tell the two cases apart.
void AnnounceUnitList()
{
    Broker::Publish(UpdatedUnitMessage{.IsAfterResponseUnitList = true});
}

} // namespace

void TownDirector::OnWake()
{
    // With a dot this is the member, the town's own broker. Broker:: below names the class,
    // because a name before :: is never looked up as an object, so those subscriptions go to the
    // shared one.
    Broker.Receive<OpenSpecialCommercialTransactionMessage>().Subscribe(
        this, [this](const OpenSpecialCommercialTransactionMessage& message) {
            OpenSpecialCommercialTransaction(message.IsFrontTopCanvas, message.IsHideWalletBar);
        });
    // Subscribes to the sound interface and picks out the stop message by its dynamic type. Other
    // sound messages pass without effect.
    Broker::Receive<ISoundMessage>().Subscribe(this, [](const ISoundMessage& message) {
        if (dynamic_cast<const StopBgmMessage*>(&message))
            ComponentLocator::Get<BgmSwitcher>()->SetupBgm(BgmSwitcher::DefaultViewName);
    });
    FollowPlayer();
    FollowUnits();
    FollowEquipment();
    FollowBadges();
    Broker::Publish(ToggleRegularlyApiRequest{.IsPause = false});
}

void TownDirector::FollowPlayer()
{
    Broker::Receive<PlayerRankUpMessage>().Subscribe(this, std::bind_front(&TownDirector::OnRankUp, this));
    Broker::Receive<PlayerVipLevelUpMessage>().Subscribe(this, std::bind_front(&TownDirector::OnVipLevelUp, this));
}

void TownDirector::FollowUnits()
{
    // Nothing in this class clears the flag again, so from here on each UpdateUnitMessage is
    // dropped before it can send a request.
    Broker::Receive<PreparationRebootMessage>().Subscribe(this, [this] { isLeaving = true; });
    Broker::Receive<UpdateUnitMessage>().Subscribe(this, [this](const UpdateUnitMessage& message) {
        if (isLeaving)
            return;
        const auto task = APIRequestTask::ToTask(UnitListRequest(), message.IsBlockTap);
        AddToTaskQueue(task->OnResponse(this, [this](const Ref<UnitListResponse>&) { RefreshAssignments(); }));
    });
    Broker::Receive<UnitAvatarUpgradedMessage>().Subscribe(this, RebuildDecks);
    Broker::Receive<UnitOpenedMessage>().Subscribe(this, RebuildDecks);
}

void TownDirector::FollowEquipment()
{
    Broker::Receive<IAddPlayerEquipmentMessage>().Subscribe(this, RefreshWornEquipment);
    Broker::Receive<IRemovePlayerEquipmentMultipleMessage>().Subscribe(this, RefreshWornEquipment);
    // A changed lock updates the equipment held by the decks but publishes no UpdatedUnitMessage,
    // unlike adding or removing a piece.
    Broker::Receive<UpdateLockEquipmentMessage>().Subscribe(
        this, [] { EntityRepository::Get<DeckEntity>()->UpdateEquipments(); });

    // One answer may update hundreds of pieces.
    Broker::Receive<IUpdatePlayerEquipmentMessage>().Subscribe(
        this, [this](const IUpdatePlayerEquipmentMessage& message) {
            // Only marks the work as due. OnLateUpdate then does a single refresh, so 300 messages
            // before it cost one pass instead of 300.
            if (message.UpdatedPlayerEquipmentId() != EquipmentConstants::EmptyEquipmentPlayerId)
                isEquipmentRefreshDue = true;
        });
}

void TownDirector::OnLateUpdate()
{
    // The flag is cleared before the refresh runs, so an update that arrives during the refresh
    // sets it again and is handled next time.
    if (std::exchange(isEquipmentRefreshDue, false))
        RefreshWornEquipment();
}

void TownDirector::FollowBadges()
{
    const auto updateMemoriaBadge = [] { Broker::Publish(UpdateMemoriaBadge{}); };
    Broker::Receive<UpdateMemoriaFragmentMessage>().Subscribe(this, updateMemoriaBadge);
    Broker::Receive<UpdateMemoriaMessage>().Subscribe(this, updateMemoriaBadge);
    // Goes through UpdateMemoriaMessage, which the subscription above turns into the badge update,
    // so one mission change reaches the listeners of both.
    Broker::Receive<UpdateMemoriaMissionMessage>().Subscribe(this, [] { Broker::Publish(UpdateMemoriaMessage{}); });
    Broker::Receive<IUpdatePlayerConsumableItemMessage>().Subscribe(this,
                                                                    [] { Broker::Publish(UpdateIsInventoryBadge{}); });
}

void TownDirector::OnRankUp(const PlayerRankUpMessage& rankUp)
{
    // Merges gains that are still waiting: the first BeforeRank stays and the newest AfterRank
    // wins. 10 to 11 followed by 11 to 12 becomes 10 to 12.
    playerRankUpMessage = {playerRankUpMessage.value_or(rankUp).BeforeRank, rankUp.AfterRank};
    Broker::Publish(UpdateUnitMessage{.IsBlockTap = false});
}

void TownDirector::OnVipLevelUp(const PlayerVipLevelUpMessage& levelUp)
{
    constexpr VipBonusType Decks = VipBonusType::max_deck_number;
    // Most of the work hangs on the deck total: if both levels give the same number of decks,
    // nothing is fetched.
    if (TotalBonusValue(Decks, levelUp.BeforeVipLevel) == TotalBonusValue(Decks, levelUp.AfterVipLevel))
        return;
    hasDeckCountChanged = true;
    Broker::Publish(UpdateUnitMessage{.IsBlockTap = false});
}

void TownDirector::RefreshAssignments()
{
    if (!playerRankUpMessage)
        return RefreshDecks(false);

    // Copies of the ranks, since OnRankUp may replace the member while the request is under way.
    // If 10 to 11 is being requested and rank 12 arrives, the member becomes 10 to 12, fails the
    // comparison below and survives for the next refresh.
    const auto [beforeRank, afterRank] = *playerRankUpMessage;
    EntityRepository::Get<DeckAssignmentEntity>()->RequestApi(beforeRank, afterRank, this, [this, afterRank] {
        RefreshDecks(true);
        // A rank gained meanwhile is left for the refresh that it has asked for.
        if (playerRankUpMessage && playerRankUpMessage->AfterRank == afterRank)
            playerRankUpMessage.reset();
    });
}

void TownDirector::RefreshDecks(bool hasRankedUp)
{
    const Ref<DeckEntity> decks = EntityRepository::Get<DeckEntity>();
    // The exchange stands first so that short-circuiting cannot skip it: the flag is cleared
    // whichever condition holds. When decks are fetched, the announcement waits for their answer.
    if (std::exchange(hasDeckCountChanged, false) || hasRankedUp || decks->IsMaxPositionUpdated())
        decks->RequestDeckList(this, AnnounceUnitList, true);
    else
        AnnounceUnitList();
}

void TownDirector::OpenSpecialCommercialTransaction(bool isFrontTopCanvas, bool isHideWalletBar)
{
    OpenNotice("SpecialCommercialTransactions.txt", "SpecialCommercialTransaction-Title", isFrontTopCanvas,
               isHideWalletBar);
}

void TownDirector::OpenActOnSettlement(bool isFrontTopCanvas)
{
    OpenNotice("ActOnSettlement.txt", "ActOnSettlement-Title", isFrontTopCanvas, false);
}

void TownDirector::OpenNotice(std::string fileName, std::string titleKey, bool isFrontTopCanvas, bool isHideWalletBar)
{
    // The text arrives through a callback, so the lambda keeps its own copies of the title key and
    // the flags.
    TermsUtility::RequestText(this, std::move(fileName), [=](const std::string& header, const std::string& body) {
        TermsUtility::PushTermsDialog(titleKey, header, body, isFrontTopCanvas, isHideWalletBar);
    });
}

REGISTER_COMPONENT(TownDirector);

} // namespace Orvel
