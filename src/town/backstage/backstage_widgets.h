#pragma once

#include "base/colour.h"
#include "base/time/date_time.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "town/backstage/backstage_properties.h"
#include "town/backstage/backstage_rules.h"

namespace Orvel {
class AvatarThumbnailName;
class CanvasGroup;
class CommonItemThumbnail;
class CommonItemTypeThumbnail;
class CommonLock;
class CommonPushButton;
class EngineObject;
class Graphic;
class Image;
class Price;
class Text;
class UILocalizationText;
class BackstageEntity;
struct BackstageBoxLunchData;
} // namespace Orvel

namespace Orvel::Backstage {

/// A slot whose member is to be chosen: `SubUnitId` is the one in it, or the empty unit id.
struct SlotMemberTap {
    int SlotIndex = 0;
    int SubUnitId = 0;
};

/// A slot whose parameter is to be chosen.
struct SlotParameterTap {
    int SlotIndex = 0;
    UnitParameterType ParameterType{};
};

/// One training slot: its member and parameter, the hourly gain in a balloon, or the cover of a closed slot.
class BackstageTopSlot final : public Component {
public:
    void OnWake() override;

    void Setup(Ref<BackstageTopSlotModel> slotModel);
    void Refresh(float flowerStandStatusUpRate, float backstageStatusUpRate);
    const Ref<BackstageTopSlotModel>& Model() const { return model; }
    /// A tap on an open empty slot, or on the member of one whose report is not showing.
    Stream<SlotMemberTap> OnMemberTapped() const { return memberTapped; }
    /// A tap on the button that changes the parameter.
    Stream<SlotParameterTap> OnParameterTapped() const { return parameterTapped; }

private:
    void OnClickBase();
    void OnClickAvatar(int unitId);
    void OnClickChange();

    std::string lockedParameterTypeLocalization = "BackstageTopSlot-LockedType";
    std::string parameterTypeLocalization = "BackstageTopSlot-Type-";
    std::string lockedParameterValueLocalization = "BackstageTopSlot-LockedValue";
    std::string parameterValueLocalization = "BackstageTopSlot-Value";
    std::string maxParameterValueLocalization = "BackstageTopSlot-MaxValue";
    std::string balloonValueLocalization = "BackstageTopSlot-Balloon";
    /// The flower stand and its level that open a closed slot.
    std::string lockLocalization = "BackstageTopSlot-Lock";
    Color parameterColor{1, 1, 1, 1};
    Color maxParameterColor = Color::FromBytes(255, 196, 64, 255);
    Handle<EngineObject> overlayObject;
    Handle<CommonLock> commonLock;
    Handle<UILocalizationText> parameterTypeText;
    Handle<UILocalizationText> parameterValueText;
    Handle<AvatarThumbnailName> avatar;
    Handle<EngineObject> labelObject;
    Handle<EngineObject> balloonObject;
    Handle<UILocalizationText> balloonText;
    Handle<CommonPushButton> baseButton;
    Handle<CommonPushButton> changeButton;
    Handle<EngineObject> statusUpObject;
    Handle<UILocalizationText> statusUpText;
    FIELDS(lockedParameterTypeLocalization, parameterTypeLocalization, lockedParameterValueLocalization,
           parameterValueLocalization, maxParameterValueLocalization, balloonValueLocalization, lockLocalization,
           parameterColor, maxParameterColor, overlayObject, commonLock, parameterTypeText, parameterValueText, avatar,
           labelObject, balloonObject, balloonText, baseButton, changeButton, statusUpObject, statusUpText)

    Ref<BackstageTopSlotModel> model;
    Subject<SlotMemberTap> memberTapped;
    Subject<SlotParameterTap> parameterTapped;
};

/// The food gauge: how full it is, the points, the time it lasts, and the "+N" of a refill.
class BackstageFoodGauge final : public Component {
public:
    void OnWake() override;

    void Refresh(bool isPaused);
    /// The present fill, with the points that a planned refill would leave.
    void Setup(bool isPaused, int64_t recoveredGaugePoint);
    /// Unless `isStay`, the pop-up fades out again.
    void PlayAnimation(int64_t recoveryGaugePoint, bool isStay);
    /// A pulsing bar at the level that `increasedValue` points would reach.
    void PlayIncreasedAnimation(int64_t increasedValue);

    static Ref<BackstageEntity> Entity();
    static Ref<BackstageGauge> Gauge();

private:
    double maxDisplayHours = 100;
    std::string maxTimeLocalization = "BackstageFoodGauge-MaxTime";
    std::string remainingTimeLocalization = "BackstageFoodGauge-RemainingTime";
    std::string indefiniteTimeLocalization = "BackstageFoodGauge-IndefiniteTime";
    std::string bulkUseTimeLocalization = "BackstageFoodGauge-BulkUse";
    std::string itemCountLocalization = "BackstageFoodGauge-Count";
    Handle<UILocalizationText> remainingTimeText;
    Handle<UILocalizationText> itemCountText;
    Handle<Image> slider;
    Handle<Image> increasedSlider;
    Handle<Image> increasedGauge;
    Handle<CanvasGroup> canvasGroup;
    Handle<RectTransform> arrow;
    Handle<UILocalizationText> recoveryGaugePointText;
    float arrowStartPosition = -20;
    float arrowEndPosition = 0;
    float arrowMoveDuration = 0.4f;
    float fadeDuration = 0.3f;
    float increasedGaugeFadeDuration = 0.6f;
    float increasedGaugeFadeMin = 0.2f;
    FIELDS(maxDisplayHours, maxTimeLocalization, remainingTimeLocalization, indefiniteTimeLocalization,
           bulkUseTimeLocalization, itemCountLocalization, remainingTimeText, itemCountText, slider, increasedSlider,
           increasedGauge, canvasGroup, arrow, recoveryGaugePointText, arrowStartPosition, arrowEndPosition,
           arrowMoveDuration, fadeDuration, increasedGaugeFadeDuration, increasedGaugeFadeMin)

    Sequence popUp;
    Tween pulse;
};

/// A box lunch on the top screen's strip, covered unless its effect is running.
class BackstageTopBoxLunch final : public Component {
public:
    void Setup(const BackstageBoxLunchData& row);
    void Refresh(DateTimeOffset gaugeAt);

private:
    double maxDisplayHours = 100;
    std::string maxTimeLocalization = "BackstageTopBoxLunch-MaxTime";
    std::string remainingTimeLocalization = "BackstageTopBoxLunch-RemainingTime";
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<UILocalizationText> remainingTimeText;
    Handle<EngineObject> overlayObject;
    FIELDS(maxDisplayHours, maxTimeLocalization, remainingTimeLocalization, thumbnail, remainingTimeText, overlayObject)

    Ref<BackstageBoxLunch> model;
};

/// The light and the rising arrow over a box lunch that was just eaten.
class BackstageManagementBoxLunchEffect final : public Component {
public:
    void OnStart() override;
    void Play();

private:
    void Build();

    Handle<Image> lightImage;
    Handle<Graphic> arrow;
    Handle<RectTransform> arrowTransform;
    FIELDS(lightImage, arrow, arrowTransform)

    Sequence lightSeq;
    Sequence arrowSeq;
    bool isBuilt = false;
};

/// A box lunch of the management dialog and of the bulk use: what it restores and speeds up, what it costs.
class BackstageManagementBoxLunch final : public Component {
public:
    void OnWake() override;

    void Setup(Row<BackstageBoxLunchData> row, TabMode mode);
    /// Only remembers the row, for the bulk use to pick from.
    void SetModel(Row<BackstageBoxLunchData> row) { model = std::move(row); }
    /// With the picked quantity in place of the owned count, not to be tapped.
    void SetupForBulkUse(const ItemEntity& item);

    const Row<BackstageBoxLunchData>& Model() const { return model; }
    int64_t Possession() const { return possession; }
    /// Its row, each time it is tapped.
    Stream<Row<BackstageBoxLunchData>> OnTapped() const { return tapped; }

private:
    void ShowCommon(int64_t count);
    void OnClick();

    Handle<CommonPushButton> button;
    Handle<CommonItemThumbnail> thumbnail;
    Handle<UILocalizationText> rateText;
    Handle<Text> itemNameText;
    Handle<UILocalizationText> gaugePointText;
    std::vector<Handle<EngineObject>> disabledObjects;
    Handle<CommonLock> commonLock;
    Handle<BackstageManagementBoxLunchEffect> effect;
    Handle<Price> price;
    FIELDS(button, thumbnail, rateText, itemNameText, gaugePointText, disabledObjects, commonLock, effect, price)

    Row<BackstageBoxLunchData> model;
    int64_t possession = 0;
    Subject<Row<BackstageBoxLunchData>> tapped;
};

} // namespace Orvel::Backstage
