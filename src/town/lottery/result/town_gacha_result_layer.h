#pragma once

#include "common/widgets/buttons/common_push_button.h"
#include "engine/render/camera.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/image.h"
#include "messages/town_broker.h"
#include "stage/graphics/graphics_settings.h"
#include "town/lottery/gacha_layer_base.h"
#include "town/lottery/models/result_model.h"
#include "town/lottery/result/covered_reveal.h"
#include "town/lottery/result/gacha_coin_back_effect.h"
#include "town/lottery/result/gacha_result_icon.h"
#include "town/lottery/result/gacha_result_ui_parts.h"
#include "town/lottery/result/reveal_texture.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_names.h"

#include <deque>

namespace Orvel::Lottery {

/// What a draw gave: a timeline of effects drawn through the effect camera's texture, each reward revealed in its
/// slot, then the panel to draw again, then the notices that follow. The reveal and the screen's life are in
/// `town_gacha_result_layer.cpp`, the notices in `town_gacha_result_notices.cpp`, and the draw made again from the
/// result in `town_gacha_result_redraw.cpp`.
class TownGachaResultLayer final : public TownGachaLayerBase<TownGachaResultProperties> {
    static constexpr std::string_view GachaTopDisableEventId = "GachaTopDisable";
    static constexpr std::string_view PlayIconSeEventId = "PlayIconSe";
    static constexpr int IconSeChannel = 2;
    /// One sound for each count of rewards, and one slot each.
    static constexpr int MaxRewards = 10;
    static constexpr float SkipSeFadeSeconds = 0.5f;
    /// Where the reveal's 3D effect stands, out of every other camera's way.
    static constexpr Vector3 FxPosition{0, -3000, 0};

    Ref<DetailModelBase> SelectDetailModel() const override;
    GachaPickupType PickupType() const override
    {
        return static_cast<GachaPickupType>(GetProperties()->GachaPickupType());
    }
    void OnGachaExecuted() override;
    void OnOutOfTermError() override { Director().Replace(ViewNames::TownGachaTop); }
    void UpdateUI() override;
    void OnRequestGachaDetail(int menuId, std::vector<Ref<DetailModelBase>> models) override;
    void OnClickGacha(const ClickGachaMessage& message) override;
    void OnConsumptionConfirmAnswer(const PopConsumptionConfirmProperties& answer) override;

    void InitializeOnce() override;
    void ListenToTown(TownBroker& town);
    void OnLayerAppearOnce() override;
    void OnLayerAppear() override;
    void OnLayerPause() override;
    void OnLayerResume() override;
    void OnLayerExit() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Stands the reveal's 3D effect in the world, where the timeline still finds it by name.
    void PlaceEffect();
    void OnFinishResumeAnimationFrom(const std::string& viewName, const Ref<Properties>& result) override;

    bool IsDisableResult() const { return !GetProperties()->IsEffectEnd(); }
    void OnShowGachaResult(const ShowGachaResultMessage& message);
    void PlayEffect(bool isEffectHalfWay);
    void TakeRenderTexture();
    void ReleaseRenderTexture();
    void SetupCamera(const Handle<Camera>& camera);
    void PlayIconSe();
    void OnAnimationFinish();
    void ShowResultUI();
    void SkipSingle();
    void SkipAll();
    void SetSkipButtons(bool isShown);
    /// The result panel is up, its notices told, and nothing stands over it.
    bool IsPanelSettled() const;
    void RequestItemOpenNotificationIfNeeded();
    void NextNotification();
    /// The cards the draw opened.
    void ShowOpenedCards();
    void ShowUnveiledMembers();
    void ShowConvertedItems();
    void ShowBonusItems();
    /// Says which memoria the draw's pieces made ready to open.
    void ShowMemoriaOpenToasts();
    void PushBonusConfirmDialog(std::vector<CommonItemListContent> contents);
    void ShowAllBonusConfirm();
    /// Counts the common coins among the bonus items back to the player.
    void PlayCoinBack();
    /// Says the lucky buff's multiplier when the draw was made under it.
    void PlayLuckyEffect();
    void OnClickLuckyChanceScreen();
    void OnLuckyEffectStopped();
    void Close();
    void Refresh();
    GachaResultUIParts::ButtonFilter GetGachaButtonFilter(const DetailModelBase& detail) const;

    double halfWayEffectTime = 3.4;
    Handle<RawImage> rawImage;
    float renderScale = 1;
    int maxTextureSize = GraphicsSettings::RenderTextureMaxSize;
    int depth = 24;
    Handle<GachaResultUIParts> gachaResultUI;
    Handle<EngineObject> resultRoot;
    Handle<EngineObject> closeButtonRoot;
    Handle<CommonPushButton> skipScreenButton;
    Handle<CommonPushButton> skipButton;
    Handle<CommonPushButton> closeButton;
    Handle<CommonPushButton> bonusConfirmButton;
    Handle<GachaResultIcon> templateGachaResultIcon;
    std::vector<Handle<EngineObject>> gachaResultIconPositions;
    Handle<TimelineDirector> gachaResultTimeline;
    Handle<EngineObject> gachaResultFx;
    std::string convertDialogTitleLocalizationKey = "TownGachaResultLayer-ConvertTitle";
    std::string convertDialogBodyLocalizationKey = "TownGachaResultLayer-ConvertBody";
    std::string getRewardDialogLocalizationKey = "TownGachaResultLayer-BonusTitle";
    std::string itemOpenNotificationLocalizationKey = "TownGachaResultLayer-MemoriaOpenable";
    Handle<GachaCoinBackEffect> gachaCoinBackEffect;
    Handle<TimelineDirector> gachaLuckyTimeline;
    Handle<UILocalizationText> luckyDescriptionLabel;
    Handle<CommonPushButton> luckyChanceScreenButton;
    double luckyChanceSkipTime = 3.6;
    FIELDS_WITH_BASE(GachaDrawLayer, halfWayEffectTime, rawImage, renderScale, maxTextureSize, depth, gachaResultUI,
                     resultRoot, closeButtonRoot, skipScreenButton, skipButton, closeButton, bonusConfirmButton,
                     templateGachaResultIcon, gachaResultIconPositions, gachaResultTimeline, gachaResultFx,
                     convertDialogTitleLocalizationKey, convertDialogBodyLocalizationKey,
                     getRewardDialogLocalizationKey, itemOpenNotificationLocalizationKey, gachaCoinBackEffect,
                     gachaLuckyTimeline, luckyDescriptionLabel, luckyChanceScreenButton, luckyChanceSkipTime)

    Ref<ResultModel> resultModel;
    std::vector<Handle<GachaResultIcon>> gachaResultIcons;
    /// The notices that follow a result, shown in turn: each ends with a dialog that was popped, an effect that
    /// played, or at once when it has nothing to say.
    enum class Notice {
        OpenedCards,
        UnveiledMembers,
        ConvertedItems,
        BonusItems,
        CoinBack,
        LuckyEffect,
        MemoriaOpenToasts
    };
    std::deque<Notice> notificationQueue;
    bool isRequestItemOpenNotification = false;
    Subscription luckyStopped;
    /// What the effect camera draws into, from the start of a result to its close.
    RevealTexture revealTexture;
    CoveredReveal coveredReveal;
};

} // namespace Orvel::Lottery
