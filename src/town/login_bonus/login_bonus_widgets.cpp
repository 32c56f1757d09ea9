/*
 * Fills the small parts shared by the login bonus tops and lists: day cells, reward thumbnails,
 * count markers, the gauge and the compensations left. A `Setup` overwrites what the last one
 * showed, because cells are reused for other days or rewards. Tap handlers are subscribed once in
 * `OnWake` and read the data held at the time of the tap. Cells and markers only report a tap; the
 * gauge answers its markers by opening a dialog.
 */
#include "town/login_bonus/login_bonus_widgets.h"

#include "base/containers/collections.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/tables/media/sound_types.h"
#include "masterdata/tables/shop/vip.h"
#include "network/entities/player/player_standing.h"
#include "sound/se_playback.h"
#include "town/login_bonus/login_bonus_properties.h"
#include "town/login_bonus/login_bonus_sequence.h"
#include "ui/effects/separation_transition.h"
#include "ui/text/ui_localization_text.h"
#include "ui/widgets/rect_slider.h"
#include "view/view_director.h"

namespace Orvel::LoginBonus {

namespace {

void PlayAll(const std::vector<Handle<TweenAnimation>>& animations)
{
    for (const Handle<TweenAnimation>& animation : animations)
        animation->Restart();
}

// The overlay is set in either case, so a thumbnail reused for a reward not yet received loses the
// one it had.
void ShowItem(CommonItemTypeThumbnail& thumbnail, ItemType type, int id, int quantity, bool isReceived = false)
{
    thumbnail.IsHideTooltipDetailButton = IsSequenceRunning();
    thumbnail.Setup(type, id, quantity);
    thumbnail.SetEnableOverlay(isReceived);
}

} // namespace

// False when there is no entity at all, so it can be asked before any login bonus data has
// arrived. Thumbnails use it to hide their detail button during the walk.
bool IsSequenceRunning()
{
    const auto entity = EntityRepository::GetOrNull<LoginBonusEntity>();
    return entity && entity->CurrentStep != LoginBonusStep::None;
}

void LoginBonusRewardCell::OnWake()
{
    compensateButton->OnClickUp().Subscribe(this, [this] {
        if (model)
            compensated.Publish(model->RewardId);
    });
}

// Sets each mark both ways, since the cell may have shown another day before. Today's stamp is
// then played unless the model asks to skip it or has had it already.
void LoginBonusRewardCell::Setup(const Ref<LoginBonusRewardModel>& given)
{
    model = given;
    // A stamp still waiting for the previous model would otherwise put the received mark on this
    // day.
    getAnimation.DropAll();
    ShowItem(*thumbnail, model->ItemType, model->ItemId, model->ItemQuantity, model->IsReceived);
    dayText->Set(model->Day);
    // Today is selected in campaigns and in the month alike, while the today and next labels
    // belong to the month only.
    goSelect->SetActive(model->IsToday);
    goToday->SetActive(model->IsToday && model->IsMonthlyLoginBonus);
    goNext->SetActive(model->IsNextDay && model->IsMonthlyLoginBonus);
    goGetAnimation->SetActive(false);
    goCompensateIcon->SetActive(model->CanCompensate);
    compensateButton->SetActive(model->CanCompensate);
    goGetMark->SetActive(model->IsReceived);
    if (model->IsMonthlyLoginBonus)
        PlayAll(monthlyLoginBonusAnimations);
    // The stamp is remembered in the model, not in the cell. When a cell is set up again with the
    // same model, as after scrolling away and back, the received mark set above simply stays.
    if (model->IsToday && !model->IsSkipAnimation && !model->IsStamped) {
        PlayGetAnimation();
        model->SetEffectStamped();
    }
}

// Takes away the mark that `Setup` has just shown, then brings it back after the delay along with
// the sound and the animations.
void LoginBonusRewardCell::PlayGetAnimation()
{
    goGetMark->SetActive(false);
    goGetAnimation->SetActive(false);
    RunAfter(getAnimation, delayGetAnimation, [this] {
        goGetMark->SetActive(true);
        goGetAnimation->SetActive(true);
        Play(SeType::GetLoginBonus);
        PlayAll(getAnimations);
        if (separationTransition)
            separationTransition->Reverse();
    });
}

// A VIP reward has no skip setting and so plays its animation on each set-up.
void LoginBonusRewardThumbnail::Setup(const VipLoginBonusData& row)
{
    Show(row.ItemType, row.ItemId, row.ItemQuantity, true);
}

void LoginBonusRewardThumbnail::Setup(const ICampaignLoginBonusReward& reward, bool isSkipAnimation)
{
    Show(reward.GetItemType(), reward.GetItemId(), reward.GetItemQuantity(), !isSkipAnimation);
}

void LoginBonusRewardThumbnail::Show(ItemType type, int id, int quantity, bool isPlayAnimation)
{
    ShowItem(*thumbnail, type, id, quantity);
    if (isPlayAnimation)
        PlayAll(animations);
}

void LoginBonusListCell::OnWake()
{
    compensateButton->OnClickUp().Subscribe(this, [this] {
        // Empty for a cell that shows a count reward, whose taps then report nothing.
        if (monthlyLoginBonusListModel)
            ReportAction(CompensateAction);
    });
}

// For a day of the month. It turns the day label back on, as the same cell may last have shown a
// count reward, which hides it.
void LoginBonusListCell::Setup(const Ref<MonthlyLoginBonusListModel>& model)
{
    monthlyLoginBonusListModel = model;
    goDay->SetActive(true);
    dayText->Set(model->Day());
    const MonthlyLoginBonusDailyRewardData& reward = *model->DailyReward;
    ShowItem(*thumbnail, reward.ItemType, reward.ItemId, reward.ItemQuantity, model->IsReceived);
    goGetMark->SetActive(model->IsReceived);
    goCompensateIcon->SetActive(model->CanCompensate);
    compensateButton->SetActive(model->CanCompensate);
    symbolImage->SetActive(false);
}

// For a reward of the received count, which has no day and can't be compensated. Clearing the
// model keeps an earlier day's data from answering a tap.
void LoginBonusListCell::Setup(const Row<MonthlyLoginBonusReceivedCountRewardData>& row)
{
    monthlyLoginBonusListModel = nullptr;
    ShowItem(*thumbnail, row->ItemType, row->ItemId, row->ItemQuantity);
    for (const Handle<EngineObject>& hidden : {goDay, symbolImage, goGetMark, goCompensateIcon})
        hidden->SetActive(false);
    compensateButton->SetActive(false);
}

void LoginbonusCountRewardThumbnail::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] {
        // The count stands for the reward: the gauge hands it to the confirm dialog as it is.
        if (receivedCountReward)
            tapped.Publish(receivedCountReward->ReceivedCount);
    });
}

void LoginbonusCountRewardThumbnail::Setup(const Row<MonthlyLoginBonusReceivedCountRewardData>& row, bool isReceived)
{
    receivedCountReward = row;
    ShowItem(*thumbnail, row->ItemType, row->ItemId, row->ItemQuantity, isReceived);
    dayText->Set(row->ReceivedCount);
    // A reward already received can't be tapped.
    button->SetActive(!isReceived);
}

void LoginBonusCountGauge::OnWake()
{
    countRewardThumbnail->SetActive(false);
}

// Lays out one marker per count reward along the slider, from the fill and the places that
// `CountGaugeOf` works out.
void LoginBonusCountGauge::Setup(const MonthlyLoginBonusData& monthly, int receivedDay)
{
    const CountGauge gauge = CountGaugeOf(monthly, receivedDay);
    slider->SetValue(gauge.Fill);
    // A second set-up, after a compensation, replaces the markers of the first.
    for (const auto& marker : markers)
        Destroy(marker->GetObject());
    markers.clear();
    const float width = slider->GetRectTransform()->Size().x;
    // The template is active only while it is being copied, so the copies show and it doesn't.
    countRewardThumbnail->SetActive(true);
    for (const auto& [reward, along] : gauge.Markers) {
        const auto marker = Instantiate(countRewardThumbnail, rewardThumbnailContainer);
        marker->OnTap().Subscribe(this, [](int receivedCount) {
            const auto arguments = New<LoginBonusRewardConfirmProperties>();
            arguments->SetReceivedCount(receivedCount);
            ViewDirector::Current().Push(ViewNames::TownLoginBonusRewardConfirmDialog, arguments);
        });
        // Reaching the count is enough: with 5 days received, the marker for 5 is shown as
        // received and the one for 7 isn't.
        marker->Setup(reward, receivedDay >= reward->ReceivedCount);
        const Handle<RectTransform> place = marker->GetRectTransform();
        // `along` is a share of the slider's width: 0.25 of 400 puts the marker at 100. The height
        // stays that of the template.
        place->SetAnchoredPosition({width * along, place->AnchoredPosition().y});
        markers.push_back(marker);
    }
    countRewardThumbnail->SetActive(false);
}

void LoginBonusCompensatedCount::Setup(const LoginBonusMonthlyLoginBonus* record, bool isBadgeOn)
{
    // Taken once, before the first recolouring. Read on a later call it could be the colour for
    // none left, and the text would never change back.
    if (!defaultCompensatedCountTextColor)
        defaultCompensatedCountTextColor = compensatedCountGraphic->GetColor();
    const int limit = TotalBonusValue(VipBonusType::monthly_login_bonus_compensated_limit);
    // No record counts as nothing used. With a limit of 3 and 1 compensated the text gets 2 and 3;
    // without a record it gets 3 and 3.
    const int remaining = limit - (record ? record->compensated_count : 0);
    compensatedCountText->Format(remaining, limit);
    // Below 1 rather than equal to 0, so a count above the limit, such as 4 of 3, is coloured as
    // used up too.
    compensatedCountGraphic->SetColor(remaining < 1 ? noRemainingCountColor : *defaultCompensatedCountTextColor);
    goBadge->SetActive(isBadgeOn);
}

REGISTER_COMPONENT(LoginBonusRewardCell);
REGISTER_COMPONENT(LoginBonusRewardThumbnail);
REGISTER_COMPONENT(LoginBonusListCell);
REGISTER_COMPONENT(LoginbonusCountRewardThumbnail);
REGISTER_COMPONENT(LoginBonusCountGauge);
REGISTER_COMPONENT(LoginBonusCompensatedCount);

} // namespace Orvel::LoginBonus
