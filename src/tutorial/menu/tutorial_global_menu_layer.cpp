/*
 * Keeps the tutorial's global menu in step with the screens, driven by messages from the broker
 * and by taps on its own buttons. InitializeOnce wires both, and the handlers then set the menu
 * button, the panels with the footer, and the selected tab. The entry of a transition can close
 * the menu, block taps and move the selection, and its exit lifts the block again. The open list
 * and the last view name are remembered between messages, since they decide whether the panels
 * stay at home and whether an entry brings a new view.
 */
#include "common/menu/menu_wiring.h"
#include "common/tutorial/tutorial_manager.h"
#include "common/tutorial/tutorial_messages.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/system/app_global_settings.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/canvas.h"
#include "messages/global_menu_messages.h"
#include "stage/dance/dance_scene_manager.h"
#include "town/menu/footer.h"
#include "town/menu/management_badge_manager.h"
#include "tutorial/menu/tutorial_menu_parts.h"
#include "tutorial/menu/tutorial_menu_rules.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

using TutorialMenuRules::FooterTab;

// Empty for a null view and for one without an index entry; the menu rules count an empty type as
// no popup.
std::optional<ViewType> TypeOf(const Ref<View>& view)
{
    if (!view || !view->GetIndexEntry())
        return std::nullopt;
    return view->GetIndexEntry()->Type;
}

/// The tutorial's own global menu: the header's buttons and two footer tabs, which lead among the tutorial's screens.
/// The tutorial switches it on part by part as it goes.
class TutorialGlobalMenuLayer final : public ViewLayer {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override { ComponentLocator::Get<ManagementBadgeManager>()->UpdateBadgeAll(); }

    void WireFooter();
    void ListenToMessages();

    bool IsHome() const { return MenuWiring::IsTopView(ViewNames::TutorialHome); }
    void OnTransitionTo(std::string_view viewName, int toDepth);
    void SelectedFooter(std::string_view viewName);
    void SetGlobalMenu(bool isOpen, bool isHome);
    void OnOpenInnerView();
    void OnTransitionEnterView(const TransitionEnter& message);

    Handle<CommonPushButton> menu;
    Handle<CommonPushButton> help;
    Handle<CommonPushButton> chat;
    Handle<TutorialSwitchMenuButtons> switchMenuButtons;
    Handle<FooterButton> produce;
    Handle<FooterButton> member;
    Handle<EngineObject> touchGuard;
    float rootFaderDuration = 0.2f;
    /// All that is seen. This hides in the layer's stead, which so goes on hearing its messages.
    Handle<EngineObject> screen;
    FIELDS(menu, help, chat, switchMenuButtons, produce, member, touchGuard, rootFaderDuration, screen)

    /// The preparation list is open over the screen.
    bool isEnabledInnerView = false;
    /// Empty until a transition has named one.
    std::optional<std::string> currentViewName;
};

void TutorialGlobalMenuLayer::InitializeOnce()
{
    menu->SetIsOn(false);
    // At home the panels and footer stay when the menu is closed, unless the preparation list is
    // open over them.
    menu->OnClickUp().Subscribe(
        this, [this] { switchMenuButtons->DoSwitch(menu->IsOn(), IsHome() && !isEnabledInnerView, false); });
    // Passing home as true shows the panels and footer with the menu still closed, before any
    // transition has named a view.
    switchMenuButtons->DoSwitch(menu->IsOn(), true, false);
    touchGuard->SetActive(false);
    WireFooter();
    ListenToMessages();
    // The tutorial reveals the menu once the player has her first members.
    CanvasPanelGroup()->SetAlpha(0);
}

void TutorialGlobalMenuLayer::WireFooter()
{
    SelectOneAtATime(this, {produce, member});
    produce->Button()->OnClickUp().Subscribe(this, [this] {
        // Checked before the step is set, so a tap during a transition neither moves the tutorial
        // on nor opens the movie.
        if (Director().IsTransitionRunning())
            return;
        TutorialManager::Instance()->SetStep(TutorialStepType::ProduceMovie);
        OnTransitionTo(ViewNames::TutorialStepMoviePlayer, 0);
    });
    // The tab only publishes. The preparation list opens itself on the message and this layer
    // selects the tab on the same one, so another sender gets the same result.
    member->Button()->OnClickUp().Subscribe(this, [] {
        if (!ViewDirector::Current().IsTransitionRunning())
            Broker::Publish(OpenPreparationListMessage{true});
    });
}

void TutorialGlobalMenuLayer::ListenToMessages()
{
    Broker::Receive<OpenPreparationListMessage>().Subscribe(this, [this](const OpenPreparationListMessage& message) {
        if (!message.IsOpen)
            return;
        OnOpenInnerView();
        member->OnSelected(true);
    });
    Broker::Receive<GlobalMenuActiveMessage>().Subscribe(
        this, [this](const GlobalMenuActiveMessage& message) { screen->SetActive(message.IsActive); });
    Broker::Receive<GlobalMenuButtonActiveMessage>().Subscribe(
        this, [this](const GlobalMenuButtonActiveMessage& message) { menu->SetActive(message.IsActive); });
    Broker::Receive<GlobalHeaderButtonsActiveMessage>().Subscribe(
        this, [this](const GlobalHeaderButtonsActiveMessage& message) {
            for (const Handle<CommonPushButton>& button : {menu, help, chat})
                button->SetActive(message.IsActive);
        });
    Broker::Receive<ForceSwitchGlobalMenuMessage>().Subscribe(
        this, [this](const ForceSwitchGlobalMenuMessage& message) { SetGlobalMenu(message.IsOpen, message.IsHome); });
    Broker::Receive<TransitionEnter>().Subscribe(
        this, [this](const TransitionEnter& message) { OnTransitionEnterView(message); });
    // Pairs with the block set in OnTransitionEnterView; without it, taps would stay blocked after
    // a change of view. The sleep setting is worked out anew after each transition from whether
    // the produce view is on the stack.
    Broker::Receive<TransitionExit>().Subscribe(this, [this] {
        SetTapsBlocked(this, false);
        AppGlobalSettings::NeverSleep(MenuWiring::IsOnStack(ViewNames::TownProduce));
    });
    // A request that arrives during a transition is dropped, not kept for later.
    Broker::Receive<GlobalMenuTransition>().Subscribe(this, [this](const GlobalMenuTransition& message) {
        if (!Director().IsTransitionRunning())
            OnTransitionTo(message.ViewName, 0);
    });
    Broker::Receive<GlobalMenuTouchGuardActiveMessage>().Subscribe(
        this, [this](const GlobalMenuTouchGuardActiveMessage& message) { touchGuard->SetActive(message.IsActive); });
    // Only the alpha: whether it takes touches is the guard's and the messages' business.
    Broker::Receive<RootCanvasGroupFade>().Subscribe(this, [this](const RootCanvasGroupFade& message) {
        Tweens::Fade(this, CanvasPanelGroup(), message.IsActive ? 1 : 0, rootFaderDuration);
    });
}

// A view that is already on the stack is returned to, and toDepth then has no effect.
void TutorialGlobalMenuLayer::OnTransitionTo(std::string_view viewName, int toDepth)
{
    if (MenuWiring::IsOnStack(viewName))
        Director().PopTo(viewName, false);
    else
        Director().Replace(toDepth, viewName);
}

void TutorialGlobalMenuLayer::SelectedFooter(std::string_view viewName)
{
    const FooterTab tab = TutorialMenuRules::SelectedTab(viewName);
    if (tab == FooterTab::Produce)
        return produce->OnSelected(true);
    if (tab == FooterTab::Member)
        return member->OnSelected(true);
    produce->OnSelected(false);
    member->OnSelected(false);
}

void TutorialGlobalMenuLayer::SetGlobalMenu(bool isOpen, bool isHome)
{
    menu->SetIsOn(isOpen);
    switchMenuButtons->DoSwitch(menu->IsOn(), isHome, false);
}

void TutorialGlobalMenuLayer::OnOpenInnerView()
{
    menu->SetIsOn(false);
    // With both flags false the background, panels and footer all go. The flag set below keeps a
    // later tap on the menu from treating the screen as plain home.
    switchMenuButtons->DoSwitch(false, false, false);
    isEnabledInnerView = true;
}

void TutorialGlobalMenuLayer::OnTransitionEnterView(const TransitionEnter& message)
{
    if (!message.View || message.View->Name().empty())
        return;

    const std::optional<std::string> next =
        message.ToView ? std::optional<std::string>(message.ToView->Name()) : std::nullopt;
    // Runs before the check for a repeated view, so entering the same view again still closes the
    // menu and both lists. A dialog that comes or goes skips it.
    if (TutorialMenuRules::ClosesMenu(TypeOf(message.View), TypeOf(message.ToView))) {
        menu->SetIsOn(false);
        switchMenuButtons->DoSwitch(false, next == ViewNames::TutorialHome, false);
        Broker::Publish(OpenBattleListMessage{false});
        Broker::Publish(OpenPreparationListMessage{false});
        isEnabledInnerView = false;
    }
    // Only a change of view goes on to block taps, move the tab and clear the stage.
    if (next == currentViewName)
        return;

    currentViewName = next;
    SetTapsBlocked(this, true);
    SelectedFooter(next.value_or(""));
    // A general type means that ToView is there, so next holds a name and can be dereferenced. A
    // general TutorialMember view clears the dance scene if its manager exists, while
    // TutorialBattle keeps it.
    if (TypeOf(message.ToView) == ViewType::General && !TutorialMenuRules::KeepsStage(*next)) {
        if (const auto dance = ComponentLocator::GetOrNull<DanceSceneManager>())
            dance->Clear();
    }
}

REGISTER_COMPONENT(TutorialGlobalMenuLayer);

} // namespace
} // namespace Orvel
