/*
 * Keeps the battle music chosen for each game mode, the songs owned, and the songs still marked as
 * new. The stage list is sorted and played by an index that is saved between sessions, moved on
 * either by one or by the shuffle; other modes use their first entry. The new marks are saved as
 * text whenever they change and read back by the constructor. Entries are shared references, so an
 * edit made through a copied list reaches the held one.
 */
#include "network/entities/player/player_set_list_entity.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "base/text/text.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/reactive/broker.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/tables/media/music.h"
#include "messages/archive_messages.h"
#include "messages/badge_messages.h"
#include "messages/player_messages.h"
#include "network/entities/player/player_standing.h"

namespace Orvel {

namespace {

// Used when no index has been saved. It lies before the first entry, so the first step forward
// without shuffle gives -1 + 1 = 0.
constexpr int NoIndex = -1;

// All PvP modes share a single list, kept under `pvp`. Look up and publish with the result, not
// with the mode passed in.
GameMode SetListModeOf(GameMode gameMode)
{
    return IsPvp(gameMode) ? GameMode::pvp : gameMode;
}

bool IsValidMusic(int id)
{
    const auto music = Table<BattleMusicData>().FirstOrDefault(id);
    return music && music->IsValid();
}

} // namespace

// The shuffle's size is counted from the argument, as `currentSetList` is not filled until the
// body runs.
PlayerSetListEntity::PlayerSetListEntity(const SetList& setList, const std::vector<int>& musicIds)
    : PossessionMusicIds(musicIds.begin(), musicIds.end()),
      currentIndexProduceMusic(StoredSettings::GetInt(StoredSettingsKeys::ProduceSetListIndex, NoIndex)),
      produceSetListShuffle(Count(setList, [](const auto& entry) { return entry->GameMode() == GameMode::stage; }))
{
    UpdateSetList(setList);
    ReadNewMusic();
}

void PlayerSetListEntity::UpdateSetList(const SetList& setList)
{
    for (const auto& entry : setList)
        currentSetList[entry->GameMode()].push_back(entry);
    // The saved index is a position in this order, so the stage list must be sorted before the
    // index is used.
    if (SetList* stageList = currentSetList.Find(GameMode::stage))
        *stageList = OrderBy(*stageList, &SetListPlayerSetList::set_list_number);
    Broker::Publish(UpdatePlayerSetListEntityMessage{GameMode::stage});
}

// Returns a copy of the list, but its entries are the held ones. A mode without a list is logged
// and gives no value, which callers must check.
std::optional<PlayerSetListEntity::SetList> PlayerSetListEntity::GetSetList(GameMode gameMode) const
{
    if (const SetList* list = currentSetList.Find(SetListModeOf(gameMode)))
        return *list;
    LogError("gameMode: {0} no such type.", SetListModeOf(gameMode));
    return std::nullopt;
}

PlayerSetListEntity::SetList PlayerSetListEntity::GetAllSetList() const
{
    return SelectMany(currentSetList.Values(), std::identity());
}

// Songs in the list of a locked mode do not count.
bool PlayerSetListEntity::HasSetList(int id) const
{
    return Any(GetAllSetList(),
               [&](const auto& entry) { return entry->music_id == id && !IsLocked(entry->GameMode()); });
}

// Writing to the entry through the copy changes the held set list, since both refer to the same
// entry. A missing list or an index outside it changes nothing and publishes nothing.
void PlayerSetListEntity::EditSetList(GameMode gameMode, int musicId, int index)
{
    const auto list = GetSetList(gameMode);
    if (!list)
        return;
    if (!IsInRange(*list, index)) {
        LogError("index: {0}, count: {1} reads outside the list.", index, list->size());
        return;
    }

    (*list)[index]->music_id = musicId;
    if (gameMode == GameMode::stage && IsEnableShuffle())
        produceSetListShuffle.Clear(currentIndexProduceMusic);
    Broker::Publish(UpdatePlayerSetListEntityMessage{SetListModeOf(gameMode)});
}

// With a saved index of 2, the stage plays its third entry, while other modes take entry 0. An
// empty list, an index without an entry and an id without a row each log their own error and
// return null.
Row<BattleMusicData> PlayerSetListEntity::GetCurrentBattleMusic(GameMode gameMode) const
{
    const SetList list = currentSetList.GetOrDefault(SetListModeOf(gameMode));
    if (list.empty()) {
        LogError("The set list's BattleMusic is not valid; check the server's response.");
        return nullptr;
    }
    const auto entry = AtOrDefault(list, gameMode == GameMode::stage ? currentIndexProduceMusic : 0);
    if (!entry) {
        LogError("The set list's BattleMusic for the produce is not valid; check the server's response.");
        return nullptr;
    }
    const auto music = Table<BattleMusicData>().FirstOrDefault(entry->music_id);
    if (!music)
        LogError("The BattleMusicID is not valid; check the server's response or the master data's IDs.");
    return music;
}

// Items of another type, and songs without a valid row, are turned away before anything changes.
// The new mark is added and saved before the messages go out, so the badge is redrawn from the new
// state.
void PlayerSetListEntity::UpdateMusic(const ItemUpdatedItem& item)
{
    if (item.ItemType() != ItemType::music) {
        LogError("ItemType ({}) is not {}", ItemType::music, item.ItemType());
        return;
    }
    if (!IsValidMusic(item.id))
        return;

    PossessionMusicIds.insert(item.id);
    AddNewMusic(item.id);
    WritePrefsNewMusic();
    Broker::Publish(UpdateSetListBadge{});
    Broker::Publish(UpdateArchiveContentMessage{});
}

bool PlayerSetListEntity::IsNewMusic(int id) const
{
    return Contains(NewMusicIds, id);
}

// Removing the first match is enough, because `AddNewMusic` keeps each id once.
void PlayerSetListEntity::RemoveNewMusicBadge(int id)
{
    RemoveFirst(NewMusicIds, id);
    WritePrefsNewMusic();
    Broker::Publish(UpdateSetListBadge{});
}

void PlayerSetListEntity::AddNewMusic(int id)
{
    if (!IsNewMusic(id))
        NewMusicIds.push_back(id);
}

// Pieces that are not numbers and songs no longer valid are skipped, which also covers the empty
// end left by the last comma. The stored text is not rewritten here.
void PlayerSetListEntity::ReadNewMusic()
{
    for (const std::string& part : Split(StoredSettings::GetString(StoredSettingsKeys::NewMusicList()), ",")) {
        if (const auto id = TryParseInt(part); id && IsValidMusic(*id))
            AddNewMusic(*id);
    }
}

// Each id is followed by a comma, so 5 and 12 are saved as "5,12,". `ReadNewMusic` relies on this
// form.
void PlayerSetListEntity::WritePrefsNewMusic() const
{
    std::string text;
    for (const int id : NewMusicIds)
        text += fmt::format("{},", id);
    StoredSettings::SetString(StoredSettingsKeys::NewMusicList(), text);
}

void PlayerSetListEntity::NextIndexForProduceMusic()
{
    UpdateIndexForProduceMusic(IsEnableShuffle() ? produceSetListShuffle.GetNextIndex() : currentIndexProduceMusic + 1);
}

// An index outside the stage list goes back to 0, which makes the music loop: with four entries,
// the step from 3 to 4 starts again at 0. An empty list also saves 0.
void PlayerSetListEntity::UpdateIndexForProduceMusic(int index)
{
    currentIndexProduceMusic = IsInRange(currentSetList.GetOrDefault(GameMode::stage), index) ? index : 0;
    StoredSettings::SetInt(StoredSettingsKeys::ProduceSetListIndex, currentIndexProduceMusic);
    Broker::Publish(UpdatePlayerSetListEntityMessage{GameMode::stage});
}

// Does nothing if the index has no entry or the song no row. Unlike `EditSetList`, it neither
// publishes a message nor touches the shuffle.
void PlayerSetListEntity::UpdateIdForProduceMusic(int index, int battleMusicId)
{
    const auto entry = AtOrDefault(currentSetList.GetOrDefault(GameMode::stage), index);
    if (entry && Table<BattleMusicData>().FirstOrDefault(battleMusicId))
        entry->music_id = battleMusicId;
}

// The shuffle is given the current index when enabled. The index itself stays, so the music
// changes only at the next step.
void PlayerSetListEntity::SetShuffle(bool isEnable)
{
    if (isEnable)
        produceSetListShuffle.SetEnable(currentIndexProduceMusic);
    else
        produceSetListShuffle.SetDisable();
}

} // namespace Orvel
