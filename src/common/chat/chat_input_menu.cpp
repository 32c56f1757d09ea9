#include "base/log.h"
#include "base/text/text.h"
#include "common/chat/chat_lists.h"
#include "common/chat/chat_stamps.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_text_field.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "messages/guild_messages.h"
#include "network/api_request_task.h"
#include "network/apis/guild/chat.h"
#include "network/entities/player/player_entity.h"

namespace Orvel::Chat {
namespace {

/// The bar that posts a text or a stamp to the chosen tab, and then makes the player wait before another of that kind.
class InputMenu final : public Component {
public:
    void OnWake() override;

private:
    static constexpr int NoStamp = 0;

    void OnChangeTab(const CommonPushButton& tabButton);
    /// Covers the input where nothing may be posted: the guild's tab of a player in no guild.
    void BlockInputArea();
    void OnEndEditMessage(std::string text);
    void UpdateSubmitButtonColor();
    void OnSubmit(int stampId);
    void StartPostIntervalTimer(bool isStamp);
    bool& IsWaiting(bool isStamp) { return isStamp ? isPostStampInterval : isPostInterval; }

    /// After a text and after a stamp, for a player below `changePostIntervalRank`.
    int postIntervalSecondsLong = 10;
    int postIntervalSecondsStamp = 5;
    int postIntervalSeconds = 3;
    int changePostIntervalRank = 10;
    Handle<CommonPushButtonGroup> buttonGroup;
    Handle<CommonTextField> inputMessage;
    Handle<CommonPushButton> submitButton;
    Handle<CommonPushButton> stampButton;
    Handle<EngineObject> blockInputImage;
    Handle<ChatStampWindow> chatStampWindow;
    FIELDS(postIntervalSecondsLong, postIntervalSecondsStamp, postIntervalSeconds, changePostIntervalRank, buttonGroup,
           inputMessage, submitButton, stampButton, blockInputImage, chatStampWindow)

    ChatTabType currentTabType = ChatTabType::World;
    std::string currentInputMessage;
    bool isPostInterval = false;
    bool isPostStampInterval = false;
};

void InputMenu::OnWake()
{
    buttonGroup->OnUpdateSelectButton().Subscribe(
        this, [this](const Handle<CommonPushButton>& button) { OnChangeTab(*button); });
    inputMessage->GetInputField()->OnEndEdit().Subscribe(this,
                                                         [this](const std::string& text) { OnEndEditMessage(text); });
    submitButton->OnClickUp().Subscribe(this, [this] { OnSubmit(NoStamp); });
    stampButton->OnClickUp().Subscribe(this, [this] { chatStampWindow->OnClickOpen(); });
    Broker::Receive<SubmitChatStamp>().Subscribe(this, [this](const SubmitChatStamp& chosen) {
        if (!chosen.IsRequestToZem && IsActiveInHierarchy())
            OnSubmit(chosen.StampId);
    });
    // She may leave or join a guild with the guild's tab chosen: the cover follows her at once, not at the next tab.
    Broker::Receive<UpdateGuildEntityMessage>().Subscribe(this, [this] { BlockInputArea(); });
    UpdateSubmitButtonColor();
}

void InputMenu::OnChangeTab(const CommonPushButton& tabButton)
{
    currentTabType = TabOf(tabButton);
    BlockInputArea();
}

void InputMenu::BlockInputArea()
{
    const bool isBlocked = IsGuildChatUnavailable(currentTabType);
    blockInputImage->SetActive(isBlocked);
    // The stamps post to the same tab, so they go with the input.
    if (isBlocked)
        chatStampWindow->Open(false);
}

void InputMenu::OnEndEditMessage(std::string text)
{
    currentInputMessage = std::move(text);
    UpdateSubmitButtonColor();
}

void InputMenu::UpdateSubmitButtonColor()
{
    submitButton->SetColor(!IsBlank(currentInputMessage));
}

void InputMenu::OnSubmit(int stampId)
{
    const bool isStamp = stampId != NoStamp;
    if (!isStamp && IsBlank(currentInputMessage))
        return;
    if (IsGuildChatUnavailable(currentTabType))
        return;
    if (IsWaiting(isStamp))
        return ShowLocalizedToast(this, "CommonChatLayer-IntervalToast");
    if (isStamp)
        LogInfo("OnSubmit stampId: {0}", stampId);

    QueueRequest(ChatPostMessageRequest(currentTabType, false, currentInputMessage, stampId), this,
                 [this, isStamp, stampId](const auto&) {
                     if (isStamp)
                         chatStampWindow->OnRefreshRecentList(stampId);
                     StartPostIntervalTimer(isStamp);
                 });
    inputMessage->UpdateInputFieldText("");
    OnEndEditMessage("");
}

void InputMenu::StartPostIntervalTimer(bool isStamp)
{
    const bool isNewcomer = EntityRepository::Get<PlayerEntity>()->Player->Rank() < changePostIntervalRank;
    const int newcomersWait = isStamp ? postIntervalSecondsStamp : postIntervalSecondsLong;
    IsWaiting(isStamp) = true;
    RunAfter(this, isNewcomer ? newcomersWait : postIntervalSeconds, [this, isStamp] { IsWaiting(isStamp) = false; });
}

} // namespace

REGISTER_COMPONENT(InputMenu);

} // namespace Orvel::Chat
