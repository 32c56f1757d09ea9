/*
 * Fills one mission row from its model and passes a click on the claim button on as a tap of the
 * cell. What the tap does is left to the owner of the list. Setup can run again on the same cell,
 * so it sets or hides each optional part, and reward thumbnails are pooled between runs.
 */
#include "town/member/mission/member_mission_cell.h"

#include "base/containers/collections.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/units/passive_skill.h"
#include "town/member/mission/member_mission_model.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

void MemberMissionCell::OnWake()
{
    receiveButton->OnClickUp().Subscribe(this, [this] { ReportTap(); });
}

void MemberMissionCell::Setup(const MemberMissionModel& model)
{
    // A received mission keeps its button, but greyed out; only an achieved one can be clicked.
    receiveButton->SetActive(model.State != SubUnitMissionState::InProgress);
    receiveButton->SetInteractable(model.State == SubUnitMissionState::Achieved);
    titleText->SetText(model.Mission->Title);
    stateText->SetLocalizationKey(stateLocalization + ToString(model.State));
    badge->SetActive(model.State == SubUnitMissionState::Achieved);
    SetupRewards(model);

    statusUpObject->SetActive(static_cast<bool>(model.ParameterReward));
    if (model.ParameterReward) {
        const auto skill = model.ParameterReward->PassiveSkill();
        statusUpText->SetText(skill ? skill->Text : "");
    }
    progressLabel->SetActive(model.IsSubUnitOpen);
}

void MemberMissionCell::SetupRewards(const MemberMissionModel& model)
{
    // The template is on only while copies may be made from it, and is never a reward itself.
    rewardThumbnailTemplate->SetActive(true);
    for (const auto& thumbnail : rewardThumbnails)
        thumbnail->SetActive(false);

    const auto rewards = OrderBy(model.Mission->ItemRewards(), &SubUnitMissionItemRewardData::Order);
    for (int i = 0; i < Count(rewards); ++i) {
        // The pool grows only when it runs out: with one thumbnail and three rewards, index 0 is
        // reused and 1 and 2 are cloned.
        if (i == Count(rewardThumbnails))
            rewardThumbnails.push_back(
                Instantiate(rewardThumbnailTemplate, rewardThumbnailTemplate->GetTransform()->Parent()));
        const auto& thumbnail = rewardThumbnails[i];
        thumbnail->SetActive(true);
        thumbnail->Setup(rewards[i]->ItemType, rewards[i]->ItemId, rewards[i]->ItemQuantity, true, {}, false);
    }
    rewardThumbnailTemplate->SetActive(false);
}

REGISTER_COMPONENT(MemberMissionCell);

} // namespace Orvel
