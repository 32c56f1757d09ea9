#pragma once

#include "masterdata/units/unit_interfaces.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/other_player_profile.h"

namespace Orvel {

class Deck;
class TeamUnit;

/// The conditions of a room, as others see them.
struct GameEventRoomViewCondition {
    bool is_password_required = false;
    bool is_same_guild_members_only = false;
    int required_minimum_deck_total_battle_point = 0;
    FIELDS(is_password_required, is_same_guild_members_only, required_minimum_deck_total_battle_point)
};

/// The conditions of a room, as its owner sets them. Zero and an empty password ask for nothing.
struct GameEventRoomEditCondition {
    bool is_same_guild_members_only = false;
    int required_minimum_deck_total_battle_point = 0;
    std::string required_password;
    FIELDS(is_same_guild_members_only, required_minimum_deck_total_battle_point, required_password)
};

/// One unit of a room member's deck.
struct GameEventPlayerDeckUnit : IAvatarThumbnailCell {
    int avatar_id = 0;
    bool is_main_unit = false;
    int position = 0;
    int unit_id = 0;
    FIELDS(avatar_id, is_main_unit, position, unit_id)

    Orvel::UnitType UnitType{};
    /// A main unit has none.
    AvatarRarity Rarity{};

    GameEventPlayerDeckUnit() = default;
    GameEventPlayerDeckUnit(const TeamUnit& unit, bool isMainUnit);

    void OnAfterDeserialize() { Update(); }
    void Update();
    bool IsEmpty() const;

    bool GetIsMainUnit() const override { return is_main_unit; }
    int GetAvatarId() const override { return avatar_id; }
    Orvel::UnitType GetUnitType() const override { return UnitType; }
    int GetUnitId() const override { return unit_id; }
    AvatarRarity GetRarity() const override { return Rarity; }
    std::string GetName() const override { return {}; }
};

struct GameEventPlayerDeck {
    std::vector<Ref<MemoriaMemoria>> memorias;
    /// The main unit comes first.
    std::vector<Ref<GameEventPlayerDeckUnit>> units;
    FIELDS(memorias, units)
};

/// Someone who takes part in a battle, or took part in one.
class IGameEventRoomMember : public virtual IOtherPlayerProfile {
public:
    virtual Ref<GameEventPlayerDeck> Deck() const = 0;
    virtual bool IsReady() const = 0;
    virtual bool IsOwner() const = 0;

    /// The name of a room that this member owns.
    std::string GetRoomName() const;
};

/// The keys that a member has both in a room and in the history of its battle.
struct GameEventMemberRecord : OtherPlayerRecord, IGameEventRoomMember {
    int64_t deck_total_battle_point = 0;
    std::string joined_at;
    Ref<GameEventPlayerDeck> player_deck;
    FIELDS_WITH_BASE(OtherPlayerRecord, deck_total_battle_point, joined_at, player_deck)

    /// The minimum date for a text that is not a date.
    DateTimeOffset JoinedAt() const;

    int64_t TotalPower() const override { return deck_total_battle_point; }
    DateTimeOffset LastLoginAt() const override { return DateTimeOffset::Now(); }
    Ref<GameEventPlayerDeck> Deck() const override { return player_deck; }
};

struct GameEventRoomRoomMember : GameEventMemberRecord {
    bool is_owner = false;
    bool is_ready = false;
    FIELDS_WITH_BASE(GameEventMemberRecord, is_owner, is_ready)

    bool IsReady() const override { return is_ready; }
    bool IsOwner() const override { return is_owner; }
};

class IGameEventRoom {
public:
    virtual ~IGameEventRoom() = default;

    virtual int RoomId() const = 0;
    /// The room's version, which goes back to the server unchanged.
    virtual std::string LastUpdatedAt() const = 0;
    virtual Ref<GameEventRoomViewCondition> Condition() const = 0;
    /// In the server's order.
    virtual const std::vector<Ref<GameEventRoomRoomMember>>& SortedMembers() const = 0;

    /// Empty when no member is.
    Ref<GameEventRoomRoomMember> GetOwner() const;
    std::string GetRoomName() const { return GetOwner()->GetRoomName(); }
    bool RequiredPassword() const { return Condition()->is_password_required; }
    /// Whether every member is, the owner included.
    bool IsReady() const;
};

/// Where players gather to fight a quest together.
struct GameEventRoom : IGameEventRoom {
    Ref<GameEventRoomViewCondition> condition;
    std::string last_updated_at;
    std::vector<Ref<GameEventRoomRoomMember>> members;
    int room_id = 0;
    FIELDS(condition, last_updated_at, members, room_id)

    /// Of all the members' decks, as they were when it was first asked for.
    int64_t TotalBattlePoint() const;

    int RoomId() const override { return room_id; }
    std::string LastUpdatedAt() const override { return last_updated_at; }
    Ref<GameEventRoomViewCondition> Condition() const override { return condition; }
    const std::vector<Ref<GameEventRoomRoomMember>>& SortedMembers() const override { return members; }

private:
    mutable std::optional<int64_t> roomTotalBattlePoint;
};

class IGameEventRoomListResponse {
public:
    virtual ~IGameEventRoomListResponse() = default;

    virtual const std::vector<Ref<GameEventRoom>>& Rooms() const = 0;
};

/// The player, as the only member of a solo battle.
class GameEventSoloMyself : public IGameEventRoomMember {
public:
    static Ref<GameEventPlayerDeck> ToPlayerDeck(const Orvel::Deck& deck);

    /// Logs an error, and is empty, for a player who has none.
    Ref<Orvel::Deck> GameEventDeck() const;

    int WorldId() const override;
    std::string PlayerId() const override;
    std::string PlayerName() const override;
    std::string Description() const override;
    int64_t TotalPower() const override;
    int Rank() const override;
    DateTimeOffset LastLoginAt() const override;
    int ThumbnailId() const override;
    int ThumbnailFrameId() const override;
    int EmblemId() const override;

    Ref<GameEventPlayerDeck> Deck() const override;
    bool IsReady() const override { return true; }
    bool IsOwner() const override { return true; }

private:
    mutable Ref<Orvel::Deck> deck;
    mutable Ref<GameEventPlayerDeck> gameEventPlayerDeck;
};

} // namespace Orvel
