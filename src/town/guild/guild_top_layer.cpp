/*
 * Runs the guild hub as a chain that carries on from one pop-up to the next. Entering the screen,
 * or resuming with stale information, sends a request, and for a member its response passes
 * through the event effects, the login bonus and the level-up to the queued views. When a pushed
 * view closes, both its result callback and the resume hook may want to act: a shared mark lets
 * the callback silence the resume, while stale information leaves the work to the resume. Two
 * kinds of suppression hold other pop-ups back meanwhile, so a new path that raises one must also
 * reach a step that lowers it.
 */
#include "base/containers/collections.h"
#include "common/arguments/guild_information_properties.h"
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/items/item_dialog_properties.h"
#include "common/menu/menu_constants.h"
#include "common/toast/toast.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/error_table.h"
#include "masterdata/localization_text.h"
#include "messages/back_button_messages.h"
#include "messages/guild_messages.h"
#include "messages/suppress_messages.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild.h"
#include "network/entities/guild/group_links_entity.h"
#include "network/entities/guild/guild_entity.h"
#include "sound/se_playback.h"
#include "town/guild/guild_constants.h"
#include "town/guild/guild_dialog_properties.h"
#include "town/guild/guild_effects.h"
#include "town/guild/guild_login_bonus_properties.h"
#include "town/guild/guild_messages.h"
#include "town/guild/guild_top_panels.h"
#include "view/view_director.h"
#include "view/view_layer.h"
#include "view/view_layer_queue.h"

namespace Orvel::Guild {
namespace {

// Nothing is kept in the layer: the cached entity is asked on each call, so the answer can differ
// before and after a response.
bool IsGuildJoined()
{
    return EntityRepository::Get<GuildEntity>()->IsGuildJoined();
}

// Null when no queue is registered. This layer creates one in QueueGroupLinksEffects, when the
// boards brought effects.
Handle<ViewLayerQueue> Queue()
{
    return ComponentLocator::GetOrNull<ViewLayerQueue>();
}

// A missing queue counts as an empty one, so after a true answer Queue() can be used without a
// null check.
bool AnyQueued()
{
    const auto queue = Queue();
    return queue && queue->Any();
}

/// The guild's hub: the guilds to join for a player who has none, and for a member the guild and its screens. After
/// each fetch of the guild's information it plays what that brought: the boards' effects, the ends of guild events,
/// the day's login bonus and a new level, in that order, while the pop-ups of the player's own news wait.
class TownGuildTopLayer final : public ViewLayer {
    void InitializeOnce() override;
    void OnLayerEnter() override;
    void OnLayerResume() override;
    void OnLayerPause() override { isAnswerTaken = false; }
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    void Subscribe();
    void UpdatePanelActivity();
    void InitializeRequest();
    void RequestGuildInfo(std::function<void(const Ref<GuildInfoResponse>&)> then);
    void OnGuildNotFound();
    bool TakesAnswer();
    /// Has `act()` done on the answer of `pushed`, unless the resume reads the guild again instead.
    template <class Act>
    void Answering(const PushedView& pushed, Act act);
    void OnLoginBonusClosed(const GuildLoginBonusProperties& bonus);
    void OnHubAnswer(GuildHubAnswer answer);
    void PlayResults(const Ref<GuildInfoResponse>& response);
    void QueueGroupLinksEffects(const GuildInfoResponse& response);
    void StartLoginBonus(const GuildInfoResponse& response);
    void OnRankUpHidden();
    void ContinueChain();
    void JoinedRefresh();
    void PurgedTransition();
    void Tail();
    void OnJoinResponse(const GuildJoinResponse& response);
    void RequestDetail(int guildId);
    void ShowAlreadyJoined(const GuildAlreadyJoinedMessage& message);
    bool ShowReturnedCardToast();

    void SetResumeResultSuppress(bool isSuppress);
    void SetStillSuppress(bool isSuppress);

    Handle<JoinedParts> joinedParts;
    Handle<NoJoinedParts> noJoinedParts;
    Handle<GuildRankUpEffect> rankUpEffect;
    Handle<GuildGameEventEndEffectDirector> gameEventEndEffectDirector;
    std::string returnedCardToastLocalizationKey = "TownGuildTopLayer-47";
    std::string convertDialogTitleLocalizationKey = "CommonItemConvertDialog-Title";
    std::string convertDialogBodyLocalizationKey = "CommonItemConvertDialog-Message";
    std::string rewardDialogTitleLocalizationKey = "CommonGetRewardDialogLayer-Content-Title";
    std::string rewardDialogHeaderLocalizationKey = "CommonGetRewardDialogLayer-Content-Header";
    FIELDS(joinedParts, noJoinedParts, rankUpEffect, gameEventEndEffectDirector)

    /// An answer heard on its push has done what the resume would: the resume that follows it does nothing more. A
    /// resume that is not heard leaves it to be cleared as the screen is covered again.
    bool isAnswerTaken = false;
};

/// Whether the guild's information must be fetched again, which the resume does in place of anything else.
bool IsGuildInfoStale()
{
    // Either cache can ask for the fetch. TakesAnswer and OnLayerResumeFrom have to share this one
    // test: if they differed, a closing view could be handled twice or not at all.
    return EntityRepository::Get<GuildEntity>()->IsNeedRequestGuildInfo ||
           EntityRepository::Get<GroupLinksEntity>()->ShouldRequestGuildInfo;
}

void TownGuildTopLayer::InitializeOnce()
{
    Subscribe();
    // Both effects must start hidden, because the back button does nothing while either is active.
    rankUpEffect->Hide();
    gameEventEndEffectDirector->Hide();
    // Just a neutral state for the panels; the requests wait for OnLayerEnter.
    if (IsGuildJoined())
        joinedParts->Initialize();
    else
        noJoinedParts->HideScroll();
}

void TownGuildTopLayer::Subscribe()
{
    joinedParts->OnAnswered().Subscribe(this, [this](GuildHubAnswer answer) { OnHubAnswer(answer); });
    noJoinedParts->OnAnswered().Subscribe(this, [this](GuildHubAnswer answer) { OnHubAnswer(answer); });
    MessageBroker& town = TownBroker::CurrentOrGlobal();
    // The broker delivers to this layer even while its object is inactive, hence the check: a
    // hidden hub must not push dialogs.
    town.Receive<GuildJoinResponseMessage>().Subscribe(this, [this](const GuildJoinResponseMessage& message) {
        if (IsActiveInHierarchy())
            OnJoinResponse(*message.Response);
    });
    town.Receive<RequestGuildInformationMessage>().Subscribe(this, [this](const RequestGuildInformationMessage& ask) {
        if (IsActiveInHierarchy())
            RequestDetail(ask.GuildId);
    });
    // Hiding the list as well keeps suggestions from an earlier fetch from showing before a new
    // list has been requested.
    town.Receive<GuildLeaveResponseMessage>().Subscribe(this, [this] {
        UpdatePanelActivity();
        noJoinedParts->HideScroll();
    });
    // This message and the next one merely switch the panels. Fetching the guild is left to the
    // handling of the view's answer or of the resume.
    town.Receive<GuildCreateResponseMessage>().Subscribe(this, [this] { UpdatePanelActivity(); });
    town.Receive<GuildJoinFromInformationDialogMessage>().Subscribe(this, [this] { UpdatePanelActivity(); });
    // This layer is among the publishers too: StartLoginBonus and OnLoginBonusClosed start the
    // effect through this message, and the effect's closing then leads to OnRankUpHidden.
    town.Receive<GuildRankUpMessage>().Subscribe(this, [this] { rankUpEffect->Play(); });
    town.Receive<GuildAlreadyJoinedMessage>().Subscribe(
        this, [this](const GuildAlreadyJoinedMessage& message) { ShowAlreadyJoined(message); });
    rankUpEffect->OnClosed().Subscribe(this, [this] { OnRankUpHidden(); });

    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        // Leaving during an effect would break the chain off while pop-ups are still held back.
        if (!IsActiveInHierarchy() || rankUpEffect->IsActiveInHierarchy() ||
            gameEventEndEffectDirector->IsActiveInHierarchy())
            return;
        PlaySe(GlobalMenuConstants::HomeButtonSeType);
        PopView();
    });
}

void TownGuildTopLayer::UpdatePanelActivity()
{
    const bool isJoined = IsGuildJoined();
    joinedParts->SetActive(isJoined);
    noJoinedParts->SetActive(!isJoined);
}

void TownGuildTopLayer::OnLayerEnter()
{
    // Shows the right panels from the cache at once, without waiting for the response.
    UpdatePanelActivity();
    InitializeRequest();
}

void TownGuildTopLayer::InitializeRequest()
{
    // Without a guild there is no chain to play and nothing is suppressed: just the list of guilds
    // is fetched.
    if (!IsGuildJoined())
        return noJoinedParts->InitializeRequest();
    // Clears badges and balloons, so that nothing from before the fetch stays on show; PlayResults
    // sets them again through SetupInformation.
    joinedParts->Initialize();
    RequestGuildInfo([this](const Ref<GuildInfoResponse>& response) { PlayResults(response); });
}

// Raises the still suppression before sending and does not lower it on the response. That falls to
// the steps after it: the end of the chain for PlayResults, or the Tail that JoinedRefresh's
// callers run.
void TownGuildTopLayer::RequestGuildInfo(std::function<void(const Ref<GuildInfoResponse>&)> then)
{
    SetStillSuppress(true);
    GuildInfoRequest request;
    // The sense is inverted: while CanCreateCache is false, the request asks for all of the board
    // data.
    request.req_group_links_all_fetch = !EntityRepository::Get<GroupLinksEntity>()->CanCreateCache;
    QueueRequest(
        request, this, [then = std::move(then)](const Ref<GuildInfoResponse>& response) { then(response); },
        [this](const Row<ErrorData>& error) {
            if (error && error->NameType == ErrorNameType::OrvelGuildGuildNotFoundError)
                OnGuildNotFound();
        });
}

void TownGuildTopLayer::OnGuildNotFound()
{
    // Comes before the dialog, so that the panel switch in PurgedTransition reads the membership
    // as it is after leaving.
    EntityRepository::Get<GuildEntity>()->LeaveGuild();
    const auto box = New<CommonDialogProperties>();
    box->SetViewName(std::string(DialogViews::GuildPurgedView));
    box->SetTitle(LocalizationText::Get("GuildInfo-Error-Title"));
    box->SetMessage(LocalizationText::Get("GuildInfo-MemberNotFoundError-Message"));
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    // Tail lowers the suppression that the failed request had raised. If the information is stale
    // by the time the dialog closes, neither step runs and the resume starts over.
    Answering(Director().Push(ViewNames::CommonDialog, box), [this] {
        PurgedTransition();
        Tail();
    });
}

template <class Act>
void TownGuildTopLayer::Answering(const PushedView& pushed, Act act)
{
    // The test runs as the view closes, not as it is pushed, so information that went stale while
    // the view was open counts.
    pushed.OnResult(this, [this, act = std::move(act)] {
        if (TakesAnswer())
            act();
    });
}

// Claims the closing view for its callback. It has a side effect, so call it just when about to
// act: a true result makes the next OnLayerResumeFrom return at once. When the information is
// stale the mark stays unset, and that resume goes on to InitializeRequest.
bool TownGuildTopLayer::TakesAnswer()
{
    if (IsGuildInfoStale())
        return false;
    isAnswerTaken = true;
    return true;
}

void TownGuildTopLayer::PlayResults(const Ref<GuildInfoResponse>& response)
{
    joinedParts->SetupInformation();
    // This fills the queue and no more. In this layer Dequeue is called from ContinueChain, which
    // comes after the event effects, the login bonus and the level-up.
    if (!EntityRepository::Get<GroupLinksEntity>()->GroupLinksEffectInfo.empty())
        QueueGroupLinksEffects(*response);

    if (!response->guild_event_rewards.empty()) {
        // The lambda holds its own reference to the response, since the effects end long after
        // this call has returned.
        gameEventEndEffectDirector->Enqueue(response->guild_event_rewards).SetDone([this, response] {
            // Lowered first, because StartLoginBonus decides afresh whether it has to be raised.
            SetResumeResultSuppress(false);
            StartLoginBonus(*response);
        });
        SetResumeResultSuppress(true);
        return;
    }
    StartLoginBonus(*response);
}

// Needs a response that carries group_links with its modifies; PlayResults calls it when there is
// effect information. The queue keeps the order of entry: the effect, then conversions, then
// rewards. With two converted items and no updated ones it gets two entries, the effect and a
// single dialog that lists both conversions.
void TownGuildTopLayer::QueueGroupLinksEffects(const GuildInfoResponse& response)
{
    const auto queue = ComponentLocator::Create<ViewLayerQueue>();
    queue->Enqueue(ViewNames::TownGroupLinksEffect, nullptr);
    const GroupLinksModifies& modifies = *response.group_links->modifies;
    if (!modifies.converted_items.empty()) {
        const auto convert = New<CommonItemConvertDialogProperties>();
        for (const auto& item : modifies.converted_items)
            convert->ConvertResults.push_back(item->ToCommonItemConvertContent());
        convert->SetDialogTitleLocalization(convertDialogTitleLocalizationKey);
        convert->SetDialogBodyLocalization(convertDialogBodyLocalizationKey);
        queue->Enqueue(ViewNames::CommonItemConvertDialog, convert);
    }
    if (!modifies.updated_items.empty()) {
        const auto reward = New<CommonGetRewardDialogProperties>();
        reward->SetTitleLocalization(rewardDialogTitleLocalizationKey);
        reward->SetHeaderLocalization(rewardDialogHeaderLocalizationKey);
        reward->SetContents(ToCommonItemListContents(modifies.updated_items));
        queue->Enqueue(ViewNames::CommonGetRewardDialog, reward);
    }
}

// Takes exactly one of three ways. When the bonus and a level-up come together, the bonus opens
// first and carries the level-up in IsGuildRankUp, to be played once it has closed. The first two
// ways leave the chain waiting for something to close; the third goes on at once.
void TownGuildTopLayer::StartLoginBonus(const GuildInfoResponse& response)
{
    if (response.received_daily_bonus->is_received) {
        const auto bonus = New<GuildLoginBonusProperties>();
        bonus->LoginBonus = response.received_daily_bonus;
        bonus->IsGuildRankUp = response.is_guild_leveled_up;
        Director()
            .Push(ViewNames::TownGuildLoginBonus, bonus)
            .OnResult(this, [this](const GuildLoginBonusProperties& closed) { OnLoginBonusClosed(closed); });
        SetResumeResultSuppress(true);
    } else if (response.is_guild_leveled_up) {
        TownBroker::CurrentOrGlobal().Publish(GuildRankUpMessage{});
        SetResumeResultSuppress(true);
    } else {
        ContinueChain();
    }
}

void TownGuildTopLayer::OnLoginBonusClosed(const GuildLoginBonusProperties& bonus)
{
    // With stale information the level-up and the queue are left alone here, as the resume fetches
    // the guild again.
    if (!TakesAnswer())
        return;
    // The suppression stays up on this way, and OnRankUpHidden lowers it when the effect ends the
    // chain.
    if (bonus.IsGuildRankUp)
        return TownBroker::CurrentOrGlobal().Publish(GuildRankUpMessage{});
    if (AnyQueued())
        return ContinueChain();
    SetResumeResultSuppress(false);
    Tail();
}

// The effect is a component of this layer and not a pushed view, so there is no resume to compete
// with and TakesAnswer is not asked.
void TownGuildTopLayer::OnRankUpHidden()
{
    if (AnyQueued())
        return ContinueChain();
    // The toast ends the chain as well: nothing comes after it to lift what the chain held back.
    ShowReturnedCardToast();
    SetResumeResultSuppress(false);
    SetStillSuppress(false);
}

void TownGuildTopLayer::ContinueChain()
{
    if (AnyQueued()) {
        const auto queue = Queue();
        // One call takes out one view. The name is read after Dequeue has run, and for the boards'
        // effect the still suppression is lowered right away; for other views it stays up until a
        // later step.
        queue->Dequeue();
        if (queue->DequeueViewName() == ViewNames::TownGroupLinksEffect)
            SetStillSuppress(false);
        return;
    }
    // Reached with an empty queue, which is the end of the chain.
    ShowReturnedCardToast();
    SetStillSuppress(false);
}

// Shows the toast once: the flag is cleared with it, so a second call returns false until the
// entity sets it again. Tail relies on the result to know whether a toast was shown.
bool TownGuildTopLayer::ShowReturnedCardToast()
{
    const auto boards = EntityRepository::Get<GroupLinksEntity>();
    if (!boards->ShouldReturnedCardToast)
        return false;
    ShowLocalizedToast(this, returnedCardToastLocalizationKey);
    boards->ShouldReturnedCardToast = false;
    return true;
}

// Redraws from the caches and sends nothing, as the view that covered the hub may have changed
// them. Requests are decided in OnLayerResumeFrom.
void TownGuildTopLayer::OnLayerResume()
{
    UpdatePanelActivity();
    if (IsGuildJoined())
        joinedParts->SetupInformation();
    else
        noJoinedParts->SetupScroll();
}

void TownGuildTopLayer::OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& /*result*/)
{
    // Reads and clears the mark in one step, so it silences a single resume.
    if (std::exchange(isAnswerTaken, false))
        return;
    // Has to come before the tests on view names, or a return from one of those views would skip
    // the fetch.
    if (IsGuildInfoStale())
        return InitializeRequest();
    // These views can change what the panels show, so the panels are drawn again. Neither this way
    // nor the next one runs Tail.
    if (viewName == ViewNames::TownGuildAdmin || viewName == ViewNames::TownGuildGiftDialog ||
        viewName == ViewNames::TownBackstageTop)
        return joinedParts->SetupInformation();
    if (viewName == ViewNames::TownFlowerStandTop)
        return;
    Tail();
}

void TownGuildTopLayer::OnHubAnswer(GuildHubAnswer answer)
{
    // None is tested first because TakesAnswer sets the mark: for a view that had nothing to
    // report, the resume must still do its work.
    if (answer == GuildHubAnswer::None || !TakesAnswer())
        return;
    switch (answer) {
    // The answer has been taken by now, so the resume does nothing either, and not even Tail runs.
    case GuildHubAnswer::Stayed: return;
    case GuildHubAnswer::Left: InitializeRequest(); break;
    case GuildHubAnswer::Purged: PurgedTransition(); break;
    case GuildHubAnswer::AlreadyJoined: JoinedRefresh(); break;
    case GuildHubAnswer::None: break;
    }
    Tail();
}

void TownGuildTopLayer::Tail()
{
    // The order of the two conditions matters, as the second one shows the toast. While views are
    // queued the toast is not shown and its flag is kept for a later call.
    if (!AnyQueued() && ShowReturnedCardToast())
        SetResumeResultSuppress(false);
    SetStillSuppress(false);
}

// Fetches the guild for a player whose cache did not know of it. The panels switch when the
// response is in, and the chain of effects is not started, so callers run Tail themselves.
void TownGuildTopLayer::JoinedRefresh()
{
    RequestGuildInfo([this](const Ref<GuildInfoResponse>&) {
        UpdatePanelActivity();
        joinedParts->SetupInformation();
    });
}

// Asks for the list directly, without testing the membership as InitializeRequest does, so the
// cache must already say that the player has left.
void TownGuildTopLayer::PurgedTransition()
{
    UpdatePanelActivity();
    noJoinedParts->InitializeRequest();
}

void TownGuildTopLayer::OnJoinResponse(const GuildJoinResponse& response)
{
    // A guild found by its ID is not among the suggestions, and its information dialog tells of the outcome itself.
    const auto list = EntityRepository::GetOrNull<GuildListEntity>();
    // A list that was never fetched gives no suggestion, just like an unknown ID, and no dialog
    // opens.
    const auto suggestion = list ? FirstOrDefault(list->Guilds,
                                                  [&](const Ref<GuildGuildSuggestion>& guild) {
                                                      return guild->guild_info->guild_id == response.guild_id_selected;
                                                  })
                                 : nullptr;
    if (!suggestion)
        return;

    const std::string& name = suggestion->guild_info->name;
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(LocalizationText::Get("TownGuildTopLayer-GuildJoinDialog-Title"));
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    box->SetIsMountDialog(false);
    // Tells joining at once from a request that still waits for approval. The second keeps the
    // common dialog without a view name of its own.
    if (response.is_join_guild) {
        box->SetViewName(std::string(DialogViews::GuildJoinDialogView));
        box->SetMessage(LocalizationText::Format("TownGuildTopLayer-GuildJoinDialog-Message-Join", name));
    } else {
        box->SetMessage(LocalizationText::Format("TownGuildTopLayer-GuildJoinDialog-Message-Request", name));
    }
    // Copied because the callbacks run when the dialog closes, when the response passed by
    // reference may be gone.
    const bool isJoined = response.is_join_guild;
    const PushedView pushed = Director().Push(ViewNames::CommonDialog, box);
    // The panels of a member show whatever the answer finds.
    if (isJoined)
        pushed.OnResult(this, [this] { UpdatePanelActivity(); });
    // A second handler on the same push, and this one depends on TakesAnswer. After a mere request
    // there is no guild to fetch, so it goes straight to Tail.
    Answering(pushed, [this, isJoined] {
        if (isJoined)
            InitializeRequest();
        Tail();
    });
}

// Answers the ID search of the panel without a guild. The dialog's result goes through OnHubAnswer
// rather than Answering, so that closing it with nothing to report leaves the resume its work.
void TownGuildTopLayer::RequestDetail(int guildId)
{
    GuildDetailRequest request;
    request.guild_id = guildId;
    QueueRequest(request, this, [this](const Ref<GuildDetailResponse>& response) {
        const auto information = New<GuildInformationProperties>();
        information->SetGuildDetail(response);
        information->SetIsAutoCloseWhenJoined(true);
        Director()
            .Push(ViewNames::TownGuildInformationDialog, information)
            .OnResult(this, [this](const Properties& answer) { OnHubAnswer(HubAnswerOf(answer)); });
    });
}

void TownGuildTopLayer::ShowAlreadyJoined(const GuildAlreadyJoinedMessage& message)
{
    const auto box = New<CommonDialogProperties>();
    box->SetViewName(std::string(DialogViews::GuildAlreadyJoinedView));
    box->SetTitle(message.Title);
    box->SetMessage(message.Message);
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    // Tail follows as soon as the request is queued and does not wait for the response, so the
    // still suppression that JoinedRefresh raises is lowered here.
    Answering(Director().Push(ViewNames::CommonDialog, box), [this] {
        JoinedRefresh();
        Tail();
    });
}

// The two messages go out together with the same value, and both name this layer as sender, so
// that raising and lowering belong to one owner.
void TownGuildTopLayer::SetResumeResultSuppress(bool isSuppress)
{
    Broker::Publish(ResumeResultSuppressMessage{{this, isSuppress}});
    Broker::Publish(PlayerRankUpSuppressMessage{{this, isSuppress}});
}

// Kept apart from the pair above because it spans other steps: it is raised by each fetch of the
// guild, the other when an effect or the login bonus holds the chain.
void TownGuildTopLayer::SetStillSuppress(bool isSuppress)
{
    Broker::Publish(GetStillSuppressMessage{{this, isSuppress}});
}

REGISTER_COMPONENT(TownGuildTopLayer);

} // namespace
} // namespace Orvel::Guild
