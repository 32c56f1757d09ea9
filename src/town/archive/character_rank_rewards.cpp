/*
 * Builds the list of rank-up steps for one character, with the status, requirements and rewards of
 * each, and measures the cell that shows a step. CreateRewardModels reads the started steps from
 * the master tables, finds the player's current step through ArchiveEntity and compares the order
 * of the others with it. PassiveSkillOf supplies the optional status up, and StatusOrder gives the
 * first sort key. RewardCellHeight works on a finished model and looks nothing up itself.
 */
#include "town/archive/character_rank_rewards.h"

#include "base/containers/collections.h"
#include "core/system/server_date_time.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/units/character.h"
#include "masterdata/units/passive_skill.h"
#include "network/entities/player/archive_entity.h"

namespace Orvel {
namespace {

// Follows three links: condition to rank skill, rank skill to effect, effect to passive skill. If
// the skill or the effect is missing the result is null, which RewardCellHeight and the rank-up
// layer read as a step without a status up.
Row<PassiveSkillData> PassiveSkillOf(int conditionId)
{
    const auto skill = Table<CharacterRankSkillData>().FirstWhere(&CharacterRankSkillData::ConditionId, conditionId);
    if (!skill)
        return nullptr;
    const auto effect = Table<CharacterRankSkillEffectData>().FirstWhere(
        &CharacterRankSkillEffectData::CharacterRankSkillId, skill->Id);
    return effect ? Table<PassiveSkillData>().FirstOrDefault(effect->PassiveSkillId) : nullptr;
}

// Already sorts first because CreateRewardModels gives it to the step that can be taken now.
// Received falls to the default and sorts last.
int StatusOrder(RankUpStatus status)
{
    switch (status) {
    case RankUpStatus::Already: return 0;
    case RankUpStatus::Progress: return 1;
    default: return 2;
    }
}

} // namespace

std::vector<Ref<ArchiveCharacterRankUpRewardModel>> CreateRewardModels(int characterId, int starLevel,
                                                                       int64_t checkCharacterTotalBattlePoint)
{
    using Condition = CharacterRankConditionData;
    const auto steps = Table<Condition>().Where([&](const Condition& step) {
        return step.CharacterId == characterId && ServerDateTime::IsValidStartAt(step.StartAt);
    });
    const auto rank = EntityRepository::Get<ArchiveEntity>()->GetCharacterRank(characterId);
    const auto current = rank ? FindEquals(steps, &Condition::Id, rank->current_condition_id) : nullptr;
    // With a current step of order 2, next is 3: steps 1 and 2 become Received, step 3 is Already
    // or Progress by its two requirements, and step 4 stays Progress even if its requirements are
    // met. With no current step among the started ones, next is 1.
    const int next = current ? current->Order + 1 : 1;

    std::vector<Ref<ArchiveCharacterRankUpRewardModel>> models;
    for (const auto& step : steps) {
        const auto model = New<ArchiveCharacterRankUpRewardModel>();
        model->CharacterId = characterId;
        model->ConditionId = step->Id;
        const auto reached = Table<CharacterRankData>().FirstOrDefault(step->CharacterRankId);
        model->Title = reached ? reached->Name : "";
        model->StarLevel = step->RequiredStarLevel;
        model->CharacterTotalBattlePoint = step->RequiredCharacterTotalBattlePoint;
        if (step->Order == next) {
            const bool isMet = checkCharacterTotalBattlePoint >= step->RequiredCharacterTotalBattlePoint &&
                               starLevel >= step->RequiredStarLevel;
            model->Status = isMet ? RankUpStatus::Already : RankUpStatus::Progress;
        } else {
            model->Status = step->Order < next ? RankUpStatus::Received : RankUpStatus::Progress;
        }
        model->Rewards = Table<CharacterRankRewardData>().Where(&CharacterRankRewardData::ConditionId, step->Id);
        model->PassiveSkill = PassiveSkillOf(step->Id);
        model->CenterPhoto = Table<CenterPhotoData>().FirstWhere(&CenterPhotoData::ConditionId, step->Id);
        models.push_back(model);
    }
    return OrderBy(
        models, [](const auto& model) { return StatusOrder(model->Status); },
        [](const auto& model) { return model->StarLevel; });
}

float RewardCellHeight(const ArchiveCharacterRankUpRewardModel& model, float heightBase, float heightPadding,
                       const std::function<float(std::string_view text, bool isCenterPhoto)>& textHeight)
{
    // A base of 100, a padding of 10 and texts of 40 and 20 give 100 + 50 + 30 = 180. With neither
    // text it stays 100.
    float height = heightBase;
    if (model.CenterPhoto)
        height += heightPadding + textHeight(model.CenterPhoto->CharacterRankRewardDescription, true);
    if (model.PassiveSkill)
        height += heightPadding + textHeight(model.PassiveSkill->Text, false);
    return height;
}

} // namespace Orvel
