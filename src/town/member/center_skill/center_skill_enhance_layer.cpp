/*
 * Shows one centre skill with the cost of its next level and sends the level-up request. Setup
 * reads the skill afresh from SkillEntity and fills the widgets; it runs on appearing, on an
 * update message and after a response. Enhance works on what the last Setup stored in model, skill
 * and skillItem, so those three have to change together. Closing the dialog pops the view.
 */
#include "common/arguments/member_skill_properties.h"
#include "common/enhance/strengthen_item.h"
#include "common/skills/skill_widgets.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/item_type.h"
#include "messages/unit_messages.h"
#include "network/api_request_task.h"
#include "network/apis/player/item_records.h"
#include "network/apis/units/skill_records.h"
#include "network/apis/units/unit_growth.h"
#include "network/entities/units/skill_entity.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// Raises one of the centre's skills by a level, for items and added levels.
class TownMemberCenterSkillEnhanceLayer final : public ViewLayerOf<TownMemberCenterSkillEnhanceProperties> {
    void InitializeOnce() override;
    void OnLayerAppear() override { Setup(); }
    void OnFinishEnterAnimation() override { dialog->Open(); }

    void Setup();
    void Enhance();

    Handle<CommonUniqueDialog> dialog;
    Handle<Skill::SkillInformationCell> skillCell;
    /// Left, centre and right.
    std::vector<Handle<StrengthenItem>> items;
    Handle<CommonPushButton> enhanceButton;
    Handle<EngineObject> maxObject;
    FIELDS(dialog, skillCell, items, enhanceButton, maxObject)

    std::optional<Skill::SkillInformationCellModel> model;
    Ref<BattleSkillLevelInfo> skill;
    Ref<BattleSkillItem> skillItem;
};

void TownMemberCenterSkillEnhanceLayer::InitializeOnce()
{
    Broker::Receive<UpdateCenterSkillMessage>().Subscribe(this, [this] { Setup(); });
    enhanceButton->OnClickUp().Subscribe(this, [this] { Enhance(); });
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
}

void TownMemberCenterSkillEnhanceLayer::Setup()
{
    // Cleared before the lookup, so that a skill that isn't found leaves no model and Enhance
    // returns at once.
    model.reset();
    skill = EntityRepository::Get<SkillEntity>()->GetCenterSkill(GetProperties()->BattleSkillId());
    if (!skill)
        return;
    skillItem = skill->ToItem();
    const bool isMax = skill->is_max_level;
    // At the maximum level the last flag is true without asking about added levels.
    model.emplace(skill, !isMax, isMax || skillItem->IsSufficientAddedLevel());
    skillCell->Setup(*model);

    maxObject->SetActive(isMax);
    for (size_t i = 0; i < items.size(); ++i) {
        // The numbers of widgets and costs may differ: with three widgets and two costs, the third
        // gets null and is hidden.
        const Ref<BattleSkillItemParameter> cost =
            i < skillItem->Parameters.size() ? skillItem->Parameters[i] : nullptr;
        items[i]->SetActive(!isMax && cost);
        if (!isMax && cost)
            items[i]->Setup(StrengthenItem::Parameters(cost->ItemType, cost->ItemId, cost->NecessaryValue, false));
    }
    // This sets the button's colour only; Enhance checks the costs itself and tells by toast which
    // kind is short.
    enhanceButton->SetColor(skillItem->IsSufficient());
}

void TownMemberCenterSkillEnhanceLayer::Enhance()
{
    if (!model)
        return;
    // Added levels are checked before items, so a player who is short of both is told of the
    // levels.
    if (!skillItem->IsSufficientAddedLevel())
        return ShowLocalizedToast(this, "TownMemberCenterSkillEnhanceLayer-NotSufficientAddedLevelToastMessage");
    if (!skillItem->IsSufficientItems())
        return ShowLocalizedToast(this, "TownMemberCenterSkillEnhanceLayer-NotSufficientItemsToastMessage");

    SkillLevelUpRequest request;
    request.battle_skill_id = GetProperties()->BattleSkillId();
    request.current_battle_skill_level = skill->skill_level;
    for (const Ref<BattleSkillItemParameter>& cost : skillItem->Parameters) {
        // A null cost is passed over, just as Setup hides its widget.
        if (cost)
            request.use_items.push_back(
                New<ItemEntity>(ItemEntity{cost->ItemId, cost->NecessaryValue, ToInt(ItemType::consumable_item)}));
    }
    QueueRequest(request, this, [this](const Ref<SkillLevelUpResponse>&) { Setup(); });
}

} // namespace

REGISTER_COMPONENT(TownMemberCenterSkillEnhanceLayer);

} // namespace Orvel
