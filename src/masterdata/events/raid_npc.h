/*
 * Describes the opponents of event quests as rows of one workbook: decks, the units in them, the
 * characters those units stand for, their skills and their level scaling. Rows refer to one
 * another by id. A unit joins a deck to a character, and a character reaches its skills through a
 * skill group.
 */
#pragma once

#include "masterdata/table.h"
#include "masterdata/units/unit_interfaces.h"

namespace Orvel {

/// A computer-controlled member of an opposing deck.
struct RaidNpcData : MasterRow, IBattleUnitAvatar {
    static constexpr std::string_view TableName = "xls:///game_event/*npc.xlsx#NPC";
    int Id = 0;
    // The base level, before any correction for the player.
    int Level = 0;
    Orvel::UnitType UnitType{};
    AvatarRarity Rarity{};
    std::string Name;
    int ThumbnailId = 0;
    int QuestThumbnailId = 0;
    // Shared with the `RaidNpcSkillData` rows of the same group, so several characters can use one
    // set of skills.
    int NpcSkillGroupId = 0;
    FIELDS(Id, Level, UnitType, Rarity, Name, ThumbnailId, QuestThumbnailId, NpcSkillGroupId)

    int GetAvatarId() const override { return ThumbnailId; }
    // Opponents have no title column, so the avatar interface gets an empty one.
    std::string GetTitle() const override { return {}; }
    std::string GetName() const override { return Name; }
    AvatarRarity GetRarity() const override { return Rarity; }
    Orvel::UnitType GetUnitType() const override { return UnitType; }
    int GetInGamePhotoId() const override { return 0; }
};

// Holds nothing but the id. The members are the `RaidNpcUnitData` rows that carry it as
// `NpcDeckId`.
struct RaidNpcDeckData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*npc.xlsx#NPCデッキ";
    int Id = 0;
    FIELDS(Id)
};

// One place in a deck. The character is named by id, so it can appear in many decks.
struct RaidNpcUnitData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*npc.xlsx#NPCユニット";
    int Id = 0;
    int NpcDeckId = 0;
    int NpcId = 0;
    int Order = 0;
    FIELDS(Id, NpcDeckId, NpcId, Order)
};

struct RaidNpcSkillData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*npc.xlsx#NPCスキル";
    int Id = 0;
    int NpcSkillGroupId = 0;
    int Position = 0;
    int BattleSkillId = 0;
    FIELDS(Id, NpcSkillGroupId, Position, BattleSkillId)
};

struct RaidNpcSkillGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*npc.xlsx#NPCスキルグループ";
    int Id = 0;
    FIELDS(Id)
};

/// `NpcLevel` multiplies the opponents' base levels for a player of that `Level`.
struct RaidNpcLevelCorrectionData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*npc.xlsx#レベル補正";
    int Id = 0;
    int QuestLevelCorrectionGroupId = 0;
    int Level = 0;
    // A rate of 1 keeps the base level, and 1.5 turns level 40 into 60.
    float NpcLevel = 0;
    FIELDS(Id, QuestLevelCorrectionGroupId, Level, NpcLevel)
};

struct RaidNpcLevelCorrectionGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*npc.xlsx#レベル補正グループ";
    int Id = 0;
    FIELDS(Id)
};

} // namespace Orvel
