/*
 * Shows the outcome of an encore battle as a timeline that can be skipped. The layer passes the
 * model to EncoreEventLiveResult, calling Setup first and PlayAnimation second, because playing
 * relies on the model and reward icons that Setup prepares. From then on timeline messages drive
 * the screen: one reveals the drops and starts the point gauge, another shows the point reward
 * toast. SkipAnimation brings all of this to its end state at once. Tooltips are switched off
 * while the animation plays and on again when it ends or the component is disabled.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/live_result/live_result_properties.h"
#include "common/thumbnails/avatar_thumbnail_cell_model.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/routine/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/image.h"
#include "masterdata/tables/media/sound_types.h"
#include "masterdata/text_utility.h"
#include "messages/timeline_messages.h"
#include "messages/tooltip_messages.h"
#include "network/apis/events/encore.h"
#include "network/apis/player/item_records.h"
#include "network/models/encore_event_model.h"
#include "sound/se_playback.h"
#include "town/event/encore/encore_event_deck.h"
#include "town/event/encore/encore_event_member_widgets.h"
#include "town/event/encore/encore_event_next_point_reward.h"
#include "town/event/encore/encore_event_properties.h"
#include "town/event/results/game_event_live_result_properties.h"
#include "town/event/results/game_event_result_rewards.h"
#include "ui/effects/color_amount.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {

/// A member who fought, as the battle left her.
class EncoreEventLiveResultMemberThumbnail final : public Component {
public:
    // Switches on everything that SetupEmpty switches off, so either call can follow the other on
    // the same thumbnail. The unit supplies the HP, SP and picture, while the slot is only passed
    // on to the avatar cell.
    void Setup(const GameEventEncoreEventUnit& unit, const Ref<IDeckUnit>& deckUnit)
    {
        emptyObject->SetActive(false);
        gaugeRoot->SetActive(true);
        avatarThumbnailCell->SetActive(true);
        avatarThumbnailCell->Setup(New<AvatarThumbnailCellAvatar>(unit.Avatar(), unit.unit_id, unit.UnitType()), false,
                                   deckUnit, false, unit.is_main_unit);
        hpGauge->SetFillAmount(EncoreEventGaugeRatio(unit.hp, unit.max_hp));
        spGauge->SetFillAmount(EncoreEventGaugeRatio(unit.sp, unit.max_sp));
        hpText->Set(unit.hp);
        spText->Set(unit.sp);
        // A living member gets the full amount of 1, a dead one the component's own default amount
        // together with the overlay.
        colorAmount->SetAmount(unit.IsDead() ? colorAmount->DefaultAmount() : 1.0f);
        overlay->SetActive(unit.IsDead());
    }

    void SetupEmpty()
    {
        emptyObject->SetActive(true);
        avatarThumbnailCell->SetActive(false);
        gaugeRoot->SetActive(false);
        overlay->SetActive(false);
    }

private:
    Handle<AvatarThumbnailCell> avatarThumbnailCell;
    Handle<EngineObject> emptyObject;
    Handle<EngineObject> overlay;
    Handle<EngineObject> gaugeRoot;
    Handle<Image> hpGauge;
    Handle<UILocalizationText> hpText;
    Handle<Image> spGauge;
    Handle<UILocalizationText> spText;
    Handle<ColorAmount> colorAmount;
    FIELDS(avatarThumbnailCell, emptyObject, overlay, gaugeRoot, hpGauge, hpText, spGauge, spText, colorAmount)
};

REGISTER_COMPONENT(EncoreEventLiveResultMemberThumbnail);

/// The result of an encore battle: the members' HP and SP, the drops one by one, and the total-point gauge of a win.
class EncoreEventLiveResult final : public Component {
public:
    static constexpr size_t MaxRewardsNumberForSingleQuest = 10;

    void OnWake() override
    {
        // The icon in the scene serves only as a template for the clones, so it is hidden before
        // any drop is shown.
        rewardIcon->SetActive(false);
        Broker::Receive<UITimelineMessage>().Subscribe(this, [this](const UITimelineMessage& message) {
            // Timeline messages are broadcast, so an inactive result screen must not react to
            // them.
            if (IsActiveInHierarchy())
                OnUITimelineMessage(message);
        });
    }

    void OnUpdate() override
    {
        const bool done = IsDone();
        // Publishes only in the frame where done turns from false to true. Testing done alone
        // would send the message on every frame after the end.
        if (done && !wasDone)
            Broker::Publish(EnableCommonTooltipOpenFlagMessage{true});
        wasDone = done;
    }

    // Remembers where the timeline stood, so that OnEnable can return to it. Tooltips are enabled
    // here as well, because OnUpdate no longer runs to do it if the screen goes away in the middle
    // of the animation. Before Setup there is nothing to save.
    void OnDisable() override
    {
        if (!model)
            return;
        directorTime = Current()->Time();
        isDisabledOnce = true;
        Broker::Publish(EnableCommonTooltipOpenFlagMessage{true});
    }

    void OnEnable() override
    {
        // The exchange clears the flag as it reads it, so each saved time is restored once, and
        // the very first enable, with nothing saved, leaves the timeline alone.
        if (std::exchange(isDisabledOnce, false))
            Current()->SetTime(directorTime);
    }

    // Needs a model whose BattleResponse is set, since it is dereferenced unchecked; the layer
    // tests this first. A response without a battle_result is accepted: it gives an empty drop
    // list and default bonus rates, and the money and exp texts are not touched.
    void Setup(const Ref<EncoreEventModel>& encore)
    {
        model = encore;
        const GameEventEncoreEventBattleResponse& response = *model->BattleResponse;
        // Depends on the point rewards alone, so a lost battle that brought such rewards gets its
        // toast too.
        hasItemToast = !response.total_point_rewards.empty();
        SetupDeckUnits(response.units, model->BattledDeckUnits);
        dropItems = response.battle_result ? response.battle_result->drop_items : std::vector<Ref<ItemUpdatedItem>>{};
        SetupRewards(dropItems, response.battle_result ? response.battle_result->item_gain_bonus_rates
                                                       : GameEventItemGainBonusRates{});
        if (response.battle_result)
            SetupText(*response.battle_result);
    }

    void PlayAnimation(bool success)
    {
        // Must come before any use of Current(), which picks the timeline by this flag. Both
        // timelines are then stopped, so the one not chosen cannot run alongside the other.
        isSuccess = success;
        successAnimation->Stop();
        failedAnimation->Stop();
        // The clones start hidden and wait for the timeline message or a skip to reveal them.
        for (const Handle<GameEventLiveResultRewardIcon>& clone : clones)
            clone->SetActive(false);
        const GameEventEncoreEventBattleResponse& response = *model->BattleResponse;
        if (isSuccess) {
            titleText->SetLocalizationKey(winTitleLocalizationKey);
            nextPointReward->Setup(model->EncoreEventId(), response.total_point);
            // The gauge runs from the total held in the model to the total in the response. With
            // 300 in the model and 450 in the response, it starts at 300 and ends at 450.
            nextPointReward->SetupGaugeFrom(model->TotalPoint, response.total_point);
        } else {
            titleText->SetLocalizationKey(loseTitleLocalizationKey);
            nextPointReward->Hide();
        }
        Current()->SetTime(0);
        Current()->Play();
        Broker::Publish(EnableCommonTooltipOpenFlagMessage{false});
    }

    // False until Setup has stored a model, so code that waits for done also knows that a battle
    // response was there.
    bool IsDone() const { return model && Current()->Time() >= Current()->Duration(); }

    // Jumps to the end state in one call and does nothing once the timeline has ended, so repeated
    // taps are harmless.
    void SkipAnimation()
    {
        if (IsDone())
            return;
        Current()->SetTime(Current()->Duration());
        // Applies the final pose at once instead of leaving it to the timeline's next update.
        Current()->Evaluate();
        // The routine has to stop before all icons are shown; otherwise it would go on playing a
        // sound for each remaining drop.
        showItems.Stop();
        for (const Handle<GameEventLiveResultRewardIcon>& clone : clones)
            clone->SetActive(true);
        if (isSuccess)
            nextPointReward->SkipAnimation();
        // The timeline's toast message and a skip can both reach this point in one showing. The
        // flag lets whichever comes first show the toast and holds back the other.
        if (hasItemToast && !isItemToasted) {
            isItemToasted = true;
            ShowPointRewardsToast();
        }
    }

    const Handle<CommonPushButton>& ScreenButton() const { return screenButton; }

private:
    Handle<TimelineDirector> Current() const { return isSuccess ? successAnimation : failedAnimation; }

    void SetupDeckUnits(const std::vector<Ref<GameEventEncoreEventUnit>>& units,
                        const std::vector<Ref<IEncoreEventDeckUnit>>& battled)
    {
        // Thumbnail i shows slot i, so gaps in the deck stay where they were in battle. When fewer
        // slots than thumbnails are given, the remaining thumbnails are drawn empty.
        for (size_t i = 0; i < thumbnails.size(); ++i) {
            const Ref<IEncoreEventDeckUnit> slot = i < battled.size() ? battled[i] : nullptr;
            const Ref<IDeckUnit> deckUnit = slot.As<IDeckUnit>();
            // The cast gives null for a slot that does not implement IDeckUnit. Such a slot cannot
            // report itself empty, so it goes on to the lookup by uuid. For an
            // EncoreEventDeckUnit, empty means a uuid of 0.
            if (!slot || (deckUnit && deckUnit->IsEmpty())) {
                thumbnails[i]->SetupEmpty();
                continue;
            }
            // Slots and units are matched by uuid, not by index, because the response's unit list
            // need not follow the slot order.
            const Ref<GameEventEncoreEventUnit> unit =
                FirstOrDefault(units, [&](const auto& fought) { return fought->uuid == slot->Uuid(); });
            if (!unit) {
                LogError("The member who fought, uuid: {0}, does not exist", slot->Uuid());
                continue;
            }
            thumbnails[i]->Setup(*unit, deckUnit);
        }
    }

    // The icon row holds at most ten: further drops are counted in the toast and the detail, not drawn here.
    void SetupRewards(const std::vector<Ref<ItemUpdatedItem>>& drops, const GameEventItemGainBonusRates& gainBonuses)
    {
        clones.clear();
        if (noRewardObject)
            noRewardObject->SetActive(drops.empty());
        // Stops at whichever limit comes first: 3 drops give 3 icons, 13 drops give 10. Each clone
        // is placed under the template's parent and stays inactive until it is revealed.
        for (size_t i = 0; i < drops.size() && i < MaxRewardsNumberForSingleQuest; ++i) {
            const Handle<GameEventLiveResultRewardIcon> icon =
                Instantiate(rewardIcon, rewardIcon->GetTransform()->Parent());
            icon->SetActive(false);
            icon->SetupForDrop(*drops[i], gainBonuses);
            clones.push_back(icon);
        }
    }

    void SetupText(const GameEventBattleResult& result)
    {
        // Takes the first money entry among the drops. With none, the gain counts as 0 and the
        // money text's root is hidden, just as the exp root is when no exp was gained.
        const Ref<ItemUpdatedItem> money =
            FirstOrDefault(result.drop_items, [](const auto& item) { return item->ItemType() == ItemType::money; });
        const int64_t gained = money ? money->GainedQuantity() : 0;
        moneyTextRoot->SetActive(gained > 0);
        moneyText->SetDirectText(NumberUtility::ToRoundString(gained));
        const int64_t exp = result.GainedExp();
        centerExpTextRoot->SetActive(exp > 0);
        centerExpText->Set(exp);
    }

    // Handles the two markers of the result timelines. The drops appear on a win or a loss, while
    // the gauge plays only on a win, since PlayAnimation hides it otherwise.
    void OnUITimelineMessage(const UITimelineMessage& message)
    {
        if (message.IsMatchUIEvent(GameEventResultTimelineConstants::ShowItemId)) {
            // The handle is kept so that SkipAnimation can stop the reveal halfway.
            if (!clones.empty())
                showItems = RunRoutine(this, ShowItemsAsync());
            if (isSuccess)
                nextPointReward->PlayGaugeAnimation();
        } else if (message.IsMatchUIEvent(GameEventResultTimelineConstants::ToastId)) {
            if (hasItemToast && !isItemToasted) {
                isItemToasted = true;
                ShowPointRewardsToast();
            }
        }
    }

    // Reveals one icon with its sound, then waits pitch seconds. At the default of 0.15, ten icons
    // take about 1.35 seconds from the first to the last.
    Routine ShowItemsAsync()
    {
        for (const Handle<GameEventLiveResultRewardIcon>& clone : clones) {
            clone->SetActive(true);
            PlaySe(rewardSe);
            co_await WaitSeconds(pitch);
        }
    }

    void ShowPointRewardsToast() { ShowAsToast(model->BattleResponse->total_point_rewards); }

    Handle<TimelineDirector> successAnimation;
    Handle<TimelineDirector> failedAnimation;
    float pitch = 0.15f;
    std::vector<Handle<EncoreEventLiveResultMemberThumbnail>> thumbnails;
    Handle<GameEventLiveResultRewardIcon> rewardIcon;
    /// Says that the live brought nothing, in place of the drops.
    OptionalHandle<EngineObject> noRewardObject;
    Handle<UILocalizationText> titleText;
    Handle<UILocalizationText> moneyText;
    Handle<UILocalizationText> centerExpText;
    Handle<EngineObject> moneyTextRoot;
    Handle<EngineObject> centerExpTextRoot;
    Handle<CommonPushButton> screenButton;
    Handle<EncoreEventNextPointReward> nextPointReward;
    SeType rewardSe = SeType::GetLoginBonus;
    std::string winTitleLocalizationKey = "TownGameEventLiveResultLayer-02";
    std::string loseTitleLocalizationKey = "TownGameEventLiveResultLayer-03";
    FIELDS(successAnimation, failedAnimation, pitch, thumbnails, rewardIcon, noRewardObject, titleText, moneyText,
           centerExpText, moneyTextRoot, centerExpTextRoot, screenButton, nextPointReward, rewardSe,
           winTitleLocalizationKey, loseTitleLocalizationKey)

    std::vector<Handle<GameEventLiveResultRewardIcon>> clones;
    bool isSuccess = false;
    bool isDisabledOnce = false;
    bool wasDone = false;
    // Position in the current timeline when the component was last disabled; meaningful only while
    // isDisabledOnce is true.
    double directorTime = 0;
    Ref<EncoreEventModel> model;
    std::vector<Ref<ItemUpdatedItem>> dropItems;
    bool hasItemToast = false;
    bool isItemToasted = false;
    RoutineHandle showItems;
};

REGISTER_COMPONENT(EncoreEventLiveResult);

namespace {

class TownGameEventEncoreEventLiveResultLayer final : public ViewLayerOf<EncoreEventLiveResultProperties> {
    void InitializeOnce() override
    {
        model = GetProperties()->EncoreEvent;
        closeButton->OnClickUp().Subscribe(this, [this] { OnClickClose(); });
        resultDetailButton->OnClickUp().Subscribe(this, [this] { OnResultDetailButton(); });
        liveResult->ScreenButton()->OnClickUp().Subscribe(this, [this] { liveResult->SkipAnimation(); });
        // The buttons are subscribed before this check, so a view opened without a battle response
        // can still be closed.
        if (!model || !model->BattleResponse)
            return;
        liveResult->Setup(model);
        const auto& result = model->BattleResponse->battle_result;
        // A missing battle_result or battle_log counts as a loss, so the failed timeline plays in
        // that case.
        liveResult->PlayAnimation(result && result->battle_log && result->battle_log->IsWin());
    }

    void OnClickClose()
    {
        // The first press during the animation only skips it and the next one closes the view.
        // Without a battle response nothing was ever played and IsDone would stay false, so the
        // view closes at once.
        if (!liveResult->IsDone() && model && model->BattleResponse)
            return liveResult->SkipAnimation();
        PopOwnView(GetProperties());
    }

    void OnResultDetailButton()
    {
        // Ignored until the animation is over. As IsDone needs a model that passed through Setup,
        // this check also ensures that model and its BattleResponse are set below.
        if (!liveResult->IsDone())
            return;
        const auto detail = New<CommonLiveResultDetailProperties>();
        detail->SetBattleResult(model->BattleResponse);
        // The opponent's name comes from the map's challengeable quest; with no map model or no
        // such quest, the name is left empty.
        const Ref<EncoreEventMapQuestModel> quest = model->MapModel ? model->MapModel->ChallengeableQuest : nullptr;
        detail->SetRightPlayerName(quest ? quest->Quest->Name : std::string());
        Director().Push(ViewNames::CommonLiveResultDetail, detail);
    }

    Handle<EncoreEventLiveResult> liveResult;
    Handle<CommonPushButton> closeButton;
    Handle<CommonPushButton> resultDetailButton;
    FIELDS(liveResult, closeButton, resultDetailButton)

    Ref<EncoreEventModel> model;
};

REGISTER_COMPONENT(TownGameEventEncoreEventLiveResultLayer);

} // namespace
} // namespace Orvel
