#pragma once

#include "masterdata/cards/card_rarities.h"
#include "masterdata/table.h"
#include "masterdata/units/unit_types.h"

namespace Orvel {

/// The item that stands in for the fragments of any avatar or card of one band.
struct RainbowFragmentData : MasterRow {
    static constexpr std::string_view TableName = "xls:///rainbow_fragment/*rainbow_fragment.xlsx#虹のかけら";
    int Id = 0;
    int ConsumableItemId = 0;
    Orvel::TargetRarity TargetRarity{};
    FIELDS(Id, ConsumableItemId, TargetRarity)
};

/// The band of an avatar rarity.
struct AvatarRarityRelationData : MasterRow {
    static constexpr std::string_view TableName =
        "xls:///rainbow_fragment/*rainbow_fragment.xlsx#アバターレアリティ紐付け";
    int Id = 0;
    Orvel::TargetRarity TargetRarity{};
    Orvel::AvatarRarity AvatarRarity{};
    FIELDS(Id, TargetRarity, AvatarRarity)
};

/// The band of a memoria rarity.
struct MemoriaRarityRelationData : MasterRow {
    static constexpr std::string_view TableName =
        "xls:///rainbow_fragment/*rainbow_fragment.xlsx#メモリアレアリティ紐付け";
    int Id = 0;
    Orvel::TargetRarity TargetRarity{};
    Orvel::MemoriaRarity MemoriaRarity{};
    FIELDS(Id, TargetRarity, MemoriaRarity)
};

/// The band of a sub-unit memoria rarity.
struct SubUnitMemoriaRarityRelationData : MasterRow {
    static constexpr std::string_view TableName =
        "xls:///rainbow_fragment/*rainbow_fragment.xlsx#メンバーメモリアレアリティ紐付け";
    int Id = 0;
    Orvel::TargetRarity TargetRarity{};
    Orvel::SubUnitMemoriaRarity SubUnitMemoriaRarity{};
    FIELDS(Id, TargetRarity, SubUnitMemoriaRarity)
};

/// A sub unit whose avatars take no rainbow fragments.
struct ExclusionSubUnitData : MasterRow {
    static constexpr std::string_view TableName = "xls:///rainbow_fragment/*rainbow_fragment.xlsx#非対応サブユニット";
    int Id = 0;
    int SubUnitId = 0;
    FIELDS(Id, SubUnitId)
};

/// A memoria that takes no rainbow fragments.
struct ExclusionMemoriaData : MasterRow {
    static constexpr std::string_view TableName = "xls:///rainbow_fragment/*rainbow_fragment.xlsx#非対応メモリア";
    int Id = 0;
    int MemoriaId = 0;
    FIELDS(Id, MemoriaId)
};

/// A sub-unit memoria that takes no rainbow fragments.
struct ExclusionSubUnitMemoriaData : MasterRow {
    static constexpr std::string_view TableName =
        "xls:///rainbow_fragment/*rainbow_fragment.xlsx#非対応メンバーメモリア";
    int Id = 0;
    int SubUnitMemoriaId = 0;
    FIELDS(Id, SubUnitMemoriaId)
};

} // namespace Orvel
