/*
 * Declares what is exchanged with the encore event endpoints: each request carries its path and
 * names the type of its answer as a template argument. `FIELDS` lists the members that are
 * exchanged, and whatever is left out of it is filled in by code. The event, unit list and battle
 * answers override `OnAfterDeserialize` to update the shared event model. The other answers don't,
 * so their callers have to read the results from the answer itself.
 */
#pragma once

#include "network/apis/cards/memoria_records.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/events/battle_response.h"
#include "network/apis/units/deck_info_records.h"
#include "network/apis/units/skill_records.h"
#include "network/apis/units/unit_records.h"

namespace Orvel {

/// One unit of the player's roster, whose health and skill points carry over from battle to battle.
struct GameEventEncoreEventUnit : IAvatarThumbnailCell, IMainUnitForDetail, IUnitPlayerSubUnit {
    int avatar_id = 0;
    int breakthrough = 0;
    int hp = 0;
    bool is_main_unit = false;
    int max_hp = 0;
    int max_sp = 0;
    int sp = 0;
    int sub_unit_memoria_id = 0;
    int total_battle_point = 0;
    int unit_id = 0;
    // An integer in spite of its name, as are the entries of `unit_uuids` in the battle request.
    int uuid = 0;
    // The private members are not listed, as they are derived from these ids.
    FIELDS(avatar_id, breakthrough, hp, is_main_unit, max_hp, max_sp, sp, sub_unit_memoria_id, total_battle_point,
           unit_id, uuid)

    void OnAfterDeserialize() { Update(); }
    // Runs after deserialising. A unit that is built by hand needs its own call before
    // `CharacterId` or `GetName`, since both dereference the row that is resolved here.
    void Update();

    // A unit with 1 health point is still alive; 0 or less counts as dead.
    bool IsDead() const { return hp < 1; }
    // Null until `Update` has found a row. The reference is to a member, so it must not outlive
    // this unit.
    const Row<IUnit>& Unit() const { return unit; }
    Row<IAvatar> Avatar() const;

    // The base interfaces ask for the same values under different names, so this group and the
    // `Get` group below return the same fields. A change to one belongs in the other as well.
    int AvatarId() const override { return avatar_id; }
    int UnitId() const override { return unit_id; }
    int CharacterId() const override;
    // The type is written as `Orvel::UnitType` because within this struct the plain name means the
    // method. Without a row the result is a value-initialised type.
    Orvel::UnitType UnitType() const override { return unit ? unit->GetUnitType() : Orvel::UnitType{}; }
    int Breakthrough() const override { return breakthrough; }
    int TotalBattlePoint() const override { return total_battle_point; }
    /// When the player gained the unit.
    DateTime InsertedAt() const override { return insertedAt; }
    /// In the order in which breakthroughs unlock them. A main unit has none.
    Rows<SubUnitSkillData> SubUnitActiveSkills() const override;

    bool GetIsMainUnit() const override { return is_main_unit; }
    int GetAvatarId() const override { return avatar_id; }
    Orvel::UnitType GetUnitType() const override { return UnitType(); }
    int GetUnitId() const override { return unit_id; }
    AvatarRarity GetRarity() const override { return rarity; }
    std::string GetName() const override;

private:
    Row<IUnit> unit;
    // Taken from the avatar row of a sub unit by `Update`.
    AvatarRarity rarity{};
    DateTime insertedAt;
    // Filled on demand by `Avatar()`, which can do so although it is const. `activeSkills` works
    // the same way for `SubUnitActiveSkills()`.
    CachedRow<IAvatar> avatar;
    CachedRows<SubUnitSkillData> activeSkills;
};

/// What earlier battles have left of a rival's unit.
struct GameEventEncoreEventEnemyState {
    int hp = 0;
    // Needed alongside `unit_id` to identify the unit, since main and sub units have their ids in
    // separate tables.
    bool is_main_unit = false;
    int sp = 0;
    int unit_id = 0;
    FIELDS(hp, is_main_unit, sp, unit_id)
};

struct GameEventEncoreEventResponse : ApiResponse {
    // Neither this nor `costume_attack_bonus` is passed on to the model by `OnAfterDeserialize`;
    // whoever needs them reads them from the answer.
    std::vector<Ref<MemoriaMemoria>> bonus_memorias;
    std::vector<int> cleared_quest_ids;
    float costume_attack_bonus = 0;
    /// A `RaidEncoreEventDifficulty`, or 0 until one is chosen.
    int difficulty = 0;
    /// Empty when the event may not be reset.
    std::string resetable_at;
    int total_point = 0;
    FIELDS(bonus_memorias, cleared_quest_ids, costume_attack_bonus, difficulty, resetable_at, total_point)

    void OnAfterDeserialize() override;
};

struct GameEventEncoreEventRequest : ApiRequest<GameEventEncoreEventResponse> {
    static constexpr std::string_view Path = "/api/game_event/encore_event/";
    int encore_event_id = 0;
    FIELDS(encore_event_id)
};

// Has no handler, so deserialising it doesn't change the difficulty in the model. That is written
// when a `GameEventEncoreEventResponse` comes in.
struct GameEventEncoreEventSelectDifficultyResponse : ApiResponse {
    std::vector<Ref<MemoriaMemoria>> bonus_memorias;
    float costume_attack_bonus = 0;
    std::vector<Ref<MemoriaMemoria>> memorias;
    FIELDS(bonus_memorias, costume_attack_bonus, memorias)
};

struct GameEventEncoreEventSelectDifficultyRequest : ApiRequest<GameEventEncoreEventSelectDifficultyResponse> {
    static constexpr std::string_view Path = "/api/game_event/encore_event/select_difficulty";
    int difficulty = 0;
    int encore_event_id = 0;
    FIELDS(difficulty, encore_event_id)
};

// Its handler expects the event model to exist already, so the event itself has to be requested
// before its units.
struct GameEventEncoreEventUnitListResponse : ApiResponse {
    std::vector<Ref<BattleSkillLevelInfo>> main_unit_battle_skills;
    int main_unit_type_skill_level = 0;
    std::vector<Ref<MemoriaMemoria>> memorias;
    std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> sub_unit_memorias;
    std::vector<Ref<GameEventEncoreEventUnit>> units;
    FIELDS(main_unit_battle_skills, main_unit_type_skill_level, memorias, sub_unit_memorias, units)

    void OnAfterDeserialize() override;
};

struct GameEventEncoreEventUnitListRequest : ApiRequest<GameEventEncoreEventUnitListResponse> {
    static constexpr std::string_view Path = "/api/game_event/encore_event/unit_list";
    int encore_event_id = 0;
    FIELDS(encore_event_id)
};

struct GameEventEncoreEventEnemyDetailResponse : ApiResponse {
    Ref<DeckPlayerDeckInfo> enemy_deck_info;
    // Kept apart from the deck: a state says what is left of a unit, and names it by `unit_id` and
    // `is_main_unit`.
    std::vector<Ref<GameEventEncoreEventEnemyState>> enemy_states;
    int main_unit_type_skill_level = 0;
    FIELDS(enemy_deck_info, enemy_states, main_unit_type_skill_level)
};

struct GameEventEncoreEventEnemyDetailRequest : ApiRequest<GameEventEncoreEventEnemyDetailResponse> {
    static constexpr std::string_view Path = "/api/game_event/encore_event/enemy_detail";
    int encore_event_id = 0;
    int quest_id = 0;
    FIELDS(encore_event_id, quest_id)
};

struct GameEventEncoreEventBattleResponse : GameEventBattleResponse {
    // Handed to the model as part of the whole answer, not by a separate `UpdateTotalPoint` as in
    // the event's answer.
    int total_point = 0;
    std::vector<Ref<ItemUpdatedItem>> total_point_rewards;
    /// Those that fought, as the battle has left them.
    std::vector<Ref<GameEventEncoreEventUnit>> units;
    // Includes the members of the base, among them the `battle_result` and `achieved_missions`
    // that the handler reads.
    FIELDS_WITH_BASE(GameEventBattleResponse, total_point, total_point_rewards, units)

    void OnAfterDeserialize() override;
};

/// The units are in the order of the deck.
struct GameEventEncoreEventBattleRequest : ApiRequest<GameEventEncoreEventBattleResponse> {
    static constexpr std::string_view Path = "/api/game_event/encore_event/battle";
    int encore_event_id = 0;
    int quest_id = 0;
    // Holds the `uuid` of each unit, not its `unit_id`.
    std::vector<int> unit_uuids;
    FIELDS(encore_event_id, quest_id, unit_uuids)
};

// Brings nothing back, so the model keeps its old progress until the event and its units are
// requested again.
struct GameEventEncoreEventResetResponse : ApiResponse {};

struct GameEventEncoreEventResetRequest : ApiRequest<GameEventEncoreEventResetResponse> {
    static constexpr std::string_view Path = "/api/game_event/encore_event/reset";
    int encore_event_id = 0;
    FIELDS(encore_event_id)
};

} // namespace Orvel
