/*
 * Keeps what the player has collected, such as costumes, medals, home photos and consumable items,
 * with a separate entity for each kind. Several of them look an id up before adding it, so that a
 * repeat does not make a second entry. Medals, consumable items and tutorial progress also publish
 * a message when they change. The home photo entity does more: it keeps eyecatch movies apart from
 * the other galleries and fills in an avatar where none is set.
 */
#include "network/entities/player/player_collections.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "engine/reactive/broker.h"
#include "masterdata/tables/media/movies.h"
#include "masterdata/units/avatar.h"
#include "messages/item_messages.h"
#include "messages/player_messages.h"
#include "network/apis/player/appearance.h"
#include "network/apis/player/profile_records.h"

namespace Orvel {

namespace {

bool IsEyecatch(const PlayerGallery& gallery)
{
    // The type is tested first because an id means something only within its own type: a still
    // with id 5 must not be looked up as movie 5.
    if (gallery.ItemType() != ItemType::movie)
        return false;
    const auto movie = Table<MovieData>().FirstOrDefaultWithErrorLog(gallery.id);
    return movie && movie->IsEyecatch();
}

} // namespace

PlayerCostumeEntity::PlayerCostumeEntity(const std::vector<Ref<CostumePlayerCostume>>& costumes)
{
    for (const auto& costume : costumes)
        Update(costume);
}

bool PlayerCostumeEntity::HasCostume(int costumeId, int characterId) const
{
    const auto costume = playerCostumes.GetOrDefault(costumeId);
    // Holding the costume is not enough; it must also list this character.
    return costume && Contains(costume->character_ids, characterId);
}

void PlayerCostumeEntity::Update(const Ref<CostumePlayerCostume>& costume)
{
    if (costume)
        playerCostumes[costume->costume_id] = costume;
    else
        LogError("The costume is null");
}

void PlayerHairEntity::AddPossessionHairId(int hairId)
{
    if (Contains(possessionHairIds, hairId))
        LogInfo("Tried to add HairId ({0}), which is already held", hairId);
    else
        possessionHairIds.push_back(hairId);
}

void PlayerEmblemEntity::ReceivedPresentItem(const ItemUpdatedItem& updatedItem)
{
    const auto emblem = New<PlayerEmblem>(updatedItem.id, updatedItem.inserted_at);
    // This record is built by hand and not read from an answer, so the step that follows
    // deserialization has to be called here, before the emblem is added.
    emblem->OnAfterDeserialize();
    Add(emblem);
}

Ref<MedalPlayerMedal> PlayerMedalEntity::GetOrNull(int id) const
{
    return FindEquals(medals, &MedalPlayerMedal::medal_id, id);
}

void PlayerMedalEntity::Update(int id, int newQuantity)
{
    const auto medal = GetOrNull(id);
    // Published before the write, because the last value needs the old quantity. Going from 5 to 8
    // sends true, as does a first medal, while 8 to 5 or 5 to 5 sends false. Handlers should take
    // the quantity from the message, as the entity may still hold the old one.
    Broker::Publish(MedalQuantityChangedMessage{id, newQuantity, !medal || medal->quantity < newQuantity});
    if (medal)
        medal->quantity = newQuantity;
    else
        medals.push_back(New<MedalPlayerMedal>(id, newQuantity));
}

bool PlayerExchangedBgmEntity::HasBgm(int id) const
{
    return Contains(exchangedBgmIds, id);
}

void PlayerExchangedBgmEntity::Update(int exchangedBgmId)
{
    if (!HasBgm(exchangedBgmId))
        exchangedBgmIds.push_back(exchangedBgmId);
}

PlayerHomePhotoEntity::PlayerHomePhotoEntity(Ref<PlayerPlayerSettingPhoto> setting) : currentSetting(std::move(setting))
{
    SetGallery(currentSetting->galleries);
}

Ref<PlayerPlayerSettingPhoto> PlayerHomePhotoEntity::Setting()
{
    // An id of 0 means that no avatar is set. If UseTutorialAvatar finds none either, the id stays
    // 0 and the next call tries again.
    if (currentSetting->unit_avatar_id == 0)
        UseTutorialAvatar();
    return currentSetting;
}

void PlayerHomePhotoEntity::Update(const PlayerPhotoChangeResponse& changeResponse)
{
    currentSetting->unit_avatar_id = changeResponse.unit_avatar_id;
    currentSetting->is_main_unit = changeResponse.is_main_unit;
    currentSetting->switch_bgm_id = changeResponse.switch_bgm_id;
    currentSetting->bgm_updated_at = changeResponse.bgm_updated_at;
    currentSetting->UpdateBgmUpdatedAt();
    SetGallery(changeResponse.galleries);
}

// Taking the list by value matters: the constructor passes currentSetting->galleries itself, which
// is cleared below before the loop. Through a reference there would be nothing left to sort.
void PlayerHomePhotoEntity::SetGallery(std::vector<Ref<PlayerGallery>> galleries)
{
    eyecatchGalleries.clear();
    currentSetting->galleries.clear();
    for (const auto& gallery : galleries)
        (IsEyecatch(*gallery) ? eyecatchGalleries : currentSetting->galleries).push_back(gallery);
}

void PlayerHomePhotoEntity::TutorialUpdate(const std::vector<int>& photoIds)
{
    // Starts a new record, so a Ref obtained earlier from Setting() no longer follows this entity.
    currentSetting = New<PlayerPlayerSettingPhoto>();
    // Each entry is a still, which IsEyecatch never accepts, so the list does not have to go
    // through SetGallery.
    currentSetting->galleries = Select(photoIds, [](int id) { return New<PlayerGallery>(id, ToInt(ItemType::still)); });
    UseTutorialAvatar();
}

namespace {

std::function<int()>& TutorialMainUnitSource()
{
    // Created on first use, so the source can be set at any point of start-up. It is shared by all
    // instances and empty until then.
    static std::function<int()> source;
    return source;
}

} // namespace

void PlayerHomePhotoEntity::SetTutorialMainUnitSource(std::function<int()> source)
{
    TutorialMainUnitSource() = std::move(source);
}

void PlayerHomePhotoEntity::UseTutorialAvatar()
{
    const auto& source = TutorialMainUnitSource();
    const auto avatar =
        source ? Table<MainUnitAvatarData>().FirstWhere(&MainUnitAvatarData::WearableMainUnitId, source()) : nullptr;
    currentSetting->is_main_unit = true;
    currentSetting->unit_avatar_id = avatar ? avatar->Id : 0;
}

ConsumableItemEntity::ConsumableItemEntity(const std::vector<Ref<ItemPlayerConsumableItem>>& playerItems)
{
    for (const auto& playerItem : playerItems)
        AddItem(playerItem->item_id, New<ConsumableItem>(playerItem));
}

Ref<ConsumableItem> ConsumableItemEntity::GetItem(int itemId)
{
    // The result is never null. Asking for an unknown id 7 creates an entry for it that stays in
    // the items, so a loop over the live items must not end up here.
    if (!items.ContainsKey(itemId))
        AddItem(itemId, New<ConsumableItem>(itemId));
    return items.At(itemId);
}

void ConsumableItemEntity::ReceivedPresentItem(int itemId, int quantity)
{
    // The item is updated before the message goes out, so a handler that asks for it gets the new
    // state.
    GetItem(itemId)->UpdatePossession(quantity);
    Broker::Publish<IUpdatePlayerConsumableItemMessage>({itemId});
}

bool ConsumableItemEntity::IsBadgeOn() const
{
    // Over a copy, since asking a box about its key may add that key to the items.
    return Any(items.Values(), &ConsumableItem::IsBadgeOn);
}

bool PlayerTutorialEntity::IsSequenceFinished(int id) const
{
    return Contains(finishedIdList, id);
}

void PlayerTutorialEntity::Add(int id)
{
    // A repeated id stops here, so the message goes out once for each finished sequence.
    if (IsSequenceFinished(id))
        return;
    // Stored before publishing, so a handler that calls IsSequenceFinished for this id gets true.
    finishedIdList.push_back(id);
    Broker::Publish(UpdatePlayerTutorialEntityMessage{id});
}

} // namespace Orvel
