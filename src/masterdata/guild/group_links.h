#pragma once

#include "base/time/date_time.h"
#include "masterdata/item_type.h"
#include "masterdata/table.h"

namespace Orvel {

struct CharacterData;
struct GroupLinksCardData;
struct MemoriaSkillData;
struct PhotoData;

NAMED_ENUM(GroupLinksRarity, n = 1, r, sr, ssr);

/// The place of one card on a board.
struct GroupLinksFrameData : MasterRow {
    static constexpr std::string_view TableName = "xls:///group_links/*group_links.xlsx#絆セット枠(group_links_frame)";
    int Id = 0;
    int GroupLinksId = 0;
    int GroupLinksCardId = 0;
    FIELDS(Id, GroupLinksId, GroupLinksCardId)

    /// None until the card has started.
    Row<GroupLinksCardData> Card() const;

private:
    CachedRow<GroupLinksCardData> card;
};

/// The skill that a board activates once so many of its cards are set.
struct GroupLinksSkillMappingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///group_links/*group_links.xlsx#絆スキルマッピング";
    int Id = 0;
    int GroupLinksId = 0;
    int EffectiveNumberOfCards = 0;
    int MemoriaSkillId = 0;
    FIELDS(Id, GroupLinksId, EffectiveNumberOfCards, MemoriaSkillId)

    std::string SkillDescriptionLong() const;

private:
    CachedRow<MemoriaSkillData> skill;
};

/// A board of cards that a guild's members collect together.
struct GroupLinksData : MasterRow {
    static constexpr std::string_view TableName = "xls:///group_links/*group_links.xlsx#絆(group_links)";
    int Id = 0;
    std::string Name;
    int Order = 0;
    DateTime StartAt;
    int BackgroundResourceId = 0;
    FIELDS(Id, Name, Order, StartAt, BackgroundResourceId)

    bool IsValid() const;
    Rows<GroupLinksSkillMappingData> SkillMappings() const;
    Rows<GroupLinksFrameData> Frames() const;
    /// Those that have started, each once.
    Rows<GroupLinksCardData> Cards() const;

private:
    CachedRows<GroupLinksSkillMappingData> skillMappings;
    CachedRows<GroupLinksFrameData> frames;
};

/// The fragments that bring a card of one rarity to a level.
struct GroupLinksCardLevelData : MasterRow {
    static constexpr std::string_view TableName =
        "xls:///group_links/*group_links.xlsx#絆カードレベル(group_links_card_level)";
    int Id = 0;
    GroupLinksRarity Rarity{};
    int Level = 0;
    int FragmentsRequired = 0;
    FIELDS(Id, Rarity, Level, FragmentsRequired)
};

/// A card of the boards. Its id is also that of its fragments.
struct GroupLinksCardData : MasterRow {
    static constexpr std::string_view TableName = "xls:///group_links/*group_links.xlsx#絆カード(group_links_card)";
    int Id = 0;
    std::string Name;
    int Order = 0;
    int ThumbnailId = 0;
    GroupLinksRarity Rarity{};
    std::string Description;
    DateTime StartAt;
    int PhotoId = 0;
    int CharacterId = 0;
    std::string SubstitutionName;
    FIELDS(Id, Name, Order, ThumbnailId, Rarity, Description, StartAt, PhotoId, CharacterId, SubstitutionName)

    bool IsValid() const;
    Rows<GroupLinksFrameData> Frames() const;
    /// Ordered by level.
    Rows<GroupLinksCardLevelData> Levels() const;
    /// The boards that have started and have a place for it.
    Rows<GroupLinksData> GroupLinks() const;
    Row<PhotoData> Photo() const;
    Row<CharacterData> Character() const;
    const std::string& BrowseName() const { return Name; }
    std::string FragmentName() const;

private:
    CachedRows<GroupLinksFrameData> frames;
    CachedRows<GroupLinksCardLevelData> levels;
    CachedRow<PhotoData> photo;
    CachedRow<CharacterData> character;
};

/// How many fragments may be donated to one request, during a period.
struct GroupLinksDonationLimitSettingData : MasterRow {
    static constexpr std::string_view TableName =
        "xls:///group_links/*group_links.xlsx#寄付上限設定(donation_limit_setting)";
    int Id = 0;
    DateTime StartAt;
    DateTime EndAt;
    int Priority = 0;
    /// By all members together.
    int DonatedTotalLimit = 0;
    /// By one of them.
    int PlayerDonationLimit = 0;
    FIELDS(Id, StartAt, EndAt, Priority, DonatedTotalLimit, PlayerDonationLimit)
};

/// What a donor receives for each fragment, during a period.
struct GroupLinksDonationRewardData : MasterRow {
    static constexpr std::string_view TableName = "xls:///group_links/*group_links.xlsx#寄付報酬(donation_reward)";
    int Id = 0;
    DateTime StartAt;
    DateTime EndAt;
    int Priority = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int ItemQuantity = 0;
    /// False for a campaign.
    bool IsDefault = false;
    FIELDS(Id, StartAt, EndAt, Priority, ItemType, ItemId, ItemQuantity, IsDefault)
};

/// The row in force now, if any.
Row<GroupLinksDonationLimitSettingData> GetActive(const Rows<GroupLinksDonationLimitSettingData>& rows);

} // namespace Orvel
