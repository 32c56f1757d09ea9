/*
 * Ties the chat tabs, their lists and the stamp window into one window that other screens drive
 * through broker messages. Opening and closing go through OnOpen, which reads the chosen tab, so a
 * tab has to be selected before it. Polls go through CheckNewMassages, and the timer asks
 * CanCheckNewMessageRequest first. When a poll reports chat maintenance, polling stops until an
 * attempt to open the window gets an answer from the server.
 */
#include "base/containers/collections.h"
#include "common/chat/chat_lists.h"
#include "common/chat/chat_stamps.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/settings/launch_information.h"
#include "core/settings/world_settings.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/error_table.h"
#include "masterdata/tables/social/worlds.h"
#include "messages/application_messages.h"
#include "messages/back_button_messages.h"
#include "messages/chat_messages.h"
#include "network/api_error_supervisor.h"
#include "network/api_request_task.h"
#include "network/apis/guild/chat.h"
#include "network/entities/guild/guild_entity.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Chat {
namespace {

// Used when the launch information gives no span of its own.
constexpr int CheckNewMessageOpenedTimeSpanSeconds = 5;
/// How many polls in a row are left out while the servers are at their busiest.
constexpr int PeakTimeMaxSkipCount = 1;
// Times of day on the server's clock, not the device's; both ends belong to the peak.
constexpr TimeSpan StartPeakTimeDefault(21, 25, 0);
constexpr TimeSpan EndPeakTimeDefault(21, 40, 0);

// A launch value equal to its type's default counts as not given. A skip count of 0 from the
// launch information therefore gives the fallback of 1, not polling without skips.
template <class T>
T GivenOr(T launchValue, T fallback)
{
    return launchValue == T() ? fallback : launchValue;
}

// Works within a single day: a start later than the end, as for a span over midnight, would never
// match.
bool IsPeakTime()
{
    const TimeSpan time = ServerDateTime::Now().TimeOfDay();
    return GivenOr(LaunchInformation::ChatStartPeakTime, StartPeakTimeDefault) <= time &&
           time <= GivenOr(LaunchInformation::ChatEndPeakTime, EndPeakTimeDefault);
}

/// The town's chat window. It slides in over any screen, and polls for new messages while it is open.
class CommonChatLayer final : public ViewLayer {
public:
    void OnStart() override;

private:
    void InitializeOnce() override;
    void Listen();
    void SetupUniversalTab();
    /// Every list again, from what it holds, so that a blocked player's lines go.
    void RefreshBlockPlayer();

    void OnOpenMessage(const OpenChatMessage& message);
    void OnOpen(bool isOpen);
    // Tabs are numbered from 1 and buttons from 0, so tab value 2 selects button 1. The group's
    // event then updates currentChatTabType.
    void SelectTab(ChatTabType tabType) { buttonGroup->SelectedIndex(ToInt(tabType) - 1); }
    void RefreshList(ChatTabType targetTabType, bool isApiRequest);

    /// Counts as one poll towards the skips of the peak time.
    bool CanCheckNewMessageRequest();
    // Starts a poll at once without asking whether one is due; callers that must respect pauses
    // and skips ask CanCheckNewMessageRequest first.
    void CheckNewMassages();
    Routine CheckOnceAtHome();
    Routine Check();

    Handle<TweenAnimation> openTweener;
    /// Its object holds the whole window.
    Handle<TweenAnimation> bgTweener;
    Handle<CommonPushButton> bgButton;
    Handle<CommonPushButton> closeButton;
    Handle<CommonPushButtonGroup> buttonGroup;
    // Must stand in the order of ChatTabType, since RefreshList takes the tab's value less 1 as
    // the index.
    std::vector<Handle<ChatList>> chatLists;
    Handle<EngineObject> universalChatTab;
    Handle<UILocalizationText> universalChatTabText;
    Handle<ChatStampWindow> chatStampWindow;
    FIELDS(openTweener, bgTweener, bgButton, closeButton, buttonGroup, chatLists, universalChatTab,
           universalChatTabText, chatStampWindow)

    bool isCurrentOpen = false;
    // Set by other screens through ToggleRegularlyApiRequest. It also holds back the check that
    // comes with an OpenChatMessage.
    bool isPauseRegularlyApiRequest = false;
    // Set by Check on a maintenance error and cleared only when the request in OnOpen succeeds.
    bool isMaintenance = false;
    ChatTabType currentChatTabType = ChatTabType::World;
    // The latest poll, kept so that a new one can stop it.
    RoutineHandle checking;
    // Polls left out in a row so far during the peak time.
    int skipCount = 0;
};

void CommonChatLayer::InitializeOnce()
{
    closeButton->OnClickUp().Subscribe(this, [this] { OnOpen(false); });
    // A tap beside the window while it still slides in is the second of a double tap on what opened it.
    bgButton->OnClickUp().Subscribe(this, [this] {
        if (!(isCurrentOpen && openTweener->IsPlaying()))
            OnOpen(false);
    });
    // Sends the back key through the close button's own click, so both ways of closing share one
    // path and one sound.
    BackKeyPressesFor(this).Subscribe(this, [this] {
        closeButton->PlaySe();
        closeButton->OnClickUp().Invoke();
    });
    buttonGroup->OnUpdateSelectButton().Subscribe(
        this, [this](const Handle<CommonPushButton>& button) { currentChatTabType = TabOf(*button); });
    // Hides the window only when the closing slide has run back to its start. The flag is read at
    // that moment, so a window opened again meanwhile stays visible.
    bgTweener->OnRewind().Subscribe(this, [this] { bgTweener->SetActive(isCurrentOpen); });
    Listen();

    // The timer runs on while the window is closed; the check inside it is what keeps a closed
    // window from polling.
    RunEvery(this, GivenOr(LaunchInformation::ChatOpenedPollingSpanSeconds, CheckNewMessageOpenedTimeSpanSeconds),
             [this] {
                 if (CanCheckNewMessageRequest())
                     CheckNewMassages();
             });
    for (const Handle<ChatList>& list : chatLists)
        list->Initialize();
    SetupUniversalTab();
}

// The window is hidden only now, so that its parts have woken and are listening.
void CommonChatLayer::OnStart()
{
    bgTweener->SetActive(isCurrentOpen);
    // Not held to the rules for regular polls, so this first check is made even though the window
    // is closed.
    RunRoutine(this, CheckOnceAtHome());
}

void CommonChatLayer::Listen()
{
    Broker::Receive<OpenChatMessage>().Subscribe(this,
                                                 [this](const OpenChatMessage& message) { OnOpenMessage(message); });
    Broker::Receive<RefreshChatWindow>().Subscribe(
        this, [this](const RefreshChatWindow& message) { RefreshList(message.TargetTabType, message.IsApiRequest); });
    Broker::Receive<ToggleRegularlyApiRequest>().Subscribe(
        this, [this](const ToggleRegularlyApiRequest& message) { isPauseRegularlyApiRequest = message.IsPause; });
    Broker::Receive<UpdateBlockPlayers>().Subscribe(this, [this] { RefreshBlockPlayer(); });
}

void CommonChatLayer::RefreshBlockPlayer()
{
    // All lists, not just the one on show, because a blocked player may have written in any tab.
    // False rebuilds them without a request.
    for (const Handle<ChatList>& list : chatLists)
        list->Refresh(false);
}

void CommonChatLayer::SetupUniversalTab()
{
    const Row<WorldData> world = Table<WorldData>().FirstOrDefaultWithErrorLog(WorldSettings::CurrentWorldId());
    // The tab needs a world row, its group and that group's universe; if one is missing, the tab
    // is hidden.
    const Row<UniversalData> universe = world && world->WorldGroup() ? world->WorldGroup()->Universal() : nullptr;
    universalChatTab->SetActive(static_cast<bool>(universe));
    if (universe)
        universalChatTabText->Format(universe->Name);
}

void CommonChatLayer::OnOpenMessage(const OpenChatMessage& message)
{
    // A tab named by the message wins. Otherwise the current tab is selected only if no button is
    // yet, so a player who comes back finds the tab she left.
    if (message.IsSelectTab)
        SelectTab(message.TabType);
    else if (message.IsOpen && !buttonGroup->SelectButton())
        SelectTab(currentChatTabType);

    // Comes before the check below, which refuses while the window is not marked open.
    OnOpen(message.IsOpen);
    if (CanCheckNewMessageRequest() && message.IsCheckNewMessage)
        CheckNewMassages();
}

void CommonChatLayer::OnOpen(bool isOpen)
{
    // Under maintenance the window stays shut until the server answers. The flag must be cleared
    // before the second call, or that call would only send the request again. Closing skips this
    // branch and always works.
    if (isOpen && isMaintenance) {
        QueueRequest(ChatCheckNewMessageRequest().ToActiveTypes(), this, [this](const auto&) {
            isMaintenance = false;
            OnOpen(true);
        });
        return;
    }

    // Set before the tweens and the list refresh, which both depend on it: the rewind handler
    // hides the window by it, and RefreshList does nothing when it is false, as on closing.
    isCurrentOpen = isOpen;
    if (isOpen)
        bgTweener->SetActive(true);
    // The guild's tab of a player in no guild takes no stamps.
    chatStampWindow->Open(isOpen && !IsGuildChatUnavailable(currentChatTabType));
    for (const Handle<TweenAnimation>& tween : {openTweener, bgTweener})
        isOpen ? tween->Restart() : tween->PlayBackwards();
    RefreshList(currentChatTabType, true);

    // Sent on closing as well as on opening, with the state in the message.
    Broker::Publish(BackButtonScreenOverlayMessage{this, isOpen, CanvasPanel()});
}

void CommonChatLayer::RefreshList(ChatTabType targetTabType, bool isApiRequest)
{
    // Requests to refresh a tab that is not on show are dropped; choosing the tab or opening the
    // window has to bring it up to date.
    if (isCurrentOpen && targetTabType == currentChatTabType)
        At(chatLists, ToInt(targetTabType) - 1)->Refresh(isApiRequest);
}

bool CommonChatLayer::CanCheckNewMessageRequest()
{
    if (!isCurrentOpen || isPauseRegularlyApiRequest || isMaintenance)
        return false;
    const int maxSkips = GivenOr(LaunchInformation::ChatOpenedPeakTimeSkipPollingCount, PeakTimeMaxSkipCount);
    // With a limit of 1 in the peak time the count goes 0, 1, 0, 1: the first poll is skipped and
    // the next one sent, so a 5 second span becomes 10. With a limit of 2 it goes 1, 2, 0, one
    // poll in three. Outside the peak it is 0 and every poll is sent.
    skipCount = IsPeakTime() && skipCount < maxSkips ? skipCount + 1 : 0;
    return skipCount == 0;
}

void CommonChatLayer::CheckNewMassages()
{
    // Stops a poll that is still waiting, so that slow answers do not pile up behind the timer.
    checking.Stop();
    checking = RunRoutine(this, Check());
}

Routine CommonChatLayer::CheckOnceAtHome()
{
    // Waits for the transition to end as well, so the check does not start while the home screen
    // is still coming in.
    co_await WaitUntil([] {
        const Ref<View> top = Director().TopView();
        return !Director().IsTransitionRunning() && top && top->Name() == ViewNames::TownHome;
    });
    CheckNewMassages();
}

Routine CommonChatLayer::Check()
{
    const auto order = WebRoutine::Create(ChatCheckNewMessageRequest().ToActiveTypes());
    co_await order->Send();
    if (order->IsSuccess())
        co_return;

    // The supervisor deals with the error first, and its result is the error's row, which may be
    // null. Only two kinds need more here.
    const auto handling = IApiErrorSupervisor::Instance()->AsyncApiErrorHandle(order->ErrorCode().value_or(""));
    co_await handling;
    const Row<ErrorData> error = handling->Result;
    // The server no longer counts the player as a guild member, so the local guild data is brought
    // into line.
    if (error && error->NameType == ErrorNameType::OrvelGuildMemberNotFoundError)
        EntityRepository::Get<GuildEntity>()->LeaveGuild();
    // The window is not closed by this; it only stops polling, and the next opening asks the
    // server again.
    if (error && error->NameType == ErrorNameType::OrvelMaintenanceChatMaintenanceError)
        isMaintenance = true;
}

} // namespace

REGISTER_COMPONENT(CommonChatLayer);

} // namespace Orvel::Chat
