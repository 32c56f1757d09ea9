/*
 * Drives the unread marks of the chat through broker messages and real widgets. UpdateTabBadge
 * messages reach a TabBadgeUpdater, whose word to the header comes back as ShowBadgeForChat, and
 * the banner of pinned messages is shown and closed against a ChatEntity that keeps the serial
 * numbers read so far.
 */
#include "base/json/json.h"
#include "common/chat/chat_notices.h"
#include "core/settings/environment.h"
#include "engine/reactive/broker.h"
#include "messages/badge_messages.h"
#include "messages/chat_messages.h"
#include "network/entities/guild/chat_entity.h"
#include "tests/support/master_data.h"
#include "tests/support/ui_test.h"

namespace Orvel {
namespace {

using Chat::ChatTabType;

// Shows the three tab badges and the banner together, and keeps in isHeaderLit the last thing that
// the header was told.
class ChatNotices : public UiTest {
public:
    ChatNotices()
    {
        LoadSampleMasterData();
        const auto window = Show(R"(<Column script="TabBadgeUpdater" at="center" w="800" gap="24">
                  <Row gap="24">
                    <Badge id="targets" text="All" active="false"/>
                    <Badge id="targets" text="World" active="false"/>
                    <Badge id="targets" text="Guild" active="false"/>
                  </Row>
                  <UnreadHeadMessage/>
                </Column>)");
        head = window->GetComponentInChildren<UnreadHeadMessage>();
        Broker::Receive<ShowBadgeForChat>().Subscribe(
            this, [this](const ShowBadgeForChat& badge) { isHeaderLit = badge.IsEnabled; });
    }
    // The entities and the Initialized flag are global, so both are put back for the tests that
    // follow in this process.
    ~ChatNotices() override
    {
        EntityRepository::ClearAll();
        Environment::Current.Initialized = wasInitialized;
    }

    // The member initialiser runs before the constructor's body, so the flag is already true when
    // the window is shown, and its old value is kept for the destructor.
    const bool wasInitialized = std::exchange(Environment::Current.Initialized, true);
    Handle<UnreadHeadMessage> head;
    bool isHeaderLit = false;
};

TEST_F(ChatNotices, OnlyTheGuildsTabLightsTheHeader)
{
    Broker::Publish(UpdateTabBadge{ChatTabType::Group, true});
    Broker::Publish(UpdateTabBadge{ChatTabType{9}, true});
    EXPECT_TRUE(isHeaderLit);
    // The World update turns the header off although the Guild badge stays visible, as the texts
    // below show.
    Broker::Publish(UpdateTabBadge{ChatTabType::World, true});
    EXPECT_FALSE(isHeaderLit);
    EXPECT_THAT(ui.Step().VisibleTexts(), testing::UnorderedElementsAre("World", "Guild"));
}

TEST_F(ChatNotices, ClosingTheBannerMarksThePinnedMessagesRead)
{
    const auto chat = New<ChatEntity>();
    chat->UpdateEntity();
    // Serial 7 is new to the entity, and it is what closing the banner must store as the current
    // one.
    chat->UpdateCheckNewMessages(
        {New<ChatNewMessageInfo>(ChatNewMessageInfo{.chat_type = 4, .newest_serial_number = 7})});
    const auto pinned =
        FromJson<ChatMessage>(R"({"message": "Tour night starts at nine.", "sent_at": "2025-06-15 18:05:00"})");
    // The pinned list refreshes on the read marking, before the serial is stored, and shows what is still unread.
    Broker::Receive<RefreshChatWindow>().Subscribe(this, [&] {
        if (chat->IsNewMessage(Chat::ChatType::GroupFixed).hasNew)
            head->ShowMessage(ChatTabType::Group, *pinned);
    });
    head->ShowMessage(ChatTabType::Group, *pinned);
    ui.Advance(0.5);
    SavePicture("ChatNotices");
    EXPECT_THAT(ui.VisibleTexts(), testing::IsSupersetOf({"Guild", "Pinned: Tour night starts at nine.", "18:05"}));

    // A refresh that still finds the message unread makes the subscriber above show the banner
    // again, so the empty screen proves that the closing outlasts it.
    ui.Tap("closeButton").Advance(0.5);
    EXPECT_THAT(ui.VisibleTexts(), testing::IsEmpty());
    EXPECT_EQ(chat->GetCurrentSerialNumber(Chat::ChatType::GroupFixed), 7);
    EXPECT_FALSE(isHeaderLit);
}

} // namespace
} // namespace Orvel
