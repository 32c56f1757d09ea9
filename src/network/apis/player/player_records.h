#pragma once

#include "base/time/date_time.h"
#include "masterdata/table.h"

#include <optional>

namespace Orvel {

struct PlayerRankUpConditionData;
struct ProfileEmblemData;

NAMED_ENUM(PvpRankingType, ranked = 1, unranked, unparticipated);
NAMED_ENUM(PushNotificationType, guild_join_request = 1, midnight, physical_reward);

struct Coin {
    int common_coin = 0;
    int free_coin = 0;
    int paid_coin = 0;
    FIELDS(common_coin, free_coin, paid_coin)

    int FreeOnly() const { return common_coin + free_coin; }
    int Total() const { return free_coin + paid_coin + common_coin; }
};

/// Whether the server sends one kind of push message.
struct PushNotificationSetting {
    bool is_receive = false;
    int type = 0;
    FIELDS(is_receive, type)

    Orvel::PushNotificationType PushNotificationType() const { return static_cast<Orvel::PushNotificationType>(type); }
};

/// The large picture of a profile.
struct PlayerProfileAvatar {
    int avatar_id = 0;
    bool is_main_unit = false;
    FIELDS(avatar_id, is_main_unit)

    /// 0 when the avatar has no row.
    int CharacterId() const;
};

/// The achievements on a profile.
struct PlayerProfileDisplayItem {
    int cleared_max_lesson_stage_id = 0;
    int cleared_max_stage_id = 0;
    int64_t guild_raid_best_score = 0;
    int pvp_ranking = 0;
    int pvp_ranking_type = 0;
    FIELDS(cleared_max_lesson_stage_id, cleared_max_stage_id, guild_raid_best_score, pvp_ranking, pvp_ranking_type)

    Orvel::PvpRankingType PvpRankingType() const { return static_cast<Orvel::PvpRankingType>(pvp_ranking_type); }
    int CleardMaxProduceStageNumber() const;
    int CleardMaxProduceLessonNumber() const;
};

/// Which of the achievements others may see.
struct PlayerProfileDisplaySetting {
    bool is_cleared_max_lesson_stage_display = false;
    bool is_cleared_max_stage_display = false;
    bool is_guild_raid_best_score_display = false;
    bool is_pvp_ranking_display = false;
    FIELDS(is_cleared_max_lesson_stage_display, is_cleared_max_stage_display, is_guild_raid_best_score_display,
           is_pvp_ranking_display)
};

/// This player or another, as the profile screens show them.
class IPlayerProfile {
public:
    virtual ~IPlayerProfile() = default;

    virtual std::string PlayerId() const = 0;
    virtual int WorldId() const = 0;
    virtual std::string PlayerName() const = 0;
    virtual std::string Description() const = 0;
    virtual Ref<PlayerProfileAvatar> AvatarLarge() const = 0;
    virtual int FrameId() const = 0;
    virtual Ref<PlayerProfileDisplayItem> DisplayInformation() const = 0;
    virtual Ref<PlayerProfileDisplaySetting> DisplaySetting() const = 0;
    virtual int64_t TotalPower() const = 0;
    virtual int Rank() const = 0;
    virtual int ThumbnailId() const = 0;
    virtual int ThumbnailFrameId() const = 0;
    virtual int EmblemId() const = 0;
    virtual int SubEmblemId() const = 0;
};

/// The signed-in player, with the rules of rank, evolution and VIP level. Change it through `PlayerEntity`, which tells
/// the screens.
struct PlayerPlayer : IPlayerProfile {
    std::string description;
    int emblem_id = 0;
    /// How often the limit on the rank has been lifted.
    int evolution_count = 0;
    int64_t exp = 0;
    int gem = 0;
    std::string last_loggedin_at;
    int legend_point = 0;
    int64_t money = 0;
    std::string name;
    std::string player_id;
    Ref<PlayerProfileAvatar> profile_avatar;
    Ref<PlayerProfileDisplayItem> profile_display_item;
    Ref<PlayerProfileDisplaySetting> profile_display_setting;
    int profile_frame_id = 0;
    int profile_icon_frame_id = 0;
    int profile_icon_id = 0;
    int rank = 0;
    int remake_point = 0;
    int sub_emblem_id = 0;
    int vip_point = 0;
    int world_id = 0;
    FIELDS(description, emblem_id, evolution_count, exp, gem, last_loggedin_at, legend_point, money, name, player_id,
           profile_avatar, profile_display_item, profile_display_setting, profile_frame_id, profile_icon_frame_id,
           profile_icon_id, rank, remake_point, sub_emblem_id, vip_point, world_id)

    // The last change of each balance.
    int64_t BeforeMoney = 0;
    int64_t AfterMoney = 0;
    int64_t BeforeExp = 0;
    int64_t AfterExp = 0;
    int BeforeGem = 0;
    int AfterGem = 0;
    int BeforeRemakePoint = 0;
    int AfterRemakePoint = 0;
    int BeforeLegendPoint = 0;
    int AfterLegendPoint = 0;
    int BeforeVipPoint = 0;
    int AfterVipPoint = 0;

    /// The total experience at which this rank begins, and the next.
    int64_t CurrentRankTotalExp = 0;
    int64_t NextRankTotalExp = 0;
    int LastRewardReceivedVipLevel = 0;
    DateTimeOffset LastLoggedinAt;

    void OnAfterDeserialize();

    std::string PlayerId() const override { return player_id; }
    int WorldId() const override { return world_id; }
    std::string PlayerName() const override { return name; }
    std::string Description() const override { return description; }
    Ref<PlayerProfileAvatar> AvatarLarge() const override { return profile_avatar; }
    int FrameId() const override { return profile_frame_id; }
    Ref<PlayerProfileDisplayItem> DisplayInformation() const override { return profile_display_item; }
    Ref<PlayerProfileDisplaySetting> DisplaySetting() const override { return profile_display_setting; }
    /// Of the produce deck.
    int64_t TotalPower() const override;
    int Rank() const override { return rank; }
    int ThumbnailId() const override { return profile_icon_id; }
    int ThumbnailFrameId() const override { return profile_icon_frame_id; }
    int EmblemId() const override { return emblem_id; }
    int SubEmblemId() const override { return sub_emblem_id; }

    /// Raises the rank as far as the experience and the evolutions allow. Below 1, it only works out the totals again.
    void UpdateExp(int64_t totalExp);
    /// Each change below may tell no start: see `HeldAfterChange`.
    void UpdateExpBeforeAfter(std::optional<int64_t> before, int64_t after);
    /// How much of this rank is done, where 1 is all of it. It is 1 at the top rank.
    float AmountNextRank() const;

    int EvolutionCount() const { return evolution_count; }
    void SetEvolutionCount(int count);
    /// The first rank that needs another evolution, or 0.
    int CurrentMaxRank() const;
    /// The highest rank that her evolutions let her reach: the top rank of her evolution count's group, the one before
    /// the first that needs another evolution. Her rank stops there, and the screens that tell her of the limit compare
    /// with it.
    int RankLimit() const { return RankLimitOf(evolution_count); }
    /// The top rank of the group of that evolution count, 0 when it has none.
    static int RankLimitOf(int evolutionCount);
    bool IsMaxEvolution() const;
    Row<PlayerRankUpConditionData> EvolutionCondition() const;
    /// Remembered until `NotifyUpdate`.
    bool IsEvolutionStageCleared() const;
    bool IsEvolutionReady() const;
    void NotifyUpdate() { isEvolutionStageClearedUpdated = false; }

    /// 0 when no row applies.
    int MaxFriendCount() const;
    Row<ProfileEmblemData> ProfileEmblem() const;

    void UpdateMoneyBeforeAfter(std::optional<int64_t> before, int64_t after);
    void UpdateGemBeforeAfter(std::optional<int64_t> before, int after);
    void UpdateRemakePointBeforeAfter(std::optional<int64_t> before, int after);
    void UpdateLegendPointBeforeAfter(std::optional<int64_t> before, int after);
    void UpdateVipPointBeforeAfter(std::optional<int64_t> before, int after);

    static int CalculateVipLevel(int vipPoint);
    int VipLevel() const { return CalculateVipLevel(vip_point); }
    void UpdateLastRewardReceivedVipLevel(int level);
    bool HasVipReward() const { return LastRewardReceivedVipLevel < VipLevel(); }

private:
    void RankUp(int newRank);

    /// The next rank needs an evolution, or there is none.
    bool isRankBorderForEvolution = false;
    mutable Row<PlayerRankUpConditionData> evolutionCondition;
    mutable bool isEvolutionConditionUpdated = false;
    mutable bool isEvolutionStageCleared = false;
    mutable bool isEvolutionStageClearedUpdated = false;
};

/// One player whom this one has blocked.
struct PlayerInitializeResponseBlockList {
    std::string player_id;
    int world_id = 0;
    FIELDS(player_id, world_id)
};

} // namespace Orvel
