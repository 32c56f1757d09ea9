/*
 * Declares the messages for training, lessons, breakthroughs, skill levels, arcana and sub-unit
 * missions. A request names its response as the template argument and its route as Path, while
 * FIELDS lists the members that travel. Training and lessons go in rounds: a first call brings
 * seeds, the client runs with them and sends them back with its results, and the answer to a
 * submitted training or an executed lesson brings seeds again. Responses that override
 * OnAfterDeserialize update the shared entities themselves; whatever that handler does not read is
 * left to the code that receives the response.
 */
#pragma once

#include "network/api.h"
#include "network/apis/player/item_records.h"
#include "network/apis/rewards/achieved_mission.h"
#include "network/apis/units/skill_records.h"
#include "network/apis/units/unit_records.h"

namespace Orvel {

// Counting starts at 1, so auto_ is 2, bulk 3 and skip 4, and a training_type left at its default
// of 0 matches none of them. The number itself is sent, so a new kind belongs at the end: inserted
// earlier, it would shift those after it. The underscore is there because auto is a keyword.
NAMED_ENUM(UnitTrainingType, normal = 1, auto_, bulk, skip);

/// The client runs trainings itself; the server repeats them from the same state of the random generator.
struct UnitTrainingSeed {
    /// Four words, none of them 0.
    std::vector<uint32_t> seed;
    int training_id = 0;
    int unit_id = 0;
    FIELDS(seed, training_id, unit_id)
};

// The four base parameters together with a training value. Responses use it in pairs, one for the
// state before training and one for the upper limits.
struct UnitTrainingStatus {
    int agility = 0;
    int intelligence = 0;
    int strength = 0;
    int training_value = 0;
    int vitality = 0;
    FIELDS(agility, intelligence, strength, training_value, vitality)
};

struct UnitTrainingStatusResponse : ApiResponse {
    Ref<UnitTrainingStatus> before_base_parameter;
    Ref<UnitTrainingStatus> max_base_parameter;
    // A list, because each seed belongs to one training_id and unit_id. The seed of the training
    // that was run goes back in UnitTrainingRunRequest.
    std::vector<Ref<UnitTrainingSeed>> training_seeds;
    FIELDS(before_base_parameter, max_base_parameter, training_seeds)
};

struct UnitTrainingStatusRequest : ApiRequest<UnitTrainingStatusResponse> {
    static constexpr std::string_view Path = "/api/unit/training/status";
    int unit_id = 0;
    FIELDS(unit_id)
};

/// Reports the trainings that the client has run.
template <class Response>
struct UnitTrainingRunRequest : ApiRequest<Response> {
    /// A flag for each step of the run.
    std::deque<bool> execution;
    // Sent back along with the flags, since the server needs the same starting state to repeat the
    // run.
    Ref<UnitTrainingSeed> training_seed;
    /// A `UnitTrainingType`.
    int training_type = 0;
    int use_item_id = 0;
    int use_item_type = 0;
    FIELDS(execution, training_seed, training_type, use_item_id, use_item_type)
};

// Brings neither units nor new seeds, unlike the answer to a submit, so its handler touches just
// items and missions.
struct UnitTrainingPassingResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, updated_items)

    void OnAfterDeserialize() override;
};

// Adds only the route. The members and their FIELDS come from UnitTrainingRunRequest, so a change
// there alters both the passing and the submit request.
struct UnitTrainingPassingRequest : UnitTrainingRunRequest<UnitTrainingPassingResponse> {
    static constexpr std::string_view Path = "/api/unit/training/passing";
};

struct UnitTrainingSubmitResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // Not read by OnAfterDeserialize. The caller has to take the seeds for the next run from the
    // response.
    std::vector<Ref<UnitTrainingSeed>> training_seeds;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    std::vector<Ref<UnitPlayerSubUnit>> updated_units;
    FIELDS(achieved_missions, training_seeds, updated_items, updated_units)

    void OnAfterDeserialize() override;
};

struct UnitTrainingSubmitRequest : UnitTrainingRunRequest<UnitTrainingSubmitResponse> {
    static constexpr std::string_view Path = "/api/unit/training/submit";
};

// Inherits OnAfterDeserialize from the submit response, so skipped trainings store units, items
// and missions in the same way and publish the same message. The members added here reach no
// entity; they are for the caller to read.
struct UnitTrainingSkipResponse : UnitTrainingSubmitResponse {
    Ref<UnitTrainingStatus> before_base_parameter;
    int executed_count = 0;
    Ref<UnitTrainingStatus> max_base_parameter;
    int success_count = 0;
    // Names the base so that its fields are still listed. Plain FIELDS would cover just the four
    // members declared here and leave the inherited handler with empty lists.
    FIELDS_WITH_BASE(UnitTrainingSubmitResponse, before_base_parameter, executed_count, max_base_parameter,
                     success_count)
};

/// Has the server run the trainings.
struct UnitTrainingSkipRequest : ApiRequest<UnitTrainingSkipResponse> {
    static constexpr std::string_view Path = "/api/unit/training/skip";
    // A count takes the place of the seed and the step flags, because the client has no run of its
    // own to report.
    int execution_count = 0;
    int training_id = 0;
    int unit_id = 0;
    int use_item_id = 0;
    int use_item_type = 0;
    FIELDS(execution_count, training_id, unit_id, use_item_id, use_item_type)
};

// Tied to an item, not to a unit as UnitTrainingSeed is: the unit is named only when the lessons
// are reported.
struct UnitLessonSeed {
    int item_id = 0;
    std::vector<uint32_t> seed;
    FIELDS(item_id, seed)
};

/// The lessons that the client has run with one item.
struct UnitLessonExecutionInfo {
    int add_point = 0;
    int execution_count = 0;
    int item_id = 0;
    // The seed that the lessons of this item were run with, in the form in which UnitLessonSeed
    // delivered it.
    std::vector<uint32_t> seed;
    FIELDS(add_point, execution_count, item_id, seed)
};

struct UnitLessonTopResponse : ApiResponse {
    std::vector<Ref<UnitLessonSeed>> lesson_seeds;
    FIELDS(lesson_seeds)
};

// Has no fields, as the seeds do not depend on which unit will take the lessons.
struct UnitLessonTopRequest : ApiRequest<UnitLessonTopResponse> {
    static constexpr std::string_view Path = "/api/unit/lesson/top";
};

struct UnitLessonExecutionResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // Seeds for further lessons. The handler does not keep them, so the caller must.
    std::vector<Ref<UnitLessonSeed>> lesson_seeds;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    /// For the screen to apply. Its unit id is 0 when only her lesson points have changed.
    Ref<UnitPlayerSubUnit> updated_unit;
    FIELDS(achieved_missions, lesson_seeds, updated_items, updated_unit)

    void OnAfterDeserialize() override;
};

struct UnitLessonExecutionRequest : ApiRequest<UnitLessonExecutionResponse> {
    static constexpr std::string_view Path = "/api/unit/lesson/execution";
    // One entry for each item used, so a single request can report lessons run with several items,
    // all for the one unit below.
    std::vector<Ref<UnitLessonExecutionInfo>> lesson_execution_infos;
    int unit_id = 0;
    FIELDS(lesson_execution_infos, unit_id)
};

struct UnitBreakthroughResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    // Stored by the handler straight away, whereas updated_unit below waits for the screen.
    std::vector<Ref<UnitPlayerMainUnit>> updated_main_units;
    /// For the screen to apply, once it has shown the breakthrough.
    Ref<UnitPlayerSubUnit> updated_unit;
    FIELDS(achieved_missions, updated_items, updated_main_units, updated_unit)

    void OnAfterDeserialize() override;
};

struct UnitBreakthroughRequest : ApiRequest<UnitBreakthroughResponse> {
    static constexpr std::string_view Path = "/api/unit/breakthrough";
    int current_breakthrough_count = 0;
    int unit_id = 0;
    std::vector<Ref<ItemEntity>> use_items;
    FIELDS(current_breakthrough_count, unit_id, use_items)
};

struct SkillLevelUpResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // Passed to SkillEntity in the same Update call as the skill list below, so the two must come
    // from the same response.
    int added_skill_level_count = 0;
    std::vector<Ref<BattleSkillLevelInfo>> all_battle_skill_in_main_unit;
    int main_unit_type_skill_level = 0;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, added_skill_level_count, all_battle_skill_in_main_unit, main_unit_type_skill_level,
           updated_items)

    void OnAfterDeserialize() override;
};

struct SkillLevelUpRequest : ApiRequest<SkillLevelUpResponse> {
    static constexpr std::string_view Path = "/api/skill/level/up";
    // Wider than the other ids, which are int. Keep it 64 bits wide wherever it is passed on, or
    // large values are cut off.
    int64_t battle_skill_id = 0;
    int current_battle_skill_level = 0;
    std::vector<Ref<ItemEntity>> use_items;
    FIELDS(battle_skill_id, current_battle_skill_level, use_items)
};

struct ArcanumOpenResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    int opened_arcanum_id = 0;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    // Conditions that were met by spending items. ArcanumEntity is told of them separately, after
    // the opened arcanum itself.
    std::vector<int> used_item_open_arcanum_condition_ids;
    FIELDS(achieved_missions, opened_arcanum_id, updated_items, used_item_open_arcanum_condition_ids)

    void OnAfterDeserialize() override;
};

struct ArcanumOpenRequest : ApiRequest<ArcanumOpenResponse> {
    static constexpr std::string_view Path = "/api/arcanum/open";
    /// What the player holds of each of its items.
    std::vector<Ref<ItemEntity>> current_item_info;
    int open_arcanum_id = 0;
    /// Empty unless items stand in for some of its conditions.
    std::vector<Ref<ItemEntity>> use_items;
    FIELDS(current_item_info, open_arcanum_id, use_items)
};

struct SubUnitMissionReceiveResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // Not touched by the handler, which applies updated_items alone; a screen that wants to show
    // conversions reads them here.
    std::vector<Ref<ItemConvertedItem>> converted_items;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    // Stored and shown by the handler itself, unlike the updated_unit of lessons and
    // breakthroughs, so a screen need not apply it again.
    Ref<UnitPlayerSubUnit> updated_unit;
    FIELDS(achieved_missions, converted_items, updated_items, updated_unit)

    void OnAfterDeserialize() override;
};

struct SubUnitMissionReceiveRequest : ApiRequest<SubUnitMissionReceiveResponse> {
    static constexpr std::string_view Path = "/api/sub_unit_mission/receive";
    // Several missions may be received at once, but the answer has room for one updated unit.
    std::vector<int> sub_unit_mission_ids;
    FIELDS(sub_unit_mission_ids)
};

} // namespace Orvel
