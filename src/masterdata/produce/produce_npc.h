#pragma once

#include "masterdata/units/unit_interfaces.h"

namespace Orvel {

/// A computer opponent.
struct ProduceNpcData : MasterRow, IBattleUnitAvatar {
    static constexpr std::string_view TableName = "xls:///produce/*produce.xlsx#NPC";
    int Id = 0;
    int Level = 0;
    Orvel::UnitType UnitType{};
    AvatarRarity Rarity{};
    std::string Title;
    std::string Name;
    /// The avatar whose looks it borrows.
    int ThumbnailId = 0;
    FIELDS(Id, Level, UnitType, Rarity, Title, Name, ThumbnailId)

    int GetAvatarId() const override { return ThumbnailId; }
    std::string GetTitle() const override { return Title; }
    std::string GetName() const override { return Name; }
    AvatarRarity GetRarity() const override { return Rarity; }
    Orvel::UnitType GetUnitType() const override { return UnitType; }
    int GetInGamePhotoId() const override { return 0; }
};

struct ProduceNpcDeckData : MasterRow {
    static constexpr std::string_view TableName = "xls:///produce/*produce.xlsx#NPCデッキ";
    int Id = 0;
    std::string Name;
    FIELDS(Id, Name)
};

/// Puts an opponent in a deck. The row with the smallest id leads it.
struct ProduceNpcUnitData : MasterRow {
    static constexpr std::string_view TableName = "xls:///produce/*produce.xlsx#NPCユニット";
    int Id = 0;
    int NpcDeckId = 0;
    int NpcId = 0;
    FIELDS(Id, NpcDeckId, NpcId)
};

} // namespace Orvel
