/*
 * Declares one screen as a single object that holds the scene's widgets, the state on show and the
 * handles of two routines. Server data comes in through OnTopResponse and OnPresentResponse, which
 * pair with RequestTop and RequestPresent, while clicks and slider moves have handlers of their
 * own. The chosen member, the display type and the 2D or 3D flag are plain members that all
 * methods share. The widget handles and the layout values are named in FIELDS; the state below
 * that list starts from its initialisers.
 */
#pragma once

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/shop_top_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/dialogs/tips/tips_properties.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/thumbnails/marks.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/routine/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "masterdata/common_setting.h"
#include "masterdata/error_table.h"
#include "masterdata/events/game_event.h"
#include "masterdata/guild/present_party.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "masterdata/units/unit.h"
#include "messages/global_menu_messages.h"
#include "messages/item_messages.h"
#include "network/api_request_task.h"
#include "network/apis/rewards/present.h"
#include "network/entities/player/archive_entity.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_standing.h"
#include "network/entities/rewards/present_entities.h"
#include "sound/voice_playback.h"
#include "stage/graphics/rendering_unit_image.h"
#include "stage/graphics/rendering_unit_settings.h"
#include "town/event/shared/game_event_properties.h"
#include "town/present_party/present_party_entry.h"
#include "town/present_party/present_party_point_gauge.h"
#include "town/present_party/present_party_rank_heart.h"
#include "town/present_party/present_party_select_slider.h"
#include "town/present_party/present_party_selection.h"
#include "town/present_party/present_party_top_effects.h"
#include "ui/effects/color_amount.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::PresentParty {

/// Where the 3D member stands on the main panel and where she moves for the gift panel.
struct ViewModeParameter {
    // Both positions start at zero, so unless FIELDS brings other values the two ends of the move
    // are the same point.
    Vector2 unitImageFromPosition{0};
    Vector2 unitImageToPosition{0};
    float duration = 0.3f;
    FIELDS(unitImageFromPosition, unitImageToPosition, duration)
};

/// The event's main screen: the chosen member, her trust rank and the next featured reward, and the gift panel that
/// gives her presents.
class TownPresentPartyTopLayer final : public ViewLayer {
public:
    // displayType holds one of these values at a time and starts as Top.
    NESTED_ENUM(DisplayType, Top, Gift, RankUp);

    // Public, static and known at compile time, so code outside the class can name this view
    // without having a layer.
    static constexpr std::string_view PointExceedConfirmTitleViewName = "PointExceedConfirmTitleView";

    void OnWake() override;

private:
    // These are private here, but a virtual call made through the base class still reaches them.
    void OnLayerAppearOnce() override;
    void OnLayerExit() override;

    void RequestTop();
    // Unlike OnPresentResponse this takes no response, so the result of the request has to be read
    // from somewhere other than a parameter.
    void OnTopResponse();
    void OnErrorResponse(const Row<ErrorData>& error);
    void Refresh();
    void InitializeFor3dMode(int characterId);
    // Takes a name as well, which the 3D variant does not. The id parameters of the two are also
    // named differently, so do not assume that one value fits both.
    void InitializeFor2dMode(int characterIdForPresentParty, const std::string& name);
    void UpdateUnitImage(const Row<MainUnitAvatarData>& avatar);
    Rows<IAvatarOutGameMotionData> OutGameMotions(int avatarId) const;
    void SetupFeatureReward();
    void RefreshMaxFeatureRewardGet();
    // Rank and member are both parameters, so a reward can be looked up for a rank other than the
    // one on show. The caller can read the reward through the returned Ref but not change it.
    Ref<const IReward> GetFeatureRewardFromRankRewards(const PresentPartyRankData& rank, int memberId) const;
    void InitializeSelectSliders();
    void UpdateDecideButtonInteractable();
    // Receives the slider that moved, so one handler can serve all entries of
    // presentPartySelectSliders.
    void OnSliderValueChangedPresentSelect(PresentPartySelectSlider& slider);
    void OnClickGift();
    void OnClickAuto();
    void OnClickDecide();
    void PushRankMaxPointExceedDialog(int exceedPoint);
    void RequestPresent();
    void OnPresentResponse(const Ref<PresentPartyPresentResponse>& response);
    void OnRankUpVoice(const Row<PresentPartyReactionData>& reaction);
    void OnDoneRankupAnimation(const Ref<PresentPartyPresentResponse>& response);
    // The response is taken by value because a routine can outlive the call that starts it. It
    // then holds a Ref of its own, where a reference parameter could dangle once the caller has
    // returned.
    Routine DelayStartGetFlow(Ref<PresentPartyPresentResponse> response);
    void PlayMotionFor3d(const std::string& motionName);
    void ShowBustupShot();
    // This one is a Routine, unlike ShowBustupShot and HideBustupShot, so its work can be spread
    // over time and stopped midway through a handle.
    Routine MoveToBustupShot();
    void HideBustupShot();
    // Stops this one routine; the one behind getFlowTask is not touched.
    void StopShowBustUpTask() { showBustUpTask.Stop(); }
    void OnClickMember();
    void OnMemberChosen(const PresentPartyMemberSelectDialogExitProperties& choice);
    void OnClickTips();
    void OnClickEvent();
    void OnClickReward();
    void OnClickMoveToExchange();
    int ExchangeMenuId() const;
    /// Shows the out-of-term dialog, and answers true, once the event has ended.
    bool IsOutOfTerm();
    void ShowOutOfTermDialog();
    void ShowErrorAndClose(const ErrorData& error);
    void OnClose();
    bool IsMaxRank() const;
    // Gives null while no member is set, so callers must test the row before reading from it. The
    // test on member has to come first, because Member() is called through it.
    Row<PresentPartyMemberData> MemberRow() const { return member ? member->Member() : nullptr; }

    Handle<UITextureLoader> titleImage;
    Handle<UITextureLoader> backgroundTriangleImage;
    Handle<UILocalizationText> endAtText;
    Handle<UILocalizationText> nameText;
    Handle<UnitTypeIcon> unitTypeIcon;
    Handle<UITextureLoader> background2dModeImage;
    Handle<EngineObject> memberPhotoImageRoot;
    Handle<UITextureLoader> memberPhotoImage;
    Handle<RenderingUnitImage> renderingUnitImage;
    Handle<PresentPartyPointGauge> selectPointGauge;
    // The class fixes no number of gauges or sliders, so loops should go by the size of these
    // vectors.
    std::vector<Handle<PresentPartyPointGauge>> pointGauges;
    std::vector<Handle<PresentPartySelectSlider>> presentPartySelectSliders;
    Handle<PresentPartyRankHeart> featureRewardRankHeart;
    Handle<CommonItemTypeThumbnail> featureRewardThumbnail;
    Handle<UILocalizationText> featureRewardText;
    Handle<EngineObject> maxFeatureRewardGetIcon;
    Handle<ColorAmount> maxFeatureRewardColorAmount;
    // Held by value, so the defaults of the struct, such as 0.3 for the duration, apply where
    // nothing else is supplied.
    ViewModeParameter viewModeParameter;
    Handle<CommonPushButton> touchCloseButton, memberButton, eventButton, tipsButton, giftButton, rewardButton,
        exchangeButton, decideButton, autoButton;
    Handle<EngineObject> eventLock;
    Handle<UILocalizationText> eventLockText;
    Handle<PresentPartyStartAnimation> startAnimation;
    Handle<PresentPartyGiftAnimation> giftAnimation;
    Handle<PresentPartyGiftToStartAnimation> giftToStartAnimation;
    Handle<PresentPartyGiftEffectAnimation> giftEffectAnimation;
    Handle<PresentPartyRankupEffectAnimation> rankupAnimation;
    Handle<PresentPartyRankupToGiftAnimation> rankupToGiftAnimation;
    Handle<PresentPartyMemberMessageWindow> memberMessageWindow;
    // A new widget needs both a member above and its name in this list. The members that follow
    // are not listed and get their values from their initialisers or from code.
    FIELDS(titleImage, backgroundTriangleImage, endAtText, nameText, unitTypeIcon, background2dModeImage,
           memberPhotoImageRoot, memberPhotoImage, renderingUnitImage, selectPointGauge, pointGauges,
           presentPartySelectSliders, featureRewardRankHeart, featureRewardThumbnail, featureRewardText,
           maxFeatureRewardGetIcon, maxFeatureRewardColorAmount, viewModeParameter, touchCloseButton, memberButton,
           eventButton, tipsButton, giftButton, rewardButton, exchangeButton, decideButton, autoButton, eventLock,
           eventLockText, startAnimation, giftAnimation, giftToStartAnimation, giftEffectAnimation, rankupAnimation,
           rankupToGiftAnimation, memberMessageWindow)

    const float itemDialogDelaySeconds = 2;
    // These are lookup keys, not text for the player. Being const but not static, they exist once
    // per layer and rule out assigning one layer to another.
    const std::string convertDialogTitleLocalizationKey = "TownPresentConvertDialogLayer-Title";
    const std::string convertDialogBodyLocalizationKey = "TownPresentConvertDialogLayer-01";
    const std::string receivedDialogTitleLocalizationKey = "TownPresentPartyTopLayer-ReceiveDialogTitle";
    const std::string receivedDialogBodyLocalizationKey = "TownPresentPartyTopLayer-ReceiveDialogBody";
    const std::string rankMaxToastLocalizationKey = "TownPresentPartyTopLayer-RankMaxToastMessage";
    PresentPartySliderModificationModel sliderModificationModel;

    bool initialized = false;
    bool is3dMode = false;
    // Empty at first, as are member and maxRank below, so code that can run before the data has
    // arrived must check them.
    Row<PresentPartyData> presentParty;
    int bonusUpPercentage = 0;
    int getPoint = 0;
    Ref<PresentPartyMember> member;
    DisplayType displayType = DisplayType::Top;
    Row<PresentPartyRankData> maxRank;
    // The two routines have separate handles, so that one can be stopped while the other goes on.
    RoutineHandle showBustUpTask;
    RoutineHandle getFlowTask;
    bool isTouchBlocked = false;
};

} // namespace Orvel::PresentParty
