/*
 * Fills the tutorial's member list and the panel beside it from a shared icon model. A tap passes
 * from the icon's own stream to its cell, which reports it as an action named after the icon's
 * place. The panel hands the selected model on to the status numbers, the equipment slots and one
 * of two skill groups, and whether the unit is the main unit decides which parts appear.
 * Subscriptions are made once in OnWake and read their state at tap time, while Setup can run
 * again for each new selection.
 */
#include "tutorial/member/tutorial_member_widgets.h"

#include "base/containers/collections.h"
#include "common/arguments/member_detail_properties.h"
#include "common/status/member_skill.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/marks.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/passive_skill.h"
#include "network/apis/cards/equipment_records.h"
#include "network/models/deck/deck.h"
#include "town/member/status/member_equipments.h"
#include "town/member/status/member_status_information.h"
#include "town/member/top/member_top_avatar_icon.h"
#include "town/member/top/member_top_skill_set_icon.h"
#include "town/member/top/member_top_status_information.h"
#include "ui/effects/material_effects.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"

namespace Orvel {

REGISTER_COMPONENT(TutorialMemberTopAvatarIcon);
REGISTER_COMPONENT(TutorialMemberTopAvatarListCell);
REGISTER_COMPONENT(TutorialMemberTopSkillSetIconGroup);
REGISTER_COMPONENT(TutorialMemberStatusInformation);
REGISTER_COMPONENT(TutorialMemberTopStatusInformation);

void TutorialMemberTopAvatarIcon::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] {
        // An icon that has not been set up yet publishes nothing, and a later Setup needs no new
        // subscription.
        if (model)
            tapped.Publish();
    });
}

// The model must not be null. One without an avatar hides the thumbnail and the rarity, and its
// unit is not read for them.
void TutorialMemberTopAvatarIcon::Setup(const Ref<TutorialMemberTopAvatarIconModel>& shown)
{
    model = shown;
    SetSelected(model->IsSelected);
    blankObject->SetActive(model->IsBlank());
    const bool hasAvatar = static_cast<bool>(model->Avatar);
    thumbnail->SetActive(hasAvatar);
    rarity->SetActive(hasAvatar);
    if (hasAvatar) {
        thumbnail->Setup(*model->TeamUnit());
        rarity->Setup(model->TeamUnit()->Rarity());
    }
    badge->SetActive(model->IsBadge());
}

void TutorialMemberTopAvatarIcon::SetSelected(bool isSelected)
{
    MemberTopAvatarIcon::SetActive(selectedAnimations, isSelected);
}

void TutorialMemberTopAvatarListCell::OnWake()
{
    // Each handler keeps its own copy of the place, so a tap on the third icon reports "icon2"
    // whichever model it shows at the time.
    for (int place = 0; place < IconCount(); ++place)
        icons[static_cast<size_t>(place)]->OnTapped().Subscribe(this,
                                                                [this, place] { ReportAction(IconAction(place)); });
}

void TutorialMemberTopAvatarListCell::Setup(const TutorialMemberTopAvatarIconModels& models)
{
    for (int i = 0; i < IconCount(); ++i) {
        // With 6 icons and 4 models, icons 0 to 3 are filled and 4 and 5 are hidden. Models beyond
        // the icon count are not shown.
        const bool isShown = i < Count(models);
        icons[i]->SetActive(isShown);
        if (isShown)
            icons[i]->Setup(models[i]);
    }
}

void TutorialMemberTopSkillSetIconGroup::SetupMainUnit(const Deck& deck)
{
    SetActive(true);
    // Only the first icon carries a skill for the main unit; the rest are shown locked.
    At(skillIcons, 0)->SetupCenterSpecialSkill(MemberTopSkillSetIconGroup::CenterSpecialSkillId(deck));
    for (int i = 1; i < Count(skillIcons); ++i)
        skillIcons[i]->SetupLocked();
}

void TutorialMemberTopSkillSetIconGroup::SetupSubUnit(int avatarId)
{
    SetActive(true);
    // Both skill tables go into one list, which fixes the order of the icons: the sub unit's
    // skills by breakthrough count, then the passives by breakthrough. With 1 skill, 2 passives
    // and 4 icons, the skill takes icon 0, the passives take 1 and 2, and icon 3 is hidden.
    std::vector<MemberSkillCellModel> models;
    for (const auto& skill : OrderBy(Table<SubUnitSkillData>().Where(&SubUnitSkillData::SubUnitAvatarId, avatarId),
                                     &SubUnitSkillData::BreakthroughCount))
        models.emplace_back(*skill, 0);
    for (const auto& skill : OrderBy(Table<PassiveSkillAvatarData>().Where(&PassiveSkillAvatarData::AvatarId, avatarId),
                                     &PassiveSkillAvatarData::Breakthrough))
        models.emplace_back(skill, 0);
    for (int i = 0; i < Count(skillIcons); ++i) {
        if (i < Count(models))
            skillIcons[i]->Setup(models[i].IconModel);
        else
            skillIcons[i]->SetActive(false);
    }
}

void TutorialMemberStatusInformation::Setup(const IPlayerUnit& unit, const TutorialMemberTopAvatarIconModel& model)
{
    const auto character = unit.Character();
    const bool isMainUnit = model.IsMainUnit();
    unitTypeIcon->Setup(character->GetUnitType());
    totalPowerText->Format(character->total_battle_point);
    appearlText->Format(unit.BaseBattleParameter().min_attack, unit.BaseBattleParameter().max_attack);
    MemberTopAvatarIcon::SetActive(mainUnitObjects, isMainUnit);
    MemberTopAvatarIcon::SetActive(subUnitObjects, !isMainUnit);
    (isMainUnit ? mainUnitHpText : subUnitHpText)->Format(unit.BattleParameter().max_hp);
    // A main unit ends here, so the rarity, title and breakthrough marks keep what the last sub
    // unit gave them.
    if (isMainUnit)
        return;
    rarityIcon->Setup(model.TeamUnit()->Rarity());
    titleText->SetText(unit.Avatar() ? unit.Avatar()->GetTitle() : "");
    SetBreakthrough(0, model.TeamUnit()->Rarity());
}

Stream<EquipmentSlotTap> TutorialMemberStatusInformation::OnEquipmentTapped() const
{
    return equipments->OnSlotTapped();
}

void TutorialMemberStatusInformation::SetBreakthrough(int count, AvatarRarity rarity)
{
    ShowBreakthroughMarks(breakthroughImages, count, rarity, breakthroughColor, notBreakthroughColor);
}

void TutorialMemberTopStatusInformation::OnWake()
{
    buttonGroup->OnUpdateSelectButton().Subscribe(this, [this](Handle<CommonPushButton> button) {
        // The button's position in the group is the tab's index, so tabContents must be in the
        // same order as the buttons.
        ShowTab(FindIndex(buttonGroup->Buttons(), [&](const auto& member) { return member == button; }));
    });
    missionButton->OnClickUp().Subscribe(this, [this] {
        const auto missions = New<TownMemberMissionDialogProperties>();
        missions->SetUnitId(shownUnitId);
        ViewDirector::Current().Push(ViewNames::TownMemberMissionDialog, missions);
    });
    ShowTab(0);
}

void TutorialMemberTopStatusInformation::ShowTab(int index)
{
    // A negative index counts as the first tab. One past the end matches no entry and hides all
    // the contents.
    tabType = std::max(index, 0);
    for (int i = 0; i < Count(tabContents); ++i)
        tabContents[i]->SetActive(i == tabType);
}

void TutorialMemberTopStatusInformation::Setup(const Ref<TutorialMemberTopAvatarIconModel>& model, const Deck& deck)
{
    const auto& unit = model->TeamUnit();
    // The exchange stores the new id and hands back the old one, so the name is loaded and the
    // select animation restarted only when the unit changes: going from 0 to 7 loads, a second
    // Setup with 7 does not. The rest of the panel is filled each time.
    if (std::exchange(shownUnitId, unit->UnitId()) != unit->UnitId()) {
        nameTexture->LoadAssetBundle(
            ResourcePaths::Format(PathType::CharacterName, model->PlayerUnit->Character()->character_id), true, true,
            this, [this](bool) { MemberTopStatusInformation::DORestart(selectAnimations); });
    }
    avatar = model->Avatar;
    generationText->SetDirectText(model->GenerationName);
    unitTypeText->SetText(ToName(unit->UnitType()));
    statusInformation->Setup(*model->PlayerUnit, *model);
    // The tutorial's slots say nothing of better pieces to spare.
    std::vector<Ref<TeamUnitEquipment>> slots;
    for (const auto& slot : model->Equipments()) {
        // The badge is cleared on a copy, which leaves the model's own equipment as it was.
        slots.push_back(New<TeamUnitEquipment>(*slot));
        slots.back()->SetBadge(false);
    }
    statusInformation->equipments->Setup(unit->UnitType(), slots);
    missionButton->SetActive(!model->IsMainUnit());

    // Each group's setup turns that group on, so only the other one has to be hidden.
    if (model->IsMainUnit()) {
        mainUnitSkillGroup->SetupMainUnit(deck);
        subUnitSkillGroup->SetActive(false);
    } else {
        subUnitSkillGroup->SetupSubUnit(unit->AvatarId());
        mainUnitSkillGroup->SetActive(false);
    }
}

void TutorialMemberTopStatusInformation::PlayAnimation(AnimationType type)
{
    switch (type) {
    case AnimationType::In: return MemberTopStatusInformation::DORestart(inAnimations);
    case AnimationType::Out: return MemberTopStatusInformation::DORestart(outAnimations);
    case AnimationType::Select: return MemberTopStatusInformation::DORestart(selectAnimations);
    }
}

void TutorialMemberTopStatusInformation::ResetAnimation()
{
    MemberTopStatusInformation::DORewind(outAnimations);
}

} // namespace Orvel
