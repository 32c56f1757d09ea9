/*
 * Each rank's button picks the item it would spend, shows its cost and stock, and derives from
 * these and the VIP lock whether it can be used. The group keeps one usable button selected and
 * takes spent items off the buttons' models, while the wallet counts coin and money towards new
 * amounts. Order matters: choose the item, then call `UpdateTexts`, which also refreshes
 * `canUseItem`, and after that set masks, frames and interactability, which read it. Changing a
 * model redraws nothing by itself.
 */
#include "town/member/training/training_item_buttons.h"

#include "base/log.h"
#include "base/numbers/numeric.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/notices/common_lock.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/shop/vip.h"
#include "masterdata/units/growth.h"
#include "network/apis/player/player_records.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_entity.h"
#include "network/entity_repository.h"
#include "town/member/training/training_dialog_rules.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Training {

namespace {

Ref<PlayerPlayer> ThePlayer()
{
    return EntityRepository::Get<PlayerEntity>()->Player;
}

} // namespace

void TrainingItemButton::OnWake()
{
    // The callback is read at click time, so the group may assign it after this subscription;
    // until then a click does nothing.
    pushButton->OnClickUp().Subscribe(this, [this] {
        if (OnChangeSelectedItem)
            OnChangeSelectedItem(TrainingItemIndexModel(ToIndex(trainingItemRank)));
    });
}

void TrainingItemButton::Setup(int characterId)
{
    const int rank = static_cast<int>(trainingItemRank);
    const Row<UnitTrainingItemData> own = Table<UnitTrainingItemData>().FirstWhere(
        [&](const UnitTrainingItemData& item) { return item.TrainingId == rank && item.CharacterId == characterId; });
    characterItemId = own ? std::optional<int>(own->ConsumableItemId) : std::nullopt;
    trainingData = Table<UnitTrainingData>().FirstOrDefault(rank);
    if (!trainingData)
        LogError("trainingItemRank is not set properly. trainingItemRank: {0}", rank);
    // The training row names a kind of VIP bonus, not a level, so the level comes from the bonus
    // table. It stays 0, meaning no lock, where there is no condition or no matching bonus row.
    vipCondition = 0;
    if (trainingData && trainingData->VipCondition >= 1) {
        const auto type = static_cast<VipBonusType>(trainingData->VipCondition);
        if (const Row<VipBonusData> bonus = Table<VipBonusData>().FirstWhere(&VipBonusData::VipBonusType, type))
            vipCondition = bonus->VipLevel;
    }
    // The lock and the item come first because `UpdateTexts` works out `canUseItem` from both; the
    // grayout and interactability then read that result.
    UpdateInteractableVIPLevelItems();
    UpdateSelectedItem();
    UpdateTexts();
    UpdateThumbnail();
    SetGrayout(false);
    SetInteractable(true);
}

void TrainingItemButton::UpdateSelectedItem()
{
    if (!trainingData) {
        // A rank without data still gets a model, priced at 0 money, so that the text and
        // thumbnail updates have an item to read.
        selectedItem = New<TrainingItemModel>(trainingItemRank, ItemType::money, 0, 0, 0);
        return;
    }
    const auto choose = [this](ItemType type, int id, int64_t quantity) {
        selectedItem = New<TrainingItemModel>(trainingItemRank, type, id, quantity, ToPossession(type, id));
    };
    // One piece in stock is enough for her own item to win, even if a use takes 3; whether the
    // stock covers a use is decided later, in `UpdateState`. The priority item follows by the same
    // rule, then the standard one, which is chosen even with nothing held.
    if (characterItemId && ToPossession(ItemType::consumable_item, *characterItemId) >= 1)
        return choose(ItemType::consumable_item, *characterItemId, trainingData->PriorityItemQuantity);
    if (ToPossession(trainingData->PriorityItemType, trainingData->PriorityItemId) > 0)
        return choose(trainingData->PriorityItemType, trainingData->PriorityItemId, trainingData->PriorityItemQuantity);
    int64_t quantity = trainingData->UseItemQuantity;
    // Rank C's standard cost grows with the player's rank when paid in money: a quantity of 100 at
    // player rank 30 costs 3000. The other ranks and item types keep the table's quantity.
    if (trainingData->UseItemType == ItemType::money && trainingItemRank == TrainingItemRank::C)
        quantity *= ThePlayer()->rank;
    choose(trainingData->UseItemType, trainingData->UseItemId, quantity);
}

void TrainingItemButton::UpdateInteractableVIPLevelItems()
{
    // Without a condition the lock object and its label are left as they are.
    if (vipCondition == 0)
        return;
    isLock = ThePlayer()->VipLevel() < vipCondition;
    lockObject->SetActive(isLock);
    commonLock->Setup(vipCondition);
}

void TrainingItemButton::UpdateState()
{
    canUseItem = !isLock && selectedItem && selectedItem->IsEnoughUseItem(selectedItem->UseQuantity);
}

void TrainingItemButton::UpdateTexts()
{
    const ItemType type = selectedItem->ItemType;
    UpdatePossessionText();
    // Refreshed together with the texts, so `canUseItem` matches the cost and stock shown from
    // here on.
    UpdateState();
    // One of three texts takes the cost; `UpdatePossessionText` has already switched on the
    // matching group and switched off the other two.
    const Handle<UILocalizationText> cost = type == ItemType::coin    ? coinValueText
                                            : type == ItemType::money ? moneyValueText
                                                                      : stoneValueText;
    cost->Set(selectedItem->UseQuantity);
    const bool isEnough = selectedItem->IsEnoughUseItem(selectedItem->UseQuantity);
    possessionValueText->SetColor(isEnough ? valueDefaultColor : valueLackColor);
    stoneValueText->SetColor(isEnough ? valueDefaultColor : valueLackColor);
    moneyValueText->SetColor(isEnough ? valueNeedNumDefaultColor : valueLackColor);
    coinValueText->SetColor(isEnough ? valueNeedNumDefaultColor : valueLackColor);
}

void TrainingItemButton::UpdatePossessionText()
{
    const ItemType type = selectedItem->ItemType;
    stoneGroup->SetActive(!IsCurrency(type));
    possessionLabel->SetActive(!IsCurrency(type));
    possessionValueText->SetActive(!IsCurrency(type));
    possessionValueText->Set(selectedItem->Possession);
    moneyGroup->SetActive(type == ItemType::money);
    coinGroup->SetActive(type == ItemType::coin);
}

void TrainingItemButton::UpdateThumbnail()
{
    itemThumbnail->Setup(selectedItem->ItemType, selectedItem->Id);
}

void TrainingItemButton::SetGrayout(bool isGrayout)
{
    // A button that can't be used keeps its full mask even when the grayout is lifted. The half
    // mask depends on this one, so it is updated afterwards.
    fullGrayoutMask->SetActive(isGrayout || !canUseItem);
    UpdateHalfMask();
}

void TrainingItemButton::SetActiveSelectFrame(bool isActive)
{
    selectFrame->SetActive(isActive);
    UpdateHalfMask();
}

void TrainingItemButton::UpdateHalfMask()
{
    // Dims a button that is neither selected nor fully masked. It reads the objects' own active
    // flags, so callers set the frame or the full mask first.
    halfGrayoutMask->SetActive(!selectFrame->IsActiveSelf() && !fullGrayoutMask->IsActiveSelf());
}

void TrainingItemButton::SetInteractable(bool isInteractable)
{
    pushButton->SetInteractable(isInteractable && canUseItem);
}

void TrainingItemButton::UpdateUseItem(int executionCount)
{
    // Takes the cost of all the steps at once: 5 per use over 3 steps spends 15.
    selectedItem->UseItem(selectedItem->UseQuantity * executionCount);
}

std::string TrainingItemButton::Name() const
{
    return LocalizationText::Get(nameText->LocalizationKey());
}

void TrainingMemberItemButtons::Setup(int characterId)
{
    for (const Handle<TrainingItemButton>& button : trainingItemButtons) {
        button->OnChangeSelectedItem = [this](TrainingItemIndexModel index) { OnSelect(index); };
        button->Setup(characterId);
    }
    // The buttons must be set up by now, since the choice of index asks each whether it can be
    // used.
    SetupSelectButtonIndex();
    SetActiveSelectFrame(currentIndex);
}

void TrainingMemberItemButtons::OnSelect(TrainingItemIndexModel index)
{
    // The button being left chooses its item afresh before the index moves on. The new index comes
    // from the clicked button's rank, so the list has to hold the buttons in rank order.
    const Handle<TrainingItemButton>& previous = trainingItemButtons.at(currentIndex);
    previous->UpdateSelectedItem();
    previous->UpdateTexts();
    currentIndex = index.Index;
    SetActiveSelectFrame(currentIndex);
    // Published last, so that subscribers who ask for the selected item get the new one.
    itemSelected.Publish();
}

void TrainingMemberItemButtons::SetupSelectButtonIndex()
{
    // An earlier mark survives a new setup while its button can still pay; otherwise the first
    // usable button is taken, or index 0 if there is none.
    if (markedIndex >= 0 && trainingItemButtons.at(markedIndex)->CanUseItem()) {
        currentIndex = markedIndex;
        return;
    }
    currentIndex = 0;
    for (size_t i = 0; i < trainingItemButtons.size(); ++i) {
        if (trainingItemButtons[i]->CanUseItem()) {
            currentIndex = static_cast<int>(i);
            return;
        }
    }
}

void TrainingMemberItemButtons::SetActiveSelectFrame(int index)
{
    for (const Handle<TrainingItemButton>& button : trainingItemButtons)
        button->SetActiveSelectFrame(false);
    currentIndex = index;
    // An unusable choice falls back to the first usable button: with 2 asked for and 1 and 3
    // usable, 1 is taken. If none is usable, the index stays as asked, no frame is shown and the
    // mark becomes -1.
    if (!trainingItemButtons.at(index)->CanUseItem()) {
        for (size_t i = 0; i < trainingItemButtons.size(); ++i) {
            if (trainingItemButtons[i]->CanUseItem()) {
                currentIndex = static_cast<int>(i);
                break;
            }
        }
    }
    if (!trainingItemButtons.at(currentIndex)->CanUseItem()) {
        markedIndex = -1;
        return;
    }
    markedIndex = currentIndex;
    trainingItemButtons.at(markedIndex)->SetActiveSelectFrame(true);
}

void TrainingMemberItemButtons::SetGrayoutMaskOfItems(bool isGrayout)
{
    for (size_t i = 0; i < trainingItemButtons.size(); ++i) {
        // The selected button is spared when graying out, but is included when the grayout is
        // lifted, which brings its mask up to date.
        if (!(isGrayout && static_cast<int>(i) == currentIndex))
            trainingItemButtons[i]->SetGrayout(isGrayout);
    }
}

void TrainingMemberItemButtons::SetInteractableItems(bool isInteractable)
{
    for (const Handle<TrainingItemButton>& button : trainingItemButtons)
        button->SetInteractable(isInteractable);
}

void TrainingMemberItemButtons::UpdateItems(TrainingItemRank selectedRank, int executionCount)
{
    Ref<TrainingItemModel> spent;
    for (const Handle<TrainingItemButton>& button : trainingItemButtons) {
        button->UpdateUseItem(button->TrainingRank() == selectedRank ? executionCount : 0);
        if (button->TrainingRank() == selectedRank)
            spent = button->SelectedItem();
    }
    if (!spent || executionCount == 0)
        return;
    // The ranks often pay with the same drink: each shows the stock that is left, not the one before the run.
    for (const Handle<TrainingItemButton>& button : trainingItemButtons) {
        const Ref<TrainingItemModel>& item = button->SelectedItem();
        // Each button has its own model, so a shared stock must be reduced in each. The amount is
        // what the spending rank paid, not this rank's own cost: 2 per use over 5 steps takes 10
        // here too.
        if (button->TrainingRank() != selectedRank && item->ItemType == spent->ItemType && item->Id == spent->Id)
            item->UseItem(spent->UseQuantity * executionCount);
    }
}

void TrainingMemberItemButtons::UpdateItemsTexts()
{
    for (const Handle<TrainingItemButton>& button : trainingItemButtons) {
        button->UpdateTexts();
        button->UpdateThumbnail();
    }
}

void TrainingMemberItemButtons::UpdateSelectedItem()
{
    for (const Handle<TrainingItemButton>& button : trainingItemButtons)
        button->UpdateSelectedItem();
}

void TrainingMemberItemButtons::UpdateItemByUpdatedWallet()
{
    for (const Handle<TrainingItemButton>& button : trainingItemButtons) {
        button->UpdateInteractableVIPLevelItems();
        // Items other than currency keep their models, including what was spent on them locally.
        // The texts still need `UpdateItemsTexts`.
        if (IsCurrency(button->SelectedItem()->ItemType))
            button->UpdateSelectedItem();
    }
}

Ref<TrainingItemModel> TrainingMemberItemButtons::SelectedItem() const
{
    // This is the button's own model, so later local spending shows in it; choosing again replaces
    // the model, and a reference taken before keeps the old numbers.
    return trainingItemButtons.at(currentIndex)->SelectedItem();
}

std::string TrainingMemberItemButtons::SelectedTrainingName() const
{
    return trainingItemButtons.at(currentIndex)->Name();
}

void TrainingWalletContents::UpdateWallets(bool isActive, const std::vector<TrainingWalletItem>& items, bool isAnimated)
{
    // Showing needs at least one amount, whereas hiding works with an empty list.
    if (isActive && items.empty()) {
        LogError("No item is given for the WalletBar to show.");
        return;
    }
    coin.Text = coinValueText;
    money.Text = moneyValueText;
    for (const TrainingWalletItem& item : items) {
        if (item.ItemType == ItemType::coin)
            OnUpdateValues(coin, item.Possession, isAnimated);
        else if (item.ItemType == ItemType::money)
            OnUpdateValues(money, item.Possession, isAnimated);
    }
    SetActive(isActive);
}

void TrainingWalletContents::OnUpdateValues(WalletContent& content, int64_t target, bool isAnimated)
{
    target = std::max<int64_t>(target, 0);
    // A count under way to another amount goes on to this one, even where it began at it: the coins of one answer are
    // told kind by kind, and the last may be the amount that the count started from.
    if (target >= 1 && target == content.CurrentValue && target == content.TargetValue)
        return;
    content.TargetValue = target;
    if (!isAnimated) {
        content.CurrentValue = target;
        content.Text->Set(target);
        return;
    }
    // Starts from the amount shown now, so a new target in mid-count causes no jump. From 1000 to
    // 400, a factor of 0.5 gives 1000 - 300 = 700, and another target arriving then counts on from
    // 700.
    const int64_t start = content.CurrentValue;
    Tweens::Value(content.counting, 0, 1, countAnimDuration, [&content, start, target](float factor) {
        content.CurrentValue = start + TruncateToLong(factor * static_cast<float>(target - start));
        content.Text->Set(content.CurrentValue);
    }).OnComplete([&content, target] {
        // Sets the exact amount at the end, because a float can't hold every large difference:
        // 16777217 would become 16777216.
        content.CurrentValue = target;
        content.Text->Set(target);
    });
}

REGISTER_COMPONENT(TrainingItemButton);
REGISTER_COMPONENT(TrainingMemberItemButtons);
REGISTER_COMPONENT(TrainingWalletContents);

} // namespace Orvel::Training
