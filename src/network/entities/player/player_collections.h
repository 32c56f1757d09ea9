#pragma once

#include "base/containers/ordered_map.h"
#include "network/apis/player/appearance_records.h"
#include "network/entity_repository.h"
#include "network/models/consumable_item.h"

#include <functional>

namespace Orvel {

struct PlayerEmblem;
struct PlayerPhotoChangeResponse;

/// The costumes that the members own, by costume id.
class PlayerCostumeEntity : public Entity<PlayerCostumeEntity> {
public:
    explicit PlayerCostumeEntity(const std::vector<Ref<CostumePlayerCostume>>& costumes);

    const OrderedMap<int, Ref<CostumePlayerCostume>>& PlayerCostumes() const { return playerCostumes; }
    bool HasCostume(int costumeId, int characterId) const;
    void Update(const Ref<CostumePlayerCostume>& costume);

private:
    OrderedMap<int, Ref<CostumePlayerCostume>> playerCostumes;
};

/// The hair styles that the player owns.
class PlayerHairEntity : public Entity<PlayerHairEntity> {
public:
    explicit PlayerHairEntity(std::vector<int> hairIds) : possessionHairIds(std::move(hairIds)) {}

    const std::vector<int>& PossessionHairIds() const { return possessionHairIds; }
    void AddPossessionHairId(int hairId);

private:
    std::vector<int> possessionHairIds;
};

/// The emblems that the player has earned.
class PlayerEmblemEntity : public Entity<PlayerEmblemEntity> {
public:
    explicit PlayerEmblemEntity(const std::vector<Ref<PlayerEmblem>>& emblems) { Update(emblems); }

    const std::vector<Ref<PlayerEmblem>>& Emblems() const { return emblems; }
    void Update(const std::vector<Ref<PlayerEmblem>>& newEmblems) { emblems = newEmblems; }
    void Add(Ref<PlayerEmblem> emblem) { emblems.push_back(std::move(emblem)); }
    void ReceivedPresentItem(const ItemUpdatedItem& updatedItem);

private:
    std::vector<Ref<PlayerEmblem>> emblems;
};

/// The player's stock of each medal.
class PlayerMedalEntity : public Entity<PlayerMedalEntity> {
public:
    explicit PlayerMedalEntity(std::vector<Ref<MedalPlayerMedal>> medals) : medals(std::move(medals)) {}

    const std::vector<Ref<MedalPlayerMedal>>& Medals() const { return medals; }
    Ref<MedalPlayerMedal> GetOrNull(int id) const;
    void Update(int id, int newQuantity);

private:
    std::vector<Ref<MedalPlayerMedal>> medals;
};

/// The home music that the player has exchanged medals for.
class PlayerExchangedBgmEntity : public Entity<PlayerExchangedBgmEntity> {
public:
    explicit PlayerExchangedBgmEntity(std::vector<int> bgmIds) : exchangedBgmIds(std::move(bgmIds)) {}

    const std::vector<int>& ExchangedBgmIds() const { return exchangedBgmIds; }
    bool HasBgm(int id) const;
    void Update(int exchangedBgmId);

private:
    std::vector<int> exchangedBgmIds;
};

/// The home screen's avatar, gallery and music.
class PlayerHomePhotoEntity : public Entity<PlayerHomePhotoEntity> {
public:
    explicit PlayerHomePhotoEntity(Ref<PlayerPlayerSettingPhoto> setting);

    /// A setting with no avatar is first given that of the tutorial's main unit.
    Ref<PlayerPlayerSettingPhoto> Setting();
    /// Without the eyecatch movies.
    const std::vector<Ref<PlayerGallery>>& Galleries() const { return currentSetting->galleries; }
    const std::vector<Ref<PlayerGallery>>& EyecatchGalleries() const { return eyecatchGalleries; }

    void Update(const PlayerPhotoChangeResponse& changeResponse);
    /// Sets the eyecatch movies apart from the rest.
    void SetGallery(std::vector<Ref<PlayerGallery>> galleries);
    void TutorialUpdate(const std::vector<int>& photoIds);

    /// Where the tutorial's main unit is read, which the tutorial gives; without it, no avatar is found.
    static void SetTutorialMainUnitSource(std::function<int()> source);

private:
    void UseTutorialAvatar();

    Ref<PlayerPlayerSettingPhoto> currentSetting;
    std::vector<Ref<PlayerGallery>> eyecatchGalleries;
};

/// The player's consumable items, by item id.
class ConsumableItemEntity : public Entity<ConsumableItemEntity> {
public:
    explicit ConsumableItemEntity(const std::vector<Ref<ItemPlayerConsumableItem>>& playerItems);

    const OrderedMap<int, Ref<ConsumableItem>>& Items() const { return items; }
    /// Adds an empty entry for an item that the player has never held, so not to be called while walking `Items`.
    Ref<ConsumableItem> GetItem(int itemId);
    void AddItem(int itemId, Ref<ConsumableItem> item) { items[itemId] = std::move(item); }
    /// `quantity` is the new total.
    void ReceivedPresentItem(int itemId, int quantity);
    bool IsBadgeOn() const;

private:
    OrderedMap<int, Ref<ConsumableItem>> items;
};

/// The tutorial sequences that the player has finished.
class PlayerTutorialEntity : public Entity<PlayerTutorialEntity> {
public:
    explicit PlayerTutorialEntity(std::vector<int> finishedIds) : finishedIdList(std::move(finishedIds)) {}

    const std::vector<int>& FinishedIdList() const { return finishedIdList; }
    bool IsSequenceFinished(int id) const;
    void Add(int id);

private:
    std::vector<int> finishedIdList;
};

} // namespace Orvel
