/*
 * Works out what it costs to strengthen a piece of equipment by one or more levels and shows the
 * result on buttons and status lines. CreateMultiStrengthenModel feeds the grow table and the
 * piece's rate into a model, which adds up level costs until the stock runs out or the target is
 * reached. StrengthenButtonParameters copies the totals and shortages out of that model, and
 * StrengthenButton displays them and publishes them again on a tap. The status lines are filled
 * separately by SetupStrengthenParameters. Stone and crystal come from one cached query of the
 * consumable table, which a reboot clears.
 */
#include "common/enhance/equipment_strengthen.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "base/text/text.h"
#include "common/status/parameters.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/reboot_hook.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/item_rules.h"
#include "masterdata/item_type.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/items/items.h"
#include "network/apis/cards/equipment_records.h"
#include "network/entities/player/item_possession.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {
namespace {

/// The master data may be another after a reboot.
[[clang::no_destroy]] std::optional<Rows<ConsumableItemData>> enhanceEquipmentItems;
const RebootHook forgetEnhanceEquipmentItems([] { enhanceEquipmentItems.reset(); });

} // namespace

// The query runs on the first call and after each reboot; other calls return the cached rows. The
// reference points into the cache, so it must not be kept across a reboot, which destroys the
// rows.
const Rows<ConsumableItemData>& ConsumableItemHelper::GetEnhanceEquipmentItems()
{
    if (!enhanceEquipmentItems) {
        enhanceEquipmentItems = Table<ConsumableItemData>().Where(&ConsumableItemData::EffectType,
                                                                  ConsumableItemEffectType::enhance_equipment);
        // An unexpected count is only logged. The rows are kept as they are, so StoneItem and
        // CrystalItem check the count themselves before they index.
        if (Count(*enhanceEquipmentItems) != EnhanceEquipmentTypeCount)
            LogWarning("{0} or more strengthening items are set; only the first {1} are shown.",
                       EnhanceEquipmentTypeCount, EnhanceEquipmentTypeCount);
    }
    return *enhanceEquipmentItems;
}

// Null when the table has no row at this index. The button then hides the material, and the
// shortage check counts the stock as 0.
Row<ConsumableItemData> ConsumableItemHelper::StoneItem()
{
    const auto& items = GetEnhanceEquipmentItems();
    return Count(items) > StoneItemIndex ? items[StoneItemIndex] : nullptr;
}

Row<ConsumableItemData> ConsumableItemHelper::CrystalItem()
{
    const auto& items = GetEnhanceEquipmentItems();
    return Count(items) > CrystalItemIndex ? items[CrystalItemIndex] : nullptr;
}

EquipmentMultiStrengthenModel& EquipmentMultiStrengthenModel::Setup(int currentGrowLevel, int toGrowLevelValue,
                                                                    int limitGrowLevelValue,
                                                                    Rows<EquipmentGrowResourceData> rows, float rate,
                                                                    bool isForceCalculateToGrowLevel)
{
    toGrowLevel = toGrowLevelValue;
    limitGrowLevel = limitGrowLevelValue;
    // The present level is already reached, so counting starts at the next one: a piece at level
    // 10 pays first for the row of level 11.
    fromGrowLevel = currentGrowLevel + 1;
    allGrowResourceData = std::move(rows);
    enhanceMaterialRate = rate;
    // Calculate reads the fields set above, so it has to come last. It also clears the earlier
    // totals, so Setup can be called again on the same model.
    Calculate(isForceCalculateToGrowLevel);
    return *this;
}

Rows<EquipmentGrowResourceData> EquipmentMultiStrengthenModel::LimitedGrowResourceRange(int from, int to) const
{
    // Both ends are capped at the limit. From 11 to 15 with a limit of 12 gives the rows 11 and
    // 12. A piece already at the limit of 10 asks from 11, which is capped to 10, so the row of
    // level 10 comes back.
    const int first = std::min(from, limitGrowLevel);
    const int last = std::min(to, limitGrowLevel);
    return Where(allGrowResourceData,
                 [&](const auto& row) { return first <= row->GrowLevel && row->GrowLevel <= last; });
}

// Each level's cost is rounded down before it is added, as the server counts.
void EquipmentMultiStrengthenModel::Calculate(bool isForce)
{
    TotalNecessaryMoney = TotalNecessaryStone = TotalNecessaryCrystal = 0;
    ActualToGrowLevel = fromGrowLevel;
    // With a rate of 0.5, a cost of 25 becomes 12. Three such levels cost 36, where rounding the
    // sum of 75 once would give 37.
    const auto cost = [this](int value) { return TruncateToInt(static_cast<float>(value) * enhanceMaterialRate); };
    // The rows must come in ascending grow level, because the loop stops at the first level that
    // is too dear and takes the last added row as the level reached.
    for (const Row<EquipmentGrowResourceData>& row : LimitedGrowResourceRange(fromGrowLevel, toGrowLevel)) {
        const int64_t money = TotalNecessaryMoney + cost(row->NecessaryMoney);
        const int64_t stone = TotalNecessaryStone + cost(row->NecessaryMaterialStone);
        const int64_t crystal = TotalNecessaryCrystal + cost(row->NecessaryMaterialCrystal);
        // The sums are tested before they are stored, so an unforced model holds only totals that
        // the stock covers. One material running short stops all three. A forced model adds every
        // row, and its totals may exceed the stock.
        if (!isForce && IsShorten(money, stone, crystal))
            break;
        TotalNecessaryMoney = money;
        TotalNecessaryStone = stone;
        TotalNecessaryCrystal = crystal;
        ActualToGrowLevel = row->GrowLevel;
    }
    // Both ends count: from level 10 to 13 the range is 11 to 13, and 13 - 11 + 1 makes 3. When
    // the capped range ends on the present level, as at the limit, the result is 0.
    MultiExecutableCount = ActualToGrowLevel - fromGrowLevel + 1;
}

bool EquipmentMultiStrengthenModel::IsShortenStone() const
{
    return IsShortenItem(ConsumableItemHelper::StoneItem(), TotalNecessaryStone);
}

bool EquipmentMultiStrengthenModel::IsShortenCrystal() const
{
    return IsShortenItem(ConsumableItemHelper::CrystalItem(), TotalNecessaryCrystal);
}

// The stock must cover the whole sum so far, not just the newest level, so the caller passes
// running totals.
bool EquipmentMultiStrengthenModel::IsShorten(int64_t money, int64_t stone, int64_t crystal)
{
    return IsShortenMoney(money) || IsShortenItem(ConsumableItemHelper::StoneItem(), stone) ||
           IsShortenItem(ConsumableItemHelper::CrystalItem(), crystal);
}

bool EquipmentMultiStrengthenModel::IsShortenMoney(int64_t require)
{
    return ToPossession(ItemType::money, 0) < require;
}

bool EquipmentMultiStrengthenModel::IsShortenItem(const Row<ConsumableItemData>& item, int64_t require)
{
    // A missing item counts as none held: any positive need is then a shortage, while a need of 0
    // is not.
    const int64_t held = item ? ToPossession(ItemType::consumable_item, item->Id) : 0;
    return held < require;
}

// The shortages are read from the stock at this moment and do not follow later changes, so new
// parameters have to be built after the stock changes.
StrengthenButtonParameters::StrengthenButtonParameters(const EquipmentMultiStrengthenModel& model, bool canStrengthen)
    : StrengthenCount(model.MultiExecutableCount),
      CanStrengthen(canStrengthen),
      NecessaryStone(model.TotalNecessaryStone),
      NecessaryCrystal(model.TotalNecessaryCrystal),
      NecessaryMoney(model.TotalNecessaryMoney),
      IsShortenStone(model.IsShortenStone()),
      IsShortenCrystal(model.IsShortenCrystal()),
      IsShortenMoney(model.IsShortenMoney())
{
}

StrengthenButtonParameters StrengthenButtonParameters::Disabled()
{
    StrengthenButtonParameters parameters;
    parameters.IsDisable = true;
    return parameters;
}

void StrengthenButton::OnWake()
{
    // The handler reads the parameters when the tap comes, so one subscription serves every later
    // Setup.
    button->OnClickUp().Subscribe(this, [this] { clicked.Publish(parameters); });
}

void StrengthenButton::Setup(const Parameters& newParameters)
{
    parameters = newParameters;
    // Only IsDisable turns interaction off. When CanStrengthen alone is false, just the colour
    // changes, and a listener must look at CanStrengthen in what is published.
    button->SetInteractable(!parameters.IsDisable);
    button->SetColor(parameters.CanStrengthen && !parameters.IsDisable);

    // A material that the master data lacks is left out.
    const std::pair<const UseItem*, Row<ConsumableItemData>> materials[] = {
        {&useStone, ConsumableItemHelper::StoneItem()}, {&useCrystal, ConsumableItemHelper::CrystalItem()}};
    for (const auto& [item, data] : materials) {
        item->thumbnail->SetActive(data != nullptr);
        item->valueText->SetActive(data != nullptr);
        if (data)
            item->thumbnail->Setup(ItemType::consumable_item, data->Id);
    }
    useMoney.thumbnail->Setup(ItemType::money, 0);

    // The thumbnails are already set, so a disabled button still shows its materials. The colour
    // is put back because an earlier Setup may have left the shortage colour on the amounts.
    if (parameters.IsDisable) {
        strengthenCountText->SetLocalizationKey(disableLocalization);
        button->SetLabelText(LocalizationText::Get(disableLocalization));
        for (const UseItem* item : {&useStone, &useCrystal, &useMoney}) {
            item->valueText->SetLocalizationKey(disableLocalization);
            item->valueText->SetColor(defaultTextColor);
        }
        return;
    }

    // A model at the level limit can give a count of 0, which is shown as 1.
    const int count = parameters.StrengthenCount != 0 ? parameters.StrengthenCount : 1;
    strengthenCountText->SetLocalizationKey(strengthenCountLocalization);
    strengthenCountText->Set(count);
    button->SetLabelText(parameters.IsSingle() ? LocalizationText::Get("StrengthenButton-ButtonSingle")
                                               : LocalizationText::Format("StrengthenButton-ButtonMultiple", count));
    ShowValue(useStone, parameters.NecessaryStone, parameters.IsShortenStone);
    ShowValue(useCrystal, parameters.NecessaryCrystal, parameters.IsShortenCrystal);
    ShowValue(useMoney, parameters.NecessaryMoney, parameters.IsShortenMoney);
}

void StrengthenButton::ShowValue(const UseItem& item, int64_t value, bool isShorten) const
{
    // The key is set each time because the disabled state puts another one on the same text.
    item.valueText->SetLocalizationKey(valueLocalization);
    item.valueText->Set(value);
    item.valueText->SetColor(isShorten ? shortenTextColor : defaultTextColor);
}

void StrengthenParameter::Setup(const std::string& title, float value, bool isMainStatus)
{
    parameter->Setup({.Title = title,
                      .Value = value,
                      .IsActiveTag = isMainStatus,
                      .TagText = isMainStatus ? LocalizationText::Get("base_parameter_main") : ""});
    // A line may be used again after it showed a change, so the part for the value after is
    // hidden.
    HideAfter();
    SetActive(true);
}

void StrengthenParameter::Setup(const std::string& title, float value, float after, bool isMainStatus)
{
    Setup(title, value, isMainStatus);
    // The shorter Setup has just hidden this part, so it must be shown after that call.
    afterParameter->SetActive(true);
    afterValue->Set(after);
    // The difference is read back from the texts on display, so both must be filled first.
    balloonText->Set(GetDifferenceValue());
}

void StrengthenParameter::Setup(const std::string& title, const std::string& valueText, const std::string& after,
                                const std::string& balloonLocalizationKey)
{
    parameter->Setup({.Title = title, .CustomText = valueText});
    afterParameter->SetActive(true);
    afterValue->SetDirectText(after);
    balloonText->SetLocalizationKey(balloonLocalizationKey);
    balloonText->Set(GetDifferenceValue());
    SetActive(true);
}

void StrengthenParameter::Setup(const std::string& title, const std::string& valueText)
{
    parameter->Setup({.Title = title, .CustomText = valueText});
    HideAfter();
    SetActive(true);
}

void StrengthenParameter::HideAfter()
{
    afterParameter->SetActive(false);
}

float StrengthenParameter::GetDifferenceValue() const
{
    const auto before = TryParseParameterText(beforeText->GetText());
    const auto after = TryParseParameterText(afterText->GetText());
    // Going from "12%" to "15%" gives 3. If either text has no readable number, the difference is
    // 0.
    return before && after ? *after - *before : 0;
}

// Each attempt removes one marker from the original text: "15%" is read by the first and
// "C.Rank×3" by the second. A text with both markers is read by neither.
std::optional<float> StrengthenParameter::TryParseParameterText(std::string text) const
{
    if (const auto value = TryParseUtils::TryParseToFloat(Replace(text, replaceFormatPercentage, "")))
        return value;
    if (const auto value = TryParseUtils::TryParseToFloat(Replace(text, replaceFormatByLevel, "")))
        return value;
    LogError("Could not read a number from the text. Text: {}", text);
    return std::nullopt;
}

REGISTER_COMPONENT(StrengthenButton);
REGISTER_COMPONENT(StrengthenParameter);

void SetupStrengthenParameters(const EquipmentEquipment& equipment, StrengthenParameter& lvParameter,
                               const std::vector<Handle<StrengthenParameter>>& parameters)
{
    // All lines are hidden first because not all are filled again: a weapon uses the first two,
    // any other equipment only the first.
    for (const Handle<StrengthenParameter>& line : parameters)
        line->Hide();

    const std::string levelTitle = LocalizationText::Get("StrengthenTab-GrowLevelLabel");
    const bool isWeapon = equipment.EquipmentData()->EquipmentType == EquipmentType::weapon;
    const std::string minTitle = equipment.BasicStatusParameterName(true);
    const std::string maxTitle = equipment.BasicStatusParameterName(false);
    const Handle<StrengthenParameter>& maxLine = At(parameters, isWeapon ? 1 : 0);

    // At the top level there is no next level to compare with, so the lines show the present
    // values alone.
    if (equipment.IsReachedMaxGrowLevel()) {
        lvParameter.Setup(levelTitle, static_cast<float>(equipment.grow_level), false);
        if (isWeapon)
            At(parameters, 0)->Setup(minTitle, static_cast<float>(equipment.status_min), false);
        maxLine->Setup(maxTitle, static_cast<float>(equipment.status_max), false);
        return;
    }

    const int next = equipment.grow_level + 1;
    lvParameter.Setup(levelTitle, static_cast<float>(equipment.grow_level), static_cast<float>(next), false);
    if (isWeapon)
        At(parameters, 0)
            ->Setup(minTitle, static_cast<float>(equipment.status_min),
                    static_cast<float>(equipment.GetMinStatus(next)), false);
    maxLine->Setup(maxTitle, static_cast<float>(equipment.status_max), static_cast<float>(equipment.GetMaxStatus(next)),
                   false);
}

EquipmentMultiStrengthenModel CreateMultiStrengthenModel(const EquipmentEquipment& equipment, int strengthenCount,
                                                         bool isForceCalculateToGrowLevel)
{
    EquipmentMultiStrengthenModel model;
    // The target may lie past the limit, since the model caps it. Level 8 plus 5 with a limit of
    // 10 asks for 13 but costs only levels 9 and 10, a count of 2 if the stock allows it.
    model.Setup(equipment.grow_level, equipment.grow_level + strengthenCount, EquipmentEquipment::LimitGrowLevel(),
                Table<EquipmentGrowResourceData>().All(), equipment.GetEnhanceMaterialRate(),
                isForceCalculateToGrowLevel);
    return model;
}

} // namespace Orvel
