/*
 * Runs two dialogs about a member card's awakening: one pays for the next count, the other lists
 * the skills at every count. The paying dialog checks the held record, aims a StrengthenModel one
 * count higher, and lets Setup work out the cost into canAwake and useItems. A tap sends those
 * stored items; the answer starts the show, the end of the show closes the dialog, and closing it
 * pops the view. The listing dialog builds its skill models for all counts up front, so a change
 * of button just swaps what the cells display.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/skills/sub_unit_memoria_skill_detail.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "masterdata/item_type.h"
#include "messages/suppress_messages.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/cards/sub_unit_memoria.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/player/item_possession.h"
#include "network/models/memoria_awakening_items_model.h"
#include "network/models/unit_update_difference.h"
#include "town/memoria/awakening/memoria_awakening_widgets.h"
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_dialog_properties.h"
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_strengthen_model.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::SubUnitMemoria {

/// The texts of one count's button.
struct AwakeningCountButton {
    std::vector<Handle<UILocalizationText>> buttonTexts;
    FIELDS(buttonTexts)

    void Setup(int count) const
    {
        for (const auto& text : buttonTexts)
            text->Set(count);
    }
};

namespace {

/// Awakens a member card once more, for its fragments, the rainbow fragments that stand in for missing ones, and
/// money; then plays the show of it.
class TownSubUnitMemoriaAwakeningDialogLayer final : public ViewLayerOf<SubUnitMemoriaAwakeningDialogProperties> {
    void OnLayerAppearOnce() override;

    void Setup();
    void OnClickAwakening();
    void OnResponse(const Ref<SubUnitMemoriaAwakenResponse>& answer);
    void OnStoppedAwakeningEffect();

    Handle<CommonUniqueDialog> dialog;
    // A fixed set of cells: Setup fills one for each stack the cost draws on and hides the rest.
    std::vector<Handle<Memoria::MemoriaAwakeningItem>> awakeningItems;
    Handle<UILocalizationText> moneyCostValue;
    Handle<EngineObject> sufficientText;
    Handle<UILocalizationText> cautionText;
    std::string insufficientCautionLocalizaation;
    std::string replacementCautionLocalizaation;
    std::string insufficientToastLocalization;
    Handle<Memoria::MemoriaAwakeningEffect> awakeningEffect;
    Color defaultTextColor;
    Color shortenTextColor;
    FIELDS(dialog, awakeningItems, moneyCostValue, sufficientText, cautionText, insufficientCautionLocalizaation,
           replacementCautionLocalizaation, insufficientToastLocalization, awakeningEffect, defaultTextColor,
           shortenTextColor)

    bool canAwake = false;
    // Stays null when the card cannot be awakened, and a tap on the button then does nothing.
    Ref<StrengthenModel> awakeningTabModel;
    // Null until the server has answered; from then on it blocks a second send and keeps the
    // differences for the parameter box.
    Ref<SubUnitMemoriaAwakenResponse> response;
    // What the request pays with, worked out by Setup and sent as it stands.
    std::vector<Ref<ItemEntity>> useItems;
};

void TownSubUnitMemoriaAwakeningDialogLayer::OnLayerAppearOnce()
{
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            OnClickAwakening();
    });
    // Subscribed before the record is checked, because the early way out below also relies on the
    // close to pop the view.
    dialog->OnClosed().Subscribe(this, [this] {
        Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true});
        PopOwnView();
    });
    awakeningEffect->OnStopped().Subscribe(this, [this] { OnStoppedAwakeningEffect(); });

    const auto record = EntityRepository::Get<SubUnitMemoriaEntity>()->GetOrNull(GetProperties()->SubUnitMemoriaId());
    if (!record || !record->IsOpen() || record->IsMaxAwakening()) {
        // A card that is not held, or cannot grow further, cannot be awakened; the dialog is not to stand empty.
        LogError("TownSubUnitMemoriaAwakeningDialog: no member memoria can awaken ({0})",
                 GetProperties()->SubUnitMemoriaId());
        dialog->Open();
        dialog->Close();
        return;
    }
    dialog->Open();
    // Switched on here and off again in the close handler above; the two belong together.
    Broker::Publish(ActiveWalletBar{.IsActive = true, .WalletItems = {{ItemType::money, 0}}, .IsEnabledBgImage = true});
    const auto detail = New<SubUnitMemoriaDetailModel>(*record, nullptr);
    awakeningTabModel = New<StrengthenModel>(detail, 0);
    // A full card was turned away above, so there is a next count to aim at: a card at 2 aims at
    // 3. Setup dereferences the setting of that count without a test.
    awakeningTabModel->UpdateAfterAwakeningCount(detail->AwakeningCount + 1);
    Setup();
}

void TownSubUnitMemoriaAwakeningDialogLayer::Setup()
{
    const SubUnitMemoriaAwakeningSettingData& setting = *awakeningTabModel->AfterAwakeningSetting();
    const int64_t heldMoney = ToPossession(ItemType::money, 0);
    moneyCostValue->Set(setting.MoneyQuantity);
    // Holding exactly the price is enough, in step with the >= that decides canAwake below.
    moneyCostValue->SetColor(heldMoney < setting.MoneyQuantity ? shortenTextColor : defaultTextColor);

    // The list must hold at least one stack, since front() is read unchecked. The first stack
    // counts as the card's own fragments, and the later ones stand in for them.
    const auto& stacks = HeldAwakeningItems(*awakeningTabModel->DetailModel->SubUnitMemoria);
    const int64_t own = stacks.front()->Quantity;
    int64_t total = 0;
    for (const auto& stack : stacks)
        total += stack->Quantity;
    canAwake = heldMoney >= setting.MoneyQuantity && total >= setting.FragmentQuantity;

    std::vector<MemoriaAwakeningItemModel> models;
    // When the cost cannot be met, one greyed cell shows the full fragment price instead of a
    // split. useItems is still filled from it below, but OnClickAwakening stops before sending.
    if (!canAwake) {
        models.emplace_back(stacks.front()->ItemType, stacks.front()->ItemId, setting.FragmentQuantity, false);
        models.back().IsGrayout = true;
    } else {
        int64_t need = setting.FragmentQuantity;
        // Draws on the stacks in order until the need is met. With a cost of 50 and stacks of 30
        // and 40, the first gives 30, the need falls to 20, the second gives min(40, 20) = 20, and
        // the need of -20 ends the loop.
        for (int i = 0; i < Count(stacks) && need >= 1; ++i) {
            const SubUnitMemoriaAwakeningItem& stack = *stacks[i];
            if (stack.Quantity <= 0)
                continue;
            models.emplace_back(stack.ItemType, stack.ItemId, static_cast<int>(std::min(stack.Quantity, need)), i != 0);
            need -= stack.Quantity;
        }
    }
    for (int i = 0; i < Count(awakeningItems); ++i) {
        awakeningItems[i]->SetActive(i < Count(models));
        if (i < Count(models))
            awakeningItems[i]->Setup(models[i]);
    }
    // Cleared first, so that a repeated Setup does not add the same cost twice.
    useItems.clear();
    for (const MemoriaAwakeningItemModel& model : models)
        useItems.push_back(New<ItemEntity>(
            ItemEntity{.id = model.ItemId, .quantity = model.Consumption, .type = ToInt(model.ItemType)}));
    // Money travels in the same list as the fragments, as an item with id 0.
    useItems.push_back(
        New<ItemEntity>(ItemEntity{.id = 0, .quantity = setting.MoneyQuantity, .type = ToInt(ItemType::money)}));

    sufficientText->SetActive(canAwake);
    // When canAwake holds the money suffices, so a caution can only mean that own fragments fall
    // short and others fill in. For a cost of 50 with enough money: 50 own shows no caution, 30
    // own and 20 others shows the replacement text, 30 own and 10 others the insufficient one.
    const bool isCaution = heldMoney < setting.MoneyQuantity || own < setting.FragmentQuantity;
    cautionText->SetActive(isCaution);
    cautionText->SetLocalizationKey(canAwake ? replacementCautionLocalizaation : insufficientCautionLocalizaation);
    // The button is recoloured, not disabled, so that a tap can still explain itself with the
    // toast in OnClickAwakening.
    if (const auto button = dialog->GetCommonDialogButton(ButtonType::Normal1))
        button->GetButton()->SetColor(canAwake);
}

void TownSubUnitMemoriaAwakeningDialogLayer::OnClickAwakening()
{
    if (!awakeningTabModel || response)
        return;
    if (!canAwake) {
        ShowLocalizedToast(this, insufficientToastLocalization);
        return;
    }
    SubUnitMemoriaAwakenRequest request;
    request.sub_unit_memoria_id = awakeningTabModel->DetailModel->SubUnitMemoria->Id;
    // This is the count to reach, not the number of steps.
    request.awakening_count = awakeningTabModel->AfterAwakeningCount;
    request.use_items = useItems;
    QueueRequest(request, this, [this](const Ref<SubUnitMemoriaAwakenResponse>& answer) { OnResponse(answer); });
}

void TownSubUnitMemoriaAwakeningDialogLayer::OnResponse(const Ref<SubUnitMemoriaAwakenResponse>& answer)
{
    // Stored before the show is played, because the handler for its end reads it.
    response = answer;
    // The hold must come before Play: if the show ends at once, its release would otherwise be
    // published first and the back button would stay suppressed.
    Broker::Publish(BackButtonSuppressMessage{{this, true}});
    // A show that cannot play reports its end at once.
    awakeningEffect->Play(*awakeningTabModel);
}

void TownSubUnitMemoriaAwakeningDialogLayer::OnStoppedAwakeningEffect()
{
    Broker::Publish(BackButtonSuppressMessage{{this, false}});
    // The caller decides through its properties whether the changed parameters are shown; the
    // detail dialog asks for it when a member carries the card.
    if (GetProperties()->IsShowParameterBox() && response && response->Diff)
        response->Diff->ShowParameterBox();
    dialog->Close();
}

/// A member card's skills at each awakening count, those that open later shown locked.
class TownSubUnitMemoriaAwakeningInformationDialogLayer final
    : public ViewLayerOf<SubUnitMemoriaAwakeningInformationDialogProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void Setup(int awakeningCount);

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonPushButtonGroup> buttonGroup;
    Handle<SubUnitMemoriaSkillDetail> detail;
    std::vector<AwakeningCountButton> buttons;
    FIELDS(dialog, buttonGroup, detail, buttons)

    std::vector<Handle<SubUnitMemoriaSkillDetail>> detailList;
    Row<SubUnitMemoriaData> subUnitMemoriaMaster;
    // Skill models keyed by awakening count, from 0 up to the card's maximum.
    OrderedMap<int, std::vector<SubUnitMemoriaSkillDetailModel>> skillDetailDictionary;
};

void TownSubUnitMemoriaAwakeningInformationDialogLayer::InitializeOnce()
{
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    buttonGroup->OnUpdateSelectButton().Subscribe(this, [this](const Handle<CommonPushButton>& button) {
        // A button's position in the group is the awakening count it stands for.
        const auto& all = buttonGroup->Buttons();
        const auto at = std::ranges::find(all, button);
        if (at != all.end())
            Setup(static_cast<int>(at - all.begin()));
    });
    // Without a row the dictionary stays empty, and OnLayerAppearOnce closes the dialog.
    subUnitMemoriaMaster = Table<SubUnitMemoriaData>().FirstOrDefaultWithErrorLog(GetProperties()->SubUnitMemoriaId());
    if (!subUnitMemoriaMaster)
        return;
    const int maxCount = subUnitMemoriaMaster->MaxAwakeningCount();
    size_t longest = 0;
    // Both ends are included, since an unawakened card has skills to show too: a maximum of 4
    // makes five entries.
    for (int count = 0; count <= maxCount; ++count) {
        auto& models = skillDetailDictionary[count];
        models = SubUnitMemoriaDetailModel::SkillsAt(*subUnitMemoriaMaster, count, nullptr);
        longest = std::max(longest, models.size());
    }
    // The existing cell is both the first of the list and the pattern for the others. If the
    // longest list has 3 skills, two copies are made under the same parent; Setup later hides what
    // a shorter list does not need.
    detailList.push_back(detail);
    while (detailList.size() < longest)
        detailList.push_back(Instantiate(detail, detail->GetTransform()->Parent()));
    const auto& all = buttonGroup->Buttons();
    for (int i = 0; i < Count(all); ++i) {
        all[i]->SetActive(i <= maxCount);
        if (i < Count(buttons))
            buttons[i].Setup(i);
    }
}

void TownSubUnitMemoriaAwakeningInformationDialogLayer::OnLayerAppearOnce()
{
    dialog->Open();
    if (!subUnitMemoriaMaster) {
        // The dialog would stand with nothing in it: it goes again at once.
        dialog->Close();
        return;
    }
    // Keeps the count within what was built: with a maximum of 4, a request for 7 opens on 4 and a
    // negative one on 0.
    const int count = std::clamp(GetProperties()->AwakeningCount(), 0, subUnitMemoriaMaster->MaxAwakeningCount());
    buttonGroup->SelectedIndex(count);
    // Called directly as well, so the first list is filled whether or not the group reports this
    // selection.
    Setup(count);
}

void TownSubUnitMemoriaAwakeningInformationDialogLayer::Setup(int awakeningCount)
{
    const auto found = skillDetailDictionary.Find(awakeningCount);
    if (!found)
        return;
    for (int k = 0; k < Count(detailList); ++k) {
        detailList[k]->SetActive(k < Count(*found));
        if (k < Count(*found))
            detailList[k]->Setup((*found)[k]);
    }
}

} // namespace

REGISTER_COMPONENT(TownSubUnitMemoriaAwakeningDialogLayer);
REGISTER_COMPONENT(TownSubUnitMemoriaAwakeningInformationDialogLayer);

} // namespace Orvel::SubUnitMemoria
