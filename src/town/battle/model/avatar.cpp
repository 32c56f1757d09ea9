/*
 * Builds a unit of a replay from its battle record and the master tables, and then applies the
 * changes that the log brings. The constructor reads states and memoria skills first, since they
 * need no avatar row, and then finds the row that fits the unit type and mode. Later calls update
 * states by uuid and set HP, with a count of coming revivals deciding which states outlast a fall.
 * Lookups that fail leave fields blank, so callers must expect empty rows.
 */
#include "town/battle/model/avatar.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "masterdata/cards/memoria_skill.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "masterdata/events/raid_npc.h"
#include "masterdata/produce/produce_lesson.h"
#include "masterdata/produce/produce_npc.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/unit.h"
#include "network/apis/player/player_records.h"
#include "network/apis/player/produce.h"
#include "network/entities/player/player_entity.h"

namespace Orvel::Battle {
namespace {

using Skills = std::vector<Ref<BattleSkillUnitBattleSkill>>;

template <class SkillRow>
Skills OrderSkills(const Skills& skills, int SkillRow::* position)
{
    // The position lives in the master table, not in the record. A skill without a row sorts as 0.
    return OrderBy(skills, [&](const auto& skill) {
        const auto row = Table<SkillRow>().FirstWhere(&SkillRow::BattleSkillId, skill->battle_skill_id);
        return row ? (*row).*position : 0;
    });
}

int BonusPercentageOf(int memoriaSkillId)
{
    const auto skill = Table<MemoriaSkillData>().FirstOrDefaultWithErrorLog(memoriaSkillId);
    const auto effect = skill ? skill->SkillEffect() : nullptr;
    // Other effect types add nothing, and this check must come before ParameterUp is read.
    if (!effect || effect->EffectType != MemoriaEffectType::parameter_up)
        return 0;
    // The fraction is cut off, not rounded: a value of 0.125 gives 12.
    return TruncateToInt(effect->ParameterUp()->Value * 100.0f);
}

} // namespace

// Members are initialised in the order of their declaration. UserInfo has to stay declared ahead
// of IsMainUnit, CurrentHp and CurrentSp, which read it here, because the parameter has been moved
// from by then.
Avatar::Avatar(GameMode gameMode, bool isPvpEx, Ref<BattleUnitInfo> userInfo, bool isPlayer,
               Constants::FieldType fieldType, int order, int avatarBonusNum, bool isAvatarBonusMax)
    : UserInfo(std::move(userInfo)),
      IsPlayer(isPlayer),
      IsMainUnit(UserInfo->is_main_unit),
      DefaultFieldType(fieldType),
      FieldType(fieldType),
      Order(order),
      CurrentHp(UserInfo->max_hp),
      CurrentSp(UserInfo->max_sp)
{
    const auto player = EntityRepository::Get<PlayerEntity>();
    const bool isAcrossWorlds = isPvpEx || gameMode == GameMode::gvg;
    // When the opponents may come from other worlds, the record's own player and world ids are
    // compared. Otherwise owner_id is enough, paired with the signed-in player's world.
    IsPlayerCenter = IsMainUnit && (isAcrossWorlds ? player->IsMyself(UserInfo->PlayerId, UserInfo->WorldId)
                                                   : player->IsMyself(UserInfo->owner_id, player->Player->world_id));

    ReadStates();
    ReadMemoriaSkills(avatarBonusNum, isAvatarBonusMax);
    // On this path the states, memorias and bonus are already read, while UnitType keeps its
    // default and SubUnitMemoria and BeforePassiveSkillDetailModel stay empty.
    if (!ReadMasterAvatar(gameMode))
        return;

    if (battleUnitAvatar)
        UnitType = battleUnitAvatar->GetUnitType();
    // Comes after the avatar's type, so for a main unit the type in the unit's own row wins when
    // that row exists.
    if (const auto mainUnit =
            IsMainUnit ? Table<MainUnitData>().FirstOrDefaultWithErrorLog(UserInfo->unit_id) : nullptr)
        UnitType = mainUnit->UnitType;
    if (UserInfo->sub_unit_memoria_id > 0)
        SubUnitMemoria = Table<SubUnitMemoriaData>().FirstOrDefaultWithErrorLog(UserInfo->sub_unit_memoria_id);
    BeforePassiveSkillDetailModel =
        New<Battle::BeforePassiveSkillDetailModel>(UserInfo->avatar_id, UserInfo->breakthrough_count);
}

void Avatar::ReadStates()
{
    for (const auto& held : UserInfo->state_entities) {
        const auto entity = Table<BattleUnitStateEntityData>().FirstOrDefaultWithErrorLog(held->state_entity_id);
        // A state is taken over only when both its entity row and its state row are found, so a
        // status made here has both.
        if (const auto state =
                entity ? Table<BattleUnitStateData>().FirstOrDefaultWithErrorLog(entity->StateId) : nullptr)
            SetStatus(held->uuid, held->effective_number, held->is_infinite, entity, state);
    }
}

void Avatar::ReadMemoriaSkills(int avatarBonusNum, bool isAvatarBonusMax)
{
    // A positive number from the caller replaces the bonus worked out from skills, so that the two
    // are not added together. With 30 given the result is 30; with 0 given, skills of 0.125 and
    // 0.25 make 12 + 25 = 37.
    const bool isBonusGiven = avatarBonusNum > 0;
    int bonus = isBonusGiven ? avatarBonusNum : 0;
    for (const auto& skill : UserInfo->effective_memoria_skills) {
        switch (static_cast<MemoriaSkillInfoType>(skill->type)) {
        case MemoriaSkillInfoType::memoria: {
            const auto status = New<AvatarMemoriaStatus>(skill->memoria_skill_id, skill->value, skill->awakening_count);
            // The first of several equal skills is kept, and its value is the one shown.
            if (!Any(memoriaStatusList, [&](const auto& known) { return known->IsSameSkill(*status); }))
                memoriaStatusList.push_back(status);
            break;
        }
        case MemoriaSkillInfoType::avatar_bonus:
            if (!isBonusGiven)
                bonus += BonusPercentageOf(skill->memoria_skill_id);
            break;
        case MemoriaSkillInfoType::group_links:
            // However many such skills the record holds, one status stands for them all.
            if (!GroupLinksStatus)
                GroupLinksStatus = New<AvatarGroupLinksStatus>();
            break;
        }
    }
    // A total below 1 leaves BonusStatus null. The maximum mark needs a given number, as a total
    // summed from skills says nothing about a limit.
    if (bonus >= 1)
        BonusStatus = New<AvatarBonusStatus>(bonus, isBonusGiven && isAvatarBonusMax);
}

bool Avatar::ReadMasterAvatar(GameMode gameMode)
{
    const auto type = static_cast<BattleUnitType>(UserInfo->unit_type);
    const Skills& skills = UserInfo->battle_skills;
    // The type is checked before the mode, so main and sub units are read alike in every mode, and
    // the mode matters just for computer opponents.
    if (type == BattleUnitType::main_unit) {
        battleUnitAvatar = Table<MainUnitAvatarData>().FirstOrDefaultWithErrorLog(UserInfo->avatar_id);
        // These keep the order of the record, while the other kinds are sorted by a column of
        // their own skill table.
        BattleSkills = skills;
    } else if (type == BattleUnitType::sub_unit) {
        battleUnitAvatar = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(UserInfo->avatar_id);
        BattleSkills = OrderSkills(skills, &SubUnitSkillData::BreakthroughCount);
    } else if (gameMode == GameMode::stage || gameMode == GameMode::boss || gameMode == GameMode::lesson) {
        battleUnitAvatar = Table<ProduceNpcData>().FirstOrDefaultWithErrorLog(UserInfo->unit_id);
        BattleSkills = OrderSkills(skills, &NpcUnitSkillData::ExecuteOrder);
    } else if (gameMode == GameMode::raid) {
        battleUnitAvatar = Table<RaidNpcData>().FirstOrDefaultWithErrorLog(UserInfo->unit_id);
        BattleSkills = OrderSkills(skills, &RaidNpcSkillData::Position);
    } else {
        LogError("The NPC of {0} is not supported", ToString(gameMode));
        // BattleSkills stays empty too, though the record may list skills.
        return false;
    }
    return true;
}

Ref<AvatarStatus> Avatar::FindStatus(int uuid) const
{
    return FindEquals(statusList, &AvatarStatus::Uuid, uuid);
}

Ref<AvatarStatus> Avatar::FirstTrustStatus() const
{
    return FirstOrDefault(statusList, &AvatarStatus::IsTrust);
}

void Avatar::SetStatus(int uuid, int remainingActionCount, bool isInfinite,
                       Row<BattleUnitStateEntityData> unitStateEntity, Row<BattleUnitStateData> unitState)
{
    // A known uuid is updated in place and keeps its position in the list. A new one goes to the
    // end.
    Ref<AvatarStatus> status = FindStatus(uuid);
    if (!status)
        status = statusList.emplace_back(New<AvatarStatus>(uuid));
    status->Setup(remainingActionCount, isInfinite, std::move(unitStateEntity), std::move(unitState));
}

void Avatar::SetCurrentHp(int64_t hp, bool isRevived)
{
    CurrentHp = hp;
    // The revival that has just happened is taken off before the test below, so it is not counted
    // as still to come.
    if (isRevived)
        --reviveCount;
    // With one revival noted, a fall to 0 filters the list. The revival then brings the count to
    // 0, and a second fall keeps every state.
    if (hp <= 0 && reviveCount >= 1)
        statusList = Where(statusList, &AvatarStatus::IsTrust);
}

void Avatar::SetBeforeActionSkillState(BeforeActionSkillStates state, int turn)
{
    BeforeActionSkillState = state;
    BeforeActionSkillTurnValue = turn;
}

void Avatar::OverwriteCostumeIdIfNeeded(const Ref<IBattleResult>& battleResult)
{
    // Results of another kind give null here, and the costume stays as it was.
    const auto response = battleResult.As<ProduceLessonStageStartResponse>();
    const auto stage = response ? response->LessonStage() : nullptr;
    if (!stage)
        return;
    const int characterId = UnitAvatar::AvatarIdToCharacterId(UserInfo->avatar_id);
    // Both the stage's costume group and the character must match. A character without a row keeps
    // her own costume.
    const auto costume = Table<ProduceLessonStageCostumeData>().FirstWhere([&](const auto& row) {
        return row.CostumeRelationId == stage->CostumeRelationId && row.CharacterId == characterId;
    });
    if (costume)
        OverwriteCostumeId = costume->CostumeId;
}

Ref<Avatar> FindAvatar(const AvatarList& avatars, std::string_view uuid)
{
    return FindEquals(avatars, &Avatar::Uuid, uuid);
}

} // namespace Orvel::Battle
