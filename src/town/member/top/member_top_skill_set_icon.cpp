/*
 * Shows a member's skills as a row of icons, each with a skill, empty or locked. Each setup of a
 * single icon ends in `Show`, which sets the whole state anew, so an icon can be reused without
 * being reset. The group fills the row in one of two ways: the centre's has the special skill
 * first, then the deck's skills, empty places and locks, while a sub-unit's lists her own skills
 * and hides what is left over.
 */
#include "town/member/top/member_top_skill_set_icon.h"

#include "base/containers/collections.h"
#include "common/status/member_skill.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/passive_skill.h"
#include "masterdata/units/unit.h"
#include "network/apis/units/skill_records.h"
#include "network/entities/units/skill_entity.h"
#include "network/entity_repository.h"
#include "network/models/deck/deck.h"
#include "ui/effects/color_amount.h"

namespace Orvel {

REGISTER_COMPONENT(MemberTopSkillSetIcon);
REGISTER_COMPONENT(MemberTopSkillSetIconGroup);

void MemberTopSkillSetIcon::Show(bool hasSkill, bool isLocked)
{
    SetActive(true);
    skillIcon->SetActive(hasSkill);
    lockObject->SetActive(isLocked);
    // The empty mark needs both flags false, so a locked place without a skill shows the lock
    // alone.
    emptyObject->SetActive(!hasSkill && !isLocked);
    // Both branches set the amount, or an icon reused after a lock would keep the locked tint.
    if (isLocked)
        colorAmount->SetAmount();
    else
        colorAmount->SetAmount(1);
}

void MemberTopSkillSetIcon::Setup(SkillIcon::Type type, int64_t skillId)
{
    skillIcon->Setup(type, skillId, false);
    Show(true, false);
}

void MemberTopSkillSetIcon::Setup(const MemberSkillIconModel& model)
{
    // The amount tints the picture that this puts in place.
    skillIcon->Setup(model.IconType, model.SkillId, false);
    Show(true, model.IsLocked);
}

void MemberTopSkillSetIcon::SetupCenterSpecialSkill(int64_t skillId)
{
    Setup(SkillIcon::Type::MainUnit, skillId);
}

void MemberTopSkillSetIcon::SetupEmpty()
{
    Show(false, false);
}

void MemberTopSkillSetIcon::SetupLocked()
{
    Show(false, true);
}

// Any missing link, be it the centre, her row or her type's skill, ends in `EmptySkillId`.
int64_t MemberTopSkillSetIconGroup::CenterSpecialSkillId(const Deck& deck)
{
    const auto center = deck.MainUnit()->MainPlayerUnit();
    const auto row = center ? Table<MainUnitData>().FirstOrDefault(center->UnitId()) : nullptr;
    const auto typeSkill = row ? row->UnitTypeSkill() : nullptr;
    return typeSkill ? typeSkill->Id : SkillConstants::EmptySkillId;
}

void MemberTopSkillSetIconGroup::SetupForMainUnit(const MemberTopAvatarIconModel&, const Deck& deck)
{
    SetActive(true);
    At(skillIcons, 0)->SetupCenterSpecialSkill(CenterSpecialSkillId(deck));

    const int iconCount = Count(skillIcons);
    // Counts the centre's skill places that are open, which decides below where the empty icons
    // end and the locks begin.
    const int open = Count(Where(EntityRepository::Get<SkillEntity>()->CenterSkills(),
                                 [](const Ref<BattleSkillLevelInfo>& skill) { return skill->is_open; }));
    const DeckSkillList deckSkills = deck.PlayerDeck()->Skills();
    int icon = 1;
    int shown = 0;
    // Positions count from 1. One without a skill or without its info is passed over and `icon`
    // stays put, so the skills shown stand side by side even when the deck has gaps.
    for (int position = 1; position <= Count(deck.PlayerDeck()->player_deck_skills); ++position) {
        const auto skill = GetByPosition(deckSkills, position);
        if (!skill)
            continue;
        const auto info = GetSkillInfo(*skill);
        if (!info)
            continue;
        At(skillIcons, icon++)->Setup(SkillIcon::Type::Battle, info->battle_skill_id);
        ++shown;
    }
    // Icon 0 is taken by the special skill, hence the 1. With 5 icons, 3 open places and 1 skill
    // shown, min(3, 2) gives 2 empties, and the last icon is locked. The floor of 0 covers more
    // skills shown than places open.
    const int empties = std::max(std::min(iconCount - 1 - shown, open - shown), 0);
    for (int i = 0; i < empties; ++i)
        At(skillIcons, icon++)->SetupEmpty();
    while (icon < iconCount)
        skillIcons[icon++]->SetupLocked();
}

void MemberTopSkillSetIconGroup::SetupForSubUnit(const UnitPlayerSubUnit& subUnit)
{
    SetActive(true);
    // Active skills come before passive ones, and both take her breakthrough. Models beyond the
    // number of icons are not shown.
    std::vector<MemberSkillCellModel> models;
    for (const auto& skill : subUnit.ActiveSkills())
        models.emplace_back(*skill, subUnit.Breakthrough());
    for (const auto& passive : subUnit.PassiveSkillAvatars())
        models.emplace_back(passive, subUnit.Breakthrough());
    for (int i = 0; i < Count(skillIcons); ++i) {
        if (i < Count(models))
            skillIcons[i]->Setup(models[i].IconModel);
        else
            skillIcons[i]->SetActive(false);
    }
}

} // namespace Orvel
