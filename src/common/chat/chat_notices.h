#pragma once

#include "engine/scene/component.h"
#include "network/entities/guild/chat_types.h"

namespace Orvel {

class Button;
class Text;
class TweenAnimation;
struct ChatMessage;
struct UpdateTabBadge;

/// Shows which tabs of the chat window have unread messages, and passes it on to the header's chat button.
class TabBadgeUpdater : public Component {
public:
    void OnWake() override;

private:
    void Show(const UpdateTabBadge& badge);

    /// In the order of the tabs.
    std::vector<Handle<EngineObject>> targets;
    /// The tabs that light the header's badge too. That badge follows the last news of any tab.
    std::vector<Chat::ChatTabType> globalMenuBadgeTargets{Chat::ChatTabType::Group};
    FIELDS(targets, globalMenuBadgeTargets)
};

/// The banner over a tab's list, with the newest pinned message that is still unread.
class UnreadHeadMessage : public Component {
public:
    void OnWake() override;

    void ShowMessage(Chat::ChatTabType tabType, const ChatMessage& message);
    /// Marks the tab's pinned messages as read.
    void OnClickClose(Chat::ChatTabType tabType);

private:
    Handle<EngineObject> banner;
    Handle<Text> timeText;
    Handle<Text> messageText;
    Handle<Button> closeButton;
    /// On nodes of their own.
    Handle<TweenAnimation> openAnimation;
    Handle<TweenAnimation> closeAnimation;
    /// Its text takes the message as {0}.
    std::string messageKey;
    std::string openTweenKey = "FadeIn";
    std::string closeTweenKey = "FadeOut";
    FIELDS(banner, timeText, messageText, closeButton, openAnimation, closeAnimation, messageKey, openTweenKey,
           closeTweenKey)

    Chat::ChatTabType shownTab = Chat::ChatTabType::Group;
};

} // namespace Orvel
