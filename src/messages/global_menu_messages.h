#pragma once

#include <string>

namespace Orvel {

struct OpenBattleListMessage {
    bool IsOpen = false;
};

struct OpenPreparationListMessage {
    bool IsOpen = false;
};

struct OpenOtherListMessage {
    bool IsOpen = false;
};

/// Has the battle list built again.
struct BattleListRefreshMessage {};

/// The arena's add-challenge dialog, opened from the battle list, was refused: the list tells the player why and reads
/// the arena again, and the screen it closed over has nothing new to read.
struct ArenaChallengePurchaseRefusedMessage {};

/// Shows the whole menu, or hides it and lets touches through.
struct GlobalMenuActiveMessage {
    bool IsActive = false;
};

/// Reveals the menu, which starts out invisible.
struct RootCanvasGroupFade {
    bool IsActive = false;
    bool IsAnimated = false;
};

/// Shows or hides the header's menu button.
struct GlobalMenuButtonActiveMessage {
    bool IsActive = false;
};

struct GlobalHeaderHelpButtonActiveMessage {
    bool IsActive = false;
};

struct GlobalHeaderChatButtonActiveMessage {
    bool IsActive = false;
};

/// Shows or hides the menu, help and chat buttons together.
struct GlobalHeaderButtonsActiveMessage {
    bool IsActive = false;
};

/// Slides the menu out or in.
struct ForceSwitchGlobalMenuMessage {
    bool IsOpen = false;
    /// Arranges the wallet area as on the home screen.
    bool IsHome = false;
};

/// Goes to a view as a footer button would. It is dropped while a transition runs.
struct GlobalMenuTransition {
    std::string ViewName;
};

} // namespace Orvel
