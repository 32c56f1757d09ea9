#pragma once

#include "messages/chat_enums.h"

namespace Orvel {

/// Opens or closes the chat window.
struct OpenChatMessage {
    bool IsOpen = false;
    bool IsSelectTab = false;
    /// Counts only with `IsSelectTab`.
    Chat::ChatTabType TabType = Chat::ChatTabType::World;
    bool IsCheckNewMessage = false;
};

/// Shows or hides the new-message badge of a tab.
struct UpdateTabBadge {
    Chat::ChatTabType TargetTabType{};
    bool IsEnabled = false;
};

/// Has a tab's list drawn again.
struct RefreshChatWindow {
    Chat::ChatTabType TargetTabType{};
    /// Asks the server for messages first.
    bool IsApiRequest = false;
};

/// A stamp was received as an item.
struct UpdateChatStampEntity {};

/// The list of blocked players changed.
struct UpdateBlockPlayers {};

} // namespace Orvel
