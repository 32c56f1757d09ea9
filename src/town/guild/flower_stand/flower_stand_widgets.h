#pragma once

#include "base/colour.h"
#include "base/time/date_time.h"
#include "engine/scene/component.h"
#include "engine/scene/time.h"
#include "town/guild/flower_stand/flower_stand_rules.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {
class ColorAmount;
class CommonLock;
class CommonPushButton;
class EngineObject;
class InfiniteGridScroll;
class Slider;
class Text;
class UILocalizationText;
class UITextureLoader;
struct FlowerStandEntity;
} // namespace Orvel

namespace Orvel::FlowerStand {

/// A stand's picture, name, level and experience gauge, which opens its grow screen or its level chart.
class FlowerStandCell final : public Component {
public:
    void OnWake() override;

    void Setup(int flowerStandId, bool isEnhanced, bool isFadeAnimation);
    /// With `isLevelUp` the gauge fills to its end, drops to 0 and then calls `onLevelUp`.
    void SetupSlider(bool isEnhanced, bool isLevelUp, std::function<void()> onLevelUp);

private:
    void SetupTexts();
    void OnClickThumbnail();
    void OnClickDetail();

    Handle<UITextureLoader> thumbnail;
    Handle<CommonPushButton> detailButton;
    Handle<CommonPushButton> thumbnailButton;
    Handle<CommonLock> commonLock;
    Handle<ColorAmount> lockColor;
    Handle<UILocalizationText> lockMessageText;
    Handle<UILocalizationText> currentLevelText;
    Handle<UILocalizationText> maxLevelText;
    Handle<UILocalizationText> sufficientExpText;
    Handle<Text> flowerStandNameText;
    Handle<Slider> expGaugeSlider;
    Color defaultColor{1, 1, 1, 1};
    Color maxLevelColor = Color::FromBytes(136, 225, 124, 255);
    float duration = 0.8f;
    FIELDS(thumbnail, detailButton, thumbnailButton, commonLock, lockColor, lockMessageText, currentLevelText,
           maxLevelText, sufficientExpText, flowerStandNameText, expGaugeSlider, defaultColor, maxLevelColor, duration)

    Ref<FlowerStandEntity> flowerStand;
    std::string oldThumbnailPath;
};

/// One line of a list of effects.
class FlowerStandEffectStatusCell final : public InfiniteGridCell {
public:
    void Setup(const UnlockEffectStatusCellModel& model);

    /// What the line says.
    std::string TextOf(const UnlockEffectStatusCellModel& model) const;

private:
    Handle<Text> paramaterText;
    std::string paramaterLocalizationKey = "FlowerStandEffectStatusCell-01";
    std::string paramaterPercentLocalizationKey = "FlowerStandEffectStatusCell-06";
    std::string flowerStandNameLocalizationKey = "FlowerStandEffectStatusCell-02";
    std::string guildLoginBonusLocalizationKey = "FlowerStandEffectStatusCell-03";
    std::string releaseBackstageLocalizationKey = "FlowerStandEffectStatusCell-05";
    FIELDS(paramaterText, paramaterLocalizationKey, paramaterPercentLocalizationKey, flowerStandNameLocalizationKey,
           guildLoginBonusLocalizationKey, releaseBackstageLocalizationKey)
};

/// Shows these lines in a grid of `FlowerStandEffectStatusCell`.
void BindEffectLines(InfiniteGridScroll& grid, const EffectLines& lines);

/// One level of a stand's chart, with what it unlocks.
class FlowerStandEffectChartCell final : public Component {
public:
    void Setup(const EffectLines& lines, int level, bool isUnlock);

    int Index = 0;

private:
    Handle<UILocalizationText> levelText;
    Handle<EngineObject> unlockEffectObject;
    Handle<FlowerStandEffectStatusCell> chartCell;
    Handle<EngineObject> content;
    FIELDS(levelText, unlockEffectObject, chartCell, content)

    std::vector<Handle<FlowerStandEffectStatusCell>> chartCellList;
    EffectLines unlockEffects;
};

/// The day's remaining offerings, and the time until they are counted afresh.
class FlowerStandGrowResetTimer final : public Component {
public:
    static constexpr double UpdateIntervalSeconds = 1.0;

    void Setup(int remainingEnhanceCount, DateTimeOffset resetAt);
    void OnUpdate() override;

private:
    void RefreshTime();

    Handle<UILocalizationText> resetEnhanceTimeText;
    Handle<UILocalizationText> remainingEnhanceCountText;
    FIELDS(resetEnhanceTimeText, remainingEnhanceCountText)

    DateTimeOffset resetEnhanceCountAt;
    bool isBegunTimer = false;
    Deadline nextTick{UpdateIntervalSeconds};
};

} // namespace Orvel::FlowerStand
