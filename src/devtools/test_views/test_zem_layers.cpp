/*
 * Provides two screens for trying out realtime links, each link driven by its own client
 * controller. The first connects a sender and a receiver with settings typed in by the tester and
 * a token fetched from a token server; the second obtains its server and token through the game's
 * API. Connection events and payloads come back as broker messages, so the handlers compare the
 * message's client with their own before acting. Once a connection has been asked for, the buttons
 * follow these events. Both layers update their clients with each update step and disconnect them
 * when destroyed.
 */
#include "base/json/json.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "core/settings/world_settings.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "network/api_request_task.h"
#include "network/apis/guild/gvg.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/player/player_entity.h"
#include "realtime/zemps_client_controller.h"
#include "view/view_layer.h"

namespace Orvel::Test {
namespace {

/// What each side shows of its link: its id, its state and who else is there.
std::string CreateStatusLog(const ZempsClientController& controller)
{
    // The log is built line by line: the id, the state, the number of members, and then one line
    // for each member.
    std::string log = fmt::format("ClientId : {0}\n", controller.ClientId());
    switch (controller.CurrentConnectState()) {
    case ConnectState::Disconnected: log += LocalizationText::OwnText("接続状態 : 未接続") + "\n"; break;
    case ConnectState::TryDisconnect: log += LocalizationText::OwnText("接続状態 : 切断試行中") + "\n"; break;
    case ConnectState::Connected: log += LocalizationText::OwnText("接続状態 : 接続中") + "\n"; break;
    case ConnectState::TryConnect: log += LocalizationText::OwnText("接続状態 : 接続試行中") + "\n"; break;
    // A state without a case adds no line, and the rest of the log is still written.
    default: break;
    }
    const std::vector<int> members = controller.ConnectedMembers();
    log += fmt::format("{0} : {1}\n", LocalizationText::OwnText("メンバー数"), members.size());
    // Members are numbered from 1 for the reader: ids 7 and 9 are listed as member 1 with ClientId
    // 7 and member 2 with ClientId 9.
    for (size_t index = 0; index < members.size(); ++index)
        log +=
            fmt::format("{0} {1} : ClientId = {2}\n", LocalizationText::OwnText("メンバー"), index + 1, members[index]);
    return log;
}

/// Two links side by side, a sender and a receiver, to a server that the tester names. What the sender publishes, the
/// receiver shows. The settings of the last connection are remembered.
class TestZemLayer final : public ViewLayer {
public:
    static constexpr std::string_view ConnectSettingsKey = "TestZemLayer.ConnectSettings";
    // OnChangedButtonGroup compares these values with the buttons' Index, so their order has to
    // match the order of the tabs.
    NESTED_ENUM(TabIndex, Sender, Receiver, settings);

    /// What the sender publishes.
    struct TestData {
        int lv = 0;
        std::string message;
        FIELDS(lv, message)
    };

private:
    void OnLayerAppearOnce() override;
    void OnUpdate() override;
    void OnDestroy() override { Terminate(); }
    void OnAppQuit() override { Terminate(); }

    void RestoreSettings();
    bool Connect(bool isSender);
    Routine ConnectWithToken(bool isSender, ConnectSettings settings, std::string tokenServerUrl);
    // A connect button stays usable only when connecting failed at once.
    void OnClickSenderConnect() { senderConnectButton->SetInteractable(!Connect(true)); }
    void OnClickReceiverConnect() { receiverConnectButton->SetInteractable(!Connect(false)); }
    void OnClickSenderDisconnect();
    void OnClickReceiverDisconnect();
    void OnClickSenderSend();
    void OnChangedButtonGroup(const Handle<CommonPushButton>& button);
    void OnZemConnected(const ZempsConnected& message);
    void OnZemDisconnected(const ZempsDisconnected& message);
    void OnZemReceivedPayload(const ZempsReceivedPayload& message);
    void OnZempsUpdateSubscriberInfo(const ZempsUpdateSubscriberInfo& message);
    void UpdateSenderStatusLog() { senderStatusLog->SetText(CreateStatusLog(*sender)); }
    void UpdateReceiverStatusLog() { receiverStatusLog->SetText(CreateStatusLog(*receiver)); }
    void Terminate();

    Handle<CommonPushButtonGroup> buttonGroup;
    Handle<CommonPushButton> backButton;
    Handle<EngineObject> goSender;
    Handle<EngineObject> goReceiver;
    Handle<EngineObject> goSettings;
    Handle<CommonPushButton> senderConnectButton;
    Handle<CommonPushButton> senderDisconnectButton;
    Handle<CommonPushButton> senderSendButton;
    Handle<InputField> senderMessageInput;
    Handle<InputField> senderLvInput;
    Handle<Text> senderStatusLog;
    Handle<CommonPushButton> receiverConnectButton;
    Handle<CommonPushButton> receiverDisconnectButton;
    Handle<Text> receiverMessage;
    Handle<Text> receiverLv;
    Handle<Text> receiverStatusLog;
    Handle<InputField> settingsServerAddressInput;
    Handle<InputField> settingsServerPortInput;
    Handle<InputField> settingsTokenServerUrlInput;
    Handle<InputField> settingsKeepAliveInput;
    Handle<InputField> settingsTopicInput;
    FIELDS(buttonGroup, backButton, goSender, goReceiver, goSettings, senderConnectButton, senderDisconnectButton,
           senderSendButton, senderMessageInput, senderLvInput, senderStatusLog, receiverConnectButton,
           receiverDisconnectButton, receiverMessage, receiverLv, receiverStatusLog, settingsServerAddressInput,
           settingsServerPortInput, settingsTokenServerUrlInput, settingsKeepAliveInput, settingsTopicInput)

    const Ref<ZempsClientController> sender = New<ZempsClientController>("sender");
    const Ref<ZempsClientController> receiver = New<ZempsClientController>("receiver");
};

void TestZemLayer::OnLayerAppearOnce()
{
    // The fields are filled before any button is wired, so a click on connect finds the remembered
    // values in place.
    RestoreSettings();
    buttonGroup->OnUpdateSelectButton().Subscribe(
        this, [this](const Handle<CommonPushButton>& button) { OnChangedButtonGroup(button); });
    senderConnectButton->OnClickUp().Subscribe(this, [this] { OnClickSenderConnect(); });
    senderDisconnectButton->OnClickUp().Subscribe(this, [this] { OnClickSenderDisconnect(); });
    senderSendButton->OnClickUp().Subscribe(this, [this] { OnClickSenderSend(); });
    receiverConnectButton->OnClickUp().Subscribe(this, [this] { OnClickReceiverConnect(); });
    receiverDisconnectButton->OnClickUp().Subscribe(this, [this] { OnClickReceiverDisconnect(); });
    backButton->OnClickUp().Subscribe(this, [this] { PopView(); });

    Broker::Receive<ZempsConnected>().Subscribe(this, [this](const auto& message) { OnZemConnected(message); });
    Broker::Receive<ZempsDisconnected>().Subscribe(this, [this](const auto& message) { OnZemDisconnected(message); });
    Broker::Receive<ZempsReceivedPayload>().Subscribe(this,
                                                      [this](const auto& message) { OnZemReceivedPayload(message); });
    Broker::Receive<ZempsUpdateSubscriberInfo>().Subscribe(
        this, [this](const auto& message) { OnZempsUpdateSubscriberInfo(message); });

    // The group's subscription already exists at this point, so a change reported by this
    // selection reaches OnChangedButtonGroup.
    buttonGroup->SelectedIndex(static_cast<int>(TabIndex::Sender));
    // No link is open yet, so the buttons that need one start disabled. OnZemConnected enables
    // them for the side that has connected.
    senderDisconnectButton->SetInteractable(false);
    senderSendButton->SetInteractable(false);
    receiverDisconnectButton->SetInteractable(false);
    UpdateSenderStatusLog();
    UpdateReceiverStatusLog();
}

void TestZemLayer::RestoreSettings()
{
    const std::string stored = StoredSettings::GetString(ConnectSettingsKey);
    // Nothing has been remembered yet, so the fields keep the layout's values.
    if (stored.empty())
        return;
    Ref<ConnectSettings> settings;
    try {
        // The whole text is read before any field is touched, so a failure cannot leave the fields
        // half filled.
        settings = FromJson<ConnectSettings>(stored);
    } catch (const JsonError& error) {
        // Settings written by another build, or damaged on the device: the fields keep the layout's values, as on a
        // first visit.
        LogWarning("The remembered link settings cannot be read, and are left out: {}", error.what());
        return;
    }
    settingsServerAddressInput->SetText(settings->zempsAddr);
    settingsServerPortInput->SetText(std::to_string(settings->zempsPort));
    settingsKeepAliveInput->SetText(std::to_string(settings->keepAliveMillisecond));
    // The screen has one topic field, and Connect stores a list of exactly one topic; an empty
    // list gives an empty field.
    settingsTopicInput->SetText(settings->topics.empty() ? "" : settings->topics.front());
    // The field holds the token server's address: a fetched token is a secret, and good for one session only.
    settingsTokenServerUrlInput->SetText(settings->token);
}

void TestZemLayer::OnUpdate()
{
    // Both clients are updated whatever their state, so a connection or a disconnection in
    // progress moves on as well.
    sender->Update();
    receiver->Update();
}

// True means only that the connecting routine has been started; a failure after that is handled in
// the routine. False means that the port or the keep-alive was not an integer, and then nothing is
// stored and nothing is started.
bool TestZemLayer::Connect(bool isSender)
{
    ConnectSettings settings;
    settings.zempsAddr = settingsServerAddressInput->GetText();
    settings.topics = {settingsTopicInput->GetText()};
    const std::optional<int> port = TryParseInt(settingsServerPortInput->GetText());
    if (!port) {
        LogError("Enter an integer for the ZemPS server's port");
        return false;
    }
    settings.zempsPort = *port;
    const std::optional<int> keepAlive = TryParseInt(settingsKeepAliveInput->GetText());
    if (!keepAlive) {
        LogError("Enter an integer for the keep-alive");
        return false;
    }
    settings.keepAliveMillisecond = *keepAlive;

    const std::string tokenServerUrl = settingsTokenServerUrlInput->GetText();
    // The copy is made while the token is still unset. Only the copy then receives the token
    // server's address in its token field, which is where RestoreSettings looks for it; the
    // settings used for the link get the fetched token later.
    ConnectSettings remembered = settings;
    remembered.token = tokenServerUrl;
    StoredSettings::SetString(ConnectSettingsKey, ToJson(remembered));

    StartRoutine(ConnectWithToken(isSender, std::move(settings), tokenServerUrl));
    LogInfo("Connecting");
    return true;
}

// The settings and the address are taken by value because the routine outlives the call to Connect
// that starts it. References to that method's locals would dangle after the first wait.
Routine TestZemLayer::ConnectWithToken(bool isSender, ConnectSettings settings, std::string tokenServerUrl)
{
    const Ref<ZempsClientController>& controller = isSender ? sender : receiver;
    const Handle<CommonPushButton> connectButton = isSender ? senderConnectButton : receiverConnectButton;
    try {
        // The routine waits here for the token, and the link is opened only once it has arrived.
        // This token goes into the routine's own settings and is not stored.
        settings.token = co_await ZempsClientController::CreateToken(tokenServerUrl);
        controller->Connect(settings);
    } catch (const std::exception& error) {
        // A failed token request and a failed Connect both end here. The click had disabled the
        // connect button, so it is given back for another try.
        LogError("{}", error.what());
        connectButton->SetInteractable(true);
    }
    // Reached after success and failure alike, so the log shows the state as it stands after the
    // attempt.
    if (isSender)
        UpdateSenderStatusLog();
    else
        UpdateReceiverStatusLog();
}

void TestZemLayer::OnClickSenderSend()
{
    const std::optional<int> lv = TryParseInt(senderLvInput->GetText());
    // A level that is not an integer sends nothing, and the message stays in its field.
    if (!lv) {
        LogError("Enter an integer for the Lv to send");
        return;
    }
    // The values are given by position, so they have to follow the order in which TestData
    // declares them: the level, then the message.
    const std::string json = ToJson(TestData{*lv, senderMessageInput->GetText()});
    LogInfo("Send json : \n {}", json);
    // Published without naming a topic, unlike the lobby announcement of the other screen.
    sender->Publish(json);
}

void TestZemLayer::OnChangedButtonGroup(const Handle<CommonPushButton>& button)
{
    // Each page is compared with its own value, so at most one is active, and an index outside the
    // enum hides all three.
    goSender->SetActive(button->Index == static_cast<int>(TabIndex::Sender));
    goReceiver->SetActive(button->Index == static_cast<int>(TabIndex::Receiver));
    goSettings->SetActive(button->Index == static_cast<int>(TabIndex::settings));
}

void TestZemLayer::OnZemConnected(const ZempsConnected& message)
{
    // The client is matched by identity, since the events of both links arrive at this one
    // handler. An event from any other client falls through both tests.
    if (message.Client == sender.Get()) {
        senderDisconnectButton->SetInteractable(true);
        senderSendButton->SetInteractable(true);
        UpdateSenderStatusLog();
        LogInfo("The sender is connected");
    } else if (message.Client == receiver.Get()) {
        receiverDisconnectButton->SetInteractable(true);
        // The receiver has no send button, so its disconnect button is the only one to enable.
        UpdateReceiverStatusLog();
        LogInfo("The receiver is connected");
    }
}

void TestZemLayer::OnZemDisconnected(const ZempsDisconnected& message)
{
    if (message.Client == sender.Get()) {
        // The click on connect had disabled this button; the end of the link gives it back.
        senderConnectButton->SetInteractable(true);
        senderSendButton->SetInteractable(false);
        UpdateSenderStatusLog();
        LogInfo("The sender is disconnected");
    } else if (message.Client == receiver.Get()) {
        receiverConnectButton->SetInteractable(true);
        UpdateReceiverStatusLog();
        LogInfo("The receiver is disconnected");
    }
}

void TestZemLayer::OnZemReceivedPayload(const ZempsReceivedPayload& message)
{
    // Only the receiver's payloads are shown; one that arrives at the sender is ignored.
    if (message.Client != receiver.Get())
        return;
    LogInfo("Received json : \n {}", message.Payload);
    Ref<TestData> data;
    try {
        // The record is read in full before either text changes, so the message and the level on
        // screen come from the same payload.
        data = FromJson<TestData>(message.Payload);
    } catch (const JsonError& error) {
        // Anyone on the topic may publish: what is not the test's record is reported, and the last one stays shown.
        LogError("The received payload is not a test record, and is left out: {}", error.what());
        return;
    }
    receiverMessage->SetText(data->message);
    receiverLv->SetText(std::to_string(data->lv));
    LogInfo("Received");
}

void TestZemLayer::OnClickSenderDisconnect()
{
    // Disabled before the request goes out, so that a second click cannot ask again. The connect
    // button waits for the disconnection event.
    senderDisconnectButton->SetInteractable(false);
    sender->Disconnect(DisconnectedType::Success);
}

void TestZemLayer::OnClickReceiverDisconnect()
{
    receiverDisconnectButton->SetInteractable(false);
    receiver->Disconnect(DisconnectedType::Success);
}

void TestZemLayer::OnZempsUpdateSubscriberInfo(const ZempsUpdateSubscriberInfo& message)
{
    if (message.Client == sender.Get())
        UpdateSenderStatusLog();
    else if (message.Client == receiver.Get())
        UpdateReceiverStatusLog();
}

void TestZemLayer::Terminate()
{
    // Both links are told to disconnect whatever their state, so a connection still being made is
    // covered too.
    sender->Disconnect(DisconnectedType::Success);
    receiver->Disconnect(DisconnectedType::Success);
}

REGISTER_COMPONENT(TestZemLayer);

/// Connects the way the guild war does: the battle group from the battle list, its realtime server from the API, the
/// player's own topic, and an announcement in the lobby.
class TestGvgZemConnectLayer final : public ViewLayer {
public:
    // The placeholder takes the battle group: group 12 gives
    // "/client->server/battle_groups/12/lobby".
    static constexpr std::string_view ClientPublishLobbyTopicFormat = "/client->server/battle_groups/{}/lobby";
    // Takes the battle group and then the client's id: 12 and 345 give
    // "/server->client/battle_groups/12/players/345".
    static constexpr std::string_view ServerPublishPlayerTopicFormat = "/server->client/battle_groups/{}/players/{}";
    // 20000 milliseconds are 20 seconds.
    static constexpr int KeepAliveMillisecond = 20000;
    static constexpr int LobbyStartSectionType = 32769;

    struct LobbyStartMessageInfo {
        std::string player_id;
        int world_id = 0;
        FIELDS(player_id, world_id)
    };

private:
    void InitializeOnce() override;
    void OnUpdate() override { client->Update(); }
    void OnDestroy() override { client->Disconnect(DisconnectedType::Success); }

    // The states in between, while connecting or disconnecting, do not count as disconnected.
    bool IsDisconnected() const { return client->CurrentConnectState() == ConnectState::Disconnected; }
    void OnClickConnect();
    void OnClickDisconnect()
    {
        // A link that is still being made or already closing is left alone; only an established
        // one is told to disconnect.
        if (client->CurrentConnectState() == ConnectState::Connected)
            client->Disconnect(DisconnectedType::Success);
    }
    void OnResponseGvgGetServer(const GvgGetServerResponse& response);
    void OnConnected();
    void UpdateSenderStatusLog() { infoText->SetText(CreateStatusLog(*client)); }

    Handle<CommonPushButton> connectButton;
    Handle<CommonPushButton> disconnectButton;
    Handle<Text> infoText;
    Handle<CommonTouchCloseButton> closeButton;
    FIELDS(connectButton, disconnectButton, infoText, closeButton)

    const Ref<ZempsClientController> client = New<ZempsClientController>("gvg_client");
    // Filled once the server has allowed the connection, and read again in OnConnected to publish
    // the announcement.
    std::string clientPublishLobbyTopic;
    std::string serverPublishPlayerTopic;
    // Kept from the battle list's answer because both topics are built from it later.
    int battleGroupId = 0;
};

void TestGvgZemConnectLayer::InitializeOnce()
{
    closeButton->Button()->OnClickUp().Subscribe(this, [this] {
        client->Disconnect(DisconnectedType::Success);
        PopView();
    });
    connectButton->OnClickUp().Subscribe(this, [this] {
        // The button stays usable until OnConnected disables it, so this test is what turns away a
        // click made while a connection is already under way.
        if (IsDisconnected())
            OnClickConnect();
    });
    disconnectButton->OnClickUp().Subscribe(this, [this] { OnClickDisconnect(); });
    // One generic filter serves four message types, as each has a Client. It keeps the events of
    // other links from changing this screen.
    const auto isMine = [this](const auto& message) { return message.Client == client.Get(); };
    Broker::Receive<ZempsConnected>().Where(isMine).Subscribe(this, [this] { OnConnected(); });
    Broker::Receive<ZempsDisconnected>().Where(isMine).Subscribe(this, [this] {
        // The exact reverse of what OnConnected does to the two buttons, so the tester can connect
        // again.
        connectButton->SetInteractable(true);
        disconnectButton->SetInteractable(false);
        UpdateSenderStatusLog();
    });
    Broker::Receive<ZempsReceivedPayload>().Where(isMine).Subscribe(
        this, [](const ZempsReceivedPayload& message) { LogInfo("Received json : \n {}", message.Payload); });
    Broker::Receive<ZempsUpdateSubscriberInfo>().Where(isMine).Subscribe(this, [this] { UpdateSenderStatusLog(); });
    connectButton->SetInteractable(true);
    disconnectButton->SetInteractable(false);
    UpdateSenderStatusLog();
}

void TestGvgZemConnectLayer::OnClickConnect()
{
    // Taps stay blocked while either request runs, so a second click cannot ask again meanwhile.
    QueueRequest(BattleListRequest(), this, [this](const Ref<BattleListResponse>& list) {
        // A list without a guild war part gives group 0, and the server request is then sent with
        // that number.
        battleGroupId = list->gvg ? list->gvg->current_battle_group_id : 0;
        GvgGetServerRequest request;
        request.battle_group_id = battleGroupId;
        // The second request is made inside the first one's callback because it needs the battle
        // group from that answer.
        QueueRequest(request, this,
                     [this](const Ref<GvgGetServerResponse>& server) { OnResponseGvgGetServer(*server); });
    });
}

void TestGvgZemConnectLayer::OnResponseGvgGetServer(const GvgGetServerResponse& response)
{
    // A refusal is only logged. The buttons have not changed by then, so the tester can click
    // connect again.
    if (!response.allowed) {
        LogError("Cannot connect to the ZempsServer");
        return;
    }
    // With a run-time format the compiler does not check the placeholders: one without an argument
    // would throw here. The topic is built before Connect because the link's settings include it.
    clientPublishLobbyTopic = fmt::format(fmt::runtime(ClientPublishLobbyTopicFormat), battleGroupId);
    try {
        // The settings are given by position: address, port, token, keep-alive and topics. Only
        // the lobby topic is among them; OnConnected adds the player's own.
        client->Connect({response.ipv4_address,
                         response.tcp_port,
                         response.token,
                         KeepAliveMillisecond,
                         {clientPublishLobbyTopic}});
    } catch (const std::exception& error) {
        // Caught here so that a failed Connect does not escape through the request's callback.
        LogError("{}", error.what());
        return;
    }
    // Connect returning does not mean that the link is up. This shows the state just after the
    // call, and OnConnected refreshes it when the link stands.
    UpdateSenderStatusLog();
    LogInfo("Connection started");
}

void TestGvgZemConnectLayer::OnConnected()
{
    connectButton->SetInteractable(false);
    disconnectButton->SetInteractable(true);
    UpdateSenderStatusLog();
    // The topic needs the client's id, which is read here after the connection event.
    serverPublishPlayerTopic =
        fmt::format(fmt::runtime(ServerPublishPlayerTopicFormat), battleGroupId, client->ClientId());
    // The player's topic is added before the lobby is told, so that it has been asked for before a
    // reply to the announcement can be sent.
    client->AddTopic(serverPublishPlayerTopic);
    // The battle group is already part of the lobby topic, so the message itself holds only the
    // player and the world.
    client->Publish(clientPublishLobbyTopic, LobbyStartSectionType,
                    LobbyStartMessageInfo{PlayerEntity::PlayerId(), WorldSettings::CurrentWorldId()});
}

REGISTER_COMPONENT(TestGvgZemConnectLayer);

} // namespace
} // namespace Orvel::Test
