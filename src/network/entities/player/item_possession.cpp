/*
 * Works out how much of an item the player holds by sending each item type to the entity that
 * keeps it. ToPossession is the centre: currencies come from a Wallet, stocked items from
 * HeldStock, and collectables from IsCollected as 1 or 0, with a missing entity counting as
 * nothing held. ToPossessionText turns the numbers into display text and treats coins and some
 * fragments specially. HasMeetConditionsPossessionItem asks instead whether the player already has
 * what the item leads to, and goes through the contents of boxes to find out.
 */
#include "network/entities/player/item_possession.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "masterdata/events/game_event.h"
#include "masterdata/events/ranking_event.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/items/items.h"
#include "masterdata/text_utility.h"
#include "masterdata/units/avatar.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/guild/chat_entity.h"
#include "network/entities/player/archive_entity.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/player_profile_entity.h"
#include "network/entities/player/player_set_list_entity.h"
#include "network/entities/units/player_avatar_entity.h"

namespace Orvel {

namespace {

// Copied by value, so that a default Wallet, all zeros, can take the place of a player who has not
// signed in.
struct Wallet {
    int64_t freeCoin = 0;
    int64_t paidCoin = 0;
    int64_t commonCoin = 0;
    int64_t money = 0;
    int64_t gem = 0;
    int64_t remakePoint = 0;
    int64_t legendPoint = 0;
};

// The defaults describe a card that is not held: closed, never awakened and without fragments.
// Callers use them through value_or instead of testing for a missing record.
struct HeldSubUnitMemoria {
    bool isOpen = false;
    bool isMaxAwakening = false;
    bool hasFragmentsForMaxAwakening = false;
    int awakeningCount = 0;
    int64_t fragmentQuantity = 0;
};

/// None before the player has signed in.
std::optional<Wallet> PlayerWallet()
{
    const auto entity = EntityRepository::GetOrNull<PlayerEntity>();
    if (!entity || !entity->Player)
        return std::nullopt;
    // Only Player has been tested above; Coin is expected to be set whenever Player is.
    const Coin& coin = *entity->Coin;
    const PlayerPlayer& player = *entity->Player;
    return Wallet{coin.free_coin, coin.paid_coin,      coin.common_coin,   player.money,
                  player.gem,     player.remake_point, player.legend_point};
}

std::optional<int64_t> HeldMemoriaFragments(int id)
{
    const auto entity = EntityRepository::GetOrNull<MemoriaFragmentEntity>();
    const auto fragment = entity ? entity->GetOrNull(id) : nullptr;
    // A missing record gives nullopt while a record of quantity 0 gives 0, and MemoriaFragmentText
    // treats the two differently.
    if (!fragment)
        return std::nullopt;
    return fragment->quantity;
}

/// A card is held once at most.
bool IsMemoriaHeld(int id)
{
    const auto entity = EntityRepository::GetOrNull<MemoriaEntity>();
    return entity && entity->GetMemoriaOrNull(id);
}

std::optional<HeldSubUnitMemoria> FindHeldSubUnitMemoria(int id)
{
    const auto entity = EntityRepository::GetOrNull<SubUnitMemoriaEntity>();
    const auto held = entity ? entity->GetOrNull(id) : nullptr;
    if (!held)
        return std::nullopt;
    return HeldSubUnitMemoria{held->IsOpen(), held->IsMaxAwakening(), held->HasMaxAwakeningFragmentQuantity(),
                              held->awakening_count, held->fragment_quantity};
}

/// What `read` says of the entity, or 0 or false while there is none.
template <class T, class Read>
auto FromEntity(Read read)
{
    const auto entity = EntityRepository::GetOrNull<T>();
    // Value-initializing the type that `read` returns also covers a Ref, which comes out null. The
    // medal case in HeldStock depends on that.
    return entity ? read(*entity) : std::invoke_result_t<Read, T&>();
}

int64_t HeldStock(ItemType type, int id)
{
    switch (type) {
    case ItemType::consumable_item:
        // GetItem makes and keeps a record for an id it lacks, so its result needs no null test,
        // but merely asking for a count can add an entry to the entity.
        return FromEntity<ConsumableItemEntity>([&](auto& items) { return items.GetItem(id)->Possession(); });
    case ItemType::equipment_fragment:
        return FromEntity<PlayerEquipmentFragmentEntity>([&](auto& fragments) { return fragments.Get(id)->quantity; });
    case ItemType::avatar_fragment:
        return FromEntity<PlayerAvatarEntity>([&](auto& avatars) { return avatars.GetFragmentPossession(id); });
    case ItemType::medal: {
        // Either the entity or the medal inside it can be missing. Both come out as a null Ref, so
        // one test covers them.
        const auto medal = FromEntity<PlayerMedalEntity>([&](auto& medals) { return medals.GetOrNull(id); });
        return medal ? medal->quantity : 0;
    }
    default: return 0;
    }
}

bool IsCollected(ItemType type, int id)
{
    using enum ItemType;
    switch (type) {
    case profile_icon_frame:
        return FromEntity<PlayerProfileEntity>([&](auto& profile) {
            return AnyEquals(profile.IconFrames, &PlayerProfileIconFrame::profile_icon_frame_id, id);
        });
    case profile_icon:
        return FromEntity<PlayerProfileEntity>(
            [&](auto& profile) { return AnyEquals(profile.Icons, &PlayerProfileIcon::profile_icon_id, id); });
    case profile_frame:
        return FromEntity<PlayerProfileEntity>(
            [&](auto& profile) { return AnyEquals(profile.Frames(), &PlayerProfileFrame::profile_frame_id, id); });
    case emblem:
        return FromEntity<PlayerEmblemEntity>(
            [&](auto& emblems) { return AnyEquals(emblems.Emblems(), &PlayerEmblem::emblem_id, id); });
    case music: return FromEntity<PlayerSetListEntity>([&](auto& setLists) { return setLists.HasMusic(id); });
    case movie: return FromEntity<ArchiveEntity>([&](auto& archive) { return archive.IsPossessionMovie(id); });
    case voice: return FromEntity<ArchiveEntity>([&](auto& archive) { return archive.IsPossessionVoice(id); });
    case still: return FromEntity<ArchiveEntity>([&](auto& archive) { return archive.IsPossessionStill(id); });
    case archive_photo:
        return FromEntity<ArchiveEntity>([&](auto& archive) { return archive.IsPossessionPhotoSelelct(id); });
    case stamp: return FromEntity<ChatStampEntity>([&](auto& stamps) { return stamps.HasStampItem(id); });
    // The cases above must match the group of types that ToPossession sends here. A type added
    // only there would count as not held, with nothing logged.
    default: return false;
    }
}

// Takes the id of the fragment, not of the card, and reaches the card through the master data. A
// card that is already open counts as much as one that can be opened now.
bool IsMemoriaComplete(int fragmentId)
{
    const auto fragment = Table<MemoriaFragmentData>().FirstOrDefaultWithErrorLog(fragmentId);
    const auto memoria = fragment ? fragment->Memoria() : nullptr;
    return memoria && (IsOpenable(*memoria) || IsOpen(*memoria));
}

bool IsSubUnitMemoriaComplete(int id)
{
    // The table is consulted only to log and refuse an id that has no row; the state itself comes
    // from the player's record.
    if (!Table<SubUnitMemoriaData>().FirstOrDefaultWithErrorLog(id))
        return false;
    const auto held = FindHeldSubUnitMemoria(id);
    // Enough fragments for the last awakening count as much as having reached it. A card can thus
    // be complete here while SubUnitMemoriaFragmentText still shows a count for its next step.
    return held && (held->hasFragmentsForMaxAwakening || held->isMaxAwakening);
}

std::string QuantityText(int64_t quantity, bool isTooltip)
{
    return LocalizationText::Format(isTooltip ? "CommonTooltip-02" : "CommonPossessionText-01",
                                    NumberUtility::ToRoundString(quantity));
}

std::string MemoriaFragmentText(int id, bool isTooltip)
{
    const auto quantity = HeldMemoriaFragments(id);
    // The complete text needs a fragment record as well as a complete card. A player with the card
    // open but no record of its fragment is shown a quantity of 0.
    if (!quantity || !IsMemoriaComplete(id))
        return QuantityText(quantity.value_or(0), isTooltip);
    return LocalizationText::Get(isTooltip ? "CommonPossessionText-MemoriaFragment-Tooltip"
                                           : "CommonPossessionText-MemoriaFragment");
}

std::string SubUnitMemoriaFragmentText(int id, bool isTooltip)
{
    const HeldSubUnitMemoria held = FindHeldSubUnitMemoria(id).value_or(HeldSubUnitMemoria());
    // A card that is not held arrives as the default value, so it leaves here with a quantity of
    // 0.
    if (!held.isOpen)
        return QuantityText(held.fragmentQuantity, isTooltip);
    if (held.isMaxAwakening) {
        return LocalizationText::Get(isTooltip ? "CommonPossessionText-SubUnitMemoriaFragment-MaxAwake-Tooltip"
                                               : "CommonPossessionText-SubUnitMemoriaFragment-MaxAwake");
    }
    const auto memoria = Table<SubUnitMemoriaData>().FirstOrDefaultWithErrorLog(id);
    // Looks up the step after the current one: with an awakeningCount of 2 it asks for step 3. If
    // that step needs 10 fragments and the player holds 7, the text is given 7 and 10; if there is
    // no such step, only the plain quantity is shown.
    const auto nextAwakening = memoria ? memoria->GetAwakeningSetting(held.awakeningCount + 1) : nullptr;
    if (!nextAwakening)
        return QuantityText(held.fragmentQuantity, isTooltip);
    return LocalizationText::Format(isTooltip ? "CommonPossessionText-SubUnitMemoriaFragment-Tooltip"
                                              : "CommonPossessionText-SubUnitMemoriaFragment",
                                    held.fragmentQuantity, nextAwakening->FragmentQuantity);
}

// Declared ahead because this and BoxMeetsConditions call each other, as a box can contain further
// boxes. One visitedBoxes set is passed through the whole walk.
bool MeetsConditions(ItemPair item, std::set<int>& visitedBoxes);

// The insert both marks the box and tells whether it was marked before. If box 1 holds box 2 and
// box 2 holds box 1, the second meeting with box 1 returns true, which ends the recursion and
// leaves the result to the other contents. A box the player still holds passes without being
// looked into.
bool BoxMeetsConditions(int id, std::set<int>& visitedBoxes)
{
    // A box met again, even inside itself, asks for nothing that its first visit does not.
    if (!visitedBoxes.insert(id).second || ToPossession(ItemType::consumable_item, id) >= 1)
        return true;
    const auto box = Table<ConsumableItemData>().FirstOrDefault(id);
    // Neither the row nor the contents are tested, because MeetsConditions calls this only for an
    // id that IsBox has accepted. One content that falls short fails the whole box.
    return All(GetBoxInItems(box->EffectType, id).value(),
               [&](ItemPair content) { return MeetsConditions(content, visitedBoxes); });
}

bool MeetsConditions(ItemPair item, std::set<int>& visitedBoxes)
{
    // Has to come before the switch: a box is itself a consumable item, and the default case would
    // judge it by its count alone.
    if (IsBox(item.type, item.id))
        return BoxMeetsConditions(item.id, visitedBoxes);
    switch (item.type) {
    case ItemType::sub_unit_memoria_fragment: return IsSubUnitMemoriaComplete(item.id);
    case ItemType::memoria_fragment: return IsMemoriaComplete(item.id);
    case ItemType::avatar_fragment: {
        const auto avatar = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(item.id);
        // Only an open avatar counts. Fragments in hand do not, however many there are.
        return avatar && IsOpen(*avatar);
    }
    default: return ToPossession(item.type, item.id) > 0;
    }
}

} // namespace

int64_t ToPossession(ItemType type, int id)
{
    using enum ItemType;
    // Zeros stand in before sign-in, so the currency cases below need no test of their own.
    const Wallet wallet = PlayerWallet().value_or(Wallet());
    switch (type) {
    // The sum of all three purses: 100 free, 50 paid and 20 common coins give 170. The other coin
    // types each read a single purse.
    case coin: return wallet.freeCoin + wallet.paidCoin + wallet.commonCoin;
    case paid_coin: return wallet.paidCoin;
    case common_coin: return wallet.commonCoin;
    case free_coin: return wallet.freeCoin;
    case money: return wallet.money;
    case gem: return wallet.gem;
    case remake_point: return wallet.remakePoint;
    case legend_point: return wallet.legendPoint;
    case memoria: return IsMemoriaHeld(id) ? 1 : 0;
    case memoria_fragment: return HeldMemoriaFragments(id).value_or(0);
    case sub_unit_memoria_fragment: return FindHeldSubUnitMemoria(id).value_or(HeldSubUnitMemoria()).fragmentQuantity;
    case consumable_item:
    case equipment_fragment:
    case avatar_fragment:
    case medal: return HeldStock(type, id);
    case profile_icon_frame:
    case emblem:
    case music:
    case movie:
    case voice:
    case still:
    case profile_icon:
    case stamp:
    case profile_frame:
    case archive_photo: return IsCollected(type, id) ? 1 : 0;
    default: LogError("ToPossession does not support ItemType ({0})", type); return 0;
    }
}

std::string ToPossessionText(ItemType type, int id, bool isTooltip)
{
    using enum ItemType;
    // Before sign-in the text is empty rather than a quantity of 0, whereas ToPossession returns 0
    // in the same state.
    const auto wallet = PlayerWallet();
    if (!wallet)
        return {};
    switch (type) {
    case common_coin:
    // Either type shows both purses together, unlike ToPossession. With 100 free and 20 common
    // coins each text says 120, while ToPossession(free_coin) is 100. Paid coins are left out.
    case free_coin: return QuantityText(wallet->commonCoin + wallet->freeCoin, isTooltip);
    case memoria_fragment: return MemoriaFragmentText(id, isTooltip);
    case sub_unit_memoria_fragment: return SubUnitMemoriaFragmentText(id, isTooltip);
    // ToPossession has no case for these types and would log an error, so they are answered before
    // the default can reach it.
    case equipment:
    case vip_point:
    case passport:
    case mission_pass:
    case stage_up_pass:
    case group_links_card_fragment: return {};
    default: return QuantityText(ToPossession(type, id), isTooltip);
    }
}

bool HasMeetConditionsPossessionItem(ItemType type, int id)
{
    // A new set for each question, since marks left by an earlier one would make its boxes count
    // as met without a look inside.
    std::set<int> visitedBoxes;
    return MeetsConditions({type, id}, visitedBoxes);
}

int64_t ToPossession(TargetRarity targetRarity)
{
    const int itemId = ToItemId(targetRarity);
    // An id of 0 is taken as no item. Passing it on would have ConsumableItemEntity create a
    // record for it.
    return itemId == 0 ? 0 : Orvel::ToPossession(ItemType::consumable_item, itemId);
}

bool HasSufficientChallengeCountAddableItem(const IGameEventChallengeCountAddable& event)
{
    return ToPossession(event.GetChallengeCountAdditionalItemType(), event.GetChallengeCountAdditionalItemId()) > 0;
}

bool IsSufficientItem(const RaidRankingEventPresentBonusData& bonus)
{
    // Holding exactly the quantity asked for is enough: with an ItemQuantity of 3, holding 3
    // passes and holding 2 does not.
    return ToPossession(bonus.ItemType, bonus.ItemId) >= bonus.ItemQuantity;
}

const std::vector<Ref<SubUnitMemoriaAwakeningItem>>& HeldAwakeningItems(const SubUnitMemoriaData& card)
{
    const auto& items = card.AwakeningItems();
    // The counts are written into the card's own items, although the card is const, and the list
    // returned is that same list. It is a snapshot: the numbers do not follow later changes in
    // possession, and the next call for this card overwrites them for everyone who holds the list.
    for (const auto& item : items)
        item->Quantity = item->ItemId == 0 ? 0 : ToPossession(item->ItemType, item->ItemId);
    return items;
}

} // namespace Orvel
