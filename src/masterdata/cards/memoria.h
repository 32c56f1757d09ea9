#pragma once

#include "base/time/date_time.h"
#include "masterdata/cards/card_rarities.h"
#include "masterdata/item_type.h"
#include "masterdata/table.h"
#include "masterdata/units/unit_types.h"

namespace Orvel {

struct MemoriaData;
struct MemoriaScoreData;
struct MemoriaSkillMappingData;
struct PassiveSkillData;
struct PhotoData;

/// The kind of deck slot that a card fits.
NAMED_ENUM(MemoriaSlotType, type_a = 1, type_b, type_c, type_d);

/// What cards of one rarity allow.
struct MemoriaRarityDetailsData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria.xlsx#レアリティ詳細";
    int Id = 0;
    Orvel::MemoriaRarity MemoriaRarity{};
    int RequiredFragment = 0;
    int MaxAwakening = 0;
    int MaxLevel = 0;
    FIELDS(Id, MemoriaRarity, RequiredFragment, MaxAwakening, MaxLevel)
};

/// The fragments that a card is made from.
struct MemoriaFragmentData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria.xlsx#メモリアの欠片";
    int Id = 0;
    int TargetMemoriaId = 0;
    FIELDS(Id, TargetMemoriaId)

    static constexpr std::string_view NameLocalizationKey = "memoria_fragment_name";

    Row<MemoriaData> Memoria() const;

    /// Absent when the card is missing.
    std::optional<std::string> FullName() const;
    std::optional<std::string> ShortName() const;

private:
    CachedRow<MemoriaData> memoria;
};

/// A series of cards.
struct MemoriaSetData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria.xlsx#メモリアセット";
    int Id = 0;
    std::string Name;
    FIELDS(Id, Name)
};

/// The bonus for carrying so many cards of a series.
struct MemoriaSetEffectData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria.xlsx#メモリアセット効果";
    int Id = 0;
    int SetId = 0;
    int SetCount = 0;
    UnitParameterType ParameterType{};
    Orvel::AddType AddType{};
    float Value = 0;
    FIELDS(Id, SetId, SetCount, ParameterType, AddType, Value)
};

/// The photo that a card shows.
struct MemoriaPhotoGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria.xlsx#紐付けスチルグループ";
    int Id = 0;
    int PhotoGroupId = 0;
    int PhotoId = 0;
    FIELDS(Id, PhotoGroupId, PhotoId)

    Row<PhotoData> Photo() const;

private:
    CachedRow<PhotoData> photo;
};

/// The passive skill that a card grants once fully awakened. It is looked up by the card's id.
struct MemoriaAwakeningBonusSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria_mission.xlsx#最大開花ボーナス設定";
    int Id = 0;
    int MemoriaId = 0;
    int PassiveSkillId = 0;
    FIELDS(Id, MemoriaId, PassiveSkillId)

    int LookupId() const { return MemoriaId; }
    Row<PassiveSkillData> PassiveSkill() const;

private:
    CachedRow<PassiveSkillData> passiveSkill;
};

/// A collectible card that members carry into a deck.
struct MemoriaData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria.xlsx#メモリア";
    int Id = 0;
    std::string FullName;
    std::string ShortName;
    bool IsGachaExclusive = false;
    Orvel::MemoriaRarity MemoriaRarity{};
    Orvel::MemoriaSlotType MemoriaSlotType{};
    int SetId = 0;
    int ThumbnailId = 0;
    /// The `Id` of a photo group row, not its `PhotoGroupId`.
    int PhotoGroupId = 0;
    int AwakeningSettingGroupId = 0;
    std::string AppealText;
    DateTime StartAt;
    FIELDS(Id, FullName, ShortName, IsGachaExclusive, MemoriaRarity, MemoriaSlotType, SetId, ThumbnailId, PhotoGroupId,
           AwakeningSettingGroupId, AppealText, StartAt)

    Row<MemoriaRarityDetailsData> GetRarityDetailOrNull() const;
    /// Logs, and answers true, when there is no row.
    bool IsError(const Row<MemoriaRarityDetailsData>& detail) const;
    Row<MemoriaRarityDetailsData> RarityDetail() const;
    int MaxLevel() const;
    int MaxAwakening() const;
    int RequiredFragment() const;

    Row<MemoriaFragmentData> FragmentData() const;
    /// Absent when the card belongs to no series.
    std::optional<std::string> SeriesName() const;
    Row<MemoriaAwakeningBonusSettingData> AwakeningBonus() const;
    Row<MemoriaPhotoGroupData> PhotoGroup() const;

    bool IsValid() const;

    /// For each skill slot in order, its earliest mapping within that range of awakening counts, both ends included.
    Rows<MemoriaSkillMappingData> GetSkillMappings(int awakeningFrom, int awakeningTo) const;
    Rows<MemoriaSkillMappingData> GetSkillMappings(int awakeningCount) const;

    Row<MemoriaScoreData> GetScoreOrNull() const;
    /// Logs, and answers true, when there is no row.
    bool IsError(const Row<MemoriaScoreData>& score) const;
    Row<MemoriaScoreData> GetScore() const;

private:
    CachedRow<MemoriaRarityDetailsData> rarityDetail;
    CachedRow<MemoriaFragmentData> fragmentData;
    CachedOrMissing<const MemoriaSetData> series;
    CachedOrMissing<const MemoriaAwakeningBonusSettingData> awakeningBonus;
    CachedRow<MemoriaPhotoGroupData> photoGroup;
};

/// What a level-up to `Level` costs.
struct MemoriaLevelupItemSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria.xlsx#メモリア強化素材設定";
    int Id = 0;
    int Level = 0;
    int MoneyQuantity = 0;
    int StoneQuantity = 0;
    int CrystalQuantity = 0;
    FIELDS(Id, Level, MoneyQuantity, StoneQuantity, CrystalQuantity)
};

/// One material of an awakening.
struct MemoriaAwakeningItemSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria.xlsx#メモリア開花素材設定";
    int Id = 0;
    int AwakeningSettingGroupId = 0;
    int AwakeningCount = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int ItemQuantity = 0;
    FIELDS(Id, AwakeningSettingGroupId, AwakeningCount, ItemType, ItemId, ItemQuantity)
};

/// The percentage that an awakening adds to a parameter.
struct MemoriaAwakeningEffectSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria.xlsx#開花パラメータ乗算値設定";
    int Id = 0;
    UnitParameterType ParameterType{};
    int AwakeningNumber = 0;
    int MultipleValue = 0;
    FIELDS(Id, ParameterType, AwakeningNumber, MultipleValue)
};

/// The percentage that an awakening adds to a resistance.
struct MemoriaAwakeningStateEffectSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria.xlsx#開花耐性パラメータ乗算値設定";
    int Id = 0;
    int ResistanceStateGroupId = 0;
    int AwakeningNumber = 0;
    int MultipleValue = 0;
    FIELDS(Id, ResistanceStateGroupId, AwakeningNumber, MultipleValue)
};

/// The percentage that an awakening adds to the score.
struct MemoriaAwakeningScoreSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria.xlsx#開花メモリア評価設定";
    int Id = 0;
    int AwakeningNumber = 0;
    int MultipleValue = 0;
    FIELDS(Id, AwakeningNumber, MultipleValue)
};

} // namespace Orvel
