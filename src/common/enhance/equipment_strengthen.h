#pragma once

#include "base/colour.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component.h"
#include "masterdata/table.h"
#include "network/apis/cards/constants.h"

namespace Orvel {

class CommonItemTypeThumbnail;
class CommonParameter;
class CommonPushButton;
class Text;
class UILocalizationText;
struct ConsumableItemData;
struct EquipmentEquipment;
struct EquipmentGrowResourceData;

/// The two consumables that strengthen equipment, besides money.
namespace ConsumableItemHelper {

inline constexpr int StoneItemIndex = 0;
inline constexpr int CrystalItemIndex = 1;
inline constexpr int EnhanceEquipmentTypeCount = 2;

/// In table order. Empty, with a warning, where the master data has too few.
const Rows<ConsumableItemData>& GetEnhanceEquipmentItems();
Row<ConsumableItemData> StoneItem();
Row<ConsumableItemData> CrystalItem();

} // namespace ConsumableItemHelper

/// What strengthening from one grow level towards another costs, and how far the player's stock goes.
class EquipmentMultiStrengthenModel {
public:
    /// `currentGrowLevel` is the level that the equipment has now. With `isForceCalculateToGrowLevel` the stock is not
    /// looked at.
    EquipmentMultiStrengthenModel& Setup(int currentGrowLevel, int toGrowLevel, int limitGrowLevel,
                                         Rows<EquipmentGrowResourceData> allGrowResourceData, float enhanceMaterialRate,
                                         bool isForceCalculateToGrowLevel);

    int MultiExecutableCount = 0;
    int ActualToGrowLevel = 0;
    int64_t TotalNecessaryMoney = 0;
    int64_t TotalNecessaryStone = 0;
    int64_t TotalNecessaryCrystal = 0;

    bool IsShortenMoney() const { return IsShortenMoney(TotalNecessaryMoney); }
    bool IsShortenStone() const;
    bool IsShortenCrystal() const;
    static bool IsShorten(int64_t money, int64_t stone, int64_t crystal);
    static bool IsShortenMoney(int64_t require);
    static bool IsShortenItem(const Row<ConsumableItemData>& item, int64_t require);
    Rows<EquipmentGrowResourceData> LimitedGrowResourceRange(int from, int to) const;

private:
    void Calculate(bool isForce);

    int fromGrowLevel = 0;
    int toGrowLevel = 0;
    int limitGrowLevel = 0;
    float enhanceMaterialRate = 1;
    Rows<EquipmentGrowResourceData> allGrowResourceData;
};

/// What one strengthen button offers.
struct StrengthenButtonParameters {
    /// Costs nothing, and cannot strengthen.
    explicit StrengthenButtonParameters(int strengthenCount = EquipmentConstants::SingleStrengthenCount)
        : StrengthenCount(strengthenCount)
    {
    }
    StrengthenButtonParameters(const EquipmentMultiStrengthenModel& model, bool canStrengthen);
    static StrengthenButtonParameters Disabled();

    bool IsSingle() const { return StrengthenCount == EquipmentConstants::SingleStrengthenCount; }

    int StrengthenCount = EquipmentConstants::SingleStrengthenCount;
    bool CanStrengthen = false;
    int64_t NecessaryStone = 0;
    int64_t NecessaryCrystal = 0;
    int64_t NecessaryMoney = 0;
    bool IsShortenStone = false;
    bool IsShortenCrystal = false;
    bool IsShortenMoney = false;
    bool IsDisable = false;
};

/// A button that strengthens by one level or by several, with what that costs. A tap tells the equipment dialog.
class StrengthenButton final : public Component {
public:
    using Parameters = StrengthenButtonParameters;

    /// One material of the button.
    struct UseItem {
        Handle<CommonItemTypeThumbnail> thumbnail;
        Handle<UILocalizationText> valueText;
        FIELDS(thumbnail, valueText)
    };

    void Setup(const Parameters& newParameters);
    const Parameters& CurrentParameters() const { return parameters; }
    /// What it would strengthen by, each time it is tapped.
    Stream<Parameters> OnClicked() const { return clicked; }

    void OnWake() override;

private:
    void ShowValue(const UseItem& item, int64_t value, bool isShorten) const;

    Handle<UILocalizationText> strengthenCountText;
    Handle<CommonPushButton> button;
    UseItem useStone;
    UseItem useCrystal;
    UseItem useMoney;
    Color defaultTextColor;
    Color shortenTextColor;
    std::string valueLocalization = "format_separator";
    std::string strengthenCountLocalization = "CommonEquipmentDialogLayer-31";
    std::string disableLocalization = "CommonEquipmentDialogLayer-33";
    FIELDS(strengthenCountText, button, useStone, useCrystal, useMoney, defaultTextColor, shortenTextColor,
           valueLocalization, strengthenCountLocalization, disableLocalization)

    Parameters parameters;
    Subject<Parameters> clicked;
};

/// A status line: its value now and, where there is one, after the change, with the difference between them.
class StrengthenParameter final : public Component {
public:
    void Setup(const std::string& title, float value, bool isMainStatus);
    void Setup(const std::string& title, float value, float after, bool isMainStatus);
    void Setup(const std::string& title, const std::string& valueText, const std::string& afterText,
               const std::string& balloonLocalizationKey);
    void Setup(const std::string& title, const std::string& valueText);
    void Hide() { SetActive(false); }
    void HideAfter();
    float GetDifferenceValue() const;

private:
    std::optional<float> TryParseParameterText(std::string text) const;

    Handle<CommonParameter> parameter;
    Handle<EngineObject> afterParameter;
    Handle<UILocalizationText> afterValue;
    Handle<UILocalizationText> balloonText;
    Handle<Text> beforeText;
    Handle<Text> afterText;
    std::string replaceFormatPercentage = "%";
    std::string replaceFormatByLevel = "C.Rank×";
    FIELDS(parameter, afterParameter, afterValue, balloonText, beforeText, afterText, replaceFormatPercentage,
           replaceFormatByLevel)
};

/// The grow level and the basic status of `equipment` now and after one more level, or as they are at the top level.
void SetupStrengthenParameters(const EquipmentEquipment& equipment, StrengthenParameter& lvParameter,
                               const std::vector<Handle<StrengthenParameter>>& parameters);
/// What strengthening `equipment` by `strengthenCount` levels costs, up to the player's rank.
EquipmentMultiStrengthenModel CreateMultiStrengthenModel(const EquipmentEquipment& equipment, int strengthenCount,
                                                         bool isForceCalculateToGrowLevel);

} // namespace Orvel
