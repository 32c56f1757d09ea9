#pragma once

#include "base/containers/ordered_map.h"
#include "network/apis/player/appearance_records.h"
#include "network/entities/player/produce_set_list_shuffle.h"
#include "network/entity_repository.h"

#include <set>

namespace Orvel {

struct BattleMusicData;

/// The battle music that the player owns, and which of it plays in each game mode. The arenas share one set list.
class PlayerSetListEntity : public Entity<PlayerSetListEntity> {
public:
    using SetList = std::vector<Ref<SetListPlayerSetList>>;

    PlayerSetListEntity(const SetList& setList, const std::vector<int>& musicIds);

    /// Nothing, after an error, for a mode that has no list.
    std::optional<SetList> GetSetList(GameMode gameMode) const;
    std::optional<SetList> GetCurrentSetList(GameMode gameMode) const { return GetSetList(gameMode); }
    SetList GetAllSetList() const;
    /// The music is in the list of a mode that the player has unlocked.
    bool HasSetList(int id) const;
    void EditSetList(GameMode gameMode, int musicId, int index);
    /// Empty, after an error, when there is nothing to play.
    Row<BattleMusicData> GetCurrentBattleMusic(GameMode gameMode) const;

    int Possesion() const { return static_cast<int>(PossessionMusicIds.size()); }
    bool HasMusic(int id) const { return PossessionMusicIds.contains(id); }
    void UpdateMusic(const ItemUpdatedItem& item);
    bool IsNewMusic(int id) const;
    bool IsUnreadSetListBadge() const { return !NewMusicIds.empty(); }
    void RemoveNewMusicBadge(int id);

    /// The place in the stage set list, or -1 before the first battle on this device.
    int CurrentIndexProduceMusic() const { return currentIndexProduceMusic; }
    void NextIndexForProduceMusic();
    /// An index outside the list becomes 0.
    void UpdateIndexForProduceMusic(int index);
    void UpdateIdForProduceMusic(int index, int battleMusicId);
    bool IsEnableShuffle() const { return produceSetListShuffle.IsEnable(); }
    void SetShuffle(bool isEnable);

    std::set<int> PossessionMusicIds;
    /// Not yet looked at, in the order obtained.
    std::vector<int> NewMusicIds;

private:
    void UpdateSetList(const SetList& setList);
    void AddNewMusic(int id);
    void ReadNewMusic();
    void WritePrefsNewMusic() const;

    OrderedMap<GameMode, SetList> currentSetList;
    int currentIndexProduceMusic;
    ProduceSetListShuffle produceSetListShuffle;
};

} // namespace Orvel
