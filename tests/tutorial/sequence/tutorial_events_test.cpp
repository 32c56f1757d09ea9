/*
 * Runs single tutorial steps, read from JSON, against a test screen and checks when they end and
 * what they send out. EventOf parses a step, Start runs it as a routine for one frame, and the
 * returned handle tells whether it is still waiting. Outgoing effects are seen as messages, which
 * Record gathers into vectors that keep growing through a test; the tests answer by reporting
 * taps, changing view properties, publishing messages or popping views. The settings and
 * components that the views need are put in place by the fixture's constructor, before a test body
 * starts anything.
 */
#include "app/boot/app_tasks_supervisor.h"
#include "base/containers/collections.h"
#include "base/json/json.h"
#include "common/arguments/movie_properties.h"
#include "common/dialogs/tips/text_dialog_properties.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "core/settings/app_service.h"
#include "core/settings/environment.h"
#include "core/settings/sort_filter_data_manager.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/layout/layouts.h"
#include "engine/scene/time.h"
#include "engine/services/config_file.h"
#include "engine/storage/stored_settings.h"
#include "messages/town_broker.h"
#include "messages/wallet_messages.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/lottery/gacha_detail_records.h"
#include "network/apis/lottery/gacha_records.h"
#include "network/apis/player/sign_in.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "tests/support/expected_errors.h"
#include "tests/support/view_test.h"
#include "tools/standin/servers.h"
#include "town/lottery/gacha_messages.h"
#include "town/lottery/gacha_properties.h"
#include "town/lottery/models/detail_models.h"
#include "tutorial/guide/guide_messages.h"
#include "tutorial/guide/tutorial_guide_taps.h"
#include "tutorial/sequence/events/tutorial_events.h"
#include "tutorial/sequence/sequence_kinds.h"

namespace Orvel {
namespace {

// The member initializers at the bottom run before the constructor's body, so the tap component
// and the two recordings exist before the settings are filled in. They may therefore not lean on
// anything that the body sets up.
class TutorialEvents : public ViewTest {
public:
    /// For the settings of a world.
    TutorialEvents()
    {
        for (const auto& [key, value] : StandIn::ClientSettings({}))
            ConfigFile::Set(key, value);
        // The builder gets its environments first, because Initialize takes the filled builder
        // together with the name of the one to use.
        ConfigurationBuilder builder;
        Environment::AddEnvironments(builder);
        AppService::Initialize(builder, "production");
        ComponentLocator::Create<AppTasksSupervisor>();
        // The memoria list reads the player's stored order.
        ComponentLocator::Create<SortFilterDataManager>();
    }

    // Subscribes to one message type and returns the vector that the handler fills. The handler
    // holds a share of that vector, so the reference stays good for as long as the broker keeps
    // the subscription. Bind the result to a reference, since a copy would stop growing. Call it
    // before the step under test starts. Without an argument it listens on the default broker; the
    // lottery test passes its own.
    template <class Message>
    std::vector<Message>& Record(MessageBroker& broker = MessageBroker::Default())
    {
        const auto messages = std::make_shared<std::vector<Message>>();
        broker.Receive<Message>().Subscribe(this, [messages](const Message& message) { messages->push_back(message); });
        return *messages;
    }

    /// Starts the step, as its list would, and lets its first frame run.
    RoutineHandle Start(const Ref<BaseEvent>& event)
    {
        // OnStart has to come before the routine, as the step is told there which tutorial it
        // belongs to. The single Step lets a step that has nothing to wait for finish at once, so
        // its handle already reads as not running when it is returned. Many checks below rely on
        // that.
        event->OnStart(TutorialAfterSignupType::Pvp);
        RoutineHandle doing = RunRoutine(Forever, event->OnDoing());
        Step();
        return doing;
    }

    /// The inventory lists what the player holds, and reads her rank.
    static void HoldNothing()
    {
        EntityRepository::Set(New<PlayerEquipmentEntity>(EquipmentList{}, 100, 0, std::vector<int>{}));
        EntityRepository::Set(New<PlayerEquipmentFragmentEntity>(std::vector<Ref<EquipmentEquipmentFragment>>{}));
        EntityRepository::Set(New<ConsumableItemEntity>(std::vector<Ref<ItemPlayerConsumableItem>>{}));
        EntityRepository::Set(New<PlayerUnitEntity>(std::vector<Ref<UnitPlayerMainUnit>>{},
                                                    std::vector<Ref<UnitPlayerSubUnit>>{}, std::vector<int>{}));
        // Only the player and the coins are filled in; the other parts of the answer keep their
        // defaults.
        PlayerSigninResponse signIn;
        signIn.player = New<PlayerPlayer>();
        signIn.coin = New<Coin>();
        EntityRepository::Set(New<PlayerEntity>(signIn));
    }

    /// What the scene's overlay holds, which the guides report their taps to.
    Handle<TutorialGuideTaps> guideTaps = ComponentLocator::Create<TutorialGuideTaps>();
    // These refer to vectors kept by the subscriptions, and they collect over the whole test.
    // After several steps they hold the messages of all of them, so back() is the newest.
    std::vector<FocusTutorialGuideMessage>& focuses = Record<FocusTutorialGuideMessage>();
    std::vector<SetTapBlockMessage>& tapBlocks = Record<SetTapBlockMessage>();
};

// The concrete step is chosen by "kind" while the text is read, so a wrong kind shows up here and
// not when the step runs.
Ref<BaseEvent> EventOf(std::string_view json)
{
    return SequenceKinds::ReadEvent(JsonValue::Parse(json));
}

// Keeps the order of arrival, so one matcher checks both which targets were pointed at and in what
// sequence. A missing or repeated focus fails it too.
std::vector<std::string> IdsOf(const std::vector<FocusTutorialGuideMessage>& focuses)
{
    std::vector<std::string> ids;
    for (const auto& focus : focuses)
        ids.push_back(focus.Id);
    return ids;
}

// The guide publishes its focus as it starts and then waits for a report that carries its own id.
TEST_F(TutorialEvents, AGuideEndsAtTheTapOnItsOwnTarget)
{
    const auto& hides = Record<HideTutorialGuideMessage>();
    const auto guide = EventOf(R"({"kind": "Guide", "focusId": "shop", "startPointViewName": "TownHome"})");
    EXPECT_EQ(guide->StartPointViewName(), "TownHome");
    const RoutineHandle doing = Start(guide);
    EXPECT_THAT(IdsOf(focuses), testing::ElementsAre("shop"));

    // A tap reported for another target must be passed over, or the sequence would run ahead of
    // the player.
    guideTaps->Report("present");
    Step();
    EXPECT_TRUE(doing.IsRunning());
    guideTaps->Report("shop");
    Step();
    EXPECT_FALSE(doing.IsRunning());

    // The hiding comes from OnEnd, one message for a call, and not from the tap: two calls leave
    // exactly two messages.
    guide->OnEnd();
    guide->OnEnd();
    EXPECT_EQ(hides.size(), 2u) << "a second end only hides the guide again";
}

// A tab guide first compares the wanted tab with the one on show. If they match it ends in its
// first frame without a focus; otherwise it points at the tab and waits. A step that cannot work
// out its target reports an error and also stays running.
TEST_F(TutorialEvents, AGuideToATabPassesWhenTheScreenShowsItAlready)
{
    HoldNothing();
    // With no content here, the rainbow fragments' tabs find none of their avatars' and cards' pictures.
    const ExpectedErrors pictures("load failed: Avatars/Thumbnails/");
    const ExpectedErrors cards("load failed: Memoria/");
    const auto inventory = New<TownInventoryProperties>();
    Open(ViewNames::TownInventory, inventory);
    // A newly opened inventory shows tab 1 already, so the first start passes; after the switch to
    // the item tab the same step has to wait.
    EXPECT_FALSE(Start(EventOf(R"({"kind": "GuideInventoryTab", "tabType": 1})")).IsRunning());
    inventory->SetCurrentTabType(InventoryTabType::Item);
    EXPECT_TRUE(Start(EventOf(R"({"kind": "GuideInventoryTab", "tabType": 1})")).IsRunning());
    {
        // The block keeps the expected error to this one start.
        const ExpectedErrors unsupported("Unsupported InventoryTabType (2)");
        inventory->SetCurrentTabType(InventoryTabType::Equipment);
        EXPECT_TRUE(Start(EventOf(R"({"kind": "GuideInventoryTab", "tabType": 2})")).IsRunning());
    }
    {
        // The inventory is still the top view here, so the member step finds the wrong screen.
        const ExpectedErrors elsewhere("Not TownMemberLayer");
        EXPECT_TRUE(Start(EventOf(R"({"kind": "GuideSelectMemberStatusTab", "tabType": 1})")).IsRunning());
    }

    Open(ViewNames::TownMember, New<TownMemberProperties>());
    EXPECT_TRUE(Start(EventOf(R"({"kind": "GuideSelectMemberStatusTab", "tabType": 1})")).IsRunning());
    const auto list = New<MemoriaListProperties>();
    Open(ViewNames::TownMemoriaList, list);
    // As if the list were showing its other tab.
    list->SetSelectTab(MemoriaListTabType::SubUnit);
    EXPECT_TRUE(Start(EventOf(R"({"kind": "GuideMemoriaListTab", "tabType": 0})")).IsRunning());
    // Six steps were started but only three pointed at something. The first passed, and the ones
    // with the unsupported tab and the wrong screen failed before they published a focus.
    EXPECT_THAT(IdsOf(focuses),
                testing::ElementsAre("inventory_equipment_tab", "member_memoria_tab", "memoria_list_center_tab"));
}

// Two owned memoria lead to a single focus. The list holds 3003 ahead of 3002, so the pick is
// tried on holdings that are not sorted by id.
TEST_F(TutorialEvents, TheMemoriaGuidePointsAtTheLowestSlotTypeOwned)
{
    EntityRepository::Set(New<MemoriaEntity>(
        std::vector<Ref<MemoriaMemoria>>{New<MemoriaMemoria>(3003), New<MemoriaMemoria>(3002)}, std::vector<int>{}));
    Start(EventOf(R"({"kind": "GuidePossessionMemoriaType"})"));
    EXPECT_THAT(IdsOf(focuses), testing::ElementsAre("memoria_type_b"));

    // Setting the entity again replaces the earlier one. With nothing owned the step must end by
    // itself, since no tap could ever end it.
    EntityRepository::Set(New<MemoriaEntity>(std::vector<Ref<MemoriaMemoria>>{}, std::vector<int>{}));
    EXPECT_FALSE(Start(EventOf(R"({"kind": "GuidePossessionMemoriaType"})")).IsRunning()) << "nothing to point at";
}

// With unit 201 on show the wish for a sub unit is met already and the step passes. With 101 on
// page 2 it goes through three stages: ask for page 0, focus once that page is current, and end at
// the tap.
TEST_F(TutorialEvents, TheMemberGuideTurnsBackToTheFirstPageBeforeItPoints)
{
    const auto& pages = Record<ForceMemberTopPageChangeMessage>();
    const auto member = New<TownMemberProperties>();
    member->SetUnitId(201);
    Open(ViewNames::TownMember, member);
    EXPECT_FALSE(Start(EventOf(R"({"kind": "GuideSelectMember", "isMainUnit": false})")).IsRunning());

    member->SetUnitId(101);
    member->SetCurrentPage(2);
    const RoutineHandle doing = Start(EventOf(R"({"kind": "GuideSelectMember", "isMainUnit": false})"));
    // The step asks for the page by message and holds its focus back while the property still says
    // 2. The test then sets the page itself to let the step go on.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].Page, 0);
    EXPECT_TRUE(focuses.empty());
    member->SetCurrentPage(0);
    Step();
    EXPECT_THAT(IdsOf(focuses), testing::ElementsAre("member_sub_unit"));
    guideTaps->Report("member_sub_unit");
    Step();
    EXPECT_FALSE(doing.IsRunning());
}

// The scale of 4 tells real time from game time. Counted in scaled time, the first 0.4 seconds
// would already be 1.6 and the wait of 0.5 would be over; in real time it still runs at 0.4 and
// has ended by 0.6. Taps are blocked by the first message and freed by the last.
TEST_F(TutorialEvents, AWaitBlocksTapsForRealTime)
{
    Time::SetScale(4);
    const RoutineHandle doing = Start(EventOf(R"({"kind": "Wait", "timer": 0.5})"));
    ASSERT_EQ(tapBlocks.size(), 1u);
    EXPECT_TRUE(tapBlocks[0].IsEnable);
    Advance(0.4);
    EXPECT_TRUE(doing.IsRunning());
    Advance(0.2);
    EXPECT_FALSE(doing.IsRunning());
    EXPECT_FALSE(tapBlocks.back().IsEnable);
    // The scale is set by a static call and does not belong to the fixture, so the test puts it
    // back itself.
    Time::SetScale(1);
}

// These steps are over within the first frame, even when the change of view they set off takes
// longer. That is why the views are looked at only after Settle.
TEST_F(TutorialEvents, InstantStepsActAsTheyStart)
{
    HoldNothing();
    // With no content here, the rainbow fragments' tabs find none of their avatars' and cards' pictures.
    const ExpectedErrors pictures("load failed: Avatars/Thumbnails/");
    const ExpectedErrors cards("load failed: Memoria/");
    const auto& covers = Record<KeepDisplayTutorialGuideCoverMessage>();
    const auto& wallets = Record<ActiveWalletBar>();
    for (const std::string_view json :
         {R"({"kind": "KeepDisplayCover", "isKeepDisplay": true})", R"({"kind": "HideWalletBar"})",
          R"({"kind": "ReplaceView", "viewName": "TownInventory"})"})
        EXPECT_FALSE(Start(EventOf(json)).IsRunning()) << json;
    Settle();

    ASSERT_EQ(covers.size(), 1u);
    EXPECT_TRUE(covers[0].IsKeepDisplay);
    // Only the bar itself is switched off; the message leaves its two other flags on.
    ASSERT_EQ(wallets.size(), 1u);
    EXPECT_FALSE(wallets[0].IsActive);
    EXPECT_TRUE(wallets[0].IsEnabledBgImage && wallets[0].IsInteractableChargeButton);
    EXPECT_EQ(Director().TopView()->Name(), ViewNames::TownInventory);

    // TownInventory now lies beneath TownMember. If it is gone afterwards, more than the top view
    // was taken away.
    Open(ViewNames::TownMember);
    Start(EventOf(R"({"kind": "GoToGachaTop"})"));
    Settle();
    const auto stack = Select(Director().Views(), [](const Ref<View>& view) { return view->Name(); });
    EXPECT_THAT(stack, testing::Contains(std::string(ViewNames::TownGachaTop)));
    EXPECT_THAT(stack, testing::Not(testing::Contains(std::string(ViewNames::TownInventory))))
        << "the lottery top replaces the whole stack";
}

// The second guide's focus comes only after the first one's tap. Two frames after a tap leave room
// for one step to end and the next to start, so that the second tap meets a guide that is
// listening.
TEST_F(TutorialEvents, ASharedListPlaysItsStepsInTurn)
{
    const auto shared = EventOf(R"({"kind": "PlayEventList", "eventList": {"events": [
        {"kind": "Guide", "focusId": "first"}, {"kind": "Guide", "focusId": "second"}]}})");
    const RoutineHandle doing = Start(shared);
    guideTaps->Report("first");
    Step(2);
    guideTaps->Report("second");
    Step(2);
    EXPECT_THAT(IdsOf(focuses), testing::ElementsAre("first", "second"));
    EXPECT_FALSE(doing.IsRunning());
    // Nested steps are read together with their list, so an unknown kind deep inside stops the
    // whole list before anything has run.
    EXPECT_THROW(EventOf(R"({"kind": "PlayEventList", "eventList": {"events": [{"kind": "Nap"}]}})"), JsonError);
}

TEST_F(TutorialEvents, ADialogTakesTheCoverAwayUntilItCloses)
{
    Layouts::Create("TutorialOverlay");
    Open(ViewNames::TemplateView);
    const auto& covers = Record<KeepDisplayTutorialGuideCoverMessage>();
    // Turning the cover on beforehand gives the step a state worth restoring. The dialog sets it
    // to false, so the true at the end can only come from putting it back.
    Broker::Publish(KeepDisplayTutorialGuideCoverMessage{true});

    const RoutineHandle doing = Start(EventOf(R"({"kind": "TextDialog", "dialogType": 16})"));
    Settle();
    // This must stop the test on failure, because the Pop below would otherwise close some other
    // view.
    ASSERT_EQ(Director().TopView()->Name(), ViewNames::TutorialTextDialog);
    EXPECT_FALSE(covers.back().IsKeepDisplay);
    Director().Pop();
    Settle();
    EXPECT_FALSE(doing.IsRunning());
    EXPECT_TRUE(covers.back().IsKeepDisplay) << "the cover comes back as it was";
}

// The stored choice decides: Skip ends the step in its first frame, while a missing key makes it
// open a dialog that asks.
TEST_F(TutorialEvents, AMovieFollowsThePlayersChoiceOrAsksForOne)
{
    Open(ViewNames::TemplateView);
    StoredSettings::SetInt(StoredSettingsKeys::CanSkipAllTutorialMovies(), ToInt(MovieSkipState::Skip));
    EXPECT_FALSE(Start(EventOf(R"({"kind": "Movie", "movieType": 22})")).IsRunning());
    Settle();
    EXPECT_EQ(Director().TopView()->Name(), ViewNames::TemplateView) << "nothing opens";

    StoredSettings::DeleteKey(StoredSettingsKeys::CanSkipAllTutorialMovies());
    const RoutineHandle doing = Start(EventOf(R"({"kind": "Movie", "movieType": 22})"));
    Settle();
    EXPECT_EQ(Director().TopView()->Name(), ViewNames::TutorialMoviePlaybackConfirmDialog);
    // The choice is stored before the dialog closes, so that it is there when the step goes on.
    // Skip then ends the step.
    StoredSettings::SetInt(StoredSettingsKeys::CanSkipAllTutorialMovies(), ToInt(MovieSkipState::Skip));
    Director().Pop();
    Settle();
    EXPECT_FALSE(doing.IsRunning());
}

// With Play stored, the player view opens without a question. The step lasts as long as that view:
// it runs while the view is on top and is over once it has been popped.
TEST_F(TutorialEvents, AMovieThatPlaysEndsWithItsPlayer)
{
    Open(ViewNames::TemplateView);
    StoredSettings::SetInt(StoredSettingsKeys::CanSkipAllTutorialMovies(), ToInt(MovieSkipState::Play));
    const RoutineHandle doing = Start(EventOf(R"({"kind": "Movie", "movieType": 20})"));
    Settle();
    ASSERT_EQ(Director().TopView()->Name(), ViewNames::TutorialMoviePlayer);
    EXPECT_TRUE(doing.IsRunning());
    Director().Pop();
    Settle();
    EXPECT_FALSE(doing.IsRunning());
}

// One lottery top serves all the steps, which end on different signals: a menu that is shown
// already, a scroll that succeeded, a flag in the properties, or a message.
TEST_F(TutorialEvents, TheLotteryStepsWaitForTheLottery)
{
    // The scroll and top messages travel through this broker, whereas the end of the result effect
    // is published on the default one.
    TownBroker town;
    const auto& scrolls = Record<Lottery::ScrollSideMenuMessage>(town);
    const auto lottery = New<Lottery::TownGachaTopProperties>();
    lottery->SetMenuId(3);
    // The top as it comes back from an unload: it asks the server for nothing.
    const auto group = New<GachaMenuMenuGroup>();
    // The id matches the menu id set above, so the menu on show has a group and a detail model to
    // go with it.
    group->id = 3;
    group->gacha_type = static_cast<int>(GachaType::duplication_gacha);
    lottery->SetMenuGroups({group});
    lottery->SetDetailModels({New<Lottery::DuplicationGachaDetailModel>(GachaDuplicationGachaDetail{})});
    {
        // The page has no price to show on a draw button, and this test serves no banner.
        const ExpectedErrors noButton("Unsupported number of buttons");
        const ExpectedErrors noBanner("path=Lottery/Banners/3.jpg");
        Open(ViewNames::TownGachaTop, lottery);
    }

    const auto select = R"({"kind": "SelectGacha", "tutorialGachaInfo": {"menuGroupId": 3, "requestItemId": 1}})";
    EXPECT_FALSE(Start(EventOf(select)).IsRunning());
    EXPECT_TRUE(scrolls.empty()) << "its menu is shown already";
    // The test answers in place of the side menu. As the reply goes out from the request's own
    // handler, the step for menu 7 can end within its first frame.
    town.Receive<Lottery::ScrollSideMenuMessage>().Subscribe(this, [&](const Lottery::ScrollSideMenuMessage&) {
        town.Publish(Lottery::SuccessScrollSideMenuMessage{true});
    });
    EXPECT_FALSE(Start(EventOf(R"({"kind": "SelectGacha", "tutorialGachaInfo": {"menuGroupId": 7}})")).IsRunning());
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_EQ(scrolls[0].Id, 7);

    // As before the top has laid its page out.
    lottery->SetIsGachaValidState(false);
    const RoutineHandle valid = Start(EventOf(R"({"kind": "WaitGachaValid"})"));
    EXPECT_TRUE(valid.IsRunning());
    lottery->SetIsGachaValidState(true);
    Step();
    EXPECT_FALSE(valid.IsRunning());

    // The wait is started before the message is published, because the step listens only from its
    // start on. The next wait keeps the same order.
    const RoutineHandle effect = Start(EventOf(R"({"kind": "WaitGachaEffect"})"));
    Broker::Publish(Lottery::FinishResultEffectMessage{});
    Step();
    EXPECT_FALSE(effect.IsRunning());

    const RoutineHandle top = Start(EventOf(R"({"kind": "WaitGachaTop"})"));
    town.Publish(Lottery::GachaTopEnableMessage{3});
    Step();
    EXPECT_FALSE(top.IsRunning());

    const ExpectedErrors elsewhere("Not CommonOpenUnitAvatarViewLayer");
    EXPECT_TRUE(Start(EventOf(R"({"kind": "WaitCloseAllOpenUnitAvatarDialog"})")).IsRunning());
}

// A step without a name is content with whichever dialog is open, while a name narrows the search.
// Opening may take several frames, hence StepUntil.
TEST_F(TutorialEvents, WaitingForADialogEndsOnceTheFirstOneOrTheNamedOneIsOpen)
{
    const auto text = New<TutorialTextDialogProperties>();
    text->SetDialogType(TutorialDialogType::Pvp1);
    Open(ViewNames::TutorialTextDialog, text);
    const RoutineHandle any = Start(EventOf(R"({"kind": "WaitOpenDialog"})"));
    EXPECT_TRUE(StepUntil([&] { return !any.IsRunning(); }));
    EXPECT_FALSE(tapBlocks.back().IsEnable);

    const RoutineHandle named = Start(EventOf(R"({"kind": "WaitOpenDialog", "dialogName": "dialog"})"));
    EXPECT_TRUE(StepUntil([&] { return !named.IsRunning(); }));
    EXPECT_FALSE(tapBlocks.back().IsEnable) << "the dialog of that name was found";
    // A name that is not found does not hold the sequence up: the step ends in its first frame,
    // but its last message leaves the taps blocked.
    EXPECT_FALSE(Start(EventOf(R"({"kind": "WaitOpenDialog", "dialogName": "nothing"})")).IsRunning());
    EXPECT_TRUE(tapBlocks.back().IsEnable) << "the next step frees the taps";
}

} // namespace
} // namespace Orvel
