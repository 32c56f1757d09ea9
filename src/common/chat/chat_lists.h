#pragma once

#include "engine/scene/engine_object.h"
#include "network/entities/guild/chat_types.h"

namespace Orvel {

class CanvasGroup;
class CommonPushButton;
class CommonPushButtonGroup;
class DragDetector;
class InfiniteGridScroll;
class Text;
class TweenAnimation;
class UILocalizationText;
class UnreadHeadMessage;
struct ChatMessage;

namespace Chat {

/// What a list says in place of messages.
class EmptyMessage final : public Component {
public:
    void Setup(bool isEnabled, bool isGuildChatUnavailable);

private:
    std::string normalTitleKey;
    std::string normalMessageKey;
    std::string unavailableGuildTitleKey;
    std::string unavailableGuildMessageKey;
    Handle<UILocalizationText> title;
    Handle<UILocalizationText> message;
    FIELDS(normalTitleKey, normalMessageKey, unavailableGuildTitleKey, unavailableGuildMessageKey, title, message)
};

/// The guild's tab, for a player who is in none.
bool IsGuildChatUnavailable(ChatTabType tabType);

/// The messages that the chat entity holds of one chat, oldest at the top. Pulling past the top loads older ones.
class ChatListBase : public Component {
public:
    /// As a start serial: from the newest message, with no jump to any.
    static constexpr int64_t NoSerial = -1;

    virtual void Initialize();
    virtual void Refresh(bool isApiRequest, int64_t startSerial = NoSerial) = 0;

protected:
    virtual ChatType ShownType() const = 0;
    /// How many lines make a text too tall for the base cell.
    virtual int VariableLine() const = 0;

    /// Shows what the entity holds.
    void SetupScroll();
    void SetupEmptyMessage();
    void RequestMessages(int64_t startSerial, std::function<void()> done);

    ChatTabType chatTabType = ChatTabType::Group;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<DragDetector> dragDetector;
    Handle<EmptyMessage> emptyMessage;
    Vector2 baseCellSize{725, 80};
    Vector2 stampCellSize{725, 236};
    /// In the style and of the width of a message.
    Handle<Text> targetPrototypeText;
    float addDateHeightDiff = 43;
    float lineHeightDiff = 22;
    float textLimitHeight = 300;
    FIELDS(chatTabType, gridScroll, dragDetector, emptyMessage, baseCellSize, stampCellSize, targetPrototypeText,
           addDateHeightDiff, lineHeightDiff, textLimitHeight)

    std::vector<Ref<ChatMessage>> currentMessageList;
    /// The message that the next set-up scrolls to.
    int64_t currentPositionSerial = 0;

private:
    Vector2 CellSizeOf(const ChatMessage& message) const;
    void OnReachedTop();
    void OnAddLoadCellData();

    bool isDragging = false;
    bool isEndTop = false;
    /// A list that is being filled passes the top without the player's doing.
    bool isSettingUp = false;
    int64_t lastRequestStartSerial = 0;
};

/// The fold-out panel of a guild's pinned messages.
class FixedMessages final : public ChatListBase {
public:
    void Initialize() override;
    void Refresh(bool isApiRequest, int64_t startSerial = NoSerial) override;
    void ForceSetupScroll() { SetupScroll(); }
    /// Hidden, and folded, where the tab has nothing that could be pinned.
    void SetShown(bool isShown);

private:
    ChatType ShownType() const override { return ToChatType(chatTabType, true); }
    int VariableLine() const override { return 2; }

    void Show();
    void OnClickOpen();
    void ReadWithUpdateBadge();

    Handle<UnreadHeadMessage> unreadHeadMessage;
    Handle<CommonPushButton> openCloseButton;
    Handle<CanvasGroup> messagesFadeGroup;
    std::vector<Handle<TweenAnimation>> openCloseAnimations;
    std::string openTweenKey = "FixedWindowOpen";
    std::string closeTweenKey = "FixedWindowClose";
    FIELDS_WITH_BASE(ChatListBase, unreadHeadMessage, openCloseButton, messagesFadeGroup, openCloseAnimations,
                     openTweenKey, closeTweenKey)

    bool isOpen = false;
    int64_t displayedMessageSerialNumber = 0;
};

/// The list of one tab. It shows itself when its tab is chosen.
class ChatList final : public ChatListBase {
public:
    void Initialize() override;
    void Refresh(bool isApiRequest, int64_t startSerial = NoSerial) override;

private:
    ChatType ShownType() const override { return ToChatType(chatTabType); }
    int VariableLine() const override { return 4; }

    bool IsApiRequestRequired() const;
    void Show();
    void OnGuildChanged();

    Handle<CommonPushButtonGroup> buttonGroup;
    Handle<TweenAnimation> fader;
    OptionalHandle<FixedMessages> fixedMessages;
    FIELDS_WITH_BASE(ChatListBase, buttonGroup, fader, fixedMessages)
};

/// The tabs' buttons are in the order of the tabs.
ChatTabType TabOf(const CommonPushButton& button);

} // namespace Chat
} // namespace Orvel
