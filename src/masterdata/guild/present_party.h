#pragma once

#include "base/time/date_time.h"
#include "masterdata/events/raid_type.h"
#include "masterdata/events/reward.h"
#include "masterdata/row_interfaces.h"
#include "masterdata/units/unit_interfaces.h"
#include "masterdata/units/voice_extensions.h"

namespace Orvel {

struct MainUnitAvatarData;
struct MainUnitData;

NAMED_ENUM(PresentPartyReactionType, present_received = 1, rank_up);

/// `normal` pays the same whichever member was chosen.
NAMED_ENUM(PresentPartyRewardSettingType, normal = 1, member);

/// A character of the event's own, who lends a member another name and other reactions.
struct PresentPartyCharacterData : MasterRow {
    static constexpr std::string_view TableName = "xls:///present_party/*present_party.xlsx#お渡し会専用キャラクター";
    int Id = 0;
    std::string Name;
    std::string Phonetic;
    FIELDS(Id, Name, Phonetic)
};

/// A line, with its voice and motion, that answers a present or a rank-up. Screens take a `RandomChoice` of them.
struct PresentPartyReactionData : MasterRow, IAvatarOutGameMotionData {
    static constexpr std::string_view TableName = "xls:///present_party/*present_party.xlsx#プレゼントリアクション";
    int Id = 0;
    /// A member, or a character of the event's own.
    int CharacterId = 0;
    PresentPartyReactionType ReactionType{};
    std::string Message;
    std::string CueName;
    std::string Motion3dName;
    FIELDS(Id, CharacterId, ReactionType, Message, CueName, Motion3dName)

    int GetLoopCount() const override { return 0; }
    std::string GetResourceName() const override { return Motion3dName; }
    bool GetIsDefault() const override { return false; }
    bool GetIgnoreRandomPlay() const override { return true; }

    /// The line to play with the reaction; none when it has no voice.
    std::optional<VoiceCue> Voice() const;
};

/// A member whom the player can choose to give presents to.
struct PresentPartyMemberData : MasterRow {
    static constexpr std::string_view TableName = "xls:///present_party/*present_party.xlsx#メンバー";
    int Id = 0;
    int PresentPartyId = 0;
    Orvel::UnitType UnitType{};
    int CharacterId = 0;
    int CharacterIdForPresentParty = 0;
    FIELDS(Id, PresentPartyId, UnitType, CharacterId, CharacterIdForPresentParty)

    Row<MainUnitData> MainUnit() const;
    Row<MainUnitAvatarData> MainUnitAvatar() const;

    bool HasCharacterIdForPresentParty() const { return CharacterIdForPresentParty != 0; }
    Row<PresentPartyCharacterData> CharacterForPresentParty() const;

    /// Those of the event's own character, where one stands in. Such a character is of generation 0.
    std::string Name() const;
    std::string Phonetic() const;
    int Generation() const;
    Rows<PresentPartyReactionData> Reactions(PresentPartyReactionType reactionType) const;

private:
    Row<CharacterData> MainUnitCharacter() const;

    CachedRow<MainUnitData> mainUnit;
    mutable WeakRef<const MainUnitAvatarData> mainUnitAvatar;
    CachedRow<PresentPartyCharacterData> presentPartyCharacter;
    CachedRows<PresentPartyReactionData> presentReceivedReactions;
    CachedRows<PresentPartyReactionData> rankUpReactions;
};

/// A present, which costs one medal.
struct PresentPartyPresentData : MasterRow {
    static constexpr std::string_view TableName = "xls:///present_party/*present_party.xlsx#プレゼント";
    int Id = 0;
    int PresentPartyId = 0;
    int MedalId = 0;
    int Point = 0;
    /// Members of this type earn the bonus.
    Orvel::UnitType UnitType{};
    FIELDS(Id, PresentPartyId, MedalId, Point, UnitType)

    /// The points that one present earns. The bonus is worked out in single precision and its fraction dropped.
    int PointUnit(bool hasBonus, int bonusUpPercentage) const;
};

/// An item that a rank pays whichever member was chosen.
struct PresentPartyNormalRewardData : MasterRow, RewardColumns {
    static constexpr std::string_view TableName = "xls:///present_party/*present_party.xlsx#通常設定報酬";
    int Id = 0;
    int PresentPartyRewardId = 0;
    bool IsFeatureReward = false;
    FIELDS(Id, PresentPartyRewardId, ItemType, ItemId, ItemQuantity, IsFeatureReward)
};

/// An item that a rank pays for one member.
struct PresentPartyMemberRewardData : MasterRow, RewardColumns {
    static constexpr std::string_view TableName = "xls:///present_party/*present_party.xlsx#メンバー設定報酬";
    int Id = 0;
    int PresentPartyRewardId = 0;
    int MemberId = 0;
    bool IsFeatureReward = false;
    FIELDS(Id, PresentPartyRewardId, MemberId, ItemType, ItemId, ItemQuantity, IsFeatureReward)
};

/// One list of a rank's rewards.
struct PresentPartyRewardData : MasterRow {
    static constexpr std::string_view TableName = "xls:///present_party/*present_party.xlsx#報酬";
    int Id = 0;
    int RankId = 0;
    PresentPartyRewardSettingType RewardSettingType{};
    FIELDS(Id, RankId, RewardSettingType)

    bool IsNormalReward() const { return RewardSettingType == PresentPartyRewardSettingType::normal; }
    Rows<PresentPartyNormalRewardData> NormalRewards() const;
    Rows<PresentPartyMemberRewardData> MemberRewards() const;

private:
    CachedRows<PresentPartyNormalRewardData> normalRewards;
    CachedRows<PresentPartyMemberRewardData> memberRewards;
};

/// A step of the trust between the player and the chosen member.
struct PresentPartyRankData : MasterRow {
    static constexpr std::string_view TableName = "xls:///present_party/*present_party.xlsx#信頼Rank";
    int Id = 0;
    int PresentPartyId = 0;
    int Rank = 0;
    int TotalPoint = 0;
    /// Featured on the event's top screen until it is reached.
    bool IsPickupReward = false;
    FIELDS(Id, PresentPartyId, Rank, TotalPoint, IsPickupReward)

    /// Set by the event's `Ranks`, so only rows that came from there can tell.
    bool IsMaxRank() const { return isMaxRank; }
    Rows<PresentPartyRewardData> RankRewards() const;
    Rows<IReward> Rewards(int memberId) const;

private:
    friend struct PresentPartyData;

    CachedRows<PresentPartyRewardData> rankRewards;
    mutable bool isMaxRank = false;
};

/// One page of the event's tips.
struct PresentPartyTipsData : MasterRow, ITipsPage {
    static constexpr std::string_view TableName = "xls:///present_party/*present_party.xlsx#TIPS";
    int Id = 0;
    int PresentPartyId = 0;
    int ResourceId = 0;
    int Page = 0;
    FIELDS(Id, PresentPartyId, ResourceId, Page)

    std::string GetResourcePath() const override;
    bool GetIsRawAssets() const override { return true; }
};

/// An event in which the player wins one member's trust with presents.
struct PresentPartyData : MasterRow {
    static constexpr std::string_view TableName = "xls:///present_party/*present_party.xlsx#お渡し会";
    int Id = 0;
    DateTime StartAt;
    DateTime EndAt;
    /// Of the game event held alongside, or 0.
    Orvel::RaidType RaidType{};
    int RaidId = 0;
    int HomeButtonResourceId = 0;
    int ExchangeMenuId = 0;
    FIELDS(Id, StartAt, EndAt, RaidType, RaidId, HomeButtonResourceId, ExchangeMenuId)

    bool IsWithin() const;
    bool HasRaid() const { return RaidType != Orvel::RaidType{}; }

    Rows<PresentPartyMemberData> Members() const;
    /// Ordered by unit type.
    Rows<PresentPartyPresentData> Presents() const;
    /// From the lowest up.
    Rows<PresentPartyRankData> Ranks() const;
    /// Ordered by page.
    Rows<PresentPartyTipsData> Tips() const;

    /// The rank before the first that is not yet reached, and at least the lowest. None when there are no ranks.
    Row<PresentPartyRankData> PointToRank(int point) const;

private:
    CachedRows<PresentPartyMemberData> members;
    CachedRows<PresentPartyPresentData> presents;
    CachedRows<PresentPartyRankData> ranks;
};

} // namespace Orvel
