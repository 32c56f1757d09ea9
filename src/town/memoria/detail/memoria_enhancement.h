#pragma once

#include "base/colour.h"
#include "engine/reactive/stream.h"
#include "town/memoria/detail/memoria_component.h"

#include <functional>

namespace Orvel {

class CommonPushButton;
class StrengthenItem;
class StrengthenParameter;
struct ConsumableItemData;
struct MemoriaLevelupItemSettingData;

namespace Memoria {

/// The money, stones and crystals that the player holds, for working out how far they go.
struct EnhanceStock {
    int64_t money = 0;
    int64_t stone = 0;
    int64_t crystal = 0;
};

/// The prices of the levels of one enhancement, and what one of several levels asks for.
namespace MemoriaEnhanceRules {

inline constexpr int MaxEnhanceCount = 10;

/// The prices of the next levels, at most `MaxEnhanceCount` of them, in table order.
Rows<MemoriaLevelupItemSettingData> LevelWindow(int level);
/// The longest run of the window from its start that the stock pays for and that stays within the maximum level.
Rows<MemoriaLevelupItemSettingData> AffordablePrefix(const Rows<MemoriaLevelupItemSettingData>& window,
                                                     int levelUpToMax, EnhanceStock stock);
/// The stone and the crystal, in table order. Fewer than two is a fault of the master data.
Rows<ConsumableItemData> EnhanceItems();

} // namespace MemoriaEnhanceRules

NAMED_ENUM(MemoriaEnhancementButtonType, Single, Multi);

/// A button that enhances by one level, or by as many as it offers. One that cannot be paid for says what is short.
class MemoriaEnhancementButton final : public Component {
public:
    void Setup(int64_t coinCount, int enhanceCount);
    void SetColor(bool isActive);

    bool IsExecutable() const { return IsSufficientItem && IsSufficientMoney; }
    int EnhanceCount() const { return enhanceCount; }
    /// The levels to enhance by, when the button is pressed and the enhancement can be paid for.
    Stream<int> OnEnhanceTapped() const { return enhanceTapped; }

    bool IsSufficientItem = false;
    bool IsSufficientMoney = false;
    /// Told whether money suffices, so that it can say what else is short.
    std::function<void(bool)> PopupAlertDialog;

    void OnWake() override;

private:
    Handle<CommonPushButton> button;
    MemoriaEnhancementButtonType buttonType = MemoriaEnhancementButtonType::Single;
    Handle<UILocalizationText> buttonLabelText;
    Handle<UILocalizationText> coinText;
    Color defaultTextColor;
    Color shortenTextColor;
    FIELDS(button, buttonType, buttonLabelText, coinText, defaultTextColor, shortenTextColor)

    int enhanceCount = 1;
    Subject<int> enhanceTapped;
};

/// A card before and after a step: its level or awakening, what it raises, its four parameters and its skills.
class MemoriaScrollInformation final : public Component {
public:
    struct MemoriaInformationParamater {
        Ref<MemoriaMemoria> Memoria;
        std::string LevelName;
        /// The first line compares levels, or else awakening counts.
        bool IsEnhance = true;
    };

    void Setup(const MemoriaInformationParamater& before, const MemoriaInformationParamater& after,
               const Rows<MemoriaSkillMappingData>& skillMappings, int equipmentTargetUnitId,
               const std::vector<SkillBadgeType>& skillBadgeTypes = {});

private:
    Handle<StrengthenParameter> level;
    Handle<StrengthenParameter> baseParamater;
    Handle<StrengthenParameter> strength;
    Handle<StrengthenParameter> agility;
    Handle<StrengthenParameter> intelligence;
    Handle<StrengthenParameter> vitality;
    Handle<MemoriaSkills> skills;
    FIELDS(level, baseParamater, strength, agility, intelligence, vitality, skills)
};

/// The enhancement page: the next level's preview, its materials, and a button for one level and one for as many as
/// the player can pay for.
class MemoriaEnhancement final : public MemoriaComponent {
public:
    static constexpr int MaxEnhanceCount = MemoriaEnhanceRules::MaxEnhanceCount;
    static constexpr int StoneItemIndex = 0;
    static constexpr int CrystalItemIndex = 1;

    void Setup(const Ref<MemoriaMemoria>& model, bool isFragment, bool isBonus, int equipmentTargetUnitId) override;
    void UpdateUI() override;
    void UpdateItemsByUpdatedWallet() override { UpdateUI(); }
    void ActivateContent() override;

    void OnWake() override;

private:
    void UpdateEnhanceData();
    void SetupButtons();
    void SetupItems();
    void SetupParamaters();
    void RequestEnhance(int enhanceCount);
    void SendEnhance(int enhanceCount, int64_t money, const std::vector<std::pair<int, int64_t>>& requirements,
                     std::function<void()> done);

    Handle<EngineObject> informationObject;
    Handle<EngineObject> materialsObject;
    Handle<EngineObject> emptyMessageObject;
    Handle<MemoriaEnhancementButton> singleEnhanceButton;
    Handle<MemoriaEnhancementButton> multiEnhanceButton;
    Handle<StrengthenItem> enhanceItemStone;
    Handle<StrengthenItem> enhanceItemCrystal;
    Handle<MemoriaScrollInformation> memoriaInformation;
    FIELDS(informationObject, materialsObject, emptyMessageObject, singleEnhanceButton, multiEnhanceButton,
           enhanceItemStone, enhanceItemCrystal, memoriaInformation)

    Rows<ConsumableItemData> enhanceItemData;
    Rows<MemoriaLevelupItemSettingData> memoriaAllEnhanceData;
    Rows<MemoriaLevelupItemSettingData> memoriaMultiEnhanceData;
    Ref<MemoriaMemoria> model;
    int levelUpToMax = 0;
    int equipmentTargetUnitId = 0;
};

} // namespace Memoria
} // namespace Orvel
