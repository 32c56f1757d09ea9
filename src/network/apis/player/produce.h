/*
 * Declares the requests for stage runs, boss battles and lesson battles together with the answers
 * they bring. A request names its answer type through ApiRequest and carries a path and its
 * parameters. An answer is first filled with the members listed in FIELDS, and then its
 * OnAfterDeserialize works out derived values and passes the contents on to the shared entities.
 * Rewards travel in two records, one for a series of battles and one for a single battle or the
 * end of a run, and both pass on their contents through UpdateEntity. Start answers also serve as
 * battle results, so battle code can read them through an interface.
 */
#pragma once

#include "network/api.h"
#include "network/apis/player/produce_records.h"
#include "network/apis/units/battle_records.h"

namespace Orvel {

// The structs below hold these types through Ref, so their names are enough here. Code that looks
// inside them has to include the headers that define them.
struct EquipmentDisposalResponseInfo;
struct EquipmentEquipment;
struct EquipmentSaleResponseInfo;
struct MemoriaSkillEffectiveMemoriaSkill;
struct MissionAchievedEntity;
struct PassiveSkillEffectivePassiveSkill;
struct ProduceLessonStageData;
struct ProduceStageData;

/// The outcome of a series of battles.
struct ProduceBatchBattleResult {
    // The after values are balances, not gains: UpdateEntity passes them on together with the
    // before values.
    int64_t after_exp = 0;
    int64_t after_money = 0;
    int average_battle_seconds = 0;
    int battle_count = 0;
    /// Left out when the answer tells no start.
    std::optional<int64_t> before_exp;
    std::optional<int64_t> before_money;
    // Kept apart from drop_equipments, though HasDropEquipments counts both as drops and
    // UpdateEntity adds both to the entity.
    std::vector<Ref<EquipmentEquipment>> bonus_equipments;
    Ref<EquipmentDisposalResponseInfo> disposal_response_info;
    std::vector<Ref<EquipmentEquipment>> drop_equipments;
    std::vector<Ref<ItemUpdatedItem>> drop_items;
    // The gains arrive ready-made here, whereas ProduceReward works them out from its before and
    // after values.
    int64_t gained_exp = 0;
    int gained_money = 0;
    std::vector<Ref<EquipmentEquipment>> remake_equipments;
    std::vector<Ref<ItemUpdatedItem>> remake_items;
    int stage_id = 0;
    int total_seconds = 0;
    float win_rate = 0;
    // Repeats the data members by name, so a new member has to be added in both places.
    FIELDS(after_exp, after_money, average_battle_seconds, battle_count, before_exp, before_money, bonus_equipments,
           disposal_response_info, drop_equipments, drop_items, gained_exp, gained_money, remake_equipments,
           remake_items, stage_id, total_seconds, win_rate)

    bool HasDropEquipments() const { return !bonus_equipments.empty() || !drop_equipments.empty(); }
    bool HasRemakeEquipments() const { return !remake_equipments.empty(); }
    bool HasRemakeItems() const { return !remake_items.empty(); }
    // Drop items alone do not make this true. A result with three drop_items and nothing else
    // gives false, while one bonus equipment is enough for true.
    bool HasDisplayRewardIcons() const { return HasDropEquipments() || HasRemakeEquipments() || HasRemakeItems(); }

    /// Gives the player what it holds, unless no battle was fought.
    void UpdateEntity() const;
};

/// The reward of one battle, or of the end of a run.
struct ProduceReward {
    // A balance after the reward, from which GainedExp subtracts the start.
    int64_t after_exp = 0;
    int64_t after_money = 0;
    std::vector<Ref<EquipmentSaleResponseInfo>> auto_sales;
    /// Left out when the answer tells no start.
    std::optional<int64_t> before_exp;
    std::optional<int64_t> before_money;
    Ref<EquipmentDisposalResponseInfo> disposal_response_info;
    std::vector<Ref<EquipmentEquipment>> drop_equipments;
    std::vector<Ref<ItemUpdatedItem>> drop_items;
    std::vector<Ref<EquipmentEquipment>> remake_equipments;
    std::vector<Ref<ItemUpdatedItem>> remake_items;
    FIELDS(after_exp, after_money, auto_sales, before_exp, before_money, disposal_response_info, drop_equipments,
           drop_items, remake_equipments, remake_items)

    /// What this reward itself paid.
    int64_t GainedExp() const { return after_exp - before_exp.value_or(0); }
    // From 1,000 before and 1,250 after this gives 250. When the start is absent it counts as 0,
    // so the result is then the whole of after_money, and a caller that shows it as a gain should
    // check before_money first.
    int64_t GainedMoney() const { return after_money - before_money.value_or(0); }

    /// Gives the player what it holds.
    void UpdateEntity() const;
};

/// The run that started, or was running already.
struct ProduceStageStartResponseStartResult {
    /// What was fought while the player was away.
    Ref<ProduceBatchBattleResult> batch_battle_result;
    // Tells the two cases apart: a run that has just begun, or one that was already going on.
    bool is_new_battle_started = false;
    Ref<BattleBattleResource> realtime_battle_resource;
    Ref<BattleBattleResult> realtime_battle_result;
    // Kept as the text that was received. The enclosing answer parses it together with started_at,
    // and readers should use the parsed times.
    std::string scheduled_end_time;
    Ref<ProduceStageStatistics> stage_statistics;
    std::string started_at;
    int started_stage_id = 0;
    FIELDS(batch_battle_result, is_new_battle_started, realtime_battle_resource, realtime_battle_result,
           scheduled_end_time, stage_statistics, started_at, started_stage_id)
};

// Plays two parts: as an IBattleResult it supplies the battle to show, and as an
// IProduceStageStart it describes the run. Most of its accessors read through start_result, so
// that record has to be present before they are called.
struct ProduceStageStartResponse : ApiResponse, IBattleResult, IProduceStageStart {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<int> campaign_weekday_ids;
    std::vector<Ref<MemoriaSkillEffectiveMemoriaSkill>> produce_memoria_skills;
    std::vector<Ref<PassiveSkillEffectivePassiveSkill>> produce_passive_skills;
    Ref<ProduceStageStartResponseStartResult> start_result;
    // Reaches the ProduceEntity with the rest of the answer, as the handler passes the whole
    // object to Set.
    Ref<ProduceStageStartResponseStatus> status;
    FIELDS(achieved_missions, campaign_weekday_ids, produce_memoria_skills, produce_passive_skills, start_result,
           status)

    void OnAfterDeserialize() override;

    // The battle sits one level down in start_result, unlike in ProduceSingleBattleResponse, where
    // it is a direct member.
    Ref<BattleBattleResult> RealtimeBattleResult() const override { return start_result->realtime_battle_result; }
    Ref<BattleBattleResource> BattleResource() const override { return start_result->realtime_battle_resource; }
    // The return type is qualified because the method has the same name as the enum, and an
    // unqualified name would change its meaning within the class.
    Orvel::GameMode GameMode() const override;

    // Meaningful once OnAfterDeserialize has run, since the times are parsed there.
    DateTimeOffset StartTime() const override { return startTime; }
    DateTimeOffset EndTime() const override { return endTime; }
    int EndMilliseconds() const override;
    int StageId() const override { return start_result->started_stage_id; }

private:
    // Left out of FIELDS because both are derived from the two date texts in start_result.
    DateTimeOffset startTime;
    DateTimeOffset endTime;
};

struct ProduceStageStartRequest : ApiRequest<ProduceStageStartResponse> {
    static constexpr std::string_view Path = "/api/produce/stage/start";
    /// The stage to fight, changed or not.
    int changed_stage_id = 0;
    // Needed as well as the id, since changed_stage_id is filled in even when the player stays on
    // the same stage.
    bool is_stage_changed = false;
    FIELDS(changed_stage_id, is_stage_changed)
};

struct ProduceStageEndResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    Ref<ProduceReward> reward;
    Ref<ProduceStageStatistics> stage_statistics;
    FIELDS(achieved_missions, reward, stage_statistics)

    void OnAfterDeserialize() override;
};

// Takes no parameters, so the request itself does not say which run is to end.
struct ProduceStageEndRequest : ApiRequest<ProduceStageEndResponse> {
    static constexpr std::string_view Path = "/api/produce/stage/end";
};

struct ProduceStageBulkBattleResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // The handler both stores this on the ProduceEntity and applies its rewards, so the entity can
    // still show the outcome afterwards.
    Ref<ProduceBatchBattleResult> batch_battle_result;
    Ref<ProduceBulkBattlePlayerStatus> bulk_battle_status;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, batch_battle_result, bulk_battle_status, updated_items)

    void OnAfterDeserialize() override;
};

struct ProduceStageBulkBattleRequest : ApiRequest<ProduceStageBulkBattleResponse> {
    static constexpr std::string_view Path = "/api/produce/stage/bulk_battle";
    int bulk_battle_ticket_id = 0;
    /// A `ProducePaymentType`, here and below.
    int payment_type = 0;
    FIELDS(bulk_battle_ticket_id, payment_type)
};

// Adds nothing to its base, so an answer for several tickets goes through the same handler as an
// answer for one.
struct ProduceStageMultiBulkBattleResponse : ProduceStageBulkBattleResponse {};

struct ProduceStageMultiBulkBattleRequest : ApiRequest<ProduceStageMultiBulkBattleResponse> {
    static constexpr std::string_view Path = "/api/produce/stage/multi_bulk_battle";
    // Unlike the request above, which names one ticket id, this pairs an id with a quantity in
    // each entry, so different tickets can be spent together.
    std::vector<Ref<ProduceBulkBattleUseTicket>> bulk_battle_ticket_ids;
    int payment_type = 0;
    FIELDS(bulk_battle_ticket_ids, payment_type)
};

/// What the answers to a boss battle and a lesson battle share.
struct ProduceSingleBattleResponse : ApiResponse, IBattleResult {
    // The members from here on are common to both battle kinds. The stage id, the game mode and
    // the handler are left to the derived answers, because they look up different tables and
    // update different progress.
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    Ref<BattleBattleResource> realtime_battle_resource;
    Ref<BattleBattleResult> realtime_battle_result;
    Ref<ProduceReward> reward;
    std::string started_at;
    int today_clear_count = 0;
    // IsFirstClear stays out of this list: it is not received, but set by the handlers of the
    // derived answers.
    FIELDS(achieved_missions, realtime_battle_resource, realtime_battle_result, reward, started_at, today_clear_count)

    /// This battle took the player further than before.
    bool IsFirstClear = false;

    Ref<BattleBattleResult> RealtimeBattleResult() const override { return realtime_battle_result; }
    Ref<BattleBattleResource> BattleResource() const override { return realtime_battle_resource; }
};

struct ProduceBossStartResponse : ProduceSingleBattleResponse {
    int started_boss_battle_stage_id = 0;
    // Names the base so that inherited members such as reward are read along with the stage id.
    // The handler needs them both.
    FIELDS_WITH_BASE(ProduceSingleBattleResponse, started_boss_battle_stage_id)

    void OnAfterDeserialize() override;
    Orvel::GameMode GameMode() const override;
    // Looks the row up from the id on each call, so it can be used as soon as the answer has been
    // read.
    Ref<const ProduceStageData> Stage() const;
};

struct ProduceBossStartRequest : ApiRequest<ProduceBossStartResponse> {
    static constexpr std::string_view Path = "/api/produce/boss/start";
    int stage_id = 0;
    FIELDS(stage_id)
};

// Has no battle to play back, so it stands apart from ProduceSingleBattleResponse and brings just
// the reward and the new count.
struct ProduceBossSkipResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    Ref<ProduceReward> reward;
    int today_clear_count = 0;
    FIELDS(achieved_missions, reward, today_clear_count)

    void OnAfterDeserialize() override;
};

struct ProduceBossSkipRequest : ApiRequest<ProduceBossSkipResponse> {
    static constexpr std::string_view Path = "/api/produce/boss/skip";
    // Several challenges can be skipped in one request, and the answer then holds one reward
    // record for them together.
    int challenge_count = 0;
    int stage_id = 0;
    FIELDS(challenge_count, stage_id)
};

struct ProduceBossAddChallengesResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // Holds the full set of counters, which the handler passes to the entity as a whole. It is
    // dereferenced there, so the answer has to contain it.
    Ref<ProduceBossPlayerStatus> boss_status;
    int quantity = 0;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, boss_status, quantity, updated_items)

    void OnAfterDeserialize() override;
};

struct ProduceBossAddChallengesRequest : ApiRequest<ProduceBossAddChallengesResponse> {
    static constexpr std::string_view Path = "/api/produce/boss/add_challenges";
    // A ProducePaymentType sent as a plain number. The default of 0 matches none of its named
    // values, so the sender has to set it.
    int payment_type = 0;
    int quantity = 0;
    FIELDS(payment_type, quantity)
};

// Mirrors the boss answer, but its id belongs to the lesson stage table and must not be looked up
// among the produce stages.
struct ProduceLessonStageStartResponse : ProduceSingleBattleResponse {
    int started_lesson_stage_id = 0;
    FIELDS_WITH_BASE(ProduceSingleBattleResponse, started_lesson_stage_id)

    void OnAfterDeserialize() override;
    Orvel::GameMode GameMode() const override;
    Ref<const ProduceLessonStageData> LessonStage() const;
};

struct ProduceLessonStageStartRequest : ApiRequest<ProduceLessonStageStartResponse> {
    static constexpr std::string_view Path = "/api/produce/lesson_stage/start";
    int lesson_stage_id = 0;
    FIELDS(lesson_stage_id)
};

struct ProduceLessonStageSkipResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    Ref<ProduceReward> reward;
    // The new total for the day, not the number of clears just made, so the handler sets it
    // instead of adding it.
    int today_clear_count = 0;
    FIELDS(achieved_missions, reward, today_clear_count)

    void OnAfterDeserialize() override;
};

struct ProduceLessonStageSkipRequest : ApiRequest<ProduceLessonStageSkipResponse> {
    static constexpr std::string_view Path = "/api/produce/lesson_stage/skip";
    int challenge_count = 0;
    int lesson_stage_id = 0;
    FIELDS(challenge_count, lesson_stage_id)
};

struct ProduceLessonStageAddChallengesResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // Brings the lesson progress along with the counters, so setting up from it replaces the
    // furthest cleared stage as well.
    Ref<ProduceLessonStagePlayerStatus> lesson_stage_status;
    int quantity = 0;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, lesson_stage_status, quantity, updated_items)

    void OnAfterDeserialize() override;
};

struct ProduceLessonStageAddChallengesRequest : ApiRequest<ProduceLessonStageAddChallengesResponse> {
    static constexpr std::string_view Path = "/api/produce/lesson_stage/add_challenges";
    int payment_type = 0;
    int quantity = 0;
    FIELDS(payment_type, quantity)
};

} // namespace Orvel
