/*
 * Works out how many levels a card can be raised with what the player holds, shows the next
 * level's preview and prices, and sends the enhancement. UpdateUI drives the page: it finds the
 * price rows ahead, cuts them to the affordable ones, and from these sets the two buttons, the
 * materials and the preview. A button checks itself when tapped and either publishes its level
 * count, which reaches RequestEnhance, or raises an alert. One level is sent straight away, while
 * several go through a confirming dialog before SendEnhance. Setup only stores the card, so
 * UpdateUI must follow.
 */
#include "town/memoria/detail/memoria_enhancement.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/enhance/equipment_strengthen.h"
#include "common/enhance/strengthen_item.h"
#include "common/thumbnails/memoria_thumbnail_messages.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/items/items.h"
#include "masterdata/units/unit_types.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/cards/memoria.h"
#include "network/entities/player/item_possession.h"
#include "town/inventory/multi_strengthen_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::Memoria {

namespace MemoriaEnhanceRules {

Rows<MemoriaLevelupItemSettingData> LevelWindow(int level)
{
    // A row holds the price of reaching its Level, so the current level is left out: at level 5
    // the rows 6 to 15 match. Callers take the first row as the next level, which relies on the
    // table being ordered by level.
    return Table<MemoriaLevelupItemSettingData>().Where([&](const MemoriaLevelupItemSettingData& row) {
        return row.Level > level && row.Level <= level + MaxEnhanceCount;
    });
}

Rows<MemoriaLevelupItemSettingData> AffordablePrefix(const Rows<MemoriaLevelupItemSettingData>& window,
                                                     int levelUpToMax, EnhanceStock stock)
{
    Rows<MemoriaLevelupItemSettingData> rows = window;
    // Starts with the whole window and drops the last row until the totals fit, so no level in
    // between is skipped. With money prices of 100, 200 and 300 and a stock of 350, the sum 600
    // fails and 300 passes, leaving two rows if stones and crystals suffice too. Totals are summed
    // anew in each pass. An empty result means that not even the first level can be paid for, or
    // that the maximum is reached.
    while (!rows.empty()) {
        EnhanceStock needs;
        for (const auto& row : rows) {
            needs.money += row->MoneyQuantity;
            needs.stone += row->StoneQuantity;
            needs.crystal += row->CrystalQuantity;
        }
        if (stock.crystal >= needs.crystal && stock.stone >= needs.stone && stock.money >= needs.money &&
            levelUpToMax >= Count(rows))
            return rows;
        rows.pop_back();
    }
    return rows;
}

Rows<ConsumableItemData> EnhanceItems()
{
    return Table<ConsumableItemData>().Where(&ConsumableItemData::EffectType,
                                             ConsumableItemEffectType::enhance_memoria);
}

} // namespace MemoriaEnhanceRules

namespace {

using Window = Rows<MemoriaLevelupItemSettingData>;

int64_t SumOf(const Window& rows, int MemoriaLevelupItemSettingData::* quantity)
{
    int64_t sum = 0;
    for (const auto& row : rows)
        sum += (*row).*quantity;
    return sum;
}

int64_t Money()
{
    return ToPossession(ItemType::money, 0);
}

} // namespace

void MemoriaEnhancementButton::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] {
        // Checked on the tap, with the flags from the latest set-up. An empty std::function would
        // throw when called, hence the test before the alert.
        if (IsExecutable())
            enhanceTapped.Publish(enhanceCount);
        else if (PopupAlertDialog)
            PopupAlertDialog(IsSufficientMoney);
    });
}

// IsSufficientItem must be set before this call, because the colour is taken from both flags and
// this method works out only the one for money.
void MemoriaEnhancementButton::Setup(int64_t coinCount, int count)
{
    enhanceCount = count;
    IsSufficientMoney = Money() >= coinCount;
    coinText->Set(coinCount);
    coinText->SetColor(IsSufficientMoney ? defaultTextColor : shortenTextColor);
    SetColor(IsExecutable());
    if (buttonType == MemoriaEnhancementButtonType::Multi)
        buttonLabelText->Set(enhanceCount);
}

void MemoriaEnhancementButton::SetColor(bool isActive)
{
    button->SetColor(isActive);
}

void MemoriaScrollInformation::Setup(const MemoriaInformationParamater& before,
                                     const MemoriaInformationParamater& after,
                                     const Rows<MemoriaSkillMappingData>& skillMappings, int equipmentTargetUnitId,
                                     const std::vector<SkillBadgeType>& skillBadgeTypes)
{
    const MemoriaMemoria& was = *before.Memoria;
    const MemoriaMemoria& will = *after.Memoria;
    // Only the earlier side's LevelName and IsEnhance are read; the later side supplies just its
    // card.
    if (before.IsEnhance)
        level->Setup(before.LevelName, was.level, will.level, false);
    else
        level->Setup(before.LevelName, was.awakening_count, will.awakening_count, false);

    baseParamater->Setup(was.BaseParameterTitle(), was.BaseParameterText(), will.BaseParameterText(),
                         was.GetAddTypeLocalization(was.BaseParameterValue()));
    const std::pair<UnitParameterType, Handle<StrengthenParameter>> lines[] = {
        {UnitParameterType::strength, strength},
        {UnitParameterType::agility, agility},
        {UnitParameterType::intelligence, intelligence},
    };
    for (const auto& [type, line] : lines)
        line->Setup(ToName(type), was.GetParameterValue(type), will.GetParameterValue(type),
                    IsMainStatus(type, equipmentTargetUnitId));
    vitality->Setup(ToName(UnitParameterType::vitality), was.Vitality(), will.Vitality(), false);
    skills->Setup(will.awakening_count, &skillMappings, skillBadgeTypes, false, false);
}

void MemoriaEnhancement::OnWake()
{
    enhanceItemData = MemoriaEnhanceRules::EnhanceItems();
    // Too few items is only logged here; UpdateUI then shows the empty message and returns before
    // the stone and crystal indexes are used.
    if (Count(enhanceItemData) < 2)
        LogError("There are only {0} memoria strengthening items", Count(enhanceItemData));
    for (const auto& button : {singleEnhanceButton, multiEnhanceButton})
        button->OnEnhanceTapped().Subscribe(this, [this](int count) { RequestEnhance(count); });
    // Money goes first: when both money and items are short, the toast for money is shown.
    const auto alert = [this](bool isSufficientMoney) {
        ShowLocalizedToast(this,
                           isSufficientMoney ? "TownMemoriaDetailDialogLayer-12" : "TownMemoriaDetailDialogLayer-16");
    };
    singleEnhanceButton->PopupAlertDialog = alert;
    multiEnhanceButton->PopupAlertDialog = alert;
}

void MemoriaEnhancement::Setup(const Ref<MemoriaMemoria>& memoria, bool, bool, int targetUnitId)
{
    model = memoria;
    equipmentTargetUnitId = targetUnitId;
}

void MemoriaEnhancement::ActivateContent()
{
    Broker::Publish(ActiveWalletBar{
        .IsActive = true, .WalletItems = {{ItemType::coin, 0}, {ItemType::money, 0}}, .IsEnabledBgImage = true});
}

void MemoriaEnhancement::UpdateUI()
{
    if (!model)
        return;
    const auto detail = model->Memoria()->GetRarityDetailOrNull();
    // Without a rarity detail the maximum counts as 1, so a card at level 1 or above gets no
    // enhancement. A maximum of 40 at level 37 leaves 3.
    levelUpToMax = (detail ? detail->MaxLevel : 1) - model->level;
    // Without the two materials, or a price for the next level, nothing could be offered.
    const bool canEnhance =
        levelUpToMax > 0 && Count(enhanceItemData) >= 2 && !MemoriaEnhanceRules::LevelWindow(model->level).empty();
    informationObject->SetActive(canEnhance);
    materialsObject->SetActive(canEnhance);
    emptyMessageObject->SetActive(!canEnhance);
    if (!canEnhance)
        return;
    // The rows have to be refreshed first, since the buttons and the materials read the front one.
    // The checks above make sure that the window is not empty.
    UpdateEnhanceData();
    SetupButtons();
    SetupItems();
    SetupParamaters();
}

void MemoriaEnhancement::UpdateEnhanceData()
{
    memoriaAllEnhanceData = MemoriaEnhanceRules::LevelWindow(model->level);
    const EnhanceStock stock{.money = Money(),
                             .stone = ToPossession(ItemType::consumable_item, enhanceItemData[StoneItemIndex]->Id),
                             .crystal = ToPossession(ItemType::consumable_item, enhanceItemData[CrystalItemIndex]->Id)};
    memoriaMultiEnhanceData = MemoriaEnhanceRules::AffordablePrefix(memoriaAllEnhanceData, levelUpToMax, stock);
}

void MemoriaEnhancement::SetupButtons()
{
    const int64_t singlePrice = memoriaAllEnhanceData.front()->MoneyQuantity;
    const int64_t multiPrice = SumOf(memoriaMultiEnhanceData, &MemoriaLevelupItemSettingData::MoneyQuantity);
    // The affordable rows also depend on money, so this is false when money alone is short; the
    // button's own money flag then picks the right alert.
    const bool isSufficientItem = !memoriaMultiEnhanceData.empty();
    for (const auto& button : {singleEnhanceButton, multiEnhanceButton}) {
        button->IsSufficientItem = isSufficientItem;
        button->SetColor(isSufficientItem);
    }
    singleEnhanceButton->Setup(singlePrice, 1);
    // When nothing is affordable, the second button falls back to the price of one level, so that
    // it shows a real price and not the zero sum of no rows. With four affordable rows it shows
    // their total and a count of 4.
    if (isSufficientItem)
        multiEnhanceButton->Setup(multiPrice, Count(memoriaMultiEnhanceData));
    else
        multiEnhanceButton->Setup(singlePrice, 1);
}

void MemoriaEnhancement::SetupItems()
{
    const auto& next = *memoriaAllEnhanceData.front();
    enhanceItemStone->Setup({ItemType::consumable_item, enhanceItemData[StoneItemIndex]->Id, next.StoneQuantity});
    enhanceItemCrystal->Setup({ItemType::consumable_item, enhanceItemData[CrystalItemIndex]->Id, next.CrystalQuantity});
}

void MemoriaEnhancement::SetupParamaters()
{
    // The preview raises a clone, leaving the level of the card on the page unchanged.
    const auto after = model->Clone();
    after->SetLevel(model->level + 1);
    const std::string title = LocalizationText::Get("TownMemoriaDetailDialogLayer-09");
    memoriaInformation->Setup({model, title, true}, {after, title, true}, after->SkillMappings(),
                              equipmentTargetUnitId);
}

void MemoriaEnhancement::RequestEnhance(int count)
{
    if (!model || memoriaAllEnhanceData.empty())
        return;
    // The button for several levels may offer just 1, and then it takes this direct way too. Empty
    // requirements tell SendEnhance to price the materials of the next level itself.
    if (count < 2) {
        SendEnhance(count, memoriaAllEnhanceData.front()->MoneyQuantity, {}, {});
        return;
    }

    const int stoneId = enhanceItemData[StoneItemIndex]->Id;
    const int crystalId = enhanceItemData[CrystalItemIndex]->Id;
    const std::vector<std::pair<int, int64_t>> requirements{
        {stoneId, SumOf(memoriaMultiEnhanceData, &MemoriaLevelupItemSettingData::StoneQuantity)},
        {crystalId, SumOf(memoriaMultiEnhanceData, &MemoriaLevelupItemSettingData::CrystalQuantity)},
    };
    const int64_t money = SumOf(memoriaMultiEnhanceData, &MemoriaLevelupItemSettingData::MoneyQuantity);

    const auto arguments = New<CommonDialogMultiStrengthenProperties>();
    // The sums are captured when the dialog opens, so the quantities sent are the ones the dialog
    // listed. The dialog properties are held weakly, because this handler is subscribed on them
    // and a strong reference would form a cycle; if they are gone when the answer comes, nothing
    // is told.
    arguments->OnRequested().Subscribe(
        this, [this, count, money, requirements, asked = WeakRef<CommonDialogMultiStrengthenProperties>(arguments)] {
            SendEnhance(count, money, requirements, [asked] {
                if (const auto dialog = asked.Lock())
                    dialog->TellSent();
            });
        });
    for (const auto& [id, quantity] : requirements)
        arguments->StrengthenItemParameters.emplace_back(ItemType::consumable_item, id, quantity);
    arguments->ExecutableCount = count;
    arguments->NeedMoney = money;
    ViewDirector::Current().Push(ViewNames::CommonDialogMultiStrengthen, arguments);
}

void MemoriaEnhancement::SendEnhance(int enhanceCount, int64_t money,
                                     const std::vector<std::pair<int, int64_t>>& requirements,
                                     std::function<void()> done)
{
    const auto item = [](ItemType type, int id, int64_t quantity) {
        const auto entity = New<ItemEntity>();
        entity->type = ToInt(type);
        entity->id = id;
        entity->quantity = quantity;
        return entity;
    };
    MemoriaEnhanceRequest request;
    // With requirements given, this part is skipped and the stone and crystal totals come from
    // them; the money entry is added in both cases.
    if (requirements.empty()) {
        const auto& next = *memoriaAllEnhanceData.front();
        request.use_items.push_back(
            item(ItemType::consumable_item, enhanceItemData[StoneItemIndex]->Id, next.StoneQuantity));
        request.use_items.push_back(
            item(ItemType::consumable_item, enhanceItemData[CrystalItemIndex]->Id, next.CrystalQuantity));
    }
    for (const auto& [id, quantity] : requirements)
        request.use_items.push_back(item(ItemType::consumable_item, id, quantity));
    request.use_items.push_back(item(ItemType::money, 0, money));
    request.memoria_id = model->id;
    request.enhance_count = enhanceCount;
    // The level to reach, not the gain: level 12 with a count of 5 gives 17.
    request.enhanced_level = model->level + enhanceCount;
    QueueRequest(request, this, [done = std::move(done)](const auto&) {
        // Empty for a single level, which has no dialog to inform.
        if (done)
            done();
    });
}

REGISTER_COMPONENT(MemoriaEnhancementButton);
REGISTER_COMPONENT(MemoriaScrollInformation);
REGISTER_COMPONENT(MemoriaEnhancement);

} // namespace Orvel::Memoria
