/*
 * Draws the two kinds of cell in the centre skill dialog, the deck slot and the skill line, and
 * turns taps on them into events. OnWake wires the buttons, while Setup may run again for another
 * model, so the handlers read the stored model at the moment of the tap. A slot's tap is published
 * with its model, an assign tap is reported as a cell action, and an enhance tap opens the enhance
 * view from here.
 */
#include "town/member/center_skill/center_skill_cells.h"

#include "base/log.h"
#include "common/arguments/member_skill_properties.h"
#include "common/thumbnails/pictures.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/gesture_buttons.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "network/apis/units/skill_records.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

void CenterSkillIcon::OnWake()
{
    button->OnClickEvent().Subscribe(this, [this] {
        if (model)
            tapped.Publish(model);
    });
}

void CenterSkillIcon::Setup(const Ref<IDeckSkill>& slot, bool isDrag)
{
    if (!slot) {
        LogError("A null model is not expected");
        return;
    }
    // An empty slot is stored too, so its taps are published as well and the receiver has to check
    // for emptiness.
    model = slot;
    positionText->Set(slot->Position());
    skillIcon->SetActive(!slot->IsEmpty());
    if (!slot->IsEmpty())
        skillIcon->Setup(SkillIcon::Type::Battle, slot->BattleSkillId(), true);
    button->SetDragInteractable(isDrag);
}

// SkillLevel takes the pointer first and the other initialisers read the member, since the
// parameter is empty after the move. This holds as long as SkillLevel stays the first field
// declared in Model.
CenterSkillCell::Model::Model(Ref<BattleSkillLevelInfo> skillLevel, bool isBadge)
    : SkillLevel(std::move(skillLevel)),
      CellModel(SkillLevel, false, SkillLevel->ToItem()->IsSufficientAddedLevel(), true),
      IsSufficient(SkillLevel->ToItem()->IsSufficient()),
      IsBadge(isBadge)
{
}

void CenterSkillCell::OnWake()
{
    enforceButton->OnClickUp().Subscribe(this, [this] { Enhance(); });
    assignButton->OnClickUp().Subscribe(this, [this] {
        if (model && model->SkillLevel->is_open)
            ReportAction(AssignAction);
    });
}

void CenterSkillCell::Setup(const Model& shown)
{
    model = shown;
    const BattleSkillLevelInfo& skill = *shown.SkillLevel;
    skillLevelIcon->Setup(shown.CellModel.IconModel);
    skillNameText->SetText(skill.SkillName());
    positionObject->SetActive(shown.DeckSkill != nullptr);
    if (shown.DeckSkill)
        positionText->Set(shown.DeckSkill->Position());
    enforceButton->SetActive(skill.is_open);
    enforceButton->SetInteractable(skill.is_open);
    badge->SetActive(skill.is_open && shown.IsSufficient);
    rankText->SetActive(!skill.is_open);
    if (!skill.is_open)
        rankText->Set(skill.opened_player_rank);
    costText->Set(skill.sp);
    openBadge->SetActive(shown.IsBadge);
    assignButton->SetInteractable(skill.is_open);
}

void CenterSkillCell::SetupDisableEnforceButton(const Model& shown)
{
    // Setup has to come first: it switches the button and perhaps the badge on for an open skill,
    // which the next two lines undo.
    Setup(shown);
    enforceButton->SetActive(false);
    badge->SetActive(false);
}

void CenterSkillCell::Enhance()
{
    if (!model)
        return;
    if (model->SkillLevel->is_max_level)
        return ShowLocalizedToast(this, maxLevelToastLocalization);
    const auto enhance = New<TownMemberCenterSkillEnhanceProperties>();
    enhance->SetBattleSkillId(model->SkillLevel->battle_skill_id);
    ViewDirector::Current().Push(ViewNames::TownMemberCenterSkillEnhance, enhance);
}

REGISTER_COMPONENT(CenterSkillIcon);
REGISTER_COMPONENT(CenterSkillCell);

} // namespace Orvel
