/*
 * Declares a view layer whose set-up is split into wiring the header, wiring the footer and
 * listening for messages, all of it private. Outside code gets a single question to ask, which the
 * badge updater puts before it lights the player's badge. The members named in FIELDS are the
 * layer's parts and settings, while the plain members under that list hold the running state.
 */
#pragma once

#include "view/view_layer.h"

namespace Orvel {

// Forward declarations are enough, as the header names these types only through Handle and
// references.
class CommonLock;
class CommonPushButton;
class EventNews;
class FooterButton;
class GvgTimeNotice;
class MissionGuide;
class SwitchMenuButtons;
class TweenAnimation;
class WalletContents;

/// The header and footer that stay over every screen of the town. They follow the stack of views, and steer it.
class CommonGlobalMenuLayer final : public ViewLayer {
public:
    // While this is false, UIBadgeUpdater ignores ShowBadgeForPlayer, so the player's badge keeps
    // the state it had.
    bool IsUnveiledPlayerEvolution() const;

private:
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;

    void WireHeader();
    void WireFooter();
    void ListenToVisibility();
    void ListenToNavigation();

    void OnClickMenu();
    void OnClickHelpButton();
    void CheckForNews();
    void SetGlobalMenu(bool isOpen, bool isHome);
    void DoSwitch(bool isOn, bool isHome, bool isDefault);
    void ShowWallet(bool isShown);

    void OnTransitionTo(std::string_view viewName, Ref<Properties> properties = {});
    void OnOpenInnerViewMessage(bool isOpen, FooterButton& targetFooterButton);
    void OnTransitionEnterView(const TransitionEnter& message);
    void SelectedFooter(std::string_view viewName);

    void UpdateGuildLock();
    void UpdateBadges() const;

    Handle<CommonPushButton> menu;
    Handle<CommonPushButton> help;
    Handle<CommonPushButton> chat;
    Handle<WalletContents> walletContents;
    Handle<SwitchMenuButtons> switchMenuButtons;
    Handle<FooterButton> home;
    Handle<FooterButton> produce;
    Handle<FooterButton> live;
    Handle<FooterButton> gacha;
    Handle<FooterButton> member;
    Handle<FooterButton> guild;
    Handle<CommonLock> guildLock;
    Handle<FooterButton> archive;
    Handle<EventNews> eventNews;
    Handle<MissionGuide> missionGuide;
    Handle<GvgTimeNotice> gvgTimeNotice;
    float rootFaderDuration = 0.2f;
    /// Forwards takes the wallet away.
    Handle<TweenAnimation> walletTweener;
    std::string unveiledEvolutionDate = "2021-11-04 17:00:00";
    // This list repeats the members declared above it, so the two have to change together.
    FIELDS(menu, help, chat, walletContents, switchMenuButtons, home, produce, live, gacha, member, guild, guildLock,
           archive, eventNews, missionGuide, gvgTimeNotice, rootFaderDuration, walletTweener, unveiledEvolutionDate)

    bool isMenuOpen = false;
    /// A slide-out list is open over the current view.
    bool isEnabledInnerView = false;
    bool isRequestChatCheckNewMessage = false;
    // An owned copy: view names reach the layer as string_view, which does not keep its characters
    // alive.
    std::string currentViewName;
};

} // namespace Orvel
