#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/links/dynamic_link_manager.h"
#include "common/notices/open_unit_avatar.h"
#include "common/notices/rank_up.h"
#include "common/notices/resume_result.h"
#include "common/tutorial/tutorial_sequences.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings_json.h"
#include "masterdata/error_table.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/guides/tutorial_types.h"
#include "media/movie/bg_movies.h"
#include "messages/application_messages.h"
#include "messages/back_button_messages.h"
#include "messages/bg_movie_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/home_broker_messages.h"
#include "messages/overlay_messages.h"
#include "messages/suppress_messages.h"
#include "network/api_request_task.h"
#include "network/apis/events/event_index.h"
#include "network/apis/player/home.h"
#include "network/apis/rewards/login_bonus.h"
#include "network/apis/shop/limited_shop.h"
#include "network/entities/player/information_entity.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/rewards/login_bonus_entity.h"
#include "network/entities/shop/limited_shop_entities.h"
#include "sound/sound_messages.h"
#include "town/battle/unfinished_replay.h"
#include "town/bonus_shop/bonus_shop_properties.h"
#include "town/event/encore/encore_event_properties.h"
#include "town/event/results/pop_battle_properties_extensions.h"
#include "town/guild/raid/guild_raid_score_properties.h"
#include "town/guild/raid/unwatched_raid_battle.h"
#include "town/home/dialogs/home_dialog_properties.h"
#include "town/home/eyecatch_choice.h"
#include "town/home/home_events.h"
#include "town/home/home_properties.h"
#include "town/home/information/login_images.h"
#include "town/home/visual/switch_router.h"
#include "town/menu/management_badge_manager.h"
#include "town/pvp/arena_take_up.h"
#include "view/overlays/tap_blocker.h"
#include "view/ui_animator.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

constexpr double StandbySeconds = 0.1;
constexpr double HomeEventDelaySeconds = 1;

Handle<HomeEventsManager> HomeEvents()
{
    return ComponentLocator::Get<HomeEventsManager>();
}

bool HasLoginBonus()
{
    return EntityRepository::Get<LoginBonusEntity>()->CurrentStep != LoginBonusStep::None;
}

void PlayHomeBgm()
{
    Broker::Publish(SuppressHomeBgm{.IsSuppress = false, .IsPlayImmediately = true});
}

void MarkBonusShopViewed(int shopId)
{
    const std::string key = StoredSettingsKeys::ViewedBonusShopIdList();
    StoredSettingsJson::SetPrefsList(key, Concat(StoredSettingsJson::GetPrefsList<int>(key), std::array{shopId}));
}

/// The hub of the game. After a sign-in it leads the player through whatever is new, one `HomeStartStep` at a time;
/// most steps push a view, and end when that is popped.
class TownHomeLayer final : public ViewLayerOf<HomeProperties> {
public:
    void OnDestroy() override
    {
        Broker::Publish(SuppressHomeBgm{});
        // A home left in the middle of its start-up takes the player nowhere afterwards.
        if (const auto events = ComponentLocator::GetOrNull<HomeEventsManager>())
            events->ReleaseGoing(false);
    }

private:
    void OnLayerAppearOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;
    void OnLayerPause() override { isResumeTheBattleLists = false; }

    HomeStartStep Step() const { return GetProperties()->CurrentStep(); }
    bool IsIdle() const { return Step() == HomeStartStep::None; }

    void AwaitCurtain();
    void RunHomeStep();
    Routine Standby();
    void PlayIntroduction();
    void NextHomeStartStep();
    /// Answers whether the step has something to be waited for.
    bool Begin(HomeStartStep step);
    bool PushIf(bool isDue, std::string_view viewName);
    void Finish();
    /// Takes up the replay or shows the raid's score that the last run left unwatched, if there is one, and a bulk
    /// run's report and a rise in rank that it did not show.
    void ResumeUnfinishedReplay();
    void ReplayOverTheHome(const Ref<BattleProperties>& replay);
    void ReplayOnTheEncoreMap(const Ref<BattleProperties>& replay, const Battle::UnfinishedReplay::EncoreFight& fight,
                              std::function<void()> onGivenUp);
    void SuppressPopUps(bool isSuppress);

    /// Answers whether home events are about to start.
    bool RequestHomeApi(bool isResumeFrom, const std::string& viewName = {});
    Routine RefreshHome();
    Routine AskForLateCampaigns();
    bool OnHomeEventsIfNeeded(bool isResumeFrom, const std::string& viewName);
    Routine DelayStartHomeEvents();
    void ContinueHomeEvents();

    Routine DelayBonusShopRequest(bool canStartNextStep);
    bool ViewBonusShopIfNeeded();
    void RequestBonusShopDetail(Ref<BonusShopEntity::ShopModel> shopModel);

    void OpenBackToTitleConfirmDialog();

    std::string startInAnimationTag = "StartInAnimation";
    Handle<SwitchRouter> switchRouter;
    Handle<EngineObject> visualMenuButton;
    /// The bonus shop does not open by itself until these have been finished.
    std::vector<TutorialAfterSignupType> waitBonusShopTutorialTypes;
    FIELDS(startInAnimationTag, switchRouter, visualMenuButton, waitBonusShopTutorialTypes)

    bool isCurtainRising = false;
    /// What closed over the home was the battle list's, which has done all that follows it.
    bool isResumeTheBattleLists = false;
    /// The campaigns that the sign-in left out are being asked for; the start-up's bonus step waits for them.
    bool isAskingForCampaigns = false;
    bool isBonusStepWaiting = false;
    /// The latest asking for the home's data, until it is answered or given up.
    RoutineHandle homeRefresh;
    bool areHomeEventsDelayed = false;
};

void TownHomeLayer::OnLayerAppearOnce()
{
    const auto isListening = [this](const auto&) { return IsActiveInHierarchy() && IsIdle(); };
    Broker::Receive<BackButtonMessage>().Where(isListening).Subscribe(this, [this] { OpenBackToTitleConfirmDialog(); });
    // The battle list hears the answer of its own dialog, which closes over the home by the time it comes.
    Broker::Receive<ArenaChallengePurchaseRefusedMessage>().Subscribe(this, [this] {
        if (Director().TopView() == GetView())
            isResumeTheBattleLists = true;
    });
    switchRouter->OnTap().Where(isListening).Subscribe(this, [] { Director().Push(ViewNames::CommonPhotoGallery); });

    AwaitCurtain();
    ComponentLocator::Get<OpenUnitAvatar>()->IsPause = true;
    visualMenuButton->SetActive(false);
    RunHomeStep();
}

void TownHomeLayer::AwaitCurtain()
{
    if (!GetProperties()->IsWaitFadeRising()) {
        UIAnimator::SkipAnimationByTag(*this, startInAnimationTag);
        isCurtainRising = true;
        return;
    }
    Broker::Receive<FinishedCurtainRising>().Subscribe(this, [this] {
        isCurtainRising = true;
        UIAnimator::PlayAnimation(*this, startInAnimationTag);
    });
}

void TownHomeLayer::RunHomeStep()
{
    if (Step() == HomeStartStep::Start) {
        HomeEvents()->HoldGoing();
        RunRoutine(this, Standby());
        return;
    }
    RequestHomeApi(false);
    visualMenuButton->SetActive(true);
    switchRouter->PlayEnter(true);
}

Routine TownHomeLayer::Standby()
{
    co_await WaitUntil(
        [] { return ComponentLocator::GetOrNull<ResumeResult>() && ComponentLocator::GetOrNull<RankUp>(); });
    SuppressPopUps(true);
    co_await WaitUntil([this] { return isCurtainRising; });
    co_await WaitSeconds(StandbySeconds);

    const auto movie = PlayEyecatchPath(EntityRepository::Get<PlayerHomePhotoEntity>()->EyecatchGalleries());
    if (!movie)
        co_return PlayIntroduction();
    const auto eyecatch = New<TownHomeEyecatchProperties>();
    eyecatch->Path = movie->Path;
    eyecatch->EyecatchId = movie->EyecatchId;
    Director().Push(ViewNames::TownHomeEyecatch, eyecatch);
}

void TownHomeLayer::PlayIntroduction()
{
    switchRouter->PlayIntroduction([this] {
        Broker::Publish(TogglePauseForBgMovie{.IsPause = true});
        NextHomeStartStep();
    });
}

void TownHomeLayer::NextHomeStartStep()
{
    const HomeStartStep step = Step();
    LogInfo("HomeStep => {0}\n", ToString(step));
    if (step == HomeStartStep::None)
        return;
    if (step == HomeStartStep::Completed)
        return Finish();
    if (step == HomeStartStep::OpenUnitAvatar) {
        // Which shops are open comes with the home answer.
        RunRoutine(this, DelayBonusShopRequest(true));
        return;
    }
    if (!Begin(static_cast<HomeStartStep>(ToInt(step) + 1)))
        NextHomeStartStep();
}

bool TownHomeLayer::Begin(HomeStartStep step)
{
    GetProperties()->SetCurrentStep(step);
    switch (step) {
    case HomeStartStep::HomeEvent: return RequestHomeApi(false);
    case HomeStartStep::LoginInfo:
        PlayHomeBgm();
        return PushIf(!NewLoginImages().empty(), ViewNames::TownInformationLoginInfo);
    case HomeStartStep::InformationTop:
        return PushIf(EntityRepository::Get<InformationEntity>()->HasAnnouncements(), ViewNames::TownInformationTop);
    case HomeStartStep::LoginBonus:
        // What the campaigns' answer adds is shown with the rest of the day's bonuses, in one sequence. A home that
        // began with an event did not ask on its way in.
        if (!isAskingForCampaigns && EntityRepository::Get<LoginBonusEntity>()->HasNotReceivedCampaignLoginBonus())
            RunRoutine(this, AskForLateCampaigns());
        if (isAskingForCampaigns)
            return isBonusStepWaiting = true;
        return PushIf(HasLoginBonus(), ViewNames::TownLoginBonus);
    case HomeStartStep::OpenUnitAvatar: {
        const auto unveiling = ComponentLocator::Get<OpenUnitAvatar>();
        if (!unveiling->StartEffect())
            return false;
        unveiling->IsPause = false;
        return true;
    }
    case HomeStartStep::BonusShop: return ViewBonusShopIfNeeded();
    case HomeStartStep::UrlScheme:
        DynamicLinkManager::Instance()->CheckSerialCode(this, [this] { NextHomeStartStep(); });
        return true;
    case HomeStartStep::Completed:
        // The town always holds the tutorials; a town without them throws here.
        ComponentLocator::GetOrNull<TutorialSequences>()->Initialize(this, [this] {
            SuppressPopUps(false);
            NextHomeStartStep();
        });
        return true;
    default: return false;
    }
}

bool TownHomeLayer::PushIf(bool isDue, std::string_view viewName)
{
    if (isDue)
        Director().Push(viewName);
    return isDue;
}

void TownHomeLayer::Finish()
{
    GetProperties()->SetCurrentStep(HomeStartStep::None);
    visualMenuButton->SetActive(true);
    switchRouter->ResumeAvatarLarge();
    Broker::Publish(TogglePauseForBgMovie{.IsPause = false});
    Broker::Publish(RootCanvasGroupFade{true, true});
    HomeEvents()->ReleaseGoing(true);
    ResumeUnfinishedReplay();
}

void TownHomeLayer::ResumeUnfinishedReplay()
{
    if (const auto score = Guild::UnwatchedRaidBattle::Take())
        Director().Push(ViewNames::TownGuildRaidScore, score);
    // A rise that the battle brought waits for the replay's end, as it did when the battle was fought, and for a bulk
    // run's report, as it did when the run was made.
    ComponentLocator::Get<ResumeResult>()->StandByUnshown();
    ComponentLocator::Get<RankUp>()->StandByUnshown();
    auto taken = Battle::UnfinishedReplay::Take();
    if (!taken)
        return;
    // An arena's challenge is replayed on its top, whose result and reward follow it there, as they did when it was
    // fought.
    const auto overTheHome = [this, replay = taken->Replay] { ReplayOverTheHome(replay); };
    if (ArenaTakeUp::IsChallenge(*taken->Replay))
        return ArenaTakeUp::Open(this, taken->Replay, overTheHome);
    // So is an encore's on its map, whose result follows it there.
    if (taken->Encore)
        return ReplayOnTheEncoreMap(taken->Replay, *taken->Encore, overTheHome);
    ReplayOverTheHome(taken->Replay);
}

void TownHomeLayer::ReplayOnTheEncoreMap(const Ref<BattleProperties>& replay,
                                         const Battle::UnfinishedReplay::EncoreFight& fight,
                                         std::function<void()> onGivenUp)
{
    QueueRequest(GameEventIndexRequest(), this, [replay, fight](const auto&) {
        const auto map = New<EncoreEventMapProperties>();
        map->SetEncoreEventId(fight.encoreEventId);
        map->TakenUpReplay = replay;
        map->TakenUpFight = fight;
        ViewDirector::Current().Push(ViewNames::TownGameEventEncoreEventMap, map);
    })->OnGivenUp(this, std::move(onGivenUp));
}

void TownHomeLayer::ReplayOverTheHome(const Ref<BattleProperties>& replay)
{
    // An event's battle shows what it brought on its result, which its screens would open when the replay closes,
    // with the event's raids that they have asked for. A rise waits for that result, as it does on the event's screens.
    Director().Push(ViewNames::Battle, replay).OnResult(this, [this](const PopRaidBattleProperties& battle) {
        if (!battle.BattleResponse)
            return;
        const auto result = New<PopRaidBattleProperties>(battle);
        Broker::Publish(PlayerRankUpSuppressMessage{{this, true}});
        const auto release = [this] { Broker::Publish(PlayerRankUpSuppressMessage{{this, false}}); };
        QueueRequest(GameEventIndexRequest(), this, [result, release](const auto&) {
            OpenResult(*result);
            release();
        })->OnGivenUp(this, release);
    });
}

void TownHomeLayer::SuppressPopUps(bool isSuppress)
{
    Broker::Publish(ResumeResultSuppressMessage{{this, isSuppress}});
    Broker::Publish(PlayerRankUpSuppressMessage{{this, isSuppress}});
}

void TownHomeLayer::OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& /*result*/)
{
    if (std::exchange(isResumeTheBattleLists, false))
        return;

    if (Step() == HomeStartStep::HomeEvent) {
        LogInfo("OnLayerResumeFrom({0}) => HasEvent:{1}\n", viewName, HomeEvents()->HasEvent());
        HomeEvents()->ResumeFrom(viewName);
        ContinueHomeEvents();
    } else if (viewName == ViewNames::TownLoginBonus || viewName == ViewNames::TownBonusShop) {
        if (!IsIdle())
            return NextHomeStartStep();
        RequestHomeApi(true, viewName);
        switchRouter->OnResume();
    } else if (viewName == ViewNames::CommonOpenUnitAvatar || viewName == ViewNames::TownInformationLoginInfo ||
               viewName == ViewNames::TownInformationTop) {
        NextHomeStartStep();
        if (IsIdle())
            switchRouter->OnResume();
    } else if (viewName == ViewNames::TownHomeVisualMenu) {
        switchRouter->PlayEnter(false);
        RequestHomeApi(true, viewName);
    } else if (viewName == ViewNames::TownHomeEyecatch && Step() == HomeStartStep::Start) {
        Broker::Publish(ManuallyPlayForBgMovie{.MoviePath = CommonBgMovie::MovieOf(ViewNames::TownHome),
                                               .IsLoop = true,
                                               .IsRawAsset = true,
                                               .IsEnableLineEffect = true});
        PlayIntroduction();
    } else {
        RequestHomeApi(true, viewName);
        switchRouter->OnResume();
        StartRoutine(DelayBonusShopRequest(false));
        PlayHomeBgm();
    }
}

bool TownHomeLayer::RequestHomeApi(bool isResumeFrom, const std::string& viewName)
{
    homeRefresh = StartRoutine(RefreshHome());

    const bool areEventsDue = OnHomeEventsIfNeeded(isResumeFrom, viewName);
    if (!HomeEvents()->IsRunEvent() && EntityRepository::Get<LoginBonusEntity>()->HasNotReceivedCampaignLoginBonus()) {
        if (!isAskingForCampaigns)
            RunRoutine(this, AskForLateCampaigns());
    }
    ComponentLocator::Get<ManagementBadgeManager>()->UpdateBadgeAll();
    return areEventsDue;
}

// A failed answer has had its error shown; the home goes on with what it knows, or its start-up would stop there.
Routine TownHomeLayer::RefreshHome()
{
    try {
        co_await AwaitResponse(this, HomeRequest());
    } catch (const RequestFailed&) {
    }
}

// A failed answer has had its error shown, and the day's bonuses go on with what the sign-in gave.
Routine TownHomeLayer::AskForLateCampaigns()
{
    isAskingForCampaigns = true;
    try {
        co_await AwaitResponse(this, LoginBonusCampaignRewardRequest());
    } catch (const RequestFailed&) {
    }
    isAskingForCampaigns = false;
    if (std::exchange(isBonusStepWaiting, false)) {
        if (!PushIf(HasLoginBonus(), ViewNames::TownLoginBonus))
            NextHomeStartStep();
        co_return;
    }
    // On the way in, the start-up's own bonus step is still to come, or shows the day's bonuses now: a push here would
    // play them a second time.
    if (!IsIdle() && Step() <= HomeStartStep::LoginBonus)
        co_return;
    PushIf(HasLoginBonus(), ViewNames::TownLoginBonus);
}

bool TownHomeLayer::OnHomeEventsIfNeeded(bool isResumeFrom, const std::string& viewName)
{
    if (isResumeFrom) {
        HomeEvents()->ResumeFrom(viewName);
        return false;
    }
    HomeEvents()->RefreshAdvQueue();
    if (!HomeEvents()->HasEvent())
        return false;
    RunRoutine(this, DelayStartHomeEvents());
    return true;
}

Routine TownHomeLayer::DelayStartHomeEvents()
{
    areHomeEventsDelayed = true;
    LogInfo("DelayStartHomeEvents => 1sec\n");
    ComponentLocator::Get<TapBlocker>()->BlockEnqueue(this);
    co_await WaitSeconds(HomeEventDelaySeconds);
    ComponentLocator::Get<TapBlocker>()->UnblockDequeue(this);

    LogInfo("DelayStartHomeEvents => ApiHomeResponse\n");
    co_await RoutineHandle(homeRefresh);

    LogInfo("DelayStartHomeEvents => OnStep\n");
    areHomeEventsDelayed = false;
    Broker::Publish(SuppressHomeBgm{.IsSuppress = true});
    ContinueHomeEvents();
}

void TownHomeLayer::ContinueHomeEvents()
{
    if (areHomeEventsDelayed)
        return;
    if (!HomeEvents()->HasCurrentEvent())
        HomeEvents()->OnStep();
    if (HomeEvents()->HasCurrentEvent())
        return;

    if (Step() == HomeStartStep::HomeEvent)
        NextHomeStartStep();
    else
        PlayHomeBgm();
}

Routine TownHomeLayer::DelayBonusShopRequest(bool canStartNextStep)
{
    co_await RoutineHandle(homeRefresh);
    if (!canStartNextStep)
        ViewBonusShopIfNeeded();
    else if (!Begin(HomeStartStep::BonusShop))
        NextHomeStartStep();
}

bool TownHomeLayer::ViewBonusShopIfNeeded()
{
    const bool areTutorialsOver = All(waitBonusShopTutorialTypes, [](TutorialAfterSignupType type) {
        return EntityRepository::Get<PlayerTutorialEntity>()->IsSequenceFinished(ToInt(type));
    });
    const auto shops = EntityRepository::Get<BonusShopEntity>();
    const auto unread = FirstOrDefault(shops->UnreadShopModelList());
    if (!areTutorialsOver || !unread || !shops->IsTerm)
        return false;
    RequestBonusShopDetail(unread);
    return true;
}

void TownHomeLayer::RequestBonusShopDetail(Ref<BonusShopEntity::ShopModel> shopModel)
{
    BonusShopDetailRequest request;
    request.shop_id = shopModel->ShopId();
    const auto open = [shopModel](const Ref<BonusShopDetailResponse>& detail) {
        const auto shop = New<BonusShopProperties>();
        shop->BonusList = detail->count_reward_list;
        shop->ShopArticleList = detail->shop_article_list;
        shop->ShopInfo = detail->shop_info;
        shop->ShopId = shopModel->ShopId();
        shop->EndAt = shopModel->EndAt();
        shop->CanPlayEffect = true;
        Director().Push(ViewNames::TownBonusShop, shop);
        MarkBonusShopViewed(shopModel->ShopId());
    };
    QueueRequest(request, this, open, [this](const Row<ErrorData>& error) {
        if (error->NameType == ErrorNameType::OrvelBonusShopBonusShopOutOfTermError)
            NextHomeStartStep();
    });
}

void TownHomeLayer::OpenBackToTitleConfirmDialog()
{
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(LocalizationText::Get("BackKeyDialog-TownHome-Title"));
    box->SetMessage(LocalizationText::Get("BackKeyDialog-TownHome-Message"));
    box->SetBackButton(LocalizationText::Get("dialog_button_cancel"));
    box->SetPrimaryButton(LocalizationText::Get("dialog_button_ok"));
    box->SetIsLockOpened(true);
    box->OnPressed().Subscribe(this, [](ViewButtonType button) {
        if (button == ViewButtonType::Primary)
            Broker::Publish(ResetApplicationMessage{});
    });
    Director().Push(ViewNames::CommonDialog, box);
}

} // namespace

REGISTER_COMPONENT(TownHomeLayer);

} // namespace Orvel
