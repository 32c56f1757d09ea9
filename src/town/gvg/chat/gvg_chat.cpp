/*
 * Shows the guild war's chat, from the one-line preview and the button that ask for it to the
 * opened list with its stamp picker and text entry. The lines themselves live in the war entity's
 * ChatMessageList; messages on the GvgZemMessageBroker only say that it changed, and the preview
 * and the list then read it again. The list keeps its own models sorted by SerialNumber, so a line
 * already measured is reused when the list is laid out anew. Posts go the other way, from the
 * write button or the stamp broker through the opened chat's checks to GvgZemHandler. The text
 * being typed is shared by all write buttons through one static string.
 */
#include "town/gvg/chat/gvg_chat.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/text/text.h"
#include "common/chat/chat_stamps.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/thumbnails/pictures.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_text_field.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/error_table.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/social/chat.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/models/gvg/gvg_chat_message.h"
#include "town/gvg/gvg_messages.h"
#include "town/gvg/gvg_utility.h"
#include "town/gvg/gvg_zem_handler.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_director.h"
#include "view/view_names.h"

#include <algorithm>

namespace Orvel::GvgChat {
namespace {

std::string StampResourceOf(int stampId)
{
    // A stamp id without a row logs an error and yields an empty path.
    const Row<ChatStampData> row = Table<ChatStampData>().FirstOrDefaultWithErrorLog(stampId);
    return row ? std::to_string(row->ResourceId) : std::string();
}

} // namespace

std::string FormatLine(const GvgChatMessage& line, std::string_view text)
{
    return LocalizationText::Format(line.IsSystemMessage ? "TownGvgChatSystemMessage" : "TownGvgChatMessage",
                                    line.PlayerName, text);
}

ChatCellModel::ChatCellModel(Ref<GvgChatMessage> line) : chatMessage(std::move(line))
{
    // Reads the member and not the parameter, which was moved from in the initializer list.
    // CellSize stays unset here; GvgChatList::Measure fills it.
    if (chatMessage->IsStamp())
        StampPath = StampResourceOf(chatMessage->StampId);
    else
        Message = FormatLine(*chatMessage, chatMessage->Message);
}

// The preview.

void GvgChatArea::OnWake()
{
    chatText->SetText("");
    canvasGroup->SetAlpha(0);
    canvasGroup->SetInteractable(false);
    canvasGroup->SetBlocksRaycasts(false);
    // A tap is only published; opening the chat is left to whoever subscribes to OnTapped.
    button->OnClickUp().Subscribe(this, [this] { tapped.Publish(); });
    GvgZemMessageBroker::Broker().Receive<UpdateChatMessage>().Subscribe(
        this, [this](const UpdateChatMessage& update) { Refresh(update.IsSkipAnimation); });
}

std::string GvgChatArea::PreviewText(const GvgChatMessage& line, int limit, std::string_view omitFormatKey)
{
    // A stamp has no text to show, so its preview is the line's format around the name and an
    // empty text.
    const std::string text = line.IsStamp() ? std::string() : line.Message;
    const int nameLength = Utf16Length(line.PlayerName);
    // Name and text share the limit, counted in UTF-16 units; what the format itself adds is not
    // counted. With a limit of 10 and a name of 4, a text of 6 passes whole, while one of 12 keeps
    // its first 6 units and is wrapped in the omit format.
    if (nameLength + Utf16Length(text) <= limit)
        return FormatLine(line, text);
    // A name longer than the limit would make the length negative, so it is held at 0: the name
    // stays whole and the text goes.
    const std::string kept = Utf16Substring(text, 0, std::max(limit - nameLength, 0));
    return LocalizationText::Format(omitFormatKey, FormatLine(line, kept));
}

void GvgChatArea::Refresh(bool isSkipAnimation)
{
    const GvgEntity& war = GvgUtility::War();
    // Also guards the search below, whose result is dereferenced: past the early return the list
    // has at least one line.
    const bool isVisible = war.IsOwnTour && !war.ChatMessageList.empty();
    canvasGroup->SetAlpha(isVisible ? 1 : 0);
    canvasGroup->SetInteractable(isVisible);
    canvasGroup->SetBlocksRaycasts(isVisible);
    // Hidden first on each refresh, so that a stamp does not stay up when the newest line is now a
    // text or the preview is hidden.
    chatStamp->GetObject()->SetActive(false);
    if (!isVisible)
        return;

    // Searched by serial number because the entity keeps lines as they arrived, and older history
    // can stand last.
    const auto newest = std::ranges::max_element(war.ChatMessageList, {},
                                                 [](const Ref<GvgChatMessage>& line) { return line->SerialNumber; });
    const GvgChatMessage& line = **newest;
    chatText->SetText(PreviewText(line, chatTextLimit, omitFormatLocalization));
    if (!line.IsStamp())
        return;
    chatStamp->GetObject()->SetActive(true);
    chatStamp->Setup(StampResourceOf(line.StampId));
    // Complete puts the stamp straight into its final state; Restart plays its entrance from the
    // beginning.
    if (isSkipAnimation)
        chatStampTweener->Complete();
    else
        chatStampTweener->Restart();
}

// The button.

void GvgChatButton::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { tapped.Publish(); });
}

void GvgChatButton::OnEnable()
{
    // Read only when the button is enabled; a change of the war while it stays enabled shows at
    // the next enabling.
    const GvgEntity& war = GvgUtility::War();
    button->SetInteractable(war.IsInitializedZem && war.IsOwnTour);
}

// A line of the list.

void GvgChatListCell::Setup(const ChatCellModel& model)
{
    // Cells are reused as the list scrolls and are bound again on refreshes, so a cell that
    // already shows this line keeps its contents. The serial number alone decides, which relies on
    // a line's content not changing under the same number. isShown tells a fresh cell from one
    // that shows serial 0.
    if (isShown && shownSerial == model.chatMessage->SerialNumber)
        return;
    isShown = true;
    shownSerial = model.chatMessage->SerialNumber;
    const bool isStamp = model.chatMessage->IsStamp();
    // Both objects are switched each time, since a reused cell may have held the other kind. A
    // text line has its sender inside Message; a stamp needs the separate name text.
    messageText->GetObject()->SetActive(!isStamp);
    goStamp->SetActive(isStamp);
    if (isStamp) {
        stampSendPlayerNameText->SetText(model.chatMessage->PlayerName);
        stampImage->Setup(model.StampPath);
    } else {
        messageText->SetText(model.Message);
    }
}

void GvgChatListCell::SetSize(Vector2 size)
{
    GetRectTransform()->SetSizeDelta(size);
}

// The list.

void GvgChatList::OnWake()
{
    targetPrototypeText->GetObject()->SetActive(false);
    goEmptyMessage->SetActive(false);
    // The list makes as many cells as lines of the prototype's height fill its window: the prototype takes the height
    // of the shortest line, one of text, so that the window's last line has a cell too.
    targetPrototypeText->GetRectTransform()->SetSizeDelta({baseCellSize.x, 0});
    // Any single-line text gives the height of one line. If that is 24 and baseCellSize.y is 20,
    // the prototype becomes 44 high. This has to be done before Initialize below.
    targetPrototypeText->SetText("|");
    const Handle<RectTransform> prototype = gridScroll->Settings().CellPrototype()->GetRectTransform();
    prototype->SetSizeDelta({prototype->Size().x, targetPrototypeText->PreferredHeight() + baseCellSize.y});
    // Judged by where the content stands now: the scroller's own flag of its end is set only as it lays its cells out.
    gridScroll->GetScrollRect()->OnValueChanged().Subscribe(
        this, [this](Vector2) { isScrollBottom = !gridScroll->IsScroll() || gridScroll->EndDistance() <= 1; });
    gridScroll->Initialize();
}

void GvgChatList::Measure(ChatCellModel& model)
{
    // Measuring lays out text, which is the costly part of a refresh; the counter lets callers see
    // how often it happened.
    ++measuredCount;
    float height = stampCellHeight;
    if (!model.chatMessage->IsStamp()) {
        // The width is fixed before the height is asked for, because wrapping depends on it. A
        // text 48 high gives a cell of 68 with the default padding of 20, and a stamp gives 118 +
        // 20 = 138.
        targetPrototypeText->GetRectTransform()->SetSizeDelta({baseCellSize.x, 0});
        targetPrototypeText->SetText(model.Message);
        height = targetPrototypeText->PreferredHeight();
    }
    model.CellSize = {baseCellSize.x, height + baseCellSize.y};
}

void GvgChatList::Refresh()
{
    const std::vector<Ref<GvgChatMessage>>& lines = GvgUtility::War().ChatMessageList;
    const auto bySerial = [](const Ref<GvgChatMessage>& line) { return line->SerialNumber; };
    // The entity keeps the newest lines: once it holds all that it keeps, a new one drops the oldest, and the count
    // alone stays as it was.
    if (!models.empty() && models.size() == lines.size()) {
        const auto [oldest, newest] = std::ranges::minmax_element(lines, {}, bySerial);
        if ((*oldest)->SerialNumber == models.front().chatMessage->SerialNumber &&
            (*newest)->SerialNumber == models.back().chatMessage->SerialNumber)
            return;
    }
    // A list filled for the first time opens on its newest line, whatever a move of its empty content told before.
    const bool isFollowing = isScrollBottom || models.empty();

    // Mostly the new lines came last and follow all that are shown: only they are read and measured, and the list
    // grows by them. When those at the end do not make up the whole difference, the list is laid out anew.
    const uint64_t lastShown = models.empty() ? 0 : models.back().chatMessage->SerialNumber;
    auto first = lines.end();
    while (!models.empty() && first != lines.begin() && (*std::prev(first))->SerialNumber > lastShown)
        --first;
    std::vector<Ref<GvgChatMessage>> later(first, lines.end());
    std::ranges::sort(later, {}, bySerial);

    if (!models.empty() && models.size() + later.size() == lines.size()) {
        std::vector<Vector2> sizes;
        sizes.reserve(later.size());
        for (const Ref<GvgChatMessage>& line : later) {
            // The cell callback reads models by index, so the models and the sizes handed to the
            // scroller must grow by the same lines in the same order.
            Measure(models.emplace_back(line));
            sizes.push_back(models.back().CellSize);
        }
        gridScroll->Settings().AsVariableScrollSize()->Add(sizes);
    } else {
        // A history answer fills in older lines: the entity keeps them as they came, the list in the server's order.
        std::vector<Ref<GvgChatMessage>> sorted = lines;
        std::ranges::sort(sorted, {}, bySerial);
        std::vector<ChatCellModel> next;
        next.reserve(sorted.size());
        size_t old = 0;
        // Merges two sorted sequences: models whose line was dropped are skipped, those with an
        // equal serial are moved over with their size, and only the rest are measured. With 1 to
        // 50 shown and 2 to 51 kept, 1 is skipped, 49 are reused and 51 is measured.
        for (const Ref<GvgChatMessage>& line : sorted) {
            while (old < models.size() && models[old].chatMessage->SerialNumber < line->SerialNumber)
                ++old;
            if (old < models.size() && models[old].chatMessage->SerialNumber == line->SerialNumber)
                next.push_back(std::move(models[old++]));
            else
                Measure(next.emplace_back(line));
        }
        // Replaced before the binding, whose callback looks into this member each time and so also
        // serves lines appended later without being bound again.
        models = std::move(next);
        // Lines that come later are added to the sizes that this binding lays out.
        gridScroll->BindCells(Select(models, [](const ChatCellModel& model) { return model.CellSize; }),
                              [this](InfiniteGridCell& cell) {
                                  if (auto* const shown = dynamic_cast<GvgChatListCell*>(&cell);
                                      shown && cell.Index() < std::ssize(models))
                                      shown->Setup(models[static_cast<size_t>(cell.Index())]);
                              });
    }
    targetPrototypeText->GetObject()->SetActive(false);
    gridScroll->Refresh();
    goEmptyMessage->SetActive(models.empty());
    // Comes after the scroller's refresh, so that the end it moves to includes the new lines. A
    // player who has scrolled up to read is left in place.
    if (isFollowing)
        ScrollToBottom();
}

void GvgChatList::ScrollToBottom()
{
    gridScroll->ScrollToBottom();
    isScrollBottom = true;
}

// The opened chat.

void GvgChatDetailArea::OnWake()
{
    // The stamp broker is not this chat's own, so only stamps meant for the war's connection are
    // taken, and only while this chat is open.
    Broker::Receive<Chat::SubmitChatStamp>().Subscribe(this, [this](const Chat::SubmitChatStamp& stamp) {
        if (stamp.IsRequestToZem && IsActiveInHierarchy() && isOpen)
            SubmitStamp(stamp.StampId);
    });
    writeButton->OnSubmitted().Subscribe(this, [this](const std::string& text) {
        if (IsActiveInHierarchy())
            SubmitText(text);
    });
    // A closed chat ignores updates; Open catches up by refreshing or by asking for the history.
    const auto refresh = [this] {
        if (IsActiveInHierarchy() && isOpen)
            chatList->Refresh();
    };
    GvgZemMessageBroker::Broker().Receive<UpdateChatMessage>().Subscribe(this, refresh);
    GvgZemMessageBroker::Broker().Receive<ZemReceivedResponseGetChatMessages>().Subscribe(this, refresh);
    for (const Handle<CommonPushButton>& button : {backgroundButton, closeButton})
        button->OnClickUp().Subscribe(this, [this] {
            if (CanOpenOrClose())
                Close();
        });
    goRoot->SetActive(false);
}

void GvgChatDetailArea::Ask()
{
    // The root stays active until the closing movement has ended, so a chat on its way out cannot
    // be opened again.
    if (!goRoot->IsActiveSelf() && CanOpenOrClose())
        Open();
}

bool GvgChatDetailArea::Dismiss()
{
    // isOpen falls as soon as closing begins. While the chat is still opening, the key is consumed
    // but nothing closes.
    if (!isOpen)
        return false;
    if (CanOpenOrClose()) {
        closeButton->PlaySe();
        Close();
    }
    return true;
}

bool GvgChatDetailArea::CanOpenOrClose() const
{
    // The tween and the timer of BlockTaps have separate durations, so both must have ended.
    return IsActiveInHierarchy() && !chatListAnimation->IsPlaying() && !isAnimating;
}

void GvgChatDetailArea::Open()
{
    // Set before the request below, because the answer's handler refreshes the list only while
    // isOpen holds.
    isOpen = true;
    goRoot->SetActive(true);
    shown.Publish(true);
    stampWindow->Open(true);
    chatListAnimation->Restart();
    // Marks the list as being at its bottom, so the refresh that follows, now or when the history
    // arrives, ends on the newest line.
    chatList->ScrollToBottom();
    const Ref<GvgEntity> war = EntityRepository::Get<GvgEntity>();
    const auto zem = ComponentLocator::GetOrNull<GvgZemHandler>();
    // When history is missing, the list is filled by the answer's message; otherwise it is
    // refreshed at once from what the entity holds.
    if (war->IsNeedRequestChatMessages && zem)
        zem->RequestGetChatMessages(war->RequestChatMessagesSerialNumber);
    else
        chatList->Refresh();
    BlockTaps(nullptr);
}

void GvgChatDetailArea::Close()
{
    isOpen = false;
    stampWindow->Open(false);
    chatListAnimation->PlayBackwards();
    // The root is switched off only after animationDuration, so the backward animation can still
    // be seen.
    BlockTaps([this] { goRoot->SetActive(false); });
    shown.Publish(false);
}

void GvgChatDetailArea::BlockTaps(std::function<void()> then)
{
    SetTapsBlocked(this, true);
    isAnimating = true;
    // Drops a pending timer, so that only the newest call's continuation runs.
    animationCompleteDisposable.Dispose();
    animationCompleteDisposable = RunAfter(this, animationDuration, [this, then = std::move(then)] {
        SetTapsBlocked(this, false);
        isAnimating = false;
        animationCompleteDisposable = {};
        if (then)
            then();
    });
}

bool GvgChatDetailArea::CheckSend()
{
    const DateTimeOffset now = ServerDateTime::Now();
    // Ticks are turned into seconds as a double, so fractions count: with an interval of 1, a post
    // 0.8 or exactly 1 second after the last is refused. The initial MinValue lets the first post
    // through.
    const double since = static_cast<double>(now.UtcTicks() - prevSendChatTime.UtcTicks()) / TimeSpan::TicksPerSecond;
    if (since <= sendChatInterval) {
        ShowLocalizedToast(this, "GvgSendChatInterval-Toast");
        return false;
    }
    // Comes after the interval check, so a banned player who taps too quickly sees the toast and
    // not the dialog.
    if (GvgUtility::War().IsChatBanned) {
        ShowBanDialog();
        return false;
    }
    return true;
}

void GvgChatDetailArea::SubmitText(const std::string& text)
{
    if (text.empty() || !CheckSend())
        return;
    if (const auto zem = ComponentLocator::GetOrNull<GvgZemHandler>())
        zem->PostChatMessage(text);
    prevSendChatTime = ServerDateTime::Now();
}

void GvgChatDetailArea::SubmitStamp(int stampId)
{
    if (!CheckSend())
        return;
    const auto zem = ComponentLocator::GetOrNull<GvgZemHandler>();
    // The recent stamps are updated only when the handler reports the stamp as posted.
    if (zem && zem->PostChatStamp(stampId))
        stampWindow->OnRefreshRecentList(stampId);
    prevSendChatTime = ServerDateTime::Now();
}

void GvgChatDetailArea::ShowBanDialog()
{
    constexpr ErrorNameType banned = ErrorNameType::OrvelPlayerBanishedPlayerChatBannedError;
    // Title and message come from the error table, so without a row there is nothing to show and
    // only the log tells of it.
    const Row<ErrorData> error = ToErrorData(banned);
    if (!error) {
        LogError("{0} : no such ErrorNameType", ToInt(banned));
        return;
    }
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(error->Title);
    box->SetMessage(error->Message);
    box->SetBackButton(LocalizationText::Get("dialog_button_back"));
    ViewDirector::Current().Push(ViewNames::CommonDialog, box);
}

// Writing.

std::string& GvgChatWriteButton::TypingMessage()
{
    static std::string typingMessage;
    return typingMessage;
}

void GvgChatWriteButton::OnWake()
{
    // The text is kept when editing ends, so it outlives this button and can be taken up by
    // another one.
    inputField->GetInputField()->OnEndEdit().Subscribe(this, [](const std::string& text) { TypingMessage() = text; });
    button->OnClickUp().Subscribe(this, [this] {
        // Must be a copy: TypingMessage returns a reference to the shared string, which the next
        // line empties. Clearing before publishing also means that subscribers find the field
        // already blank.
        const std::string text = TypingMessage();
        TypingMessage().clear();
        inputField->UpdateInputFieldText("");
        submitted.Publish(text);
    });
}

void GvgChatWriteButton::OnEnable()
{
    inputField->UpdateInputFieldText(TypingMessage());
}

REGISTER_COMPONENT(GvgChatArea);
REGISTER_COMPONENT(GvgChatButton);
REGISTER_COMPONENT(GvgChatListCell);
REGISTER_COMPONENT(GvgChatList);
REGISTER_COMPONENT(GvgChatDetailArea);
REGISTER_COMPONENT(GvgChatWriteButton);

} // namespace Orvel::GvgChat
