/*
 * Lists the conditions of one arcanum and weighs the items they require against what the player
 * holds. Everything is worked out once on opening: the models, the distinct item ids, the held
 * quantities and whether all needs are met. Confirming does not spend anything here; it closes the
 * dialog with the arcanum as its answer, or shows what is short. The cells report taps by action
 * name and index, from which the layer finds the cell again and opens the matching detail view.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/member_detail_properties.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/items/item_cells.h"
#include "common/widgets/items/price_widget.h"
#include "engine/scene/component_registry.h"
#include "masterdata/cards/arcanum.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/item_type.h"
#include "masterdata/units/avatar.h"
#include "messages/wallet_messages.h"
#include "network/apis/cards/memoria_records.h"
#include "network/entities/cards/arcanum_entity.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/units/player_avatar_entity.h"
#include "network/models/consumable_item.h"
#include "town/member/library_properties.h"
#include "town/memoria/arcanum/arcanum_information.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::LibraryDialog {
namespace {

/// One condition of the arcanum, with the items that stand in for it while the player lacks it.
class OpenArcanumByItemPresenter final : public InfiniteGridCell {
public:
    /// The actions of its condition's member and memoria buttons.
    static constexpr std::string_view AvatarAction = "avatar";
    static constexpr std::string_view MemoriaAction = "memoria";

    // What a cell remembers of its condition, so that the layer can open the detail view for it
    // after a tap.
    struct Condition {
        int conditionId = 0;
        bool isPrerelease = false;
        bool isUnlock = false;
    };

    // The cell does not open views itself. It reports a named action, which the layer receives
    // from the list along with the cell's index.
    void OnWake() override
    {
        arcanumItemIcon->AvatarButton()->OnClickUp().Subscribe(this, [this] { ReportAction(AvatarAction); });
        arcanumItemIcon->MemoriaButton()->OnClickUp().Subscribe(this, [this] { ReportAction(MemoriaAction); });
    }

    // Works out whether the player already has the condition, then shows either the items required
    // or the released label. The unlock state is found anew on each call because the cell is
    // reused.
    void Setup(const OpenArcanumByItemModel& model)
    {
        const ArcanumResonanceItemSettingData& condition = *model.Data;
        // Stays false for an avatar without a record and for a condition of neither type below.
        bool isUnlock = false;
        if (condition.ArcanumConditionType == ArcanumConditionType::memoria)
            isUnlock = EntityRepository::Get<MemoriaEntity>()->GetMemoriaOrNull(condition.ConditionId) != nullptr;
        else if (condition.ArcanumConditionType == ArcanumConditionType::avatar)
            if (const auto avatar = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(condition.ConditionId))
                isUnlock = IsOpen(*avatar);
        arcanumItemIcon->Setup(condition, isUnlock, true);
        // Read after the icon's Setup, since the prerelease state is taken from the icon.
        targetCondition = {condition.ConditionId, arcanumItemIcon->IsPrerelease(), isUnlock};
        // A quantity of 0 means that no items are asked for, so the released label takes the place
        // of the amount.
        if (model.RequireOpenQuantity != 0)
            SetRequiredQuantity(model.RequireOpenQuantity, model.ConsumableItemId);
        else
            DisableRequiredQuantityLabel();
    }

    const Condition& TargetCondition() const { return targetCondition; }

private:
    // A row is reused for another condition, so each form shows its own parts as well as hiding the other's.
    void SetRequiredQuantity(int requiredQuantity, int itemId)
    {
        releasedLabel->SetActive(false);
        requiredQuantityLabel->SetActive(true);
        requiredQuantityText->Format(requiredQuantity);
        itemIcon->Setup(ItemType::consumable_item, itemId);
    }

    void DisableRequiredQuantityLabel()
    {
        releasedLabel->SetActive(true);
        requiredQuantityLabel->SetActive(false);
    }

    Handle<UILocalizationText> requiredQuantityText;
    Handle<ArcanumItemIcon> arcanumItemIcon;
    Handle<CommonItemIcon> itemIcon;
    Handle<EngineObject> releasedLabel;
    Handle<EngineObject> requiredQuantityLabel;
    FIELDS(requiredQuantityText, arcanumItemIcon, itemIcon, releasedLabel, requiredQuantityLabel)

    Condition targetCondition;
};

/// Meets the conditions of an arcanum that the player lacks with items: each condition with the items for it, the
/// total of each item against what the player holds, and the button that opens it.
class TownOpenArcanumByItemDialogLayer final : public ViewLayerOf<TownOpenArcanumByItemDialogProperties> {
    // Connects the list and dialog, then computes needs and holdings. The models must exist before
    // the price loop, because Need sums over them.
    void InitializeOnce() override
    {
        conditionList->OnCellAction(OpenArcanumByItemPresenter::AvatarAction).Subscribe(this, [this](int index) {
            OpenDetail(index, ArcanumConditionType::avatar);
        });
        conditionList->OnCellAction(OpenArcanumByItemPresenter::MemoriaAction).Subscribe(this, [this](int index) {
            OpenDetail(index, ArcanumConditionType::memoria);
        });
        uniqueDialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        // Only the first normal button confirms; other button types are ignored here.
        uniqueDialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
            if (type == ButtonType::Normal1)
                Open();
        });

        const Row<ArcanumData> arcanum = GetProperties()->TargetModel;
        arcanumName->SetDirectText(arcanum->Name);
        openArcanumByItemModels =
            EntityRepository::Get<ArcanumEntity>()->CreateOpenArcanumByItemModels(arcanum->ResonanceItemSettings());
        conditionList->Bind<OpenArcanumByItemPresenter>(openArcanumByItemModels);

        // Gathers the item ids from the whole memoria and avatar tables, not just those this
        // arcanum asks for, so an item it does not need appears with a need of 0. Removing
        // duplicates keeps an item that several records share from being shown and checked more
        // than once.
        std::vector<int> ids = Select(Table<ArcanumItemMemoriaData>().All(), &ArcanumItemMemoriaData::ConsumableItemId);
        Append(ids, Select(Table<ArcanumItemAvatarData>().All(), &ArcanumItemAvatarData::ConsumableItemId));
        arcanumItemIds = Distinct(ids);
        // Items beyond the available places are logged and not displayed, yet the loop below still
        // counts them. With two places and three items, a shortage of the third still prevents
        // opening.
        if (arcanumItemIds.size() > requiredPriceList.size())
            LogError("Not enough places to show the items that open synchros: {0} / {1}", requiredPriceList.size(),
                     arcanumItemIds.size());
        const auto items = EntityRepository::Get<ConsumableItemEntity>();
        isReleasable = true;
        // Held quantities are added in the order of the ids, so one index serves both lists and
        // the price displays. Open depends on this.
        for (size_t i = 0; i < arcanumItemIds.size(); ++i) {
            const int64_t need = Need(arcanumItemIds[i]);
            const int64_t held = items->GetItem(arcanumItemIds[i])->Possession();
            playerItemQuantityList.push_back(held);
            // One item that falls short settles the result: a need of 30 against 20 held makes it
            // false, and later items cannot make it true again.
            isReleasable = isReleasable && held >= need;
            if (i < requiredPriceList.size()) {
                requiredPriceList[i]->Setup(need, ItemType::consumable_item, arcanumItemIds[i]);
                requiredPriceList[i]->SetPriceColor(held < need);
            }
        }
        // Places without an item are hidden.
        for (size_t i = arcanumItemIds.size(); i < requiredPriceList.size(); ++i)
            requiredPriceList[i]->GetObject()->SetActive(false);
    }

    void OnLayerAppearOnce() override
    {
        uniqueDialog->Open();
        // The button is only coloured by the result and is not disabled here, so pressing it while
        // items are short still reaches Open, which tells the player how many are missing.
        if (const auto button = uniqueDialog->GetCommonDialogButton(ButtonType::Normal1))
            button->GetButton()->SetColor(isReleasable);
    }
    // Brings back the wallet bar that OpenDetail hides before it pushes a detail view.
    void OnLayerResumeFrom(const std::string&, const Ref<Properties>&) override { ShowArcanumWalletBar(); }

    // Totals one item over all conditions, as several may ask for the same one: conditions asking
    // for 10 and 20 need 30 together. Conditions that ask for nothing add 0, and an item no
    // condition uses gives 0.
    int64_t Need(int itemId) const
    {
        int64_t need = 0;
        for (const auto& model : openArcanumByItemModels) {
            if (model.ConsumableItemId == itemId)
                need += model.RequireOpenQuantity;
        }
        return need;
    }

    // Ends in one of two ways: the dialog closes with the arcanum as its answer, or it stays open
    // and reports each shortage.
    void Open()
    {
        if (isReleasable) {
            const auto answer = New<PopTownOpenArcanumByItemDialogProperties>();
            answer->OpenedModel = GetProperties()->TargetModel;
            PopOwnView(answer);
            return;
        }
        // Compares with the quantities read on opening, the same ones that decided isReleasable. A
        // need of 30 with 20 held reports 10, and items held in sufficient number are skipped.
        for (size_t i = 0; i < playerItemQuantityList.size(); ++i) {
            const int64_t shortage = Need(arcanumItemIds[i]) - playerItemQuantityList[i];
            if (shortage <= 0)
                continue;
            // A requester shows one toast at a time, so each item kind asks through its own display.
            const Handle<Component> requester =
                i < requiredPriceList.size() ? Handle<Component>(requiredPriceList[i]) : Handle<Component>(this);
            ShowLocalizationFormatToast(requester, "OpenArcanumDialog-Toast", shortage);
        }
    }

    // Turns a tapped index into the cell showing it and opens the detail view for that cell's
    // condition.
    void OpenDetail(int index, ArcanumConditionType conditionType)
    {
        // Cells are reused, so the index must match on a cell that is active in the hierarchy.
        const auto rows = Where(conditionList->GetCellList(), [&](const Handle<InfiniteGridCell>& cell) {
            return cell->IsActiveInHierarchy() && cell->Index() == index;
        });
        const auto row =
            rows.empty() ? Handle<OpenArcanumByItemPresenter>() : rows.front().As<OpenArcanumByItemPresenter>();
        // The handle is empty when no active cell has the index, and the tap is then dropped.
        if (!row)
            return;
        const auto& condition = row->TargetCondition();
        if (conditionType == ArcanumConditionType::memoria) {
            // The bar is hidden before the push and returns when this layer resumes.
            HideArcanumWalletBar();
            const auto arguments = New<TownMemberMemoriaDetailProperties>();
            arguments->SetMemoriaId(condition.conditionId);
            arguments->SetIsUnlock(condition.isUnlock);
            // A card the player holds opens at its own awakening, and one not held opens at the
            // highest its record allows. For example, a card held at 1 opens at 1, while one not
            // held with a maximum of 4 opens at 4. Without a record it stays 0.
            int awakening = 0;
            if (const auto card = EntityRepository::Get<MemoriaEntity>()->GetMemoriaOrNull(condition.conditionId))
                awakening = card->AwakeningCount();
            else if (const auto record = Table<MemoriaData>().FirstOrDefaultWithErrorLog(condition.conditionId))
                awakening = record->MaxAwakening();
            arguments->SetAwakeningCount(awakening);
            Director().Push(ViewNames::TownMemberMemoriaDetail, arguments);
        } else if (conditionType == ArcanumConditionType::avatar) {
            HideArcanumWalletBar();
            const auto arguments = New<TownMemberSubUnitDetailProperties>();
            arguments->SetSubUnitAvatarId(condition.conditionId);
            arguments->SetIsUnlock(condition.isUnlock);
            Director().Push(ViewNames::TownMemberSubUnitDetail, arguments);
        }
    }

    Handle<CommonUniqueDialog> uniqueDialog;
    // Place i shows the item at position i of arcanumItemIds; there may be fewer places than items
    // or more.
    std::vector<Handle<Price>> requiredPriceList;
    Handle<UILocalizationText> arcanumName;
    Handle<InfiniteGridScroll> conditionList;
    FIELDS(uniqueDialog, requiredPriceList, arcanumName, conditionList)

    bool isReleasable = false;
    // Distinct ids of the items, in the order in which they are displayed.
    std::vector<int> arcanumItemIds;
    // The player's holding of each item, at the same position as its id. It is filled once on
    // opening and not updated afterwards.
    std::vector<int64_t> playerItemQuantityList;
    // Both the rows of the list and the source of the totals in Need.
    std::vector<OpenArcanumByItemModel> openArcanumByItemModels;
};

REGISTER_COMPONENT(OpenArcanumByItemPresenter);
REGISTER_COMPONENT(TownOpenArcanumByItemDialogLayer);

} // namespace
} // namespace Orvel::LibraryDialog
