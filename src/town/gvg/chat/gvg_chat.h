#pragma once

#include "base/time/date_time.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component.h"
#include "ui/scroll/scroll_settings.h"

#include <string>
#include <vector>

namespace Orvel {

class CanvasGroup;
class ChatStamp;
class CommonPushButton;
class CommonTextField;
class GvgChatMessage;
class InfiniteGridScroll;
class Text;
class TweenAnimation;

namespace Chat {
class ChatStampWindow;
}

namespace GvgChat {

/// One shown line of the war's chat.
struct ChatCellModel {
    explicit ChatCellModel(Ref<GvgChatMessage> line);

    Ref<GvgChatMessage> chatMessage;
    /// A text line's whole text, with its sender; empty for a stamp.
    std::string Message;
    /// A stamp's resource id, for `ChatStamp`.
    std::string StampPath;
    Vector2 CellSize;
};

/// "name: text" as the chat shows a line, in the system's form for the server's own lines.
std::string FormatLine(const GvgChatMessage& line, std::string_view text);

/// The preview shown with the war's screens: the latest line of the player's own battle group, cut to a length.
class GvgChatArea final : public Component {
public:
    void OnWake() override;
    /// Each tap on the preview, which asks for the chat.
    Stream<> OnTapped() const { return tapped; }

    /// What the preview says of the newest line, cut to `limit` characters of name and text.
    static std::string PreviewText(const GvgChatMessage& line, int limit, std::string_view omitFormatKey);

private:
    void Refresh(bool isSkipAnimation);

    Handle<Text> chatText;
    int chatTextLimit = 0;
    std::string omitFormatLocalization;
    Handle<CommonPushButton> button;
    Handle<CanvasGroup> canvasGroup;
    Handle<ChatStamp> chatStamp;
    Handle<TweenAnimation> chatStampTweener;
    FIELDS(chatText, chatTextLimit, omitFormatLocalization, button, canvasGroup, chatStamp, chatStampTweener)

    Subject<> tapped;
};

/// Opens the chat; it answers only once the war is described, and only in the player's own battle group.
class GvgChatButton final : public Component {
public:
    void OnWake() override;
    void OnEnable() override;
    /// Each tap, which asks for the chat.
    Stream<> OnTapped() const { return tapped; }

private:
    Handle<CommonPushButton> button;
    FIELDS(button)

    Subject<> tapped;
};

class GvgChatListCell final : public VariableScrollSizeCell {
public:
    void Setup(const ChatCellModel& model);
    void SetSize(Vector2 size) override;

private:
    Handle<Text> messageText;
    Handle<EngineObject> goStamp;
    Handle<Text> stampSendPlayerNameText;
    Handle<ChatStamp> stampImage;
    FIELDS(messageText, goStamp, stampSendPlayerNameText, stampImage)

    uint64_t shownSerial = 0;
    bool isShown = false;
};

/// The lines of the chat in the server's order. Only lines that are new are measured.
class GvgChatList final : public Component {
public:
    void OnWake() override;

    void Refresh();
    void ScrollToBottom();

    const std::vector<ChatCellModel>& Models() const { return models; }
    /// How many lines were measured since the list was made.
    int MeasuredCount() const { return measuredCount; }

private:
    /// Sizes a new line's cell.
    void Measure(ChatCellModel& model);

    Handle<InfiniteGridScroll> gridScroll;
    Handle<EngineObject> goEmptyMessage;
    Vector2 baseCellSize{640, 20};
    float stampCellHeight = 118;
    Handle<Text> targetPrototypeText;
    FIELDS(gridScroll, goEmptyMessage, baseCellSize, stampCellHeight, targetPrototypeText)

    bool isScrollBottom = true;
    std::vector<ChatCellModel> models;
    int measuredCount = 0;
};

class GvgChatWriteButton;

/// The opened chat: its list, the stamp picker and the rules of posting.
class GvgChatDetailArea final : public Component {
public:
    void OnWake() override;
    /// Opens the chat, unless it is open or still moving.
    void Ask();
    /// True each time the chat opens, false each time it closes.
    Stream<bool> OnShown() const { return shown; }
    /// The back key's turn: an open chat closes, as its close button closes it, and says so; a closed one is left.
    bool Dismiss();

private:
    bool CanOpenOrClose() const;
    void Open();
    void Close();
    void BlockTaps(std::function<void()> then);
    /// Whether a post may go now; shows why not.
    bool CheckSend();
    void SubmitText(const std::string& text);
    void SubmitStamp(int stampId);
    void ShowBanDialog();

    Handle<EngineObject> goRoot;
    Handle<CommonPushButton> backgroundButton;
    Handle<CommonPushButton> closeButton;
    Handle<GvgChatList> chatList;
    Handle<Chat::ChatStampWindow> stampWindow;
    Handle<TweenAnimation> chatListAnimation;
    Handle<GvgChatWriteButton> writeButton;
    float animationDuration = 0;
    float sendChatInterval = 1;
    FIELDS(goRoot, backgroundButton, closeButton, chatList, stampWindow, chatListAnimation, writeButton,
           animationDuration, sendChatInterval)

    Subscription animationCompleteDisposable;
    bool isAnimating = false;
    DateTimeOffset prevSendChatTime = DateTimeOffset::MinValue();
    bool isOpen = false;
    Subject<bool> shown;
};

/// Collects a line to post. A text left unsent waits for the next write button, on whichever screen.
class GvgChatWriteButton final : public Component {
public:
    void OnWake() override;
    void OnEnable() override;
    /// The text written, each time the send button is tapped.
    Stream<std::string> OnSubmitted() const { return submitted; }

    static std::string& TypingMessage();

private:
    Handle<CommonPushButton> button;
    Handle<CommonTextField> inputField;
    FIELDS(button, inputField)

    Subject<std::string> submitted;
};

} // namespace GvgChat
} // namespace Orvel
