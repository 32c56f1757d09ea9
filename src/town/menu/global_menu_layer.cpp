/*
 * Runs the menu that lies over the town's views: header buttons, footer tabs, wallet and badges.
 * Taps and broker messages end in DoSwitch, which opens or closes the menu, or in OnTransitionTo,
 * which changes the view. Transition messages come back and update `currentViewName`, the selected
 * tab, the loaded stage and the voices. `isEnabledInnerView` tells whether one of the two lists
 * that open without a view change is out, which matters when deciding whether the player counts as
 * being at home.
 */
#include "town/menu/global_menu_layer.h"

#include "base/containers/collections.h"
#include "common/dialogs/help/help_properties.h"
#include "common/menu/menu_wiring.h"
#include "common/notices/wallet_contents.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/notices/common_lock.h"
#include "common/widgets/notices/mission_guide.h"
#include "core/objects/component_locator.h"
#include "core/settings/launch_information.h"
#include "core/system/app_global_settings.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/error_table.h"
#include "masterdata/item_type.h"
#include "masterdata/tables/player/player_ranks.h"
#include "messages/chat_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/player_messages.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/guild/chat.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/player_standing.h"
#include "sound/sound_manager.h"
#include "stage/dance/dance_scene_manager.h"
#include "stage/dance/motion_show.h"
#include "town/archive/archive_properties.h"
#include "town/guild/guild_badge_manager.h"
#include "town/live/live_badge_manager.h"
#include "town/menu/event_news.h"
#include "town/menu/footer.h"
#include "town/menu/gvg_time_notice.h"
#include "town/menu/management_badge_manager.h"
#include "town/menu/switch_menu_buttons.h"
#include "town/produce/produce_badge_manager.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_names.h"

namespace Orvel {

namespace {

/// In minutes, where the server names no other.
constexpr int RequestChatCheckNewMessageInterval = 1;

/// The screen stays on while one of these is anywhere on the stack.
constexpr std::string_view WakeLockViews[] = {ViewNames::TownProduce, ViewNames::CommonPhotoGallery};

/// These go on using the stage that is loaded.
constexpr std::string_view UnloadStageBlackList[] = {ViewNames::TownProduce, ViewNames::TownGuildRaid,
                                                     ViewNames::CommonOpenUnitAvatar, ViewNames::TownMember,
                                                     ViewNames::TutorialOpenUnitAvatar};

// Clears the dance and the motion show unless the next view is in the list above. Either manager
// may be absent, so each is looked up with GetOrNull.
void UnloadStage(std::string_view viewName)
{
    if (Contains(UnloadStageBlackList, viewName))
        return;
    if (const auto dance = ComponentLocator::GetOrNull<DanceSceneManager>())
        dance->Clear();
    if (const auto motionShow = ComponentLocator::GetOrNull<MotionShowManager>())
        motionShow->Clear();
}

void StopVoice()
{
    const auto sound = ComponentLocator::Get<SoundManager>();
    sound->StopVoice();
    sound->ReleaseVoiceAll();
}

/// A dialog that comes or goes leaves the menu as it is.
bool ClosesMenu(const View& from, const Ref<View>& to)
{
    // Checked first, so that such a view closes the menu even when a dialog follows. The index
    // entry can be null.
    if (from.GetIndexEntry() && from.GetIndexEntry()->IsForceCloseInnerViewOnTransitionEnter)
        return true;
    // Going from home to a popup, or back from it, returns false; going from home to the gacha
    // returns true. A missing target counts as no popup.
    return !from.Is(ViewType::Popup) && !(to && to->Is(ViewType::Popup));
}

template <class Message>
void ShowAsTold(Owner owner, std::vector<Handle<CommonPushButton>> buttons)
{
    // The subscription owns the list of buttons, since the caller passes a temporary one.
    Broker::Receive<Message>().Subscribe(owner, [buttons = std::move(buttons)](const Message& message) {
        for (const Handle<CommonPushButton>& button : buttons)
            button->SetActive(message.IsActive);
    });
}

} // namespace

bool CommonGlobalMenuLayer::IsUnveiledPlayerEvolution() const
{
    // The date is read as server time and compared with the server's clock, so the device's own
    // clock and zone do not matter. The moment itself already counts as unveiled.
    return ServerDateTime::Now() >= ServerDateTime::MoveToServerTimeZone(DateTime::Parse(unveiledEvolutionDate));
}

void CommonGlobalMenuLayer::InitializeOnce()
{
    MenuWiring::TapOnBackKey(this, menu);
    WireHeader();
    WireFooter();
    ListenToVisibility();
    ListenToNavigation();

    // The home screen reveals the menu once its start-up is over.
    CanvasPanelGroup()->SetAlpha(0);
    // Hidden and unusable go together here. GlobalMenuActiveMessage switches both at once, while
    // RootCanvasGroupFade fades the alpha.
    MenuWiring::SetUsable(*CanvasPanelGroup(), false);

    // Zero means that no span was given, so the check falls back to 1 minute. The timer only
    // raises a flag; the request waits until the menu is next opened.
    const int given = LaunchInformation::ChatClosedCheckSpanMinutes;
    const TimeSpan interval = TimeSpan::FromMinutes(given != 0 ? given : RequestChatCheckNewMessageInterval);
    RunEvery(this, interval.TotalSeconds(), [this] { isRequestChatCheckNewMessage = true; });
}

// The badges are first filled here and not in InitializeOnce. After this, opening or closing the
// menu refreshes only those in UpdateBadges.
void CommonGlobalMenuLayer::OnLayerAppearOnce()
{
    UpdateBadges();
    ComponentLocator::Get<ManagementBadgeManager>()->UpdateBadgeAll();
    ComponentLocator::Get<Guild::GuildBadgeManager>()->UpdateGlobalMenuBadge();
    ComponentLocator::Get<ProduceBadgeManager>()->UpdateGlobalMenuBadge();
    walletContents->UpdateWallets(true, std::vector<WalletItem>{{ItemType::coin}, {ItemType::money}}, true);
    ShowWallet(true);
}

void CommonGlobalMenuLayer::WireHeader()
{
    MenuWiring::OnTap(this, help, [this] { OnClickHelpButton(); });
    MenuWiring::OnTap(this, chat, [] { Broker::Publish(OpenChatMessage{.IsOpen = true}); });
    MenuWiring::OnTap(this, menu, [this] { OnClickMenu(); });
    // Starts closed and as if at home, so the menu button cannot be used until a later switch says
    // otherwise. The last argument marks this as the initial state.
    DoSwitch(false, true, true);
}

void CommonGlobalMenuLayer::WireFooter()
{
    const auto wire = [this](const Handle<FooterButton>& tab, std::function<void()> action) {
        // A second subscription to the tab's button: the tab selects itself in its own OnWake, and
        // this one adds the navigation. A tap during a transition starts no other.
        MenuWiring::OnTap(this, tab->Button(), [action = std::move(action)] {
            if (!Director().IsTransitionRunning())
                action();
        });
    };
    wire(home, [this] { OnTransitionTo(ViewNames::TownHome); });
    wire(produce, [this] { OnTransitionTo(ViewNames::TownProduce); });
    // Live and member open a list over the current view. They go through the broker, so the list
    // and this layer, which also receives the message, hear of it alike.
    wire(live, [] { Broker::Publish(OpenBattleListMessage{true}); });
    wire(gacha, [this] { OnTransitionTo(ViewNames::TownGachaTop); });
    wire(member, [] { Broker::Publish(OpenPreparationListMessage{true}); });
    wire(guild, [this] { OnTransitionTo(ViewNames::TownGuildTop); });
    wire(archive, [this] { OnTransitionTo(ViewNames::TownArchive, New<TownArchiveProperties>()); });
    SelectOneAtATime(this, {home, produce, live, gacha, member, guild, archive});

    UpdateGuildLock();
    // A new rank can unlock the guild while the menu is in use.
    MenuWiring::OnAny<PlayerRankUpMessage>(this, [this] { UpdateGuildLock(); });
}

void CommonGlobalMenuLayer::ListenToVisibility()
{
    Broker::Receive<GlobalMenuActiveMessage>().Subscribe(this, [this](const GlobalMenuActiveMessage& message) {
        CanvasPanelGroup()->SetAlpha(message.IsActive ? 1 : 0);
        MenuWiring::SetUsable(*CanvasPanelGroup(), message.IsActive);
    });
    Broker::Receive<RootCanvasGroupFade>().Subscribe(this, [this](const RootCanvasGroupFade& message) {
        // The first view left no other, so no transition has told of it.
        if (currentViewName.empty() && Director().TopView()) {
            currentViewName = Director().TopView()->Name();
            SelectedFooter(currentViewName);
        }
        // Input follows the message at once, while the alpha takes `rootFaderDuration` to catch
        // up.
        MenuWiring::SetUsable(*CanvasPanelGroup(), message.IsActive);
        Tweens::Fade(this, CanvasPanelGroup(), message.IsActive ? 1 : 0, rootFaderDuration);
    });
    ShowAsTold<GlobalMenuButtonActiveMessage>(this, {menu});
    ShowAsTold<GlobalHeaderHelpButtonActiveMessage>(this, {help});
    ShowAsTold<GlobalHeaderChatButtonActiveMessage>(this, {chat});
    ShowAsTold<GlobalHeaderButtonsActiveMessage>(this, {menu, help, chat});
}

void CommonGlobalMenuLayer::ListenToNavigation()
{
    Broker::Receive<OpenBattleListMessage>().Subscribe(
        this, [this](const OpenBattleListMessage& message) { OnOpenInnerViewMessage(message.IsOpen, *live); });
    Broker::Receive<OpenPreparationListMessage>().Subscribe(
        this, [this](const OpenPreparationListMessage& message) { OnOpenInnerViewMessage(message.IsOpen, *member); });
    Broker::Receive<ForceSwitchGlobalMenuMessage>().Subscribe(
        this, [this](const ForceSwitchGlobalMenuMessage& message) { SetGlobalMenu(message.IsOpen, message.IsHome); });
    Broker::Receive<GlobalMenuTransition>().Subscribe(this, [this](const GlobalMenuTransition& message) {
        // A request that arrives during a transition is dropped, not queued.
        if (!Director().IsTransitionRunning())
            OnTransitionTo(message.ViewName);
    });
    Broker::Receive<TransitionEnter>().Subscribe(
        this, [this](const TransitionEnter& message) { OnTransitionEnterView(message); });
    MenuWiring::OnAny<TransitionExit>(this, [this] {
        // Lifts the block that OnTransitionEnterView set.
        SetTapsBlocked(this, false);
        // Looks at the whole stack, so a dialog on top of the produce view does not let the screen
        // go dark. Working it out anew after each transition also ends the lock once neither view
        // is left.
        AppGlobalSettings::NeverSleep(Any(WakeLockViews, &MenuWiring::IsOnStack));
    });
}

void CommonGlobalMenuLayer::OnClickMenu()
{
    const bool isOn = !isMenuOpen;
    // A list opened over the home view does not count as home, so the menu button stays usable and
    // the wallet leaves again when the menu closes.
    const bool isHome = MenuWiring::IsTopView(ViewNames::TownHome) && !isEnabledInnerView;
    DoSwitch(isOn, isHome, false);
    // At home the wallet stays out whether the menu is open or not; elsewhere it comes and goes
    // with the menu.
    ShowWallet(isOn || isHome);
    if (isOn)
        CheckForNews();
}

void CommonGlobalMenuLayer::OnClickHelpButton()
{
    const auto arguments = New<CommonHelpDialogProperties>();
    arguments->SetTopViewName(Director().TopView()->Name());
    Director().Push(ViewNames::CommonHelpDialog, arguments);
}

/// One request at most, so that the menu opens quickly.
void CommonGlobalMenuLayer::CheckForNews()
{
    // The chat check goes first when it is due and the player has a guild; otherwise the banners
    // get their turn. If both are due, the first opening asks for the chat and the next for the
    // banners, unless the chat has fallen due again.
    if (!isRequestChatCheckNewMessage || !EntityRepository::Get<GuildEntity>()->IsGuildJoined())
        return eventNews->RequestEventNews();

    isRequestChatCheckNewMessage = false;
    QueueRequest(ChatCheckNewMessageRequest().ToActiveTypes(), this, {}, [](const Row<ErrorData>& error) {
        // The server no longer counts the player as a member, so the local guild state is brought
        // into line. Other errors change nothing here.
        if (error && MatchErrorNameType(error->Name, ErrorNameType::OrvelGuildMemberNotFoundError))
            EntityRepository::Get<GuildEntity>()->LeaveGuild();
    });
}

// For switches that the player did not make on the menu button. Unlike OnClickMenu, it shows the
// wallet only at home, even if the menu is opened.
void CommonGlobalMenuLayer::SetGlobalMenu(bool isOpen, bool isHome)
{
    DoSwitch(isOpen, isHome, false);
    ShowWallet(isHome);
}

// The one place that changes `isMenuOpen`, so that the button, the panels and the flag stay in
// step. At home the menu button is disabled.
void CommonGlobalMenuLayer::DoSwitch(bool isOn, bool isHome, bool isDefault)
{
    isMenuOpen = isOn;
    menu->SetIsOn(isOn);
    menu->SetInteractable(!isHome);
    switchMenuButtons->DoSwitch(isOn, isHome, isDefault);
    missionGuide->DoSwitch(isOn, isHome);
    gvgTimeNotice->DoSwitch(isOn, isHome);
    MenuWiring::LendBackKey(this, isOn);
    UpdateBadges();
}

void CommonGlobalMenuLayer::ShowWallet(bool isShown)
{
    // The tween runs towards the hidden state, so playing it backwards brings the wallet in.
    if (isShown)
        walletTweener->PlayBackwards();
    else
        walletTweener->PlayForward();
    Broker::Publish(GlobalMenuWalletShown{isShown});
}

void CommonGlobalMenuLayer::OnTransitionTo(std::string_view viewName, Ref<Properties> properties)
{
    // A view that is already on the stack is returned to, and `properties` go unused; they matter
    // only when the view is opened anew.
    if (MenuWiring::IsOnStack(viewName))
        Director().PopTo(viewName, false);
    else
        Director().Replace(0, viewName, std::move(properties));
}

void CommonGlobalMenuLayer::OnOpenInnerViewMessage(bool isOpen, FooterButton& targetFooterButton)
{
    isEnabledInnerView = isOpen;
    // Closing a list gives the selection back to the tab of the view beneath. Opening one closes
    // the menu first, with home as false so that the menu button works over the home view as well.
    if (!isOpen)
        return SelectedFooter(currentViewName);
    SetGlobalMenu(false, false);
    targetFooterButton.OnSelected(true);
}

void CommonGlobalMenuLayer::OnTransitionEnterView(const TransitionEnter& message)
{
    if (!message.View || message.View->Name().empty())
        return;

    const std::string next = message.ToView ? message.ToView->Name() : "";
    // Done before the check for repeats below, so a repeated message closes the menu and both
    // lists again, but does not block taps or unload the stage twice.
    if (ClosesMenu(*message.View, message.ToView)) {
        SetGlobalMenu(false, next == ViewNames::TownHome);
        Broker::Publish(OpenBattleListMessage{false});
        Broker::Publish(OpenPreparationListMessage{false});
    }
    // Every resident view repeats the message.
    if (next == currentViewName)
        return;

    currentViewName = next;
    // Stays until TransitionExit, so no tap lands on a view that is on its way in or out.
    SetTapsBlocked(this, true);
    SelectedFooter(next);
    // Other kinds of view, such as popups, leave the stage loaded and the voices playing.
    if (message.ToView && message.ToView->Is(ViewType::General)) {
        UnloadStage(next);
        StopVoice();
    }
}

void CommonGlobalMenuLayer::SelectedFooter(std::string_view viewName)
{
    using namespace ViewNames;
    // Maps views to the tab they belong to: the raid view lights live, not guild. A view in none
    // of the lists, such as the shop, leaves every tab deselected.
    const std::pair<Handle<FooterButton>, std::vector<std::string_view>> tabs[] = {
        {home, {TownHome}},
        {produce, {TownProduce}},
        {live, {TownGameEventTop, TownPvpTop, TownGuildRaid}},
        {gacha, {TownGachaTop}},
        {member, {TownMember, TownMemoriaList, TownInventory}},
        {guild, {TownGuildTop}},
        {archive, {TownArchive}},
    };
    for (const auto& [tab, views] : tabs)
        tab->OnSelected(Contains(views, viewName));
}

void CommonGlobalMenuLayer::UpdateGuildLock()
{
    // Lock and button must change together. The required rank is looked up only while the lock is
    // shown.
    const bool isLocked = IsLocked(PlayerRankBonusType::unlock_guild);
    guildLock->SetActive(isLocked);
    guild->Button()->SetInteractable(!isLocked);
    if (isLocked)
        guildLock->Setup(GetTargetRank(PlayerRankBonusType::unlock_guild));
}

void CommonGlobalMenuLayer::UpdateBadges() const
{
    ComponentLocator::Get<LiveBadgeManager>()->UpdateGlobalMenuBadge();
    // Before the unveiling date the player entity is not asked to publish, so what depends on that
    // message is not refreshed from here.
    if (IsUnveiledPlayerEvolution())
        EntityRepository::Get<PlayerEntity>()->PublishMessage();
}

REGISTER_COMPONENT(CommonGlobalMenuLayer);

} // namespace Orvel
