#pragma once

#include "base/time/date_time.h"
#include "masterdata/item_type.h"
#include "masterdata/units/unit_interfaces.h"

namespace Orvel {

struct AvatarOutGameMotionData;
struct MainUnitData;
struct SubUnitData;

struct MainUnitAvatarData : MasterRow, IAvatar, IBattleUnitAvatar, IAvatarThumbnailCell {
    static constexpr std::string_view TableName = "xls:///unit/unit.xlsx#メインユニットアバター";
    int Id = 0;
    std::string Name;
    std::string Title;
    int DefaultCostumeId = 0;
    int DefaultHairId = 0;
    int WearableMainUnitId = 0;
    bool IsDefaultAvatar = false;
    int VoiceSettingId = 0;
    int InGamePhotoId = 0;
    FIELDS(Id, Name, Title, DefaultCostumeId, DefaultHairId, WearableMainUnitId, IsDefaultAvatar, VoiceSettingId,
           InGamePhotoId)

    Row<MainUnitData> WearableUnit() const;

    /// The member's motions that were released when this was first asked.
    Rows<AvatarOutGameMotionData> AvatarOutGameMotion() const;

    bool GetIsMainUnit() const override { return true; }
    int GetAvatarId() const override { return Id; }
    int GetUnitId() const override { return WearableMainUnitId; }
    std::string GetTitle() const override { return Title; }
    std::string GetName() const override { return Name; }
    AvatarRarity GetRarity() const override { return AvatarRarity::none; }
    int GetInGamePhotoId() const override { return InGamePhotoId; }
    UnitType GetUnitType() const override;
    Row<IUnit> GetWearableUnit() const override;

private:
    CachedRow<MainUnitData> wearableUnit;
    CachedRows<AvatarOutGameMotionData> motions;
};

struct AvatarRaritySettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///unit/*sub_unit.xlsx#レアリティ設定";
    AvatarRarity Rarity{};
    int MaxBreakthroughCount = 0;
    FIELDS(Rarity, MaxBreakthroughCount)
};

/// An appearance of a sub unit, which the player opens with its fragments.
struct SubUnitAvatarData : MasterRow, IAvatar, IBattleUnitAvatar, IAvatarThumbnailCell {
    static constexpr std::string_view TableName = "xls:///unit/*sub_unit.xlsx#サブユニットアバター";
    int Id = 0;
    std::string Title;
    std::string Name;
    /// Unique and consecutive among the avatars of one sub unit.
    int Index = 0;
    int DefaultCostumeId = 0;
    int DefaultHairId = 0;
    AvatarRarity Rarity{};
    int WearableSubUnitId = 0;
    float GrowthRate = 0;
    int RequiredFragment = 0;
    int VoiceSettingId = 0;
    int InGamePhotoId = 0;
    DateTime StartAt;
    int OpenRewardGroupId = 0;
    int ProfileUsePrice = 0;
    FIELDS(Id, Title, Name, Index, DefaultCostumeId, DefaultHairId, Rarity, WearableSubUnitId, GrowthRate,
           RequiredFragment, VoiceSettingId, InGamePhotoId, StartAt, OpenRewardGroupId, ProfileUsePrice)

    int UnitId() const { return WearableSubUnitId; }
    bool IsValid() const;
    Row<AvatarRaritySettingData> RaritySetting() const;
    Row<SubUnitData> WearableUnit() const;
    Row<CharacterData> Character() const;

    /// The member's motions that were released when this was first asked.
    Rows<AvatarOutGameMotionData> AvatarOutGameMotion() const;

    /// This avatar's id with those of the sub unit's earlier or later ones, by index.
    std::vector<int> GetPreviousOrFollowingAvatarIds(bool isPrev) const;
    Row<SubUnitAvatarData> GetPreviousSubUnitAvatar() const;
    bool IsSatistyAvatarIndex(bool isPrev, int index) const { return isPrev ? index <= Index : index >= Index; }

    bool GetIsMainUnit() const override { return false; }
    int GetAvatarId() const override { return Id; }
    int GetUnitId() const override { return UnitId(); }
    std::string GetTitle() const override { return Title; }
    std::string GetName() const override { return Name; }
    AvatarRarity GetRarity() const override { return Rarity; }
    int GetInGamePhotoId() const override { return InGamePhotoId; }
    UnitType GetUnitType() const override;
    Row<IUnit> GetWearableUnit() const override;

private:
    CachedRow<AvatarRaritySettingData> raritySetting;
    CachedRow<SubUnitData> wearableUnit;
    CachedRow<CharacterData> character;
    CachedRows<AvatarOutGameMotionData> motions;
};

/// One of the rewards for opening an avatar.
struct SubUnitOpenRewardGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///unit/*sub_unit.xlsx#アバター解放時の報酬グループ";
    int Id = 0;
    int OpenRewardGroupId = 0;
    ItemType RewardType{};
    int RewardId = 0;
    FIELDS(Id, OpenRewardGroupId, RewardType, RewardId)
};

/// Answers for an avatar id of either kind, a main unit's before a sub unit's.
namespace UnitAvatar {

constexpr int EmptyCharacterId = 0;
constexpr int EmptyUnitId = 0;
constexpr int EmptyDefaultCostumeId = 0;
constexpr int EmptyDefaultHairId = 0;

Row<MainUnitAvatarData> GetMainUnitAvatar(int avatarId);
Row<SubUnitAvatarData> GetSubUnitavatar(int avatarId);
Row<MainUnitData> GetMainUnit(int avatarId);
Row<SubUnitData> GetSubUnit(int avatarId);

int GetMainUnitAvatarIdFromCharacterId(int characterId);
Row<MainUnitAvatarData> GetMainUnitAvatarFromCharacterId(int characterId);

// Unlike those above, these log an id that they do not know.
int AvatarIdToCharacterId(int avatarId);
int AvatarIdToWearableSubUnitId(int avatarId);
int GetDefaultCostumeId(int avatarId);
int GetDefaultHairId(int avatarId);
UnitType GetUnitType(int avatarId);
std::optional<Rows<AvatarOutGameMotionData>> GetAvatarOutGameMotionData(int avatarId);
std::string GetAvatarFullName(int avatarId);

} // namespace UnitAvatar

} // namespace Orvel
