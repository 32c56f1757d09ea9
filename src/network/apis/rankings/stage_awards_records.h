#pragma once

#include "network/apis/other_player_profile.h"

namespace Orvel {

/// A player who has reached a milestone.
struct StageAwardsPlayerRanking : OtherPlayerRecord {
    std::string achievement_stage_at;
    std::string guild_name;
    int ranking = 0;
    int stage_order = 0;
    FIELDS_WITH_BASE(OtherPlayerRecord, achievement_stage_at, guild_name, ranking, stage_order)

    DateTimeOffset AchievementStageAt;

    void OnAfterDeserialize();
};

/// A milestone stage, with the first player to have reached it.
struct StageAwardsStageAwards {
    bool is_received = false;
    int order = 0;
    Ref<StageAwardsPlayerRanking> top_player;
    FIELDS(is_received, order, top_player)
};

/// Which kinds of stage have a reward to receive.
struct StageAwardsNotification {
    bool has_lesson_stage_reward = false;
    bool has_stage_reward = false;
    FIELDS(has_lesson_stage_reward, has_stage_reward)
};

} // namespace Orvel
