/*
 * Holds the small records that the produce answers, requests and entities exchange, and the
 * interface through which a stage run is read. The status records carry the counters of the day
 * and the furthest stage cleared, and a starting run brings them together in
 * ProduceStageStartResponseStatus. They hold plain data, and the handlers of the answers decide
 * where it goes.
 */
#pragma once

#include "base/time/date_time.h"
#include "network/apis/player/item_records.h"

namespace Orvel {

// Counting goes on from coin, so ticket is 2 and free is 3. Requests send these numbers, so a new
// value belongs at the end.
NAMED_ENUM(ProducePaymentType, coin = 1, ticket, free);

// Counters only. A first boss win moves the stage progress on the ProduceEntity itself, which is
// why no cleared stage appears here.
struct ProduceBossPlayerStatus {
    int daily_free_challenge_times = 0;
    int today_clear_count = 0;
    int today_purchased_challenge_count = 0;
    int today_used_challenge_ticket_count = 0;
    FIELDS(daily_free_challenge_times, today_clear_count, today_purchased_challenge_count,
           today_used_challenge_ticket_count)
};

struct ProduceLessonStagePlayerStatus {
    // A stage id, not a stage number. Progress is compared by Number, so the row has to be looked
    // up first.
    int cleared_max_lesson_stage_id = 0;
    int daily_free_challenge_times = 0;
    bool is_unlocked = false;
    int today_clear_count = 0;
    int today_purchased_challenge_count = 0;
    int today_used_challenge_ticket_count = 0;
    FIELDS(cleared_max_lesson_stage_id, daily_free_challenge_times, is_unlocked, today_clear_count,
           today_purchased_challenge_count, today_used_challenge_ticket_count)
};

struct ProduceStagePlayerStatus {
    int cleared_max_stage_id = 0;
    FIELDS(cleared_max_stage_id)
};

struct ProduceBulkBattlePlayerStatus {
    int today_executed_count_with_coin = 0;
    int today_executed_count_with_free = 0;
    int today_executed_count_with_ticket = 0;
    int today_limit_count_with_ticket = 0;
    FIELDS(today_executed_count_with_coin, today_executed_count_with_free, today_executed_count_with_ticket,
           today_limit_count_with_ticket)
};

struct ProduceStageStartResponseStatus {
    Ref<ProduceBossPlayerStatus> boss;
    Ref<ProduceLessonStagePlayerStatus> lesson_stage;
    Ref<ProduceStagePlayerStatus> stage;
    FIELDS(boss, lesson_stage, stage)
};

// One kind of ticket and how many of it to spend.
struct ProduceBulkBattleUseTicket {
    int ticket_id = 0;
    int use_quantity = 0;
    FIELDS(ticket_id, use_quantity)
};

/// Before any bonus.
struct ProduceStageStatistics {
    int average_battle_seconds = 0;
    int battle_count_per_hour = 0;
    int64_t gained_exp_per_hour = 0;
    int gained_money_per_hour = 0;
    /// From 0 to 1.
    float win_rate = 0;
    FIELDS(average_battle_seconds, battle_count_per_hour, gained_exp_per_hour, gained_money_per_hour, win_rate)
};

/// One run of a stage, live or recorded.
class IProduceStageStart {
public:
    // Virtual so that a run can be destroyed through this interface.
    virtual ~IProduceStageStart() = default;

    virtual DateTimeOffset StartTime() const = 0;
    virtual DateTimeOffset EndTime() const = 0;
    /// The length of the run.
    virtual int EndMilliseconds() const = 0;
    virtual int StageId() const = 0;
};

} // namespace Orvel
