/*
 * Fills one list cell from whichever row model it is given and passes on its button presses. Setup
 * stores the model, the raid type and the overkill flag, then asks the model whether it is a stage
 * or a guild event's quest, and shows or hides the parts that belong to those kinds alone. Quest
 * and lock presses go to the scroll as a tap or an action, while the detail button opens the
 * information dialog from the values that Setup stored.
 */
#include "town/event/quests/quest_list_cell.h"

#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/events/area_event.h"
#include "masterdata/text_utility.h"
#include "network/apis/events/guild_event.h"
#include "town/event/area/stage_list_model.h"
#include "town/event/quests/game_event_quest_challenge_levels.h"
#include "town/event/quests/quest_list_cell_model.h"
#include "town/event/quests/quest_list_properties.h"
#include "town/event/results/game_event_battle_score.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

REGISTER_COMPONENT(GameEventQuestListCell);

void GameEventQuestListCell::Setup(const Ref<IQuestListCellModel>& value, RaidType type, int promotionLevel)
{
    model = value;
    raidType = type;
    questName->SetText(model->Name());
    if (model->OverrideQuestBannerRawAssetsPath().empty())
        questBannerImage->LoadAssetBundle(model->QuestBannerAssetsPath(), false);
    else
        questBannerImage->LoadRawAsset(model->OverrideQuestBannerRawAssetsPath(), false);
    recommendedBattlePointText->Set(model->RecommendedBattlePoint());
    clearTag->SetActive(model->IsClear());
    detailOverlay->SetActive(model->IsClear());
    battleScore->Setup(model->HasScoreSettings(), static_cast<RaidBattleScore>(model->Score()));
    const auto reward = model->FeatureReward();
    // Visibility is set for both outcomes, here and below, so setting the cell up for another row
    // leaves no part of the former one on show.
    featureRewardItemTypeThumbnail->SetActive(reward != nullptr);
    featureRewardQuantityText->SetActive(reward != nullptr);
    if (reward) {
        // One corrected quantity feeds both the thumbnail and the text, so the two cannot come
        // from different promotion levels.
        const int quantity = reward->CorrectedItemQuantity(model->CorrectionGroupId(), promotionLevel);
        featureRewardItemTypeThumbnail->Setup(reward->GetItemType(), reward->GetItemId(), quantity);
        featureRewardQuantityText->SetText(NumberUtility::ToRoundString(quantity));
    }
    // Stages have no challenge level.
    const auto stage = model.As<StageListCellModel>();
    challengeLevels->SetActive(stage == nullptr);
    if (!stage)
        challengeLevels->Setup(model->ChallengeLevel());
    description->SetActive(stage != nullptr);
    lockButton->SetActive(stage && IsShownLocked(*stage));
    if (stage)
        description->SetText(stage->Description());
    const auto guild = model.As<RaidGuildEventQuestListCellModel>();
    // Worked out again on each Setup, so a row that is no guild event's quest clears the flag that
    // the information dialog will receive.
    isOverkillableQuest = guild && guild->IsOverkillable();
    maxEventPointRoot->SetActive(guild != nullptr);
    if (guild)
        maxEventPointText->Set(guild->Quest().max_event_point);
    specialRuleTag->SetActive(isOverkillableQuest);
    recruitingTag->SetActive(guild && guild->Quest().is_recruiting);
}

// The handlers read the members when pressed, so they act on the row of the latest Setup and need
// no new subscription for each row.
void GameEventQuestListCell::OnWake()
{
    lockButton->SetActive(false);
    maxEventPointRoot->SetActive(false);
    questButton->OnClickUp().Subscribe(this, [this] { ReportTap(); });
    lockButton->OnClickUp().Subscribe(this, [this] { ReportAction(LockAction); });
    detailButton->OnClickUp().Subscribe(this, [this] { OpenInformation(); });
}

bool GameEventQuestListCell::IsShownLocked(const StageListCellModel& stage)
{
    if (stage.IsLocked() || stage.IsLockedForDisplay)
        return true;
    // The cast gives null for a stage of another kind, which then depends on the two flags above
    // alone. An area stage without area data does not count as closed.
    const auto area = dynamic_cast<const AreaStageListCellModel*>(&stage);
    return area && area->TargetAreaData() && area->TargetAreaData()->IsClose();
}

void GameEventQuestListCell::OpenInformation() const
{
    // There is nothing to describe until Setup has given a model.
    if (!model)
        return;
    const auto information = New<GameEventRaidQuestInformationDialogProperties>();
    information->SetRaidType(raidType);
    information->SetQuestID(model->Id());
    information->SetIsOverkillableQuest(isOverkillableQuest);
    information->SetRaidId(model->RaidId());
    ViewDirector::Current().Push(ViewNames::TownGameEventQuestInformationDialog, information);
}

} // namespace Orvel
