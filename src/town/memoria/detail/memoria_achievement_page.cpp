/*
 * Lists a card's missions and lets the player claim what they give. MemoriaAchievement::Setup
 * turns the missions into cell models, sorts them by state and derives the page's flags; UpdateUI
 * then binds them to the grid, whose cells draw themselves from their model. A press on a cell
 * sends one of two claim requests, by the kind of reward. The rows change when
 * UpdateMemoriaMissionMessage arrives, which makes the page build all its models anew.
 */
#include "town/memoria/detail/memoria_achievement_page.h"

#include "base/containers/collections.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/thumbnails/memoria_thumbnail_messages.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/notices/common_badge.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "messages/memoria_messages.h"
#include "messages/town_broker.h"
#include "messages/unit_messages.h"
#include "network/api_request_task.h"
#include "network/apis/cards/memoria.h"
#include "network/entities/rewards/mission_states.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Memoria::DetailDialog {

// The first item reward stands for the mission, and is null if there is none. State is worked out
// once, here, so a change of progress needs a new model.
MemoriaAchievementCellModel::MemoriaAchievementCellModel(const MemoriaMissionData& mission,
                                                         const MemoriaMemoria& memoria, bool isFragment)
    : details(mission.Details()),
      IsFragment(isFragment),
      Reward(FirstOrDefault(mission.ItemRewards())),
      RewardGroup(mission.RewardGroup()),
      MissionId(mission.Id),
      State(StateOf(mission, memoria))
{
    // An item reward takes precedence: a mission with both an item and an awakening bonus counts
    // as an item mission.
    IsAwakeningBonus = !Reward && mission.AwakeningBonus() != nullptr;
}

// Each detail's key is the prefix followed by the name of its mission type, formatted with the
// required count, and the parts are joined by the separator text. The result is kept, so the keys
// passed in later calls have no effect.
const std::string& MemoriaAchievementCellModel::DetailText(std::string_view missionTypeLocalization,
                                                           std::string_view separatorLocalization)
{
    if (!detailText) {
        const auto texts = Select(details, [&](const Row<MemoriaMissionDetailData>& detail) {
            return LocalizationText::Format(std::string(missionTypeLocalization) + ToString(detail->MissionType),
                                            detail->AchievedCount);
        });
        detailText = Join(texts, LocalizationText::Get(separatorLocalization));
    }
    return *detailText;
}

const std::string& MemoriaAchievementCellModel::RewardText()
{
    // Empty when there is no item reward or its name cannot be found. The empty text is cached
    // too, so the lookup is not repeated.
    if (!rewardText)
        rewardText = Reward ? ToName(Reward->ItemType, Reward->ItemId).value_or("") : "";
    return *rewardText;
}

const std::string& MemoriaAchievementCellModel::ButtonText(std::string_view buttonLocalization)
{
    // The key is the prefix followed by the state's name, so each state that gets drawn needs a
    // text of its own. Caching holds because a new state comes with a new model.
    if (!buttonText)
        buttonText = LocalizationText::Get(std::string(buttonLocalization) + ToString(State));
    return *buttonText;
}

void MemoriaAchievementCell::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { OnClickButton(); });
}

// Each part is switched both on and off here, so that a cell given another model keeps nothing of
// the one before.
void MemoriaAchievementCell::Setup(const Ref<MemoriaAchievementCellModel>& cellModel)
{
    model = cellModel;
    thumbnail->SetActive(model->Reward != nullptr);
    if (model->Reward)
        thumbnail->Setup(model->Reward->ItemType, model->Reward->ItemId, model->Reward->Quantity);
    awakeningObject->SetActive(model->IsAwakeningBonus);

    const std::string& detail = model->DetailText(missionTypeLocalization, detailSeparatorLocalization);
    detailText->SetActive(!detail.empty());
    detailText->SetDirectText(detail);
    rewardText->SetDirectText(model->IsAwakeningBonus ? LocalizationText::Get(awakeningBonusLocalization)
                                                      : model->RewardText());

    // In fragment mode the page only informs: the progress marker, the button and the badge are
    // all hidden.
    const bool isShown = !model->IsFragment;
    inProgressObject->SetActive(isShown && model->State == MemoriaMissionState::InProgress);
    // InProgress shows the marker in place of the button, Achieved a button that can be pressed,
    // and Received the button with its own label but disabled.
    button->SetActive(isShown && model->State != MemoriaMissionState::InProgress);
    button->SetInteractable(model->State == MemoriaMissionState::Achieved);
    button->SetLabelText(model->ButtonText(buttonLocalization));
    badge->SetActive(isShown && model->IsBadge());
}

void MemoriaAchievementCell::OnClickButton()
{
    if (!model || model->State != MemoriaMissionState::Achieved)
        return;
    // A bonus opens a skill and ends in a toast, while an item reward brings back items, and those
    // converted, for the item dialogs. The cell does not change its own state in either case.
    if (model->IsAwakeningBonus) {
        MemoriaMissionOpenSkillRequest request;
        request.memoria_mission_id = model->MissionId;
        claims.Send(std::move(request), &MemoriaMissionOpenSkillRequest::memoria_mission_id, this,
                    [this](const auto&) { ShowLocalizedToast(this, toastLocalization); });
        return;
    }
    MemoriaMissionReceiveRequest request;
    request.memoria_mission_id = model->MissionId;
    claims.Send(std::move(request), &MemoriaMissionReceiveRequest::memoria_mission_id, this,
                [this](const Ref<MemoriaMissionReceiveResponse>& response) {
                    ItemDialogUtility::StartGetFlow(response->updated_items, updatedTitleLocalization,
                                                    updatedBodyLocalization, response->converted_items, "", "");
                });
}

void MemoriaAchievement::OnWake()
{
    gridScroll->Initialize();
    Broker::Receive<UpdateMemoriaMissionMessage>().Subscribe(this, [this] {
        // The message can come before the page has been given a card.
        if (!memoria)
            return;
        // isFragment already includes the bonus case, so passing false for the bonus keeps the
        // mode as it was.
        Setup(memoria, isFragment, false, equipmentTargetUnitId);
        UpdateUI();
        // Tested after Setup, which has just worked the flag out again from the updated missions.
        if (isReceivedMaxEnhance)
            Broker::Publish(UpdateUnitMessage{.IsBlockTap = true});
    });
}

// Rebuilds the models and flags without drawing them; UpdateUI has to follow for the grid to show
// the change.
void MemoriaAchievement::Setup(const Ref<MemoriaMemoria>& model, bool isFragmentShown, bool isBonus, int targetUnitId)
{
    isFragment = isFragmentShown || isBonus;
    memoria = model;
    equipmentTargetUnitId = targetUnitId;
    std::vector<Ref<MemoriaAchievementCellModel>> built;
    for (const auto& mission : memoria->Missions())
        built.push_back(New<MemoriaAchievementCellModel>(*mission, *memoria, isFragment));
    // The order of the rows rests on the numeric values of MemoriaMissionState, so renumbering
    // that enum would reorder the page.
    models = OrderBy(built, [](const Ref<MemoriaAchievementCellModel>& cell) { return ToInt(cell->State); });
    isBadge = std::ranges::any_of(models, [](const auto& cell) { return cell->IsBadge(); });
    // True once a mission whose reward group is of the skill type has been received. One that is
    // merely achieved does not count, nor does one without a group.
    isReceivedMaxEnhance = std::ranges::any_of(models, [](const auto& cell) {
        return cell->State == MemoriaMissionState::Received && cell->RewardGroup &&
               cell->RewardGroup->RewardType == MemoriaRewardType::skill;
    });
    // Sent on each Setup with either value, so that a listener also learns when the newly shown
    // card has no such reward received.
    TownBroker::PublishIfInTown(MemoriaAchievementMessage{isReceivedMaxEnhance});
}

void MemoriaAchievement::UpdateUI()
{
    gridScroll->Bind<MemoriaAchievementCell>(models);
}

REGISTER_COMPONENT(MemoriaAchievementCell);
REGISTER_COMPONENT(MemoriaAchievement);

} // namespace Orvel::Memoria::DetailDialog
