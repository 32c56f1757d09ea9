#include "base/containers/collections.h"
#include "common/skills/sub_unit_memoria_skill_detail.h"
#include "common/status/member_skill.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/passive_skill.h"
#include "town/battle/battle_messages.h"
#include "town/battle/dialogs/avatar_status_dialog.h"

#include <algorithm>

namespace Orvel::Battle {

namespace {

/// The battle skills and the memoria skills that the tab lists at most. It is made with a row of each and makes the
/// others from it the first time a unit has that many: a battle keeps the dialog for as long as it lasts, shown or not,
/// and the produce's battle for the town's life, where eight rows and six details made from the start were some 700
/// objects, though a unit seldom has more than a few.
constexpr size_t SkillRowsAtMost = 8;
constexpr size_t MemoriaSkillsAtMost = 6;

MemberSkillIconModel IconOf(const PassiveSkillAvatarData& skill)
{
    return {.IconType = SkillIcon::Type::Passive, .SkillId = skill.PassiveSkillId};
}

/// The active skills of her sub-unit memoria that fire with her battle skills, in the order of those.
Rows<SubUnitMemoriaSkillData> AdditionalSkillsOf(const Avatar& avatar)
{
    if (!avatar.SubUnitMemoria)
        return {};

    const auto skills = SelectMany(avatar.SubUnitMemoria->SkillGroups(), &SubUnitMemoriaSkillGroupData::Skills);
    Rows<SubUnitMemoriaSkillData> found;
    for (const Ref<BattleSkillUnitBattleSkill>& battleSkill : avatar.UserInfo->battle_skills) {
        for (const int64_t id : Sorted(battleSkill->additional_skill_ids)) {
            const auto isWanted = [&](const Row<SubUnitMemoriaSkillData>& skill) {
                return skill->SkillType == SubUnitMemoriaSkillType::active && skill->SkillId == id;
            };
            if (const auto skill = FirstOrDefault(skills, isWanted))
                found.push_back(skill);
        }
    }
    return found;
}

/// The skill that a unit uses as she falls.
class DeadUnitSkillDetail final : public Component {
public:
    bool IsActive() const { return goDetail->IsActiveSelf(); }

    void Setup(const DeadUnitSkillDetailModel& model)
    {
        goDetail->SetActive(model.HasBattleSkill());
        if (!model.HasBattleSkill())
            return;
        icon->Setup(IconOf(*model.TargetPassiveSkillAvatar));
        description->SetText(model.TargetBattleSkillLevel->BaseSkillEffectText);
    }

private:
    Handle<EngineObject> goDetail;
    Handle<MemberSkillIcon> icon;
    Handle<Text> description;
    FIELDS(goDetail, icon, description)
};

/// The skill that a unit uses before she acts, and when it starts or how long it still lasts.
class BeforePassiveSkillDetail final : public Component {
public:
    bool IsActive() const { return goDetail->IsActiveSelf(); }

    void Setup(const Avatar& avatar)
    {
        const Ref<BeforePassiveSkillDetailModel>& model = avatar.BeforePassiveSkillDetailModel;
        goDetail->SetActive(model && model->HasBattleSkill());
        if (!IsActive())
            return;
        icon->Setup(IconOf(*model->TargetPassiveSkillAvatar));
        skillName->SetText(model->SkillName);
        description->SetText(model->TargetBattleSkillLevel->BaseSkillEffectText);
        timeValue->SetText(TimingOf(avatar));
    }

private:
    static std::string TimingOf(const Avatar& avatar)
    {
        using enum Avatar::BeforeActionSkillStates;
        const int turns = avatar.BeforeActionSkillState == Default ? avatar.BeforePassiveSkillDetailModel->InitTurnValue
                                                                   : avatar.BeforeActionSkillTurnValue;
        if (avatar.BeforeActionSkillState == End)
            return LocalizationText::Get("BattleAvatarStatusDialog-BeforeSkill-End");
        if (avatar.BeforeActionSkillState != Invoke)
            return LocalizationText::Format("BattleAvatarStatusDialog-BeforeSkill-InvokeTurn", turns);
        if (turns < 1)
            return LocalizationText::Get("BattleAvatarStatusDialog-BeforeSkill-Infinity");
        return LocalizationText::Format("BattleAvatarStatusDialog-BeforeSkill-RemainTurn", turns);
    }

    Handle<EngineObject> goDetail;
    Handle<MemberSkillIcon> icon;
    Handle<Text> skillName, description, timeValue;
    FIELDS(goDetail, icon, skillName, description, timeValue)
};

/// The skill tab. It is filled once for each opening, and after that only the timing changes.
class AvatarSkillContent final : public AvatarStatusContentBase {
public:
    void OnWake() override
    {
        Broker::Receive<UpdateAvatarThumbnail>().Subscribe(this, [this](const UpdateAvatarThumbnail& message) {
            if (IsActiveInHierarchy() && message.Type == UpdateAvatarThumbnail::UpdateType::Status &&
                message.Avatar == avatar)
                SetBeforePassiveSkill();
        });
    }

private:
    void OnRefresh(bool isRefreshOnce) override
    {
        // The timing may have moved on while the other tab was shown.
        const bool hasBeforePassiveSkill = SetBeforePassiveSkill();
        if (!isRefreshOnce)
            return;

        SetBattleSkills();
        const bool hasMemoriaSkill = SetSubUnitMemoriaSkill();
        const bool hasDeadUnitSkill = SetDeadUnitSkill();
        stateEmpty->SetActive(avatar->BattleSkills.empty() && !hasMemoriaSkill && !hasDeadUnitSkill &&
                              !hasBeforePassiveSkill);
        scrollRect->StopMovement();
        scrollRect->SetNormalizedPosition(Axis::Vertical, 1);
    }

    void SetBattleSkills()
    {
        GrowFromFirst(memberSkillCells, std::min(avatar->BattleSkills.size(), SkillRowsAtMost));
        for (int i = 0; i < Count(memberSkillCells); ++i) {
            const auto skill = AtOrDefault(avatar->BattleSkills, i);
            memberSkillCells[i]->SetActive(static_cast<bool>(skill));
            if (skill)
                memberSkillCells[i]->Setup({*skill, avatar->IsMainUnit, avatar->IsMainUnit ? 0 : i + 1});
        }
    }

    bool SetSubUnitMemoriaSkill()
    {
        std::vector<SubUnitMemoriaSkillDetailModel> models;
        for (const Row<SubUnitMemoriaSkillData>& skill : AdditionalSkillsOf(*avatar)) {
            const auto group = Table<SubUnitMemoriaSkillGroupData>().FirstOrDefaultWithErrorLog(skill->SkillGroupId);
            if (!group)
                break;
            models.emplace_back(skill, group);
        }

        subUnitMemoriaSkillRoot->SetActive(!models.empty());
        GrowFromFirst(subUnitMemoriaSkillDetails, std::min(models.size(), MemoriaSkillsAtMost));
        for (int i = 0; i < Count(subUnitMemoriaSkillDetails); ++i) {
            subUnitMemoriaSkillDetails[i]->SetActive(i < Count(models));
            if (i < Count(models))
                subUnitMemoriaSkillDetails[i]->Setup(models[i]);
        }
        return !models.empty();
    }

    bool SetDeadUnitSkill()
    {
        deadUnitSkillDetail->Setup({avatar->UserInfo->avatar_id, avatar->UserInfo->breakthrough_count});
        return deadUnitSkillDetail->IsActive();
    }

    bool SetBeforePassiveSkill()
    {
        beforePassiveSkillDetail->Setup(*avatar);
        return beforePassiveSkillDetail->IsActive();
    }

    Handle<ScrollRect> scrollRect;
    std::vector<Handle<MemberSkillCell>> memberSkillCells;
    Handle<EngineObject> subUnitMemoriaSkillRoot;
    std::vector<Handle<SubUnitMemoriaSkillDetail>> subUnitMemoriaSkillDetails;
    Handle<DeadUnitSkillDetail> deadUnitSkillDetail;
    Handle<BeforePassiveSkillDetail> beforePassiveSkillDetail;
    Handle<EngineObject> stateEmpty;
    FIELDS(scrollRect, memberSkillCells, subUnitMemoriaSkillRoot, subUnitMemoriaSkillDetails, deadUnitSkillDetail,
           beforePassiveSkillDetail, stateEmpty)
};

} // namespace

REGISTER_COMPONENT(DeadUnitSkillDetail);
REGISTER_COMPONENT(BeforePassiveSkillDetail);
REGISTER_COMPONENT(AvatarSkillContent);

} // namespace Orvel::Battle
