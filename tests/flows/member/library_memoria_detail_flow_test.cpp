/*
 * Drives the memoria detail screen through the running game, mostly as the member library uses it,
 * and checks which views lie on the stack and what the top one shows. A test reaches the screen
 * either by tapping from the town menu through the library or by filling the view's properties by
 * hand and opening it directly. It then taps, waits until a named view is on top, and reads the
 * result from the stack, from the top view's properties or from the screen rectangles of the
 * widgets. The order matters: properties read before the awaited view has arrived are those of the
 * view beneath.
 */
#include "base/containers/collections.h"
#include "base/text/format.h"
#include "common/arguments/member_detail_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/members/memoria_skill_detail.h"
#include "common/widgets/notices/common_lock.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/memoria.h"
#include "network/entities/player/player_entity.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "tests/support/master_data.h"
#include "town/member/library_properties.h"
#include "town/memoria/arcanum/arcanum_information.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

// Memoria 3007 ("Noa: Moon Viewing", held) is asked for by arcanum 2 ("Midnight Pact") beside the avatars 2051 and
// 2061, and by arcanum 4 ("Starlit Oath") beside the avatar 2032 and the memoria 3012, which the player lacks.
class LibraryMemoriaDetailFlow : public GameFlow {
public:
    void SetUp() override { game.StartInTown(); }

    // Opens the detail on fresh properties without passing through the library. The extra function
    // runs after the id and the unlock flag are set and before the view opens, so it can add to
    // them or override them. An empty function, the default, is skipped, since calling one would
    // throw.
    void OpenDetail(int memoriaId, bool isUnlock,
                    const std::function<void(TownMemberMemoriaDetailProperties&)>& more = {})
    {
        const auto detail = New<TownMemberMemoriaDetailProperties>();
        detail->SetMemoriaId(memoriaId);
        detail->SetIsUnlock(isUnlock);
        if (more)
            more(*detail);
        game.Open(ViewNames::TownMemberMemoriaDetail, detail);
    }

    // Reads whatever view is on top at the moment of the call, so wait with UntilView for the
    // expected view first.
    template <class T>
    static Ref<T> TopProperties()
    {
        return PropertiesAs<T>(ViewDirector::Current().TopView()->Properties);
    }

    // Counts over the whole stack and not just its top, so a detail hidden under another one
    // counts too: two stacked details give 2, although only one is in sight.
    int DetailsOpen() const
    {
        return Count(game.Stack(), [](const std::string& view) { return view == ViewNames::TownMemberMemoriaDetail; });
    }
};

TEST_F(LibraryMemoriaDetailFlow, TheLibraryOpensOneDetailAtATime)
{
    game.Tap("menu").Tap("footerButtons.member").Tap("library");
    game.UntilView(ViewNames::TownMemberLibraryDialog);
    game.Tap("Memoria");
    // The card clicks twice, past the tap blocker, before the detail covers the library: one detail opens.
    const auto card = game.Find<CommonPushButton>("memoriaTab.gridScroll[0].cell.button");
    card->OnClickUp().Invoke();
    card->OnClickUp().Invoke();
    game.UntilView(ViewNames::TownMemberMemoriaDetail);
    // Kept from before the wait: a second detail that replaced the first would leave the count at
    // 1 and betray itself only by a different id.
    const int shown = TopProperties<TownMemberMemoriaDetailProperties>()->MemoriaId();
    // A while for a second detail to come, or for this one to be replaced.
    game.Advance(1);
    EXPECT_EQ(DetailsOpen(), 1);
    EXPECT_EQ(TopProperties<TownMemberMemoriaDetailProperties>()->MemoriaId(), shown);

    // The first card of the list is memoria 3001.
    game.Tap("closeButton").UntilView(ViewNames::TownMemberLibraryDialog);
    // Opening a detail again after the close also shows that the ignored second click has not left
    // the library unable to answer taps.
    game.Tap("memoriaTab.gridScroll[0].cell.button").UntilView(ViewNames::TownMemberMemoriaDetail);
    EXPECT_EQ(TopProperties<TownMemberMemoriaDetailProperties>()->MemoriaId(), 3001);
    EXPECT_EQ(TopProperties<TownMemberMemoriaDetailProperties>()->AwakeningCount(), 1) << "the player's own awakening";
}

TEST_F(LibraryMemoriaDetailFlow, AMemoriaOfAnArcanumSwitchesTheScreenAndAnAvatarReplacesIt)
{
    OpenDetail(3007, true);
    // The group may hold more buttons than this memoria uses, so only the active ones are counted.
    // The steps run from awakening 0 up to the maximum, hence the + 1: a maximum of 4 would need 5
    // buttons.
    const auto steps = game.Find<CommonPushButtonGroup>("awakeingTabButtonGroup")->Buttons();
    const int shownSteps =
        Count(steps, [](const Handle<CommonPushButton>& step) { return step->IsActiveInHierarchy(); });
    EXPECT_EQ(shownSteps, Table<MemoriaData>().FirstOrDefault(3007)->MaxAwakening() + 1);
    EXPECT_FALSE(game.FindOrNull("memoriaPhotoOverlayObject")) << "the player holds it";

    game.Tap("Arcana");
    EXPECT_TRUE(game.Shows("Midnight Pact"));
    EXPECT_TRUE(game.Shows("Starlit Oath"));
    // Each cell makes the three conditions of its arcanum, of five that a cell may show, and the copies of the first
    // report their taps as it does.
    for (const std::string_view cell : {"arcanumList.gridScroll[0]", "arcanumList.gridScroll[1]"}) {
        // Inactive copies are included on purpose: cells that made all five conditions and hid two
        // would give 5 here, not 3.
        EXPECT_EQ(Count(game.Find(cell)->GetComponentsInChildren<ArcanumItemIcon>(Inactive::Include)), 3) << cell;
        // Conditions are numbered from 1 while the rows of the scroll count from 0, so condition3
        // is the last of the three.
        EXPECT_TRUE(game.FindOrNull(fmt::format("{}.condition3", cell))) << cell;
    }
    // Row 1 is arcanum 4, and its second condition is memoria 3012, so this tap leads from one
    // memoria of the arcanum to another.
    game.Tap("arcanumList.gridScroll[1].condition2.memoriaButton");
    EXPECT_TRUE(game.Shows(Table<MemoriaData>().FirstOrDefault(3012)->FullName)) << "switched in place";
    EXPECT_EQ(DetailsOpen(), 1);
    EXPECT_TRUE(game.FindOrNull("memoriaPhotoOverlayObject")) << "the player lacks it";
    EXPECT_FALSE(game.Find<CommonPushButton>("memoryButton")->IsInteractable());
    EXPECT_FALSE(game.Shows("Midnight Pact")) << "still on the arcana, now those of 3012";

    // The list now holds the arcana of 3012, so arcanum 4 has moved from row 1 up to row 0. Its
    // first condition is avatar 2032.
    game.Tap("arcanumList.gridScroll[0].condition1.avatarButton").UntilView(ViewNames::TownMemberSubUnitDetail);
    EXPECT_EQ(TopProperties<TownMemberSubUnitDetailProperties>()->SubUnitAvatarId(), 2032);
    EXPECT_EQ(DetailsOpen(), 0) << "the member detail takes its place";
}

TEST_F(LibraryMemoriaDetailFlow, AnotherPlayersMemoriaHandsTheirCollectionOnToTheMember)
{
    // 400 days before the player's own start, so the last check cannot pass if the player's own
    // date is handed on by mistake.
    const DateTimeOffset theirStart = EntityRepository::Get<PlayerEntity>()->StartAt.AddDays(-400);
    OpenDetail(3007, true, [&](TownMemberMemoriaDetailProperties& detail) {
        // The other player holds no memoria and no avatar, yet has arcanum 2 open. These values
        // differ from the sample player's, who holds 3007.
        detail.OtherPlayerMemorias = std::vector<Ref<MemoriaMemoria>>{};
        detail.OtherPlayerAvatars = std::vector<Ref<UnitPlayerAvatar>>{};
        detail.OtherPlayerOpenArcanumIds = std::vector<int>{2};
        detail.OtherPlayerStartAt = theirStart;
    });
    EXPECT_FALSE(game.Find<CommonPushButton>("memoryButton")->IsInteractable()) << "never for another player";
    game.Tap("Arcana");
    game.Tap("arcanumList.gridScroll[0].condition1.avatarButton").UntilView(ViewNames::TownMemberSubUnitDetail);
    const auto member = TopProperties<TownMemberSubUnitDetailProperties>();
    EXPECT_EQ(member->SubUnitAvatarId(), 2051);
    EXPECT_TRUE(member->IsOtherPlayer());
    // Compared as UTC ticks, so that the same instant counts as equal whatever offset the two
    // values carry.
    EXPECT_EQ(member->OtherPlayerStartAt.UtcTicks(), theirStart.UtcTicks());
}

TEST_F(LibraryMemoriaDetailFlow, AMemberOfAMemoriaOpenedFromTheItemsOfferOpensOnce)
{
    // The library stays in the stack beneath the item offer, the memoria detail and the member
    // detail. A tap in the topmost view must be answered there alone, and not a second time by the
    // library.
    game.Tap("menu").Tap("footerButtons.member").Tap("library");
    game.UntilView(ViewNames::TownMemberLibraryDialog);
    game.Tap("Arcana");
    game.Tap("arcanumTab.gridScroll[1].openArcanumByItemButton").UntilView(ViewNames::TownOpenArcanumByItemDialog);
    game.Tap("conditionList[2].arcanumItemIcon.memoriaButton").UntilView(ViewNames::TownMemberMemoriaDetail);
    game.Tap("Arcana");
    game.Tap("arcanumList.gridScroll[0].condition1.avatarButton").UntilView(ViewNames::TownMemberSubUnitDetail);
    // The whole stack is counted because a check of the top view alone would pass with two copies
    // of her detail on it.
    EXPECT_EQ(Count(game.Stack(), [](const std::string& view) { return view == ViewNames::TownMemberSubUnitDetail; }),
              1)
        << "the library beneath does not open her too";
}

// A detail that gives way to another answers the library when the one in its place closes, so that the library
// opens the next.
TEST_F(LibraryMemoriaDetailFlow, ADetailThatGivesWayToAnotherLetsTheLibraryOpenTheNext)
{
    game.Tap("menu").Tap("footerButtons.member").Tap("library");
    game.UntilView(ViewNames::TownMemberLibraryDialog);
    game.Tap("Arcana");
    // The same card is tapped at the start and at the end. The second tap opens her detail only if
    // the library has learned that the first one is over, though what closed was the memoria
    // detail in its place.
    const std::string member = "arcanumTab.gridScroll[0].condition1.avatarButton";
    game.Tap(member).UntilView(ViewNames::TownMemberSubUnitDetail);
    game.Tap("synchroTabButton");
    std::string memoria;
    // Tries the first four rows and keeps the path of the first that has a memoria button. A row
    // without one, or one that does not exist, is passed over, so the test does not depend on the
    // order of her arcana.
    for (int row = 0; row < 4 && memoria.empty(); ++row)
        if (const std::string card = Format("synchroScroll[{0}].memoriaButton", row); game.FindOrNull(card))
            memoria = card;
    ASSERT_FALSE(memoria.empty()) << "an arcanum of hers asks for a memoria";
    game.Tap(memoria).UntilView(ViewNames::TownMemberMemoriaDetail);
    EXPECT_FALSE(Contains(game.Stack(), std::string(ViewNames::TownMemberSubUnitDetail))) << "in her place";

    game.Tap("closeButton").UntilView(ViewNames::TownMemberLibraryDialog);
    game.Tap(member).UntilView(ViewNames::TownMemberSubUnitDetail);
}

// Memoria 3001 and member memoria 4001 both show photo 1 ("Blue Hour") through their photo group 1.
TEST_F(LibraryMemoriaDetailFlow, AMemoriaWhosePhotoIsMissingShowsNone)
{
    struct Case {
        const char* tables;
        const char* error; // what the details log of it
    };
    // The first case files the only group entries under PhotoGroupId 2, so the search for group 1
    // already comes back empty. The second leaves the groups alone and reduces the photos to
    // number 2, so the search fails one step later, at the photo itself.
    const Case cases[] = {
        {"[MemoriaPhotoGroup]\nId | PhotoGroupId | PhotoId>Photo\n1 | 2 | 2\n"
         "[SubUnitMemoriaPhotoGroup]\nId | PhotoGroupId | PhotoId>Photo\n1 | 2 | 2",
         "PhotoGroupId 1"},
        {"[Photo]\nId | Number | ResourceId>@Still | PhotoType | Name | Description\n2 | 002 | 2 | Memoria | Sprint | "
         "-",
         "#photo has no Id["}, // neither card's photo: the memoria's 1, the sub-unit memoria's 29
    };
    // Opens the given detail, notes whether the photo object exists and is active, and goes back,
    // so that each call starts from the same screen. An object that is there but inactive counts
    // as not shown.
    const auto shows = [&](std::string_view view, const char* photo) {
        if (view == ViewNames::TownMemberMemoriaDetail) {
            OpenDetail(3001, true);
        } else {
            const auto detail = New<TownMemberSubUnitMemoriaDetailProperties>();
            detail->SetSubUnitMemoriaId(4001);
            detail->SetIsUnlock(true);
            detail->SetAwakeningCount(0);
            game.Open(view, detail);
        }
        EXPECT_EQ(game.TopView(), view);
        // The existence check comes first because the second half dereferences the result. The
        // answer is taken before Back, as the photo leaves with its view.
        const bool shown = game.FindOrNull(photo) && game.FindOrNull(photo)->IsActiveInHierarchy();
        game.Back();
        return shown;
    };
    // These two assert and do not merely expect: with a wrong object name the photo would never be
    // found, and the checks in the loop would pass without proving anything.
    ASSERT_TRUE(shows(ViewNames::TownMemberMemoriaDetail, "memoriaPhoto")) << "the sample's photo, as a control";
    ASSERT_TRUE(shows(ViewNames::TownMemberSubUnitMemoriaDetail, "photo"));
    for (const Case& each : cases) {
        SCOPED_TRACE(each.tables);
        // The tables have to be in place before the details open. The error expectation is made
        // after the load and lives to the end of the loop body, so it spans the opening of both
        // details.
        LoadSampleMasterData(each.tables);
        const ExpectedErrors logged(each.error);
        EXPECT_FALSE(shows(ViewNames::TownMemberMemoriaDetail, "memoriaPhoto"));
        EXPECT_FALSE(shows(ViewNames::TownMemberSubUnitMemoriaDetail, "photo"));
    }
}

// Memoria 3005 ("Rin: After the Rain") has "City Lights" open from the start and "Leading Light", a skill for a
// period, from awakening 2. In the library's panel, narrower than the memoria screen's, the locked skill's lock, its
// period and its description stand apart, all inside its row; the open skill's row keeps its height.
TEST_F(LibraryMemoriaDetailFlow, ALockedSkillForAPeriodShowsItsLockPeriodAndDescriptionApart)
{
    // Awakening 0 lies below the 2 that "Leading Light" needs, so one row is locked and the other
    // open.
    OpenDetail(3005, true, [](TownMemberMemoriaDetailProperties& detail) { detail.SetAwakeningCount(0); });
    game.Advance(0.5);
    // Returns the place of the first text in the row that fits, so a predicate has to be narrow
    // enough to match no other text of that row.
    const auto textOf = [](const MemoriaSkillDetail& row, const std::function<bool(const std::string&)>& is) {
        for (const auto& text : row.GetComponentsInChildren<Text>())
            if (is(text->GetText()))
                return text->GetRectTransform();
        ADD_FAILURE() << "no such text";
        return Handle<RectTransform>();
    };
    // Each stays empty until a row of its kind is met, which lets the check after the loop notice
    // that one of the two is missing.
    std::optional<float> lockedHeight, openHeight;
    for (const auto& row : game.Find("memoriaSkill")->GetComponentsInChildren<MemoriaSkillDetail>()) {
        const Rect card = ScreenRect(*row->GetRectTransform());
        // A row with no lock among its children is the open one. Only its height matters, as the
        // measure for the locked row.
        const auto lock = row->GetComponentInChildren<CommonLock>();
        if (!lock) {
            openHeight = card.height;
            continue;
        }
        lockedHeight = card.height;
        const Rect lockRect = ScreenRect(*lock->GetRectTransform());
        const Rect name = ScreenRect(*textOf(*row, [](const std::string& text) { return text == "Leading Light"; }));
        // Only the opening word is matched, so the test holds whatever end of the period follows
        // it.
        const Rect period =
            ScreenRect(*textOf(*row, [](const std::string& text) { return text.starts_with("Until "); }));
        const Rect explain =
            ScreenRect(*textOf(*row, [](const std::string& text) { return text.starts_with("Raises"); }));
        EXPECT_FALSE(lockRect.Overlaps(period)) << "the period under the lock";
        EXPECT_FALSE(lockRect.Overlaps(name));
        EXPECT_FALSE(period.Overlaps(explain));
        EXPECT_FALSE(name.Overlaps(explain));
        EXPECT_GE(explain.y, card.y) << "the description runs out of its row";
    }
    // Has to stop the test here, since the next line reads both optionals and an empty one has no
    // value to read.
    ASSERT_TRUE(lockedHeight && openHeight);
    EXPECT_GT(*lockedHeight, *openHeight) << "the period has a line of its own";
}

} // namespace
} // namespace Orvel
