/*
 * Checks shared widgets one at a time inside a running town scene. The fixture enters the town
 * when it is constructed; a test then passes markup to Show, fetches components by type through
 * The, and works them with simulated touches, direct calls or published messages. Show has to come
 * first, because it sets the root that The searches. Results are read from event logs, visible
 * texts and screen rectangles, usually after some frames have been let through. A few tests also
 * save a picture.
 */
#include "base/containers/collections.h"
#include "common/badges/archive_badge_manager.h"
#include "common/widgets/boards/mosaic_board.h"
#include "common/widgets/boards/mosaic_board_messages.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/gesture_buttons.h"
#include "common/widgets/buttons/small_buttons.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "common/widgets/lists/carousel.h"
#include "common/widgets/lists/filter_panel.h"
#include "common/widgets/lists/sort_panel.h"
#include "common/widgets/lists/toggle_cell_selector.h"
#include "common/widgets/members/character_slide.h"
#include "common/widgets/members/member_cells.h"
#include "common/widgets/members/memoria_recommendation_widgets.h"
#include "common/widgets/notices/common_lock.h"
#include "common/widgets/notices/mission_guide.h"
#include "common/widgets/notices/parameter_box_helper.h"
#include "core/objects/component_locator.h"
#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/image.h"
#include "masterdata/download_requirements.h"
#include "masterdata/item_type.h"
#include "masterdata/tables/items/items.h"
#include "masterdata/units/character.h"
#include "media/movie/common_movie_player.h"
#include "media/widgets/auto_hiding_buttons.h"
#include "messages/application_messages.h"
#include "messages/back_button_messages.h"
#include "messages/equipment_dialog_messages.h"
#include "messages/item_messages.h"
#include "messages/suppress_messages.h"
#include "messages/tooltip_messages.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/player/appearance.h"
#include "network/apis/shop/shop_records.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/player/archive_entity.h"
#include "network/entities/player/produce_entity.h"
#include "network/models/unit_update_difference.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "tests/support/test_components.h"
#include "ui/widgets/rect_slider.h"
#include "ui/widgets/touch_screen_marker.h"

namespace Orvel {
namespace {

// Empty subclasses that give the carousel test concrete types. Its markup refers to both by name,
// in the carousel and script attributes, which is why they are registered as components below.
class PlainCarousel final : public CommonCarouselBase<InfiniteGridCell> {};
class PlainCarouselCell final : public InfiniteGridCell {};
REGISTER_TEST_COMPONENT(PlainCarousel);
REGISTER_TEST_COMPONENT(PlainCarouselCell);

class WidgetFlow : public GameFlow {
public:
    WidgetFlow() { game.StartInTown(); }

    /// Covers the town with these nodes, behind the notices.
    void Show(const std::string& nodes)
    {
        // The nodes go in as raw markup, so they may be several siblings or nothing at all, but
        // they must be well formed or the whole canvas fails to parse.
        const std::string xml =
            R"(<Canvas script="CanvasScaler" sortingLayer="FrontEffect"><Backdrop/>)" + nodes + "</Canvas>";
        // A later call points root at the new tree, and The then looks in that one alone.
        root = Instantiate(Layouts::Build(Markup::Parse(xml, "Widgets"), "Widgets"));
        game.Settle();
    }

    template <class T>
    Handle<T> The() const
    {
        // Inactive nodes are included, so a widget that starts hidden can still be fetched. With
        // several components of the type under root, one is returned, so a test should show the
        // type it asks for once.
        return root->GetComponentInChildren<T>(Inactive::Include);
    }

    void ShowFilter()
    {
        // The restart test runs this once before and once after relaunching. The choices and the
        // name given to Initialize must stay the same in both runs, or the second could not find
        // what the first saved.
        Show(R"(<CommonFilterList margin="100"><CommonFilterCategory id="filterCategories"/></CommonFilterList>)");
        The<CommonFilterList>()->AddCheckBoxFilter({{3, "Daybreak"}, {5, "Nocturne"}, {8, "Bloom"}}, 0, "Unit");
        The<CommonFilterList>()->Initialize("Members");
        game.Step();
    }

    Handle<EngineObject> root;
};

TEST_F(WidgetFlow, AHoldRepeatsAndAlwaysEndsInARelease)
{
    // The log gets one letter per event: c for a click, o for the start of a hold, h for a repeat,
    // r for the release. Comparing the string checks order and count together.
    Show(R"(<PushButton id="more" script="CommonHoldButton" at="center" text="More"/>)");
    const auto hold = The<CommonHoldButton>();
    std::string events;
    size_t limit = 100;
    hold->OnClicked().Subscribe(this, [&] { events += 'c'; });
    hold->OnHoldOnce().Subscribe(this, [&] { events += 'o'; });
    hold->OnReleased().Subscribe(this, [&] { events += 'r'; });
    // The letter is appended before the length is compared. With a limit of 3, "oh" has length 2
    // and keeps the button on, while "ohh" has length 3 and switches it off in the middle of the
    // hold.
    hold->OnHold().Subscribe(this, [&] { hold->Button()->SetInteractable((events += 'h').size() < limit); });

    game.Tap("more").Hold("more", 0.8);
    // The tap gives c and the hold gives o, h, h, r with no click of its own. The exchange also
    // empties the log, so the next check starts from nothing.
    EXPECT_EQ(std::exchange(events, ""), "cohhr");

    // The finger slides off before a hold has begun, so a second of waiting and the lifting
    // outside the button leave the log empty: no click, hold or release.
    game.Press(game.PointOn("more")).MoveTo({10, 10}).Advance(1).Release();
    EXPECT_EQ(events, "");

    limit = 3;
    // The finger stays down for two seconds, but the button is disabled at the second repeat. The
    // release must still be reported, otherwise a listener would go on as if the hold had not
    // ended.
    game.Hold("more", 2);
    EXPECT_EQ(events, "ohhr");
}

TEST_F(WidgetFlow, DraggingOneButtonOntoAnotherSwapsThem)
{
    // The repeat index goes into both the id and the position, giving slot1 at 100, 100 up to
    // slot3 at 300, 300. The slots differ in x and in y, so a swap of one axis alone would be
    // noticed.
    Show(R"(<CommonDragButtonGroup isChangeParent="true"><Node>
              <PushButton repeat="3" id="commonDragButtons slot{i}" script="CommonDragButton" at="left" x="{i}00" y="{i}00" size="80"/>
            </Node></CommonDragButtonGroup>)");
    CommonDragButtonGroup::Changes changes;
    The<CommonDragButtonGroup>()->OnChangesEvent().Subscribe(this, [&](const auto& pairs) { changes = pairs; });
    // Both points are taken before the drag, because afterwards the same ids are found at each
    // other's places.
    const Vector2 first = game.PointOn("slot1"), third = game.PointOn("slot3");

    game.Press(first).MoveTo(third).Release().Step();

    // The swap is reported from both sides, 3 with 1 and 1 with 3. Slot 2 lies between them and
    // must not appear.
    EXPECT_EQ(changes, (CommonDragButtonGroup::Changes{{3, 1}, {1, 3}}));
    EXPECT_EQ(game.PointOn("slot1"), third);
    EXPECT_EQ(game.PointOn("slot3"), first);
}

TEST_F(WidgetFlow, TheNumberPickerReportsChangesAndWraps)
{
    Show(R"(<CommonButtonInputNumber at="center"/>)");
    const auto picker = The<CommonButtonInputNumber>();
    std::vector<int> changes;
    picker->OnValueChanged().Subscribe(this, [&](int change) { changes.push_back(change); });
    // The argument is the highest number; counting starts at 0.
    picker->Setup(2);
    game.Tap("incrementButton");
    picker->SetIsIncrementable(true);
    picker->SetIsDecrementable(true);
    // Three taps with both directions allowed, but the number cannot pass 2, so the four increment
    // taps of this test yield two changes of 1. The minimum button then goes from 2 to 0 in one
    // change of -2.
    game.Tap("incrementButton").Tap("incrementButton").Tap("incrementButton").Tap("minButton");
    // One below the lowest number goes round to the highest, 2. Listeners are given the
    // difference, not the new number, hence the final 2 in the list.
    picker->SetNumber(-1);

    EXPECT_EQ(changes, (std::vector{1, 1, -2, 2}));
    EXPECT_EQ(game.TextOf("countText"), "2");
}

TEST_F(WidgetFlow, ASavedFilterSurvivesARestart)
{
    ShowFilter();
    // All ticks 3, 5 and 8, and the tap on Nocturne takes 5 out again, which leaves the 3 and 8
    // expected after the restart.
    game.Tap("All").Tap("Nocturne");
    The<CommonFilterList>()->SaveFilterData();
    EXPECT_TRUE(The<CommonFilterList>()->IsChanged());
    // Clearing after the save makes the screen differ from the stored choice, so the restored
    // filter can only have come from what was saved.
    game.Tap("Clear");

    game.Launch().StartInTown();
    ShowFilter();
    EXPECT_EQ(The<CommonFilterCategory>()->GetSelectFilter(), (std::vector{3, 8}));
    // Saving again without touching a box must not count as a change, although the filter itself
    // is not empty.
    The<CommonFilterList>()->SaveFilterData();
    EXPECT_FALSE(The<CommonFilterList>()->IsChanged());
}

TEST_F(WidgetFlow, TheCarouselGoesRoundByTheShorterWay)
{
    Show(R"(<Carousel id="sample" carousel="PlainCarousel" at="center" autoMoveDuration="0">
              <set id="infiniteGridScroll" cellPrototype="cell"><Shape id="cell" script="PlainCarouselCell" size="600 200"/></set>
            </Carousel>)");
    const auto carousel = The<PlainCarousel>();
    // Five cells, starting at index 0. A step to the left from there goes round to 4, and the drag
    // to the left that follows goes forward from 4 to 0.
    carousel->Set(5, 0);
    game.Step().Tap("leftButton");
    EXPECT_EQ(carousel->CurrentIndex(), 4);
    game.Drag("fixedScroll", {-300, 0});
    EXPECT_EQ(carousel->CurrentIndex(), 0);

    // From 0 to 3 is three steps forward but two backward, by way of 4. The first index other than
    // 0 therefore tells which way the carousel went.
    carousel->MoveIndex(3);
    game.Until([&] { return carousel->CurrentIndex() != 0; }, "a move");
    EXPECT_EQ(carousel->CurrentIndex(), 4);
    game.Until([&] { return carousel->CurrentIndex() == 3; }, "the move to end", 0.5);

    // A single cell leaves nowhere to go, so the arrow must no longer be found on the screen.
    carousel->Set(1, 0);
    EXPECT_FALSE(game.Step().FindOrNull("sample.leftButton"));
    EXPECT_EQ(carousel->CurrentIndex(), 0);
}

TEST_F(WidgetFlow, AFullSelectorTakesTapsOnlyOnWhatIsPicked)
{
    Show(R"(<ListView id="list" script="ToggleCellSelector" margin="100" cellPrototype="cell">
              <PressArea id="cell" script="SelectorToggleCell" size="160"><SelectFrame id="selectFrame"/></PressArea>
            </ListView>)");
    // The test keeps the models and reads the result from them, so it sees what the cells have
    // written back and not merely how they look.
    const std::vector models{New<ToggleCellModel>(), New<ToggleCellModel>(), New<ToggleCellModel>()};
    // At most two of the three models may be on at once.
    The<ToggleCellSelector>()->Setup(New<ToggleCellSelector::Parameters>(models, 2));
    // The cell flips itself, as the screens' cells do, and tells its list.
    The<ToggleCellSelector>()->OnCellTapped().Subscribe(this, [&](int index) {
        // Cells are matched by the index they carry and not by their place among the children. The
        // new state is the opposite of the model's, so one handler serves both picking and
        // unpicking.
        for (const auto& cell : The<ToggleCellSelector>()->GetComponentsInChildren<SelectorToggleCell>())
            if (cell->Index() == index)
                cell->SetIsOn(!models.at(static_cast<size_t>(index))->IsOn);
    });
    const auto tap = [&](int index) {
        game.Step().Tap(fmt::format("list[{}]", index));
        return Select(models, &ToggleCellModel::IsOn);
    };

    tap(0);
    tap(1);
    // With 0 and 1 on, the limit of two is reached and the tap on 2 changes nothing.
    EXPECT_EQ(tap(2), (std::vector{true, true, false}));
    tap(0);
    // Tapping 0 was still allowed, since it was picked. That freed a place, so the same tap on 2
    // now succeeds.
    EXPECT_EQ(tap(2), (std::vector{false, true, true}));
}

TEST_F(WidgetFlow, ATooltipStaysOnTheScreenAndClosesThreeWays)
{
    // In the top right corner a tooltip placed without regard to the edges would run off the
    // screen, which is why the right and upper edges are the ones compared below.
    Show(R"(<CommonItemSelectButton id="corner" at="top-right"/>)");
    const auto corner = game.Find("corner")->GetRectTransform();
    const ActiveCommonTooltipMessage request(corner, TooltipType::Item, 17, ItemType::consumable_item, {}, true);
    // Returns the tooltip's object, or null when the request was turned down, so the same helper
    // serves for both outcomes.
    const auto open = [&] {
        Broker::Publish(request);
        return game.Settle().FindOrNull("dialogTransform");
    };

    const Rect balloon = ScreenRect(*open()->GetRectTransform());
    const Rect safe = ScreenRect(*game.Find("backgroundButton")->GetRectTransform());
    EXPECT_LT(balloon.Max().x, safe.Max().x);
    EXPECT_LT(balloon.Max().y, safe.Max().y);
    EXPECT_TRUE(game.Shows("Details"));
    SavePicture("Tooltip");
    EXPECT_FALSE(game.TapEmptySpace().FindOrNull("dialogTransform"));

    // While opening is switched off, the very same request must show nothing; once it is switched
    // on again, a new request works.
    Broker::Publish(EnableCommonTooltipOpenFlagMessage{false});
    EXPECT_FALSE(open());
    Broker::Publish(EnableCommonTooltipOpenFlagMessage{true});
    // Each way of closing is preceded by an assertion that the tooltip is open. Without it, the
    // check that it has gone would also pass if it had never appeared.
    ASSERT_TRUE(open());
    EXPECT_FALSE(game.Back().FindOrNull("dialogTransform"));
    ASSERT_TRUE(open());
    // The third way: the object the tooltip was requested for goes inactive, and the tooltip has
    // to follow within two frames.
    corner->SetActive(false);
    EXPECT_FALSE(game.Step(2).FindOrNull("dialogTransform"));
}

TEST_F(WidgetFlow, NoticesWaitTheirTurn)
{
    // No widget is needed here, but root is: its transform identifies who holds the stills back,
    // and the same one must be given again to let them go.
    Show("");
    Broker::Publish(OnReceivedPushNotification{"", "Lunch is ready."});
    Broker::Publish(OnReceivedPushNotification{"Guild", "The raid has begun."});
    Broker::Publish(GetStillSuppressMessage{{root->GetTransform(), true}});
    // The three negative ids have no record, the four positive ones do. With room for three
    // notices at a time, the fourth real still has to wait.
    Broker::Publish(GetStillMessage{{-1, -2, -3, 1, 2, 3, 4}});
    const auto stills = [&] { return std::ranges::count(game.VisibleTexts(), "New still!"); };
    game.Advance(0.5);
    EXPECT_EQ(stills(), 0);

    // The stills that do not exist must not use up the three notices.
    ExpectedErrors missing(" has no Id");
    // The expectation above has to exist before this message, since the missing records are
    // reported once the stills are let through.
    Broker::Publish(GetStillSuppressMessage{{root->GetTransform(), false}});
    game.Until([&] { return stills() == 3; }, "three notices");
    game.Until([&] { return game.Shows("Lunch is ready."); }, "the push notice", 0.6);

    // An answer that changed a unit tells the box by message.
    const auto before = New<UnitPlayerSubUnit>(), after = New<UnitPlayerSubUnit>();
    // The state before keeps its defaults, so the box shows the values set here as differences:
    // 1250 becomes "+1,250" with a sign and a separator, and -2 keeps its own sign.
    after->character->total_battle_point = 1250;
    after->base_parameter.strength = 25;
    after->battle_parameter.evasion = -2;
    // A rate is a fraction, as the master data's are: 0.05 is 5 %.
    after->special_parameter.reflection_percentage = 0.05f;
    UnitUpdateDifference(before, after).ShowParameterBox();
    game.Until([&] { return game.Shows("+1,250"); }, "the parameter box").Settle();
    for (const char* value : {"+1,250", "+25", "-2", "+5%"})
        EXPECT_TRUE(game.Shows(value)) << value;
    SavePicture("Notices");

    // A tap beside the box is the screen's; one on the box puts it away.
    EXPECT_TRUE(game.TapEmptySpace().Shows("+25"));
    EXPECT_FALSE(game.Tap("backgroundButton").Shows("+25"));
    // A count of one means that the first three notices have gone and the waiting one has taken
    // its turn.
    game.Until([&] { return stills() == 1; }, "the fourth still");
    game.Until([&] { return game.Shows("The raid has begun."); }, "the second banner");
}

TEST_F(WidgetFlow, OnlyTheLastBoardAskedForIsPlaced)
{
    Show(R"(<MosaicBoardContainer id="boards" at="center"/>)");
    const auto container = The<MosaicBoardContainer>();
    std::vector<MosaicBoardThumbnailTap> clicks;
    container->OnThumbnailTapped().Subscribe(Forever,
                                             [&](const MosaicBoardThumbnailTap& tap) { clicks.push_back(tap); });
    int swipes = 0;
    container->OnSwipedLeft().Subscribe(Forever, [&] { ++swipes; });
    // The second Load follows at once and replaces this one, so this callback must never run; if
    // it does, the test fails.
    container->Load(2, StartAnimationtype::None, [] { ADD_FAILURE(); });
    container->Load(1, StartAnimationtype::FadeInAndToLeft, {}, true);
    game.Settle();
    SavePicture("MosaicBoard");

    // The tap must not count as a swipe, nor the drag as a tap: one of each is expected. The size
    // is asserted before the first entry is read, because an empty vector has none.
    game.Tap("mosaicBoardThumbnails").Drag("boards", {-200, 0});
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].GroupLinksCardId, 4);
    EXPECT_EQ(swipes, 1);

    int removals = 0;
    // The second removal comes while the first is still under way. One callback is expected for
    // the two calls, and the container must end up without children.
    container->Remove(true, [&] { ++removals; });
    container->Remove(true, [&] { ++removals; });
    game.Advance(0.5);
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(container->GetTransform()->ChildCount(), 0);
}

TEST_F(WidgetFlow, TheCharacterSlideMarksTheAlbumOfAMemberWithUnseenContent)
{
    // The badges are worked out from the archive's data, so that is requested before the slide is
    // built.
    QueueRequest(ArchiveIndexRequest());
    Show(R"(<CommonCharacterSlide id="slide"/>)");
    const auto badges = ComponentLocator::Get<ArchiveBadgeManager>();
    // Drops the record of what has been seen, so that any member with content in the archive
    // counts as having something new.
    badges->DeleteCharacterContentCountList();
    int member = 0;
    // Takes the first member with a badge instead of a fixed id, so the test does not depend on
    // who has content. Zero stands for none found and is ruled out below.
    for (const CharacterData& row : Table<CharacterData>()) {
        if (member == 0 && badges->IsCharacterContentCountBadge(row.Id))
            member = row.Id;
    }
    ASSERT_NE(member, 0) << "no member has anything in the archive";

    const auto slide = The<CommonCharacterSlide>();
    slide->Initialize({member}, 0, false);
    slide->UpdateUI();
    // The badge may be switched off, so inactive nodes are searched too. IsActiveSelf then reads
    // the badge's own switch, whatever its parents do.
    const auto transforms = root->GetComponentsInChildren<Transform>(Inactive::Include);
    const auto albumBadge = FirstOrDefault(transforms, [](const auto& node) {
                                return node->GetObject()->Name() == "albumBadge";
                            })->GetObject();
    EXPECT_TRUE(albumBadge->IsActiveSelf());

    // Marks the member's content as seen. The slide has to be told to update again before its
    // badge follows.
    badges->UpdateCharacterContentCountBadge(member);
    slide->UpdateUI();
    EXPECT_FALSE(albumBadge->IsActiveSelf());
}

TEST_F(WidgetFlow, TheCharacterSlideShowsAMemberWithNoRankRecordAsNotJoined)
{
    QueueRequest(ArchiveIndexRequest());
    Show(R"(<CommonCharacterSlide id="slide"/>)");
    // The server sends no rank record for a member whose archive it has not opened.
    const auto archive = EntityRepository::Get<ArchiveEntity>();
    // With the records cleared, the lookup yields null, and the assertion makes sure of that.
    // UpdateUI then has to get by without a rank and leave the rank-up badge off.
    archive->OrderCharacterRanks.clear();
    ASSERT_EQ(archive->GetCharacterRank(1), nullptr);

    const auto slide = The<CommonCharacterSlide>();
    slide->Initialize({1}, 0, false);
    slide->UpdateUI();
    const auto transforms = root->GetComponentsInChildren<Transform>(Inactive::Include);
    const auto rankUpBadge = FirstOrDefault(transforms, [](const auto& node) {
                                 return node->GetObject()->Name() == "rankUpBadge";
                             })->GetObject();
    EXPECT_FALSE(rankUpBadge->IsActiveSelf());
}

TEST_F(WidgetFlow, TheCharacterSlideWrapsAndMovesOnByItself)
{
    Show(R"(<CommonCharacterSlide id="slide"/>)");
    // The files the slide needs are fetched beforehand, so that the transitions below do not have
    // to wait for them.
    for (const auto& file : ToDownloadInfoList(Table<DlcRequiredData>().All(), DlcGroupType::CommonCharacterSlide))
        Indexer::Download(*file);
    game.Settle();
    const auto slide = The<CommonCharacterSlide>();
    // Three members, starting with the first, and this time the slide is allowed to move on by
    // itself.
    slide->Initialize({1, 5, 3}, 0, true);
    slide->UpdateUI();
    slide->OnAnimation(CommonCharacterSlide::TransitionType::First, true);
    const auto finish = [&] { game.Until([&] { return slide->IsCompleted(); }, "the transition"); };
    finish();

    // Dragging to the right goes back from the first member, 1, round to the last, 3. The
    // selection changes at once; the transition is waited for afterwards.
    game.Drag("slide", {200, 0}, 0.1);
    EXPECT_EQ(slide->SelectCharacterId(), 3);
    finish();
    SavePicture("CharacterSlide");
    // Long enough for one move of its own, forward from the last member, 3, round to 1.
    game.Advance(5.2);
    EXPECT_EQ(slide->SelectCharacterId(), 1);
}

TEST_F(WidgetFlow, TheBackKeyCountsAsATouchUnlessForbidden)
{
    Show("<CommonTouchCloseButton/>");
    const auto area = The<CommonTouchCloseButton>();
    int touches = 0;
    area->Button()->OnClickUp().Subscribe(this, [&] { ++touches; });

    game.TapEmptySpace();
    Broker::Publish(BackButtonMessage{});
    // The tap and the first back key make two touches. From here on the back key is ignored, so
    // the total stays at 2.
    area->IsDisableBackButton = true;
    Broker::Publish(BackButtonMessage{});
    EXPECT_EQ(touches, 2);
}

// The short hint's two lines run along its pill, within it, rather than beside it as strokes of their own.
TEST_F(WidgetFlow, TheShortTouchHintDrawsItsLinesOnItsPill)
{
    Show(R"(<CommonTouchCloseButton isShort="true"/>)");
    game.Advance(2);
    const Rect pill = ScreenRect(*game.Find("gradient")->GetRectTransform());
    for (const std::string_view line : {"lineLeftToRight", "lineRightToLeft"}) {
        const Rect drawn = ScreenRect(*game.Find(line)->GetRectTransform());
        // A line that had not grown would lie within the pill trivially, so its width is checked
        // as well as its two opposite corners.
        EXPECT_GT(drawn.width, 100) << line << " has grown";
        EXPECT_TRUE(pill.Contains(drawn.Min()) && pill.Contains(drawn.Max())) << line;
    }
}

TEST_F(WidgetFlow, AMovieKeepsItsShapeAndItsControlsWhilePaused)
{
    Show(R"(<CommonMoviePlayer at="center" size="1600 1080"/>)");
    const auto player = The<CommonMoviePlayer>();
    player->SetAspectRatio(16, 9);
    // The full width of 1600 at 16 to 9 gives a height of 900, which fits within the 1080
    // available.
    EXPECT_EQ(game.Find("moviePlayer")->GetRectTransform()->Size(), Vector2(1600, 900));

    // The controls are sent away by hand, so that the first tap can show that pausing brings them
    // back. The second tap resumes and starts the wait.
    player->OnAutoFadeOut();
    game.Tap("playButton");
    EXPECT_FALSE(player->IsFadeOut);
    game.Tap("playButton").Advance(3.1); // the controls fade out 3 s after a play
    EXPECT_TRUE(player->IsFadeOut);
}

TEST_F(WidgetFlow, AnImageIsHitOnlyInsideItsOutlines)
{
    Show(
        R"(<Image id="wedge" script="PhysicsShapeRaycastFilter" sprite="Built-in/Textures/Logo" at="center" size="400"/>)");
    const auto image = game.Find<Image>("wedge");
    // The outlines are changed on a copy, so the built-in sprite that others may use keeps its
    // own.
    const auto sprite = New<Sprite>(*image->GetSprite());
    const Vector2 half = sprite->Size() / 2.0f;
    // The corners lower left, lower right and upper right enclose the lower right half of the
    // square. A point 60 right and 60 down from the middle is inside; its mirror image, up and to
    // the left, is outside though still within the rectangle.
    sprite->outlines = {{-half, {half.x, -half.y}, half}};
    image->SetSprite(sprite);

    const Vector2 middle = ScreenRect(*image->GetRectTransform()).Center();
    EXPECT_EQ(TopGraphicAt(middle + Vector2(60, -60)), image);
    EXPECT_NE(TopGraphicAt(middle + Vector2(-60, 60)), image);
}

// A show's buttons that go in the middle of a frame, as those of a scene that is unloaded do, take their pending fade
// with them: it would otherwise play on the faders that went with them, later in that frame.
TEST_F(WidgetFlow, HidingButtonsThatGoMidFrameTakeTheirFadeWithThem)
{
    Show(R"(<AutoHidingButtons id="buttons" at="center" size="260 96" baseAnimation="." active="false">
              <add script="TweenAnimation" property="scale" from="0.6 0.6 1" to="1 1 1" duration="0.1"/>
              <Node id="faders" script="CanvasGroup TweenAnimation" property="fade" from="1" to="0" duration="0.4"/>
            </AutoHidingButtons>)");
    const auto buttons = The<AutoHidingButtons>();
    buttons->Show();
    // The moment when the buttons have been shown for their full time and the fade is due.
    const double fadeAt = Time::Now() + AutoHidingButtons::ShownSeconds;
    const Handle<EngineObject> object = buttons->GetObject();
    // The hook outlives the test body, so it holds copies and checks the handle first. Once the
    // object is destroyed the handle turns false, and later frames do nothing.
    EveryFrame(Forever, FramePhase::Update, [object, fadeAt] {
        if (object && Time::Now() >= fadeAt)
            DestroyImmediate(object);
    });
    // Half a second more than the shown time covers the whole fade of 0.4 s, so a fade left behind
    // would have had time to play on the destroyed faders.
    game.Advance(AutoHidingButtons::ShownSeconds + 0.5);
    EXPECT_FALSE(object);
}

TEST_F(WidgetFlow, Gallery)
{
    // The widgets that are set up below are named once in this markup, because The is asked by
    // type and cannot tell two of a kind apart.
    Show(R"(<Panel at="top-left" w="860" h="fit" margin="24">
              <CommonSortList><PushChip id="buttons" text="Level"/><PushChip id="buttons" text="Rarity"/></CommonSortList>
              <CommonFilterCategory/>
              <MemoriaAutoEditSetting/>
              <ShopExchangeMemberFragmentChartCell w="fill"/>
            </Panel>
            <Column at="top-right" w="960" h="fit" margin="36" gap="28">
              <Row gap="24"><CommonSortButton/><CommonButtonInputNumber/></Row>
              <Row gap="24"><CommonAutoRemakeConfigButton/><CommonLock size="400 68"/><Button icon="search" size="68"/><PushButton icon="add" size="68"/></Row>
              <Row gap="24"><CommonItemSelectButton/><MovieThumbnail/><BonusCharacterThumbnail/></Row>
              <Row gap="24"><MissionGuide/><RectSlider/></Row>
              <CommonMoviePlayer size="960 230"/>
            </Column>
            <Row at="bottom-left" h="90" x="40" y="130" gap="24">
              <Image script="CircleImage" graphic="." insideColor="$pink" outsideColor="$skyLight" CircleImage.size="0.5" w="90"/>
              <RawImage script="ImageUVScroll" texture="Built-in/Textures/Logo" duration="2" w="225"/>
              <Label script="RichOutline" style="title" color="$paper" effectColor="$violet" effectDistance="4" text="Encore!"/>
            </Row>
            <TouchScreenMarker at="bottom-left" y="40"/><CommonTouchCloseButton isShort="true"/><CommonTouchNextButton/>)");
    The<CommonSortList>()->Initialize("Gallery");
    The<CommonFilterCategory>()->AddCheckBox({{1, "Daybreak"}, {2, "Nocturne"}, {3, "Bloom"}}, "Unit");
    // Ticks the first and third box, so the picture has both states of a check box.
    The<CommonFilterCategory>()->SetIsOn({1, 3});
    The<MemoriaAutoEditSetting>()->SelectedIndex(RecommendationType::Score);
    ShopArticle article;
    article.reward_item_id = 2032;
    article.reward_item_quantity = 10;
    // The list needs an entry before its first element can be filled in: here a price of 300 coins
    // for 10 of the item.
    article.payment_items = {New<ShopPaymentItem>()};
    article.payment_items[0]->item_type = ToInt(ItemType::coin);
    article.payment_items[0]->quantity = 300;
    The<ShopExchangeMemberFragmentChartCell>()->Setup(article);
    The<CommonSortButton>()->SetText("Level");
    The<CommonButtonInputNumber>()->Setup(9);
    The<CommonButtonInputNumber>()->SetIsIncrementable(true);
    The<CommonAutoRemakeConfigButton>()->Setup();
    The<CommonLock>()->Setup(CommonLock::LockType::UnlockPlayerRank, 12);
    The<CommonItemSelectButton>()->Setup(*Table<ConsumableItemData>().FirstOrDefault(2));
    The<BonusCharacterThumbnail>()->Setup(3, "Sakura");
    EntityRepository::Get<ProduceEntity>()->ClearedMaxStageNumber = 10;
    The<MissionGuide>()->Setup();
    The<RectSlider>()->DoValue(0.6f, 0.2f);
    The<TouchScreenMarker>()->Show();
    game.Settle();

    EXPECT_TRUE(game.Shows("Unlocks at Rank 12"));
    // The slider was sent to 0.6 over 0.2 s. After settling it must stand on that value, not just
    // near the end of its way.
    EXPECT_FLOAT_EQ(The<RectSlider>()->Value(), 0.6f);
    SavePicture("Widgets");
}

} // namespace

} // namespace Orvel
