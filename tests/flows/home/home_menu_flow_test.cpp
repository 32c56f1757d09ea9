/*
 * Drives the town home's screens as a player would and checks what comes of it: the visual menu,
 * the options, the bonus shop and the cheer bonuses. Steps go through `game`, which taps, waits
 * and moves between views, while `server` answers the requests and lets a test read, hold or fail
 * them. A check looks at what was sent, at what the server keeps, or at what the client holds
 * afterwards, and several tests compare two of these. The visual menu and the notification
 * switches send their changes on leaving, so those tests close the view before reading the last
 * request body. The cheer bonus claims are written once and run for the daily and the extended
 * campaign from one table.
 */
#include "base/containers/collections.h"
#include "common/arguments/movie_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/reports/notification_manager.h"
#include "masterdata/item_rules.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "masterdata/units/unit.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/player/push_notification_entity.h"
#include "sound/sound_settings.h"
#include "tests/flows/claim_press.h"
#include "tests/support/bonus_screens.h"
#include "tests/support/game_flow.h"
#include "town/home/menu/menu_option_properties.h"
#include "town/home/visual_menu/switch_model.h"

#include <functional>

namespace Orvel {
namespace {

using HomeMenuFlow = GameFlow;

// Index 4 in that order is still 3, which is why the body starts with id 3 and type 240. The
// chosen movie follows it as id 3 with type 220, so an id means nothing without its type.
TEST_F(HomeMenuFlow, TheVisualMenusChangesGoOutInOneRequest)
{
    game.Open(ViewNames::TownHomeVisualMenu).Tap("Stills");
    game.Tap("stillTab[4]"); // The first slot starts selected. Each member's stills run together: 1, 29, 2, 30, 3.
    game.Tap("stillTab[4]"); // What is placed cannot be picked.
    game.Tap("slot2").Tap("slot4").Tap("Movies");
    game.Tap("movieTab[0]");
    game.Tap("slot3").Tap("Music").Tap("Midnight Parade").Tap("primaryButton");
    // Read before the menu is closed: buying music is a request of its own, while the choice of it
    // waits for the close.
    EXPECT_EQ(ToPossession(ItemType::medal, 1), 550);
    EXPECT_EQ(server.Document("shared/initialize/player")["exchanged_bgm_ids"].Items().size(), 1u)
        << "the music bought is hers at the next start";

    game.Tap("closeButton");
    // One body has to carry both the pictures and the music; the list is compared whole, so a
    // changed order fails as well.
    const JsonValue sent = server.LastBody("/api/player/photo/change");
    EXPECT_EQ(sent["galleries"], JsonValue::Parse(R"([{"id": 3, "item_type": 240}, {"id": 3, "item_type": 220},
                                                      {"id": 2, "item_type": 240}, {"id": 1, "item_type": 220}])"));
    EXPECT_EQ(sent["switch_bgm_id"].Int(), 3);
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
    // Read from the client's own entity, so this also shows that the client took over the change.
    // Four galleries were sent but three slides come out: the entry with id 1 and type 220 is not
    // one of them.
    const auto slides = ToSwitchModel(EntityRepository::Get<PlayerHomePhotoEntity>()->Galleries());
    EXPECT_EQ(Select(slides, &SwitchModel::ResourceId), (std::vector<std::string>{"3", "Movies/Members/3.usm", "2"}));
}

TEST_F(HomeMenuFlow, TheMemberFilterNarrowsTheAvatarsAndTheChosenOneIsSaved)
{
    game.Open(ViewNames::TownHomeVisualMenu);
    EXPECT_TRUE(game.Shows("15 of 15"));
    game.Tap("Filter by member").Tap("Aoi Kirisawa");
    EXPECT_TRUE(game.Shows("3 of 15"));
    EXPECT_TRUE(game.Find<CommonPushButton>("filterButton")->IsOn());
    // The index counts within the filtered list: three avatars are left, so 2 is the last of them.
    // Without the filter the same index could be another member's avatar.
    game.Tap("avatarTab.scroll[2]");

    // The filter stays with the other tabs, and a tab that has none of hers says so.
    game.Tap("Movies").Tap("Avatar");
    EXPECT_TRUE(game.Shows("3 of 15"));

    game.Tap("closeButton");
    const JsonValue sent = server.LastBody("/api/player/photo/change");
    // The flag decides which table the id belongs to. It is false here, so the id is looked up
    // among the sub unit avatars.
    EXPECT_FALSE(sent["is_main_unit"].Bool());
    const auto avatar = Table<SubUnitAvatarData>().FirstOrDefault(sent["unit_avatar_id"].Int());
    // An assertion that stops the test, because the next line dereferences the row.
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->WearableUnit()->Character()->Name, "Aoi Kirisawa");
}

TEST_F(HomeMenuFlow, AnEyecatchFetchedOnRequestTakesTheSelectedSlot)
{
    game.Open(ViewNames::TownHomeVisualMenu).Tap("Eyecatch");
    game.Tap("eyecatchTab.scroll[1]");
    ASSERT_EQ(game.TopView(), ViewNames::CommonMovieDownload);
    // No movie is fetched here. The test closes the download view itself and hands back what a
    // finished download would: the button type and the path of the movie.
    const auto finished = New<PopMovieDownloadProperties>();
    finished->SetClickButtonType(ButtonType::Normal1);
    finished->SetMovieRealPath("eyecatch.usm");
    ViewDirector::Current().Pop(finished);
    // The menu has to take in the popped result before it is closed, or the request would go out
    // without the new eyecatch.
    game.Settle().Tap("closeButton");

    // The first slot starts selected, so the second eyecatch takes the place of the first.
    const JsonValue galleries = server.LastBody("/api/player/photo/change")["galleries"];
    EXPECT_EQ(galleries.Items().back(), JsonValue::Parse(R"({"id": 2, "item_type": 220})")) << galleries.ToJson();
    // Finding the new entry does not show that the old one went. This check tells a replacement
    // from an addition.
    EXPECT_FALSE(Any(galleries.Items(), [](const JsonValue& each) {
        return each == JsonValue::Parse(R"({"id": 1, "item_type": 220})");
    })) << galleries.ToJson();
}

TEST_F(HomeMenuFlow, AHeldStillIsShownInFullAndNotPlaced)
{
    game.Open(ViewNames::TownHomeVisualMenu).Tap("Stills").Hold("stillTab[4]", 1.5);
    // Stops here if the hold opened nothing, since Back would then leave the visual menu instead
    // of the full screen picture.
    ASSERT_EQ(game.TopView(), ViewNames::TownArchiveStillFullScreen);
    game.Back();
    ASSERT_EQ(game.TopView(), ViewNames::TownHomeVisualMenu);
    game.Tap("closeButton");
    const JsonValue galleries = server.LastBody("/api/player/photo/change")["galleries"];
    EXPECT_FALSE(Any(galleries.Items(), [](const JsonValue& each) {
        return each == JsonValue::Parse(R"({"id": 5, "item_type": 240})");
    })) << galleries.ToJson();
}

TEST_F(HomeMenuFlow, TheSlideshowKeepsItsLastPicture)
{
    // The first removal is accepted and the second refused with a toast, so a picture remains to
    // be sent.
    game.Open(ViewNames::TownHomeVisualMenu).Tap("Stills").Tap("slot1.removeButton").Tap("slot2.removeButton");
    EXPECT_TRUE(game.Toasted("at least one picture"));
    // Leaving with Back sends the change just as the close button does in the tests above.
    game.Back();
    EXPECT_EQ(server.LastBody("/api/player/photo/change")["galleries"].At(0)["id"].Int(), 2);
}

TEST_F(HomeMenuFlow, OptionsAreKeptOverARestart)
{
    game.Open(ViewNames::TownHomeMenuOption).Tap("bgm.minusButton");
    EXPECT_EQ(game.TextOf("bgm.value"), "99");
    // The switch is a group of two buttons, and the offset of 30 to the right moves the tap from
    // the group's own point onto the one that turns it off.
    game.Tap("Notifications").TapAt(game.PointOn("midnight.group") + Vector2(30, 0)).Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);

    // A new launch, so that the values below come from what was stored and not from the options
    // view that changed them.
    game.Launch().StartInTown();
    EXPECT_EQ(SoundSettings::GetMainVolumeFromPrefs(SoundType::Bgm), 99);
    EXPECT_FALSE(NotificationUserSettings::IsReceiveMidnightSetting());
}

TEST_F(HomeMenuFlow, AGuildSwitchKeepsItsNewPlaceUntilTheDialogSendsIt)
{
    game.Open(ViewNames::TownHomeMenuOption).Tap("Notifications");
    game.TapAt(game.PointOn("pushNotification.group") + Vector2(30, 0));
    // Going to another tab and back shows that the unsent choice outlives the change of tab. Index
    // 1 is the off side, which matches the false sent later.
    game.Tap("Sound").Tap("Notifications");
    EXPECT_EQ(game.Find<CommonPushButtonGroup>("pushNotification.group")->SelectButton()->Index, 1);
    game.Back();

    // The list holds the one switch that was changed and not the state of the others.
    EXPECT_EQ(server.LastBody("/api/push_notification/setting/edit"),
              JsonValue::Parse(R"({"push_notification_settings": [{"type": 1, "is_receive": false}]})"));

    // The server keeps it: the next start shows the switch where she left it.
    game.Launch().StartInTown();
    game.Open(ViewNames::TownHomeMenuOption).Tap("Notifications");
    EXPECT_EQ(game.Find<CommonPushButtonGroup>("pushNotification.group")->SelectButton()->Index, 1);
}

// Each sign-in tells the server the device's night switch, and the server keeps it, so that the night pushes that it
// sends are those that the switch shows: on by default, and off for a device where it was turned off for another world.
TEST_F(HomeMenuFlow, TheServerKeepsTheNightSwitchThatEachSignInTells)
{
    // Reads the server's document afresh at each call, so it can be used before and after a
    // sign-in. It gives false both for a switch that is off and for a missing entry.
    const auto kept = [&] {
        const JsonValue settings = server.Document("shared/initialize/player")["push_notification_settings"];
        const JsonValue* night = settings.FindItem("type", JsonValue(ToInt(PushNotificationType::midnight)));
        return night && (*night)["is_receive"].Bool();
    };
    game.StartInTown();
    // The default has to be on, or the first half would not show that a sign-in tells the server
    // so.
    ASSERT_TRUE(NotificationUserSettings::IsReceiveMidnightSetting());
    EXPECT_TRUE(kept()) << "signed in with the switch on";
    EXPECT_TRUE(EntityRepository::Get<PushNotificationEntity>()->CanPushNotification(PushNotificationType::midnight));

    // Set on the device directly and not through the options, whose closing could send a request
    // of its own. The sign-in that follows is what has to carry it.
    NotificationUserSettings::IsReceiveMidnightSetting.Set(false);
    game.Launch().StartInTown();
    EXPECT_FALSE(kept()) << "signed in with the switch off";
}

TEST_F(HomeMenuFlow, AfterDownloadingEverythingThereIsNothingLeftToFetch)
{
    game.Open(ViewNames::TownHomeMenuOption).Tap("Data");
    // The button has to start out enabled; otherwise finding it disabled at the end would say
    // nothing about the download.
    ASSERT_TRUE(game.Find<CommonPushButton>("downloadAllButton")->IsInteractable());
    game.Tap("downloadAllButton");
    EXPECT_EQ(game.TopView(), ViewNames::CommonDownload);
    // Content past the size that downloads without asking has its confirmation agreed to.
    if (game.FindOrNull("primaryButton"))
        game.Tap("primaryButton");
    // The download view leaves by itself when it is done, so the test waits for the options to
    // come back on top.
    game.UntilView(ViewNames::TownHomeMenuOption);
    EXPECT_FALSE(game.Find<CommonPushButton>("downloadAllButton")->IsInteractable());
}

TEST_F(HomeMenuFlow, TheOptionsOpenAsTheTutorialAsks)
{
    bool hasOpened = false;
    const auto options = New<MenuOptionProperties>();
    options->FirstSelectTab = MenuOptionTabType::Graphics;
    options->HideTabs = {MenuOptionTabType::Download, MenuOptionTabType::Notifications};
    // Subscribed before the view opens, because the event is raised during Open. The lambda writes
    // to a local of this test.
    options->OnOpened().Subscribe(this, [&] { hasOpened = true; });
    game.Open(ViewNames::TownHomeMenuOption, options);
    EXPECT_TRUE(hasOpened);
    // Text from the graphics tab proves which tab came first, and the missing label proves that a
    // hidden tab loses its button too.
    EXPECT_TRUE(game.Shows("3D resolution"));
    EXPECT_FALSE(game.Shows("Notifications"));
}

TEST_F(HomeMenuFlow, TheBonusShopSellsAndPaysItsBonus)
{
    const auto shop = SampleBonusShop(game);
    shop->CanPlayEffect = true;
    game.Open(ViewNames::TownBonusShop, shop);
    // Taken before anything is bought, so the later comparison does not depend on how many the
    // player starts with.
    const int64_t fragments = ToPossession(ItemType::consumable_item, 19);
    game.Tap("bonusShopScroll[0]").UntilView(ViewNames::CommonShopConfirmPackDialog).Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownBonusShop);
    // LastBody throws when no request has gone to the path, and that is how the test sees that
    // nothing was sent.
    EXPECT_ANY_THROW(server.LastBody("/api/bonus_shop/buy")) << "leaving the question buys nothing";
    // Two purchases use up the first article and also earn the second bonus, which is claimed
    // below.
    for (int purchase = 0; purchase < 2; ++purchase)
        game.Tap("bonusShopScroll[0]").Tap("primaryButton").UntilView(ViewNames::CommonPurchasedDialog).Back();
    EXPECT_TRUE(game.Shows("Sold out"));
    game.Tap("bonusShopBonusScroll[1]").UntilView(ViewNames::CommonPurchasedDialog).Back();
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 19), fragments + 10);

    // What is sold out has moved to the end. A shop that has closed meanwhile is left.
    server.FailNext("/api/bonus_shop/buy", 400, "Orvel.BonusShop.BonusShopOutOfTermError");
    game.Tap("bonusShopScroll[0]").Tap("primaryButton").UntilView(ViewNames::CommonDialog).Tap("primaryButton");
    // The refused request is still recorded. It names article 2 although the tap was again on
    // index 0, because the sold out article no longer stands there.
    EXPECT_EQ(server.LastBody("/api/bonus_shop/buy")["shop_article_id"].Int(), 2);
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
}

// The bonus that two purchases earned, pressed again while its claim is out, would be claimed twice.
TEST_F(HomeMenuFlow, APressDuringABonusShopClaimAsksNothingMore)
{
    game.Open(ViewNames::TownBonusShop, SampleBonusShop(game));
    for (int purchase = 0; purchase < 2; ++purchase)
        game.Tap("bonusShopScroll[0]").Tap("primaryButton").UntilView(ViewNames::CommonPurchasedDialog).Back();
    // The same cell is named twice: once for the claim and once for the press made while that
    // claim is out.
    EXPECT_EQ(ClaimsOfAPressDuringAClaim(game, server, "/api/bonus_shop/receive", "bonusShopBonusScroll[1]",
                                         "bonusShopBonusScroll[1]"),
              1u);
}

TEST_F(HomeMenuFlow, TheBonusShopTakesItsPriceFromCoinsOfEveryKind)
{
    // The client counts 1100 coins and offers two packs of 150; the free coins pay for none of them alone.
    server.SetDocument("shared/coin", R"({"common_coin": 0, "free_coin": 100, "paid_coin": 1000})");
    const auto shop = SampleBonusShop(game);
    game.Open(ViewNames::TownBonusShop, shop);
    game.Tap("bonusShopScroll[0]").Tap("primaryButton").UntilView(ViewNames::CommonPurchasedDialog).Back();

    // The price of 150 takes the 100 free coins first and the remaining 50 from the paid ones:
    // 1000 - 50 = 950.
    EXPECT_EQ(server.Document("shared/coin"),
              JsonValue::Parse(R"({"common_coin": 0, "free_coin": 0, "paid_coin": 950})"));
    // The client holds one sum for the kinds: 0 + 0 + 950.
    EXPECT_EQ(ToPossession(ItemType::coin, 0), 950) << "the client hears of both";
    EXPECT_EQ(game.TopView(), ViewNames::TownBonusShop);
}

TEST_F(HomeMenuFlow, AnEarnedDayPaysOut)
{
    const auto arguments = SampleDailyBonus(game);
    // Day 2 pays two of these and day 3 pays three, so the count goes from tickets to tickets + 2
    // and then to tickets + 5.
    const int64_t tickets = ToPossession(ItemType::consumable_item, 10);
    game.Open(ViewNames::TownDailyChargeBonus, arguments).Tap("Day 2");
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 10), tickets + 2);
    EXPECT_FALSE(arguments->DailyChargeBonusCampaign()->IsAllReceived()) << "today's 120 paid coins earned day 3";
    // The received dialog has to be closed and gone before the next day can be tapped.
    game.Tap("Close").Settle().Tap("Day 3");
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 10), tickets + 2 + 3);
    EXPECT_TRUE(arguments->DailyChargeBonusCampaign()->IsAllReceived());
}

// The two campaigns count one tally of the paid coins gained today.
TEST_F(HomeMenuFlow, BothCheerBonusesCountTheSamePaidCoinsToday)
{
    // Opens the screen, reads the part of its count before the slash and leaves again. A text such
    // as "120/500" gives "120"; one without a slash would come back whole.
    const auto gainedToday = [&](std::string_view view, const Ref<Properties>& arguments) {
        game.Open(view, arguments);
        const std::string text = game.TextOf("presentCountText");
        game.Back().Settle();
        return text.substr(0, text.find('/'));
    };
    const std::string daily = gainedToday(ViewNames::TownDailyChargeBonus, SampleDailyBonus(game));
    const auto extended = New<TownDailyChargeBonusExProperties>();
    const auto asked = QueueRequest(SampleCampaignTop<DailyChargeBonusExTopRequest>());
    // The answer must have arrived before its campaign is read on the next line.
    game.Settle();
    extended->SetDailyChargeBonusExCampaign(asked->Response()->campaign);
    EXPECT_EQ(daily, gainedToday(ViewNames::TownDailyChargeBonusEx, extended));
}

TEST_F(HomeMenuFlow, TiersOfSeveralDaysAreReceivedTogether)
{
    const auto arguments = SampleDailyBonusEx(game);
    game.Open(ViewNames::TownDailyChargeBonusEx, arguments).Tap("bulkReceiveButton");
    // Both reward groups travel in a single request, in this order.
    EXPECT_EQ(server.LastBody("/api/daily_charge_bonus_ex/receive")["reward_group_ids"], JsonValue::Parse("[12, 21]"));
    EXPECT_TRUE(arguments->DailyChargeBonusExCampaign()->IsAllReceived());
}

/// A cheer bonus opened on its sample campaign: the claim that it sends, and the press that follows it, on the same
/// screen or on one beneath it.
struct CheerBonusClaim {
    // Becomes the last part of the test's name, so it must be unique in the table and use only
    // letters, digits and underscores.
    std::string_view name;
    std::function<void(GameDriver&)> open;
    /// Opens it again over itself, asking for its top as its side button does.
    std::function<void(GameDriver&)> openAgain;
    // Where the claim is sent. The tests hold and count requests by this path, so it has to match
    // exactly.
    std::string_view path;
    // What is tapped to send the claim; a visible label such as "Day 2" will do.
    std::string_view claim;
    // Looked up as a CommonPushButton, so this must name the button itself and not a label on it.
    std::string_view press;
};

// GoogleTest finds this through the argument's namespace and prints the name in failures instead
// of the struct's bytes.
void PrintTo(const CheerBonusClaim& claim, std::ostream* out)
{
    *out << claim.name;
}

const CheerBonusClaim CheerBonusClaims[] = {
    {"Daily", [](GameDriver& game) { game.Open(ViewNames::TownDailyChargeBonus, SampleDailyBonus(game)); },
     [](GameDriver& game) {
         // Asks only for the campaign's top and does not set up the sample again, so the upper
         // screen starts from what the server already holds.
         const auto asked = QueueRequest(SampleCampaignTop<DailyChargeBonusTopRequest>());
         game.Settle();
         // New properties with a campaign of their own: the screen beneath keeps the one it was
         // opened with, and has to learn of the claim some other way.
         const auto arguments = New<TownDailyChargeBonusProperties>();
         arguments->SetDailyChargeBonusCampaign(asked->Response()->campaign);
         game.Open(ViewNames::TownDailyChargeBonus, arguments).UntilStill();
     },
     "/api/daily_charge_bonus/receive", "Day 2", "scroll[1].button"},
    {"Extended", [](GameDriver& game) { game.Open(ViewNames::TownDailyChargeBonusEx, SampleDailyBonusEx(game)); },
     [](GameDriver& game) {
         const auto asked = QueueRequest(SampleCampaignTop<DailyChargeBonusExTopRequest>());
         game.Settle();
         const auto arguments = New<TownDailyChargeBonusExProperties>();
         arguments->SetDailyChargeBonusExCampaign(asked->Response()->campaign);
         game.Open(ViewNames::TownDailyChargeBonusEx, arguments).UntilStill();
     },
     "/api/daily_charge_bonus_ex/receive", "bulkReceiveButton", "bulkReceiveButton"},
};

// A press that began before a claim went out and ends while it is out asks for nothing more: the stand-in grants
// nothing twice, and that empty grant would be shown.
class CheerBonusPressDuringAClaim : public GameFlow, public testing::WithParamInterface<CheerBonusClaim> {};

TEST_P(CheerBonusPressDuringAClaim, AsksNothingMore)
{
    const CheerBonusClaim& claim = GetParam();
    claim.open(game);
    // Keeps the answer back, so that the press below falls while the claim is still out.
    server.HoldNext(std::string(claim.path));
    game.Tap(claim.claim).Until([&] { return server.HeldCount() == 1; }, "the claim to go out");
    const auto button = game.Find<CommonPushButton>(claim.press);
    // A button that was already hidden or disabled would make the press below prove nothing.
    ASSERT_TRUE(button->IsActiveInHierarchy() && button->IsInteractable());
    // Raised on the button itself and not through a tap, so that whatever covers the screen during
    // the claim cannot swallow the press.
    button->OnClickDown().Invoke();
    button->OnClickUp().Invoke();
    // Time for a second request to go out while the first is still held; releasing at once could
    // hide it.
    game.Advance(1);
    server.Release();
    game.UntilView(ViewNames::CommonItemReceivedDialog).Advance(1);
    EXPECT_EQ(server.Requests(claim.path).size(), 1u);
}

// The same campaign opened over itself: what the upper screen claimed, the one beneath shows claimed once it is on
// top again, and claims nothing more.
TEST_P(CheerBonusPressDuringAClaim, TheScreenBeneathShowsWhatTheUpperOneClaimed)
{
    const CheerBonusClaim& claim = GetParam();
    claim.open(game);
    claim.openAgain(game);
    // Claims on the upper screen, waits for the dialog of what was received and dismisses it,
    // leaving the upper screen on top.
    game.Tap(claim.claim).UntilView(ViewNames::CommonItemReceivedDialog).UntilStill().Back().UntilStill();
    game.Tap("closeButton").UntilStill();
    // With the upper screen closed, the same name now finds the button of the one beneath, which
    // made no claim itself and must still show it as taken.
    EXPECT_FALSE(game.Find<CommonPushButton>(claim.press)->IsInteractable());
    // Tapped all the same: the count must stay at the one request that the upper screen sent.
    game.Tap(claim.press).Advance(1);
    EXPECT_EQ(server.Requests(claim.path).size(), 1u);
}

// Two rows and two tests make four cases, with names ending in /Daily or /Extended. A new row in
// the table runs through both tests with nothing else to add.
INSTANTIATE_TEST_SUITE_P(HomeMenuFlow, CheerBonusPressDuringAClaim, testing::ValuesIn(CheerBonusClaims),
                         [](const testing::TestParamInfo<CheerBonusClaim>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace Orvel
