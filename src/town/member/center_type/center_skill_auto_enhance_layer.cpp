/*
 * Shows which skills can be restored after a change of centre type and what that costs, and sends
 * the restore request when the player confirms. InitializeOnce turns the restore info from the
 * arguments into skill models and item cells, wires the dialog and opens it. Confirm sends the
 * request, and its response closes the dialog. The closed event alone leaves the view, so
 * declining and restoring both end in the same PopTo.
 */
#include "base/containers/collections.h"
#include "common/arguments/center_type_properties.h"
#include "common/center_member/center_type_change_utility.h"
#include "common/enhance/strengthen_item.h"
#include "common/status/member_skill.h"
#include "common/toast/toast.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/item_rules.h"
#include "masterdata/tables/items/items.h"
#include "masterdata/units/battle_skill.h"
#include "network/api_request_task.h"
#include "network/apis/player/item_records.h"
#include "network/apis/units/skill_records.h"
#include "network/apis/units/unit.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/units/deck_entity.h"
#include "town/member/badges/center_skill_badge_manager.h"
#include "town/member/center_skill/center_skill_cells.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// One item that a restore of the centre's skills takes, with its name.
class CenterSkillAutoEnhanceItemCell final : public InfiniteGridCell {
public:
    struct Model {
        StrengthenItem::Parameters StrengthenItemParam;
    };

    void Setup(const Model& model)
    {
        const StrengthenItem::Parameters& item = model.StrengthenItemParam;
        strengthenItem->Setup(item);
        // Names are looked up for consumable items only; an item of another type, or one without a
        // row, gets a blank name.
        const auto row = item.ItemType == ItemType::consumable_item
                             ? Table<ConsumableItemData>().FirstOrDefault(item.ItemId)
                             : nullptr;
        nameText->SetText(row ? row->Name : "");
    }

private:
    Handle<StrengthenItem> strengthenItem;
    Handle<Text> nameText;
    FIELDS(strengthenItem, nameText)
};

/// The level that the skill would be brought back to. None when there is no such level.
std::optional<CenterSkillCell::Model> RestoredSkill(const UnitStoredByTypeMainUnitSkill& skill)
{
    // Both the skill and the level reached must match: skill 7 at level 5 needs the row with
    // BattleSkillId 7 and ToLevel 5.
    const auto level = Table<BattleSkillLevelData>().FirstWhere([&](const BattleSkillLevelData& row) {
        return row.BattleSkillId == skill.battle_skill_id && row.ToLevel == skill.level;
    });
    if (!level)
        return std::nullopt;
    // The record is built by hand from the restore info and the level row, so it describes the
    // level on offer and not the one that the player has now. Setting is_open makes the cell show
    // the skill as opened, without the rank text.
    const auto info = New<BattleSkillLevelInfo>();
    info->battle_skill_id = skill.battle_skill_id;
    info->skill_level = skill.level;
    info->is_open = true;
    info->sp = level->MaxSp;
    // Unlike the skill layer, this one doesn't mark the skills as viewed, so showing them here
    // leaves their badges for later.
    return CenterSkillCell::Model(info,
                                  !ComponentLocator::Get<CenterSkillBadgeManager>()->Contains(skill.battle_skill_id));
}

/// Offers to bring the skills of the centre's new type back to the levels that the player had reached, for items.
class TownMemberCenterSkillAutoEnhanceDialogLayer final
    : public ViewLayerOf<TownMemberCenterSkillAutoEnhanceProperties> {
    void InitializeOnce() override;
    void Confirm();

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> skillGrid;
    Handle<CenterSkillAutoEnhanceItemCell> itemTemplate;
    Handle<UILocalizationText> commentText;
    std::string enhancedCommentFormKey;
    std::string enhancedToastTextKey;
    FIELDS(dialog, skillGrid, itemTemplate, commentText, enhancedCommentFormKey, enhancedToastTextKey)

    std::vector<CenterSkillCell::Model> skillModels;
};

void TownMemberCenterSkillAutoEnhanceDialogLayer::InitializeOnce()
{
    const auto arguments = GetProperties();
    const UnitRestoreMainUnitSkillInfo& restore = *arguments->RestoreSkillInfo();

    // The key comes first, as it selects the text that the type's name is then put into.
    commentText->SetLocalizationKey(enhancedCommentFormKey);
    commentText->Set(ToName(EntityRepository::Get<DeckEntity>()->CenterUnitType()));

    // Skills without a level row are dropped, so the grid can show fewer than the restore info
    // lists. The models must be complete before BindCells, which takes their count.
    for (const auto& skill : restore.restore_skill_info) {
        if (auto model = RestoredSkill(*skill))
            skillModels.push_back(std::move(*model));
    }
    skillGrid->Initialize();
    skillGrid->BindCells(Count(skillModels), [this](InfiniteGridCell& cell) {
        // The variant without the enhance button is used because these models describe an offer,
        // and a tap on enhance would open another view over it.
        dynamic_cast<CenterSkillCell&>(cell).SetupDisableEnforceButton(At(skillModels, cell.Index()));
    });
    skillGrid->ScrollToTop();

    // The item cells are made as copies of the template under its own parent, one for each cost.
    // The template stands for no item itself and is hidden after the loop.
    const Handle<Transform> container = itemTemplate->GetTransform()->Parent();
    for (const auto& item : restore.restore_item_info) {
        Instantiate(itemTemplate, container)
            ->Setup({StrengthenItem::Parameters(item->ItemType(), item->id, item->quantity)});
    }
    itemTemplate->SetActive(false);

    // Other buttons send nothing from here.
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            Confirm();
    });
    // The parameter is captured by value, so the handler holds it itself and need not ask the
    // arguments for it once the dialog has closed.
    const auto parameter = arguments->CenterTypeChangeParameter();
    dialog->OnClosed().Subscribe(this, [parameter] { CenterTypeChangeUtility::PopTo(*parameter); });
    // Opened last, when the contents and both handlers are in place.
    dialog->Open();
}

// The server decides whether the player can pay; the client tells it what she holds.
void TownMemberCenterSkillAutoEnhanceDialogLayer::Confirm()
{
    UnitMainunitRestoreSkillRequest request;
    for (const auto& item : GetProperties()->RestoreSkillInfo()->restore_item_info) {
        // The quantity sent is what the player holds and not the cost: for a cost of 20 with 50 in
        // hand, the entry says 50. The id and type are those of the cost.
        request.current_item_info.push_back(New<ItemEntity>(
            ItemEntity{item->id, ItemTypeExtensions::ToPossession(item->ItemType(), item->id), item->type}));
    }
    // The dialog stays open until the response arrives. The toast is shown before Close, because
    // closing sets off the PopTo that leaves this view.
    QueueRequest(request, this, [this](const Ref<UnitMainunitRestoreSkillResponse>&) {
        ShowLocalizedToast(this, enhancedToastTextKey);
        dialog->Close();
    });
}

} // namespace

REGISTER_COMPONENT(CenterSkillAutoEnhanceItemCell);
REGISTER_COMPONENT(TownMemberCenterSkillAutoEnhanceDialogLayer);

} // namespace Orvel
