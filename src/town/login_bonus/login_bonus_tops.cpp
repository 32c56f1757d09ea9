/*
 * Fills the screens that the login bonus sequence shows one after another, and turns taps on them
 * into requests for the next item. `OnWake` makes the subscriptions, while `Setup` can run again
 * for a later item and so resets what the one before left behind. Campaign and lottery tops are
 * handed their item; the monthly and VIP ones read theirs from the entity repository. Outside the
 * lottery, `canClose` holds taps back until a timer or a finished load sets it. The lottery is
 * paced by its effect player's timelines instead. Going on only publishes a request, so the
 * listener decides what comes next.
 */
#include "town/login_bonus/login_bonus_tops.h"

#include "network/entities/player/player_entity.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/thumbnails/pictures.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/seen_timers.h"
#include "engine/reactive/timers.h"
#include "engine/render/sprite.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/localization_text.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/tables/media/sound_types.h"
#include "masterdata/tables/shop/vip.h"
#include "messages/timeline_messages.h"
#include "network/apis/player/received_items_message.h"
#include "network/apis/rewards/login_bonus_messages.h"
#include "network/entities/player/archive_entity.h"
#include "network/entities/units/deck_entity.h"
#include "sound/se_playback.h"
#include "sound/sound_manager.h"
#include "sound/voice_playback.h"
#include "stage/timeline/timeline_player.h"
#include "town/login_bonus/login_bonus_properties.h"
#include "town/login_bonus/login_bonus_sequence.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_director.h"

namespace Orvel::LoginBonus {

namespace {

void RestartAll(const std::vector<Handle<TweenAnimation>>& animations)
{
    for (const Handle<TweenAnimation>& animation : animations)
        animation->Restart();
}

/// Shows the period only when it has both ends.
void ShowPeriod(const Handle<UILocalizationText>& text, const ICampaignLoginBonus& bonus)
{
    const bool hasPeriod = !DateTimeUtils::IsDefault(bonus.GetStartAt()) && !DateTimeUtils::IsDefault(bonus.GetEndAt());
    text->SetActive(hasPeriod);
    // The period is written on a pill of its own, which would stand empty without it.
    text->GetTransform()->Parent()->SetActive(hasPeriod);
    // A missing end is a default date, which must not reach the text even while it is hidden.
    if (hasPeriod)
        text->Format(bonus.GetStartAt(), bonus.GetEndAt());
}

void LoadBackground(const Handle<UITextureLoader>& loader, const ICampaignLoginBonus& bonus)
{
    loader->LoadRawAsset(ResourcePaths::Format(PathType::CampaignLoginBonusBackground, bonus.GetResourceId()));
}

// An empty list publishes nothing, so callers may pass the rewards of a day that gives none
// without checking first.
void ShowToast(std::vector<CommonItemListContent> contents, std::string_view titleKey)
{
    if (!contents.empty())
        Broker::Publish(ReceivedItemsMessage{std::move(contents), LocalizationText::Get(titleKey)});
}

} // namespace

// Exactly one of the two buttons is active afterwards, so a top reused for the last item swaps
// next for close.
void CampaignLoginBonusTop::ShowButtons(bool isClose)
{
    goCloseButton->SetActive(isClose);
    goNextButton->SetActive(!isClose);
}

// Call it once, from `OnWake`: a second call would subscribe again and run `goOn` twice for one
// tap. `canClose` is read when the tap comes, not when the buttons are bound, so the same
// subscription serves each later `Setup`.
void CampaignLoginBonusTop::BindButtons(std::function<void()> goOn)
{
    const auto tap = [this, goOn] {
        if (canClose)
            goOn();
    };
    nextButton->OnClickUp().Subscribe(this, tap);
    closeButton->Button()->OnClickUp().Subscribe(this, tap);
}

void OneDayCampaignTop::OnWake()
{
    thumbnailTemplate->SetActive(false);
    // The template is itself the first thumbnail, so a campaign with a single reward needs no
    // copy.
    thumbnailList = {thumbnailTemplate};
    BindButtons([this] { RequestNext(); });
}

void OneDayCampaignTop::Setup(const Ref<ICampaignLoginBonusModel>& model, bool isClose, bool isSkipAnimation)
{
    const auto bonus = model->LoginBonus();
    nameText->SetText(bonus->GetName());
    LoadBackground(backgroundImage, *bonus);
    ShowPeriod(periodText, *bonus);
    // A bonus without rewards counts as an empty list: the loops below then hide the thumbnails
    // left from an earlier one.
    const auto rewards = bonus->GetRewards().value_or(Rows<ICampaignLoginBonusReward>{});
    // Thumbnails are reused and the list only grows. With one in the list and three rewards, index
    // 0 takes the template and indexes 1 and 2 each add a copy. A later bonus of two rewards fills
    // the first two, and the loop after this one hides the third.
    for (int i = 0; i < Count(rewards); ++i) {
        if (i == Count(thumbnailList))
            thumbnailList.push_back(Instantiate(thumbnailTemplate, thumbnailTemplate->GetTransform()->Parent()));
        thumbnailList[i]->SetActive(true);
        thumbnailList[i]->Setup(*rewards[i], isSkipAnimation);
    }
    for (int i = Count(rewards); i < Count(thumbnailList); ++i)
        thumbnailList[i]->SetActive(false);
    ShowButtons(isClose);

    // Timers go first: one left from the previous item would set `canClose` for this item before
    // it had been seen for its time.
    timers.DropAll();
    canClose = isSkipAnimation;
    // When the animation is skipped the buttons work at once and no sound is played.
    if (!isSkipAnimation) {
        RunAfterSeen(timers, minimumShowDutaliton, [this] { canClose = true; });
        PlaySe(SeType::CampaignLoginBonus);
    }
}

void MultiDayCampaignTop::OnWake()
{
    scroll->Initialize();
    BindButtons([this] { RequestNext(); });
}

void MultiDayCampaignTop::Setup(const Ref<ICampaignLoginBonusModel>& model, bool isClose, bool isSkipAnimation)
{
    // Kept because the toast timer reads it after this call has returned.
    loginBonus = model;
    const auto bonus = model->LoginBonus();
    nameText->SetText(bonus->GetName());
    ShowPeriod(periodText, *bonus);
    models = CampaignCalendar(*model, isSkipAnimation);
    scroll->Bind<LoginBonusRewardCell>(models);
    // The start is held within the list. With 7 models a start of 9 becomes 6; with none, the
    // upper bound is raised from -1 to 0, so the index passed is not negative.
    scroll->ScrollToViewIndex(std::min(CampaignCalendarStart(*model), std::max(Count(models) - 1, 0)), true);
    LoadBackground(backgroundImage, *bonus);
    ShowButtons(isClose);

    timers.DropAll();
    canClose = isSkipAnimation;
    if (!isSkipAnimation) {
        // One timer opens the buttons and shows the toast, as `ShowToast` does both. Skipping the
        // animation leaves the toast out, so `canClose` has to be set directly above.
        RunAfterSeen(timers, toastDelay, [this] { ShowToast(); });
        PlaySe(SeType::CampaignLoginBonus);
    }
}

void MultiDayCampaignTop::ShowToast()
{
    // Set before the toast and whatever it holds, so a day without rewards still lets the player
    // go on.
    canClose = true;
    // The namespace is needed: inside this class a bare `ShowToast` finds the member, which takes
    // no arguments.
    LoginBonus::ShowToast(CampaignRewardsOfToday(*loginBonus), Constants::ReceiveMessageLocalization);
}

void StillLoginBonusTop::OnWake()
{
    BindButtons([this] { OnClickNext(); });
}

// Keeps the top transparent and its buttons shut until the still is loaded; `OnLoadFinishStill`
// then reveals it and starts the effects. A top reused for another still therefore doesn't show
// the old picture under the new name.
void StillLoginBonusTop::Setup(const Ref<ICampaignLoginBonusModel>& model, bool isClose, bool isSkipAnimation)
{
    // The parameter hides the field of the same name. The field is needed because the load can
    // finish after this call.
    this->isSkipAnimation = isSkipAnimation;
    canClose = false;
    canvasGroup->SetAlpha(0);
    // Lets go of a load still under way for the previous item, whose end would otherwise reveal
    // this one too soon.
    loading.DropAll();

    const auto bonus = model->LoginBonus();
    const auto rewards = bonus->GetRewards().value_or(Rows<ICampaignLoginBonusReward>{});
    // Both the day and the type must match: if day 3 gives a ticket and a still, the still is
    // taken whatever their order.
    const auto still = FirstOrDefault(rewards, [&](const auto& reward) {
        return reward->GetDay() == model->Day() && reward->GetItemType() == ItemType::still;
    });
    // With no still to show, the top asks for the next item itself. `RequestNext` doesn't look at
    // `canClose`, so this works while the buttons are shut, and the canvas stays transparent.
    if (!still) {
        LogError("[{0}] is a still login bonus, so set day {1}'s reward as a still", bonus->GetName(), model->Day());
        RequestNext();
        return;
    }
    numberText->Set(model->Day());
    nameText->SetText(bonus->GetName());
    ShowButtons(isClose);

    // A still that has no row cannot be loaded: the top then goes on as after a failed load.
    const auto photo = Table<PhotoData>().FirstOrDefaultWithErrorLog(still->GetItemId());
    photoText->SetActive(static_cast<bool>(photo));
    if (!photo) {
        stillImage->Clear();
        return OnLoadFinishStill();
    }
    photoText->Format(photo->Name);
    // The callback ignores the result, so a failed load opens the top just as a good one does and
    // the player isn't held here.
    stillImage->LoadAssetBundle(ResourcePaths::Format(PathType::Still, photo->ResourceId), true, true, loading,
                                [this](bool) { OnLoadFinishStill(); });
}

// The reveal, reached from the load's callback or directly when the still has no row. Taps are let
// through at once, but `OnClickNext` spends the first on finishing the effects if they are still
// running.
void StillLoginBonusTop::OnLoadFinishStill()
{
    canClose = true;
    // Must come before the effects start, since their callbacks add to this count.
    finishEffectCount = 0;
    canvasGroup->SetAlpha(1);
    // The orientation belongs to the loaded picture, so it is asked for here and not in `Setup`.
    const bool isPortrait = stillImage->IsPortraitOrientation();
    for (const auto& portrait : goPortraits)
        portrait->SetActive(isPortrait);
    for (const auto& landscape : goLandscapes)
        landscape->SetActive(!isPortrait);
    for (const auto& director : playableDirectors) {
        // The cap keeps the count comparable by equality. With 3 directors, `CompleteEffects` sets
        // it to 3; an end callback arriving after that would make it 4, and `OnClickNext` would no
        // longer see the effects as finished.
        TimelinePlayer::PlayEffect(
            director, [this] { finishEffectCount = std::min(finishEffectCount + 1, Count(playableDirectors)); });
    }
    scaler->SetLocalScale(isPortrait ? portraitScale : landscapeScale);
    // Even a skipped reveal starts the effects first and then moves them to their end, which
    // leaves the picture in its final pose.
    if (isSkipAnimation)
        CompleteEffects();
    else
        PlaySe(SeType::StillLoginBonus);
}

void StillLoginBonusTop::CompleteEffects()
{
    for (const auto& director : playableDirectors)
        director->JumpTo(director->Duration());
    // An effect moved to its end has finished, so that the next tap goes on.
    finishEffectCount = Count(playableDirectors);
}

// With 3 effects of which 1 has finished, the first tap moves them all to their end and the second
// goes on. A top with no directors compares 0 with 0 and goes on at the first tap.
void StillLoginBonusTop::OnClickNext()
{
    if (finishEffectCount == Count(playableDirectors))
        RequestNext();
    else
        CompleteEffects();
}

void MonthlyLoginBonusTop::OnWake()
{
    // `UpdateUI` dereferences the month's row, so a compensation that arrives before `Setup` has
    // found one is ignored.
    Broker::Receive<CompensatedMessage>().Subscribe(this, [this](const CompensatedMessage&) {
        if (monthlyLoginBonus)
            UpdateUI();
    });
    bonusListButton->OnClickUp().Subscribe(this, [this] {
        if (canClose)
            ViewDirector::Current().Push(ViewNames::TownMonthlyLoginBonusListDialog);
    });
    nextButton->OnClickUp().Subscribe(this, [this] {
        if (canClose)
            RequestNext();
    });
    // The cells around today and today's own are gathered into one list so that they share a
    // handler. It passes the reward's id on to `OnCompensate`; this top doesn't carry out the
    // compensation itself.
    std::vector<Handle<LoginBonusRewardCell>> days = beforeDayRewards;
    days.push_back(todayReward);
    days.insert(days.end(), afterDayRewards.begin(), afterDayRewards.end());
    for (const Handle<LoginBonusRewardCell>& day : days)
        day->OnCompensate().Subscribe(this, [this](int rewardId) { compensated.Publish(rewardId); });
}

void MonthlyLoginBonusTop::Setup()
{
    const auto entity = EntityRepository::Get<LoginBonusEntity>();
    const auto record = entity->GetMonthlyLoginBonus(MonthlyLoginBonusType::normal);
    monthlyLoginBonus = MonthlyLoginBonusInPeriod();
    // Both are needed: the record tells which days were received, the row what the month gives.
    // Without either, nothing is filled in, but `canClose` is opened so that the next button still
    // leads on.
    if (!record || !monthlyLoginBonus) {
        LogError("No monthly login bonus for today. The master data must set it.");
        canClose = true;
        return;
    }
    titleLeftImage->LoadRawAsset(
        ResourcePaths::Format(PathType::LoginBonusTitleLeftImage, monthlyLoginBonus->ResourceId));
    titleRightImage->LoadRawAsset(
        ResourcePaths::Format(PathType::LoginBonusTitleRightImage, monthlyLoginBonus->ResourceId));
    const int center = EntityRepository::Get<DeckEntity>()->CenterCharacterId();
    characterArchiveImage->LoadAssetBundle(ResourcePaths::Format(
        PathType::CharacterArchive, center, EntityRepository::Get<ArchiveEntity>()->GetSelectPhotoNumber(center)));
    periodText->Format(monthlyLoginBonus->StartAt, monthlyLoginBonus->EndAt);

    // The day is the record's, not one worked out from a clock here, so the cell shown as today
    // matches the grant.
    const int today = record->target_day;
    const auto rewards = monthlyLoginBonus->DailyRewards();
    const auto todays = FindEquals(rewards, &MonthlyLoginBonusDailyRewardData::Day, today);
    // A day without a reward row hides the cell instead of setting it up with nothing.
    todayReward->SetActive(static_cast<bool>(todays));
    if (todays)
        todayReward->Setup(New<LoginBonusRewardModel>(*todays, today, true));
    // Fills the parts that a compensation can change: earlier days, count, gauge and badge.
    // Today's cell and the days after stay out of it, so compensating doesn't set them up again.
    UpdateUI();
    const auto after = DaysAfter(*monthlyLoginBonus, today, Count(afterDayRewards));
    // Near the end of the month there are fewer days left than cells. With 3 cells and 1 day, the
    // first is filled and the other two are hidden.
    for (int i = 0; i < Count(afterDayRewards); ++i) {
        afterDayRewards[i]->SetActive(i < Count(after));
        if (i < Count(after))
            afterDayRewards[i]->Setup(after[i]);
    }

    // Shuts the buttons again and starts the wait afresh; `ShowToast` opens them when it ends.
    timers.DropAll();
    canClose = false;
    RunAfterSeen(timers, toastDelay, [this] { ShowToast(); });
    PlaySe(SeType::InLoginBonus);
}

// Reads the record anew on each call, since it also runs after a compensation has changed it.
// `monthlyLoginBonus` must be set beforehand.
void MonthlyLoginBonusTop::UpdateUI()
{
    const auto entity = EntityRepository::Get<LoginBonusEntity>();
    const auto record = entity->GetMonthlyLoginBonus(MonthlyLoginBonusType::normal);
    if (!record)
        return;
    const auto before = DaysBefore(*monthlyLoginBonus, *record, Count(beforeDayRewards));
    for (int i = 0; i < Count(beforeDayRewards); ++i) {
        beforeDayRewards[i]->SetActive(i < Count(before));
        if (i < Count(before))
            beforeDayRewards[i]->Setup(before[i]);
    }
    // The number of days received, not today's date: on day 10 with two days missed and not
    // compensated it is 8. The text and the gauge both use it.
    const int received = Count(record->received_days);
    receivedCountText->Format(received, Count(monthlyLoginBonus->DailyRewards()));
    const bool isBadgeOn = entity->IsBadgeOn(MonthlyLoginBonusType::normal);
    // The plain pointer is only read during the call; the widget doesn't keep it.
    compensatedCount->Setup(record.Get(), isBadgeOn);
    loginBonusCountGauge->Setup(*monthlyLoginBonus, received);
    compensateBadge->SetActive(isBadgeOn);
}

// Can publish two toasts, first the day's reward and then what the number of days received has
// earned. It runs from the timer that `Setup` starts once it has a record and a month.
void MonthlyLoginBonusTop::ShowToast()
{
    canClose = true;
    const auto record = EntityRepository::Get<LoginBonusEntity>()->GetMonthlyLoginBonus(MonthlyLoginBonusType::normal);
    const auto todays =
        FindEquals(monthlyLoginBonus->DailyRewards(), &MonthlyLoginBonusDailyRewardData::Day, record->target_day);
    if (todays)
        LoginBonus::ShowToast({todays->ToItemListContent()}, Constants::ReceiveMessageLocalization);
    const int received = Count(record->received_days);
    std::vector<CommonItemListContent> counts;
    for (const auto& reward : monthlyLoginBonus->ReceivedCountRewards()) {
        // Equality, not "at least", announces a count reward only when it is reached. With rewards
        // at 5 and 10 days, the fifth day received toasts the first one, and the sixth toasts
        // neither.
        if (reward->ReceivedCount == received)
            counts.push_back(reward->ToItemListContent());
    }
    LoginBonus::ShowToast(std::move(counts), Constants::CountBonusReceiveMessageLocalization);
}

void VipLoginBonusTop::OnWake()
{
    thumbnailTemplate->SetActive(false);
    closeButton->Button()->OnClickUp().Subscribe(this, [this] {
        if (!canClose)
            return;
        // The voice was started by this top's timer and could otherwise go on speaking over the
        // next item.
        ComponentLocator::Get<SoundManager>()->StopVoice(SoundManager::AllChannels, 0);
        RequestNext();
    });
}

// Needs the VIP bonus and the player to be present in their entities, as both are read without a
// check.
void VipLoginBonusTop::Setup()
{
    const int level = EntityRepository::Get<LoginBonusEntity>()->VipLoginBonus->vip_level;
    vipRankText->Set(level);
    messageText->Set(EntityRepository::Get<PlayerEntity>()->Player->name);
    const auto vipLevel = Table<VipLevelData>().FirstWhere(&VipLevelData::Level, level);
    const std::string frame = vipLevel ? vipLevel->LoginBonusFrameName : "";
    // A sprite of a layout is named by its picture's path; the frame is its last part.
    const auto isFrame = [&](const Ref<Sprite>& each) {
        const std::string_view name = each->name;
        // "ui/vip/frame_3" has its last slash at 6, so the name compared is what starts at 7,
        // "frame_3". A name without a slash gives `npos`, which wraps to 0 when 1 is added, and is
        // compared whole.
        return name.substr(name.find_last_of('/') + 1) == frame;
    };
    // When no sprite matches, the image keeps the one it already has.
    if (const auto sprite = FirstOrDefault(frameSprites, isFrame))
        frameImage->SetSprite(sprite);
    avatarLargeMask->SetupCenterAvatar();

    // Copies from an earlier set-up are destroyed before the handles to them are dropped. The
    // template isn't in this list, unlike in the one-day top, so it survives to be copied again.
    for (const auto& thumbnail : thumbnails)
        Destroy(thumbnail->GetObject());
    thumbnails.clear();
    // Active while it is copied, so that the copies come out active, and hidden again after the
    // loop.
    thumbnailTemplate->SetActive(true);
    for (const VipLoginBonusData& row : Table<VipLoginBonusData>()) {
        if (row.VipLevel != level)
            continue;
        const auto thumbnail = Instantiate(thumbnailTemplate, thumbnailTemplate->GetTransform()->Parent());
        thumbnail->Setup(row);
        thumbnails.push_back(thumbnail);
    }
    thumbnailTemplate->SetActive(false);
    PlaySe(SeType::VipLoginBonus);

    timers.DropAll();
    // The centre character is looked up when the voice starts. This wait and the button's share
    // `timers`, so destroying the top or setting it up again drops both.
    RunAfter(timers, voiceDelayDuration, [] {
        PlayVoice(VoicePlayType::LoginBonusVipGetItem, EntityRepository::Get<DeckEntity>()->CenterCharacterId());
    });
    canClose = false;
    RunAfterSeen(timers, minimumShowDuration, [this] { canClose = true; });
}

void LotteryLoginBonusRewardItemCell::Setup(const LotteryLoginBonusRewardData& reward)
{
    commonItemTypeThumbnail->IsHideTooltipDetailButton = IsSequenceRunning();
    commonItemTypeThumbnail->Setup(reward.ItemType, reward.ItemId, reward.ItemQuantity);
    // Puts the effect back to its start, where it waits for `PlayEffect`; a reused cell would
    // otherwise show the end of its last run.
    if (thumbnailEffect)
        thumbnailEffect->Rewind();
}

void LotteryLoginBonusRewardItemCell::PlayEffect()
{
    if (thumbnailEffect)
        thumbnailEffect->Restart();
}

void LotteryLoginBonusEffectPlayer::OnWake()
{
    protoRewardItemCell->SetActive(false);
    // The result is shown on a timeline cue, not after a fixed time, so it keeps step with the
    // animation. Other message types are ignored, as are cues that come while this object is
    // inactive.
    OnCue(resultId).Subscribe(this, [this](const UITimelineMessage& message) {
        if (message.MessageType == PublishMessageType::UIEvent && IsActiveInHierarchy())
            OnResult();
    });
}

// Judged by the clocks and not by a play state: a timeline paused above 0 still counts. It turns
// false again when `PlayBox` sets both to 0.
bool LotteryLoginBonusEffectPlayer::IsPlaying() const
{
    return openAnimation->Time() > 0 || resultAnimation->Time() > 0;
}

void LotteryLoginBonusEffectPlayer::Setup(const LotteryLoginBonusModel& model)
{
    // Kept for `OnResult`, since the rank must stay hidden until the box has opened.
    enableRankObjectIndex = model.TodayLotteryRankIndex;
    const auto& rewards = model.TodayReceivedRewards;
    // The pool of cells only grows. With 2 cells and 4 rewards two are added; a later draw of 3
    // hides the fourth. Visibility is set explicitly below because the prototype is inactive.
    while (Count(rewardItemCells) < Count(rewards))
        rewardItemCells.push_back(Instantiate(protoRewardItemCell, rewardItemCellsParent));
    for (int i = 0; i < Count(rewardItemCells); ++i) {
        rewardItemCells[i]->SetActive(i < Count(rewards));
        if (i < Count(rewards))
            rewardItemCells[i]->Setup(*rewards[i]);
    }
    PlayBox();
}

// Returns everything to the closed box: ranks hidden, opening and result at their first frame,
// arrow and touch hints moving, and only the box timeline running.
void LotteryLoginBonusEffectPlayer::PlayBox()
{
    for (const auto& timeline : {boxAnimation, openAnimation, resultAnimation})
        timeline->SetTime(0);
    for (const auto& rank : rankObjects)
        rank->SetActive(false);
    // Setting the time alone doesn't pose a paused timeline; `Evaluate` applies the frame at 0.
    // The box needs none of this, as it is played at the end.
    for (const auto& timeline : {openAnimation, resultAnimation}) {
        timeline->Pause();
        timeline->Evaluate();
    }
    RestartAll(arrowAnimation);
    RestartAll(touchAnimation);
    for (const auto& animation : rewardButtonAnimation)
        animation->Rewind();
    boxAnimation->Play();
}

void LotteryLoginBonusEffectPlayer::PlayOpen()
{
    // Taps stay blocked through the opening, and `OnResult` lifts the block once the cue arrives.
    SetTapsBlocked(this, true);
    openAnimation->Play();
    boxAnimation->Pause();
}

void LotteryLoginBonusEffectPlayer::OnResult()
{
    for (const auto& animation : Concat(arrowAnimation, touchAnimation))
        animation->Pause();
    RestartAll(rewardButtonAnimation);
    // The ranks are cleared before one is chosen. With 3 ranks and an index of 1 only the second
    // ends up shown; -1 is out of range and shows none.
    for (const auto& rank : rankObjects)
        rank->SetActive(false);
    // A draw that is none of the bonus's ranks shows no rank, but the player goes on all the same.
    if (IsInRange(rankObjects, enableRankObjectIndex))
        rankObjects[enableRankObjectIndex]->SetActive(true);
    for (const auto& cell : rewardItemCells) {
        // Cells beyond today's rewards were hidden in `Setup` and have no effect to play.
        if (cell->IsActiveSelf())
            cell->PlayEffect();
    }
    resultAnimation->Play();
    SetTapsBlocked(this, false);
}

void LotteryLoginBonusTop::OnWake()
{
    nextButton->OnClickUp().Subscribe(this, [this] { RequestNext(); });
    closeButton->OnClickUp().Subscribe(this, [this] { RequestNext(); });
    lotteryEffectPlayButton->OnClickUp().Subscribe(this, [this] {
        // A second tap on the box, once the opening has begun, doesn't start it again.
        if (!lotteryLoginBonusEffectPlayer->IsPlaying())
            lotteryLoginBonusEffectPlayer->PlayOpen();
    });
    bonusListButton->OnClickUp().Subscribe(this, [this] {
        if (lotteryLoginBonusEffectPlayer->IsPlaying())
            return;
        const auto arguments = New<TownLotteryLoginBonusListDialogProperties>();
        // The id is read at the tap, so the dialog opens for the lottery set up last.
        arguments->SetLotteryLoginBonusId(currentLotteryLoginBonusModelId);
        ViewDirector::Current().Push(ViewNames::TownLotteryLoginBonusListDialog, arguments);
    });
}

// The item must be a lottery one, as the cast's result is dereferenced at once. `model` lives only
// for this call, which is why the id is copied into a field and the effect player keeps just the
// rank index.
void LotteryLoginBonusTop::Setup(const Ref<ICampaignLoginBonusModel>& loginBonus, bool isClose)
{
    const auto record = loginBonus.As<LoginBonusLotteryLoginBonus>();
    const LotteryLoginBonusModel model(*record);
    currentLotteryLoginBonusModelId = model.LotteryBonus->Id;
    termText->Format(model.LotteryBonus->StartAt, model.LotteryBonus->EndAt);
    backgroundImage->LoadRawAsset(model.BackgroundImagePath, false);
    lotteryImage->LoadRawAsset(model.LotteryImagePath, false);
    closeButtonObject->SetActive(isClose);
    nextButtonObject->SetActive(!isClose);
    lotteryLoginBonusEffectPlayer->Setup(model);
}

REGISTER_COMPONENT(OneDayCampaignTop);
REGISTER_COMPONENT(MultiDayCampaignTop);
REGISTER_COMPONENT(StillLoginBonusTop);
REGISTER_COMPONENT(MonthlyLoginBonusTop);
REGISTER_COMPONENT(VipLoginBonusTop);
REGISTER_COMPONENT(LotteryLoginBonusRewardItemCell);
REGISTER_COMPONENT(LotteryLoginBonusEffectPlayer);
REGISTER_COMPONENT(LotteryLoginBonusTop);

} // namespace Orvel::LoginBonus
