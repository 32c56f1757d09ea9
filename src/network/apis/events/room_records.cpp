/*
 * Works out what is shown of units, members and rooms, from parsed records and master data, and
 * presents the player as the member of a solo battle. Parsed units and those of the player's own
 * deck both end up as `GameEventPlayerDeckUnit`, whose `Update` looks up what the keys lack.
 * `GameEventSoloMyself` reads the profile from the entities at each call but caches its deck.
 */
#include "network/apis/events/room_records.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/unit.h"
#include "network/api.h"
#include "network/apis/cards/constants.h"
#include "network/apis/units/constants.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"

namespace Orvel {
namespace {

// The player entity has to be filled before this is called, as `Player` is dereferenced unchecked.
const PlayerPlayer& Myself()
{
    return *EntityRepository::Get<PlayerEntity>()->Player;
}

} // namespace

GameEventPlayerDeckUnit::GameEventPlayerDeckUnit(const TeamUnit& unit, bool isMainUnit)
    : is_main_unit(isMainUnit), unit_id(unit.UnitId())
{
    // A sub unit keeps `position` at 0, and `avatar_id` as well when it has no avatar.
    if (isMainUnit) {
        avatar_id = unit.AvatarId();
        position = unit.TeamPosition();
    } else if (unit.SubUnitAvatar()) {
        avatar_id = unit.SubUnitAvatar()->Id;
    }
    // Comes last because it looks up by the ids set above.
    Update();
}

bool GameEventPlayerDeckUnit::IsEmpty() const
{
    return unit_id == UnitConstants::EmptyUnitId;
}

void GameEventPlayerDeckUnit::Update()
{
    // Empty slots leave before the lookups, which log an error for an id without a row.
    if (IsEmpty())
        return;
    // Main and sub units are in separate tables, so this flag decides which one `unit_id` refers
    // to.
    if (is_main_unit) {
        if (const auto unit = Table<MainUnitData>().FirstOrDefaultWithErrorLog(unit_id))
            UnitType = unit->UnitType;
        return;
    }
    if (const auto unit = Table<SubUnitData>().FirstOrDefaultWithErrorLog(unit_id))
        UnitType = unit->UnitType;
    if (const auto avatar = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(avatar_id))
        Rarity = avatar->Rarity;
}

std::string IGameEventRoomMember::GetRoomName() const
{
    return LocalizationText::Format("GameEventRoomName", PlayerName());
}

DateTimeOffset GameEventMemberRecord::JoinedAt() const
{
    return ServerDateOrDefault(joined_at);
}

Ref<GameEventRoomRoomMember> IGameEventRoom::GetOwner() const
{
    return FirstOrDefault(SortedMembers(), &GameEventRoomRoomMember::is_owner);
}

bool IGameEventRoom::IsReady() const
{
    return All(SortedMembers(), &GameEventRoomRoomMember::is_ready);
}

int64_t GameEventRoom::TotalBattlePoint() const
{
    // The optional tells a total of 0 from one not yet computed. Members with 1200 and 800 give
    // 2000, which stays the answer if `members` changes later.
    if (!roomTotalBattlePoint)
        roomTotalBattlePoint = Sum(members, &GameEventRoomRoomMember::deck_total_battle_point);
    return *roomTotalBattlePoint;
}

Ref<GameEventPlayerDeck> GameEventSoloMyself::ToPlayerDeck(const Orvel::Deck& deck)
{
    const auto shown = New<GameEventPlayerDeck>();
    shown->units.push_back(New<GameEventPlayerDeckUnit>(*deck.MainUnit(), true));
    for (const Ref<TeamUnit>& unit : deck.SubUnits())
        shown->units.push_back(New<GameEventPlayerDeckUnit>(*unit, false));

    for (const Ref<DeckPlayerDeckMemoria>& slot : deck.PlayerDeck()->player_deck_memorias) {
        // Skipping empty slots closes the gaps: with slots filled, empty, filled, the third slot's
        // memoria lands at index 1, so an index here is not a slot number.
        if (slot->memoria_id != MemoriaConstants::EmptyMemoriaId)
            shown->memorias.push_back(slot->Memoria());
    }
    return shown;
}

Ref<Deck> GameEventSoloMyself::GameEventDeck() const
{
    // A failed search is not remembered, so the next call searches, and may log, again.
    if (!deck)
        deck = EntityRepository::Get<DeckEntity>()->GetDeck(GameMode::raid);
    if (!deck)
        LogError("Could not find the deck of GameMode.raid.");
    return deck;
}

Ref<GameEventPlayerDeck> GameEventSoloMyself::Deck() const
{
    // The call to `GameEventDeck` also fills `deck`, which the next line dereferences. The result
    // is built once, so later changes to the deck do not show in this object.
    if (!gameEventPlayerDeck && GameEventDeck())
        gameEventPlayerDeck = ToPlayerDeck(*deck);
    return gameEventPlayerDeck;
}

int GameEventSoloMyself::WorldId() const
{
    return Myself().world_id;
}

std::string GameEventSoloMyself::PlayerId() const
{
    return PlayerEntity::PlayerId();
}

std::string GameEventSoloMyself::PlayerName() const
{
    return Myself().name;
}

std::string GameEventSoloMyself::Description() const
{
    return Myself().description;
}

int64_t GameEventSoloMyself::TotalPower() const
{
    // Read afresh from the event entity rather than summed from the cached `Deck`, so the two can
    // date from different moments.
    return EntityRepository::Get<GameEventEntity>()->TotalBattlePoint;
}

int GameEventSoloMyself::Rank() const
{
    return Myself().rank;
}

DateTimeOffset GameEventSoloMyself::LastLoginAt() const
{
    return Myself().LastLoggedinAt;
}

int GameEventSoloMyself::ThumbnailId() const
{
    return Myself().profile_icon_id;
}

int GameEventSoloMyself::ThumbnailFrameId() const
{
    return Myself().profile_icon_frame_id;
}

int GameEventSoloMyself::EmblemId() const
{
    return Myself().emblem_id;
}

} // namespace Orvel
