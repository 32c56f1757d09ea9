#include "base/json/json.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/notices/parameter_box.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/ui/graphics/hit_test.h"
#include "messages/unit_messages.h"
#include "network/apis/player/item_records.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/unit_update_difference.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "town/member/training/training_item_buttons.h"
#include "town/member/training/training_properties.h"
#include "ui/text/ui_localization_text.h"

#include <array>

namespace Orvel {
namespace {

constexpr std::string_view SubmitPath = "/api/unit/training/submit";
constexpr std::string_view PassingPath = "/api/unit/training/passing";
constexpr std::string_view SkipPath = "/api/unit/training/skip";

/// Hinata (agility, no item of her own, so rank C costs one Sports Drink) trained from the member top. She is new to
/// training, so every parameter is far below half of its maximum of 400, where most draws gain.
class TrainingFlow : public GameFlow {
public:
    static constexpr int Hinata = 202;
    /// Her first step fails with (2, 4, 4, -2), her second gains (8, 3, 1, 4).
    static inline const std::vector<int64_t> FailThenGain{3423720280, 308944457, 596001515, 2653972765};
    /// Fourteen gains in a row, then a fall.
    static inline const std::vector<int64_t> FourteenGains{527350438, 3658962854, 2192447881, 2678023524};
    /// Reaches the sixth VIP level, which opens quick and skip.
    static constexpr int HighVipPoints = 5000;

    void Start(const std::vector<int64_t>& seed, int vipPoints = 0, int vitality = 70)
    {
        Start(seed, vipPoints, {60, 80, 60, vitality});
    }

    /// Her strength, agility, intelligence and vitality.
    void Start(const std::vector<int64_t>& seed, int vipPoints, const std::array<int, 4>& base)
    {
        server.EditDocument("shared/units/sub_units", [&](JsonValue& units) {
            for (JsonValue& unit : units.Items())
                if (unit["character"]["unit_id"].Int() == Hinata)
                    unit["base_parameter"] = JsonValue::Object{
                        {"strength", base[0]}, {"agility", base[1]}, {"intelligence", base[2]}, {"vitality", base[3]}};
        });
        server.EditDocument("shared/units/training", [&](JsonValue& tables) {
            JsonValue::Array words(seed.begin(), seed.end());
            tables["seeds"].Items().push_back(
                JsonValue::Object{{"unit_id", Hinata}, {"training_id", 1}, {"seed", words}});
        });
        if (vipPoints > 0)
            server.EditDocument("shared/player", [&](JsonValue& player) { player["vip_point"] = vipPoints; });
        game.StartInTown();
        game.Tap("footerButtons.member");
        game.Tap("Members");
        game.UntilView(ViewNames::TownMember);
        game.Tap("icon2");
        if (dressFirst) {
            game.Tap("Auto equip");
            game.Until([] { return !FindComponents<CommonParameterBox>().empty(); }, "the parameter box");
            game.Tap("backgroundButton");
        }
        game.Tap("trainingButton");
        game.UntilView(ViewNames::TownMemberTrainingDialog);
    }

    /// Has the member top's automatic equipment dress her before the training dialog opens.
    bool dressFirst = false;

    JsonValue Her() const
    {
        const JsonValue units = server.Document("shared/units/sub_units");
        for (const JsonValue& unit : units.Items())
            if (unit["character"]["unit_id"].Int() == Hinata)
                return unit;
        return {};
    }

    JsonValue HerBase() const
    {
        const JsonValue units = server.Document("shared/units/sub_units");
        for (const JsonValue& unit : units.Items())
            if (unit["character"]["unit_id"].Int() == Hinata)
                return unit["base_parameter"];
        return {};
    }

    static JsonValue Flags(std::initializer_list<bool> flags)
    {
        JsonValue::Array list;
        for (const bool flag : flags)
            list.push_back(flag);
        return list;
    }
};

TEST_F(TrainingFlow, ANormalStepIsKeptOrDiscardedAndADiscardedFailureLeadsTheNextReport)
{
    Start(FailThenGain);
    EXPECT_TRUE(game.Shows("385")) << "2 x 80 + 60 + 60 + 105";
    EXPECT_EQ(game.TextOf("totalPowerTitle"), "Training value") << "the header's figure is not her total power here";

    game.Tap("Train");
    EXPECT_TRUE(game.Shows("-2")) << "vitality fell";
    EXPECT_EQ(game.Find<UILocalizationText>("vitalityAfterValue")->GetColor(), Color::FromBytes(255, 141, 162));
    EXPECT_EQ(game.Find<UILocalizationText>("strengthAfterValue")->GetColor(), Color::FromBytes(136, 225, 124));
    // The training value reads as the parameters above it: its result and change stand in their result column.
    const auto leftOf = [&](std::string_view id) { return ScreenRect(*game.Find(id)->GetRectTransform()).x; };
    EXPECT_NEAR(leftOf("trainingValueText"), leftOf("vitalityAfterValue"), 1);
    EXPECT_GT(leftOf("trainingValueText"), ScreenRect(*game.Find("vitalityBefore")->GetRectTransform()).Max().x);
    SavePicture("TrainingFailedStep");
    game.Tap("Discard");
    EXPECT_TRUE(server.Requests(SubmitPath).empty()) << "a discarded failure waits while items remain";

    game.Tap("Train");
    EXPECT_TRUE(game.Shows("+8"));
    game.Tap("Keep");
    game.Tap("backgroundButton");
    const JsonValue kept = server.LastBody(SubmitPath);
    EXPECT_EQ(kept["execution"], Flags({false, true}));
    EXPECT_EQ(kept["training_type"].Int(), 1);
    EXPECT_EQ(kept["use_item_type"].Int(), 111);
    EXPECT_EQ(kept["use_item_id"].Int(), 4);
    EXPECT_EQ(HerBase(), JsonValue::Parse(R"({"strength": 68, "agility": 83, "intelligence": 61, "vitality": 74})"))
        << "the stand-in replayed both steps from the seed it dealt";
    EXPECT_TRUE(game.Shows("406"));
    EXPECT_EQ((*server.Document("shared/player_items").FindItem("item_id", 4))["quantity"].Int(), 58)
        << "both steps were paid for, the discarded one too";
    EXPECT_EQ(EntityRepository::Get<PlayerUnitEntity>()->GetSubUnit(Hinata)->base_parameter.strength, 68);

    // From the fresh seed the next step gains too; discarding it still tells the server of its draws.
    game.Tap("Train");
    game.Tap("Discard");
    EXPECT_EQ(server.LastBody(SubmitPath)["execution"], Flags({false}));
    EXPECT_EQ(HerBase()["strength"].Int(), 68) << "nothing kept";
    EXPECT_TRUE(game.Shows("406"));
}

// The change that a step shows beside its training value is that value less the one above, which she holds: a value
// is rounded down from halves of vitality, so the change is reckoned from the two values and not on its own.
TEST_F(TrainingFlow, AStepsChangeIsItsTrainingValueLessTheOneSheHolds)
{
    Start(FourteenGains, 0, 71);
    const auto number = [&](const std::string& path) {
        std::string text = game.TextOf(path);
        std::erase(text, ',');
        return std::stoi(text);
    };
    for (int step = 1; step <= 6; ++step) {
        game.Tap("Train");
        const int held = number("memberProfile.totalPower");
        const int after = number("trainingValueText");
        // No change shows no balloon.
        const int change = after == held ? 0 : number("balloonTrainingValueText");
        EXPECT_EQ(change, after - held) << "step " << step << ": " << held << " to " << after;
        game.Tap("Keep");
        game.Tap("backgroundButton");
    }
}

TEST_F(TrainingFlow, ADiscardedFailureIsFlushedForItsOwnRankWhenAnotherIsChosen)
{
    Start(FailThenGain);
    game.Tap("Train");
    game.Tap("Discard");
    EXPECT_TRUE(server.Requests(PassingPath).empty());

    game.Tap("Workout");
    ASSERT_EQ(server.Requests(PassingPath).size(), 1u);
    const JsonValue flushed = server.LastBody(PassingPath);
    EXPECT_EQ(flushed["execution"], Flags({false}));
    EXPECT_EQ(flushed["training_seed"]["training_id"].Int(), 1) << "the rank it was drawn for";
    EXPECT_EQ(flushed["training_type"].Int(), 1);
    EXPECT_EQ(flushed["use_item_id"].Int(), 4);
    EXPECT_EQ((*server.Document("shared/player_items").FindItem("item_id", 4))["quantity"].Int(), 59);

    game.Tap("Close");
    EXPECT_EQ(game.TopView(), ViewNames::TownMember);
    EXPECT_EQ(server.Requests(PassingPath).size(), 1u) << "nothing was left to send";
    EXPECT_TRUE(server.Requests(SubmitPath).empty());
}

/// Every rank that pays with the Sports Drink, by its name, and the stock that its button tells.
std::vector<std::pair<std::string, int64_t>> DrinkStocks(GameDriver& game)
{
    std::vector<std::pair<std::string, int64_t>> stocks;
    for (const Handle<Training::TrainingItemButton>& button :
         game.Find("itemButtons")->GetComponentsInChildren<Training::TrainingItemButton>()) {
        const Ref<Training::TrainingItemModel>& item = button->SelectedItem();
        if (item->ItemType == ItemType::consumable_item && item->Id == 4)
            stocks.emplace_back(button->Name(), item->Possession);
    }
    return stocks;
}

TEST_F(TrainingFlow, AfterAHeldBackFailureIsFlushedEveryRankShowsTheStockThatIsLeft)
{
    Start(FailThenGain);
    game.Tap("Train");
    game.Tap("Discard");
    game.Tap("Workout");
    ASSERT_EQ(server.Requests(PassingPath).size(), 1u);
    ASSERT_EQ((*server.Document("shared/player_items").FindItem("item_id", 4))["quantity"].Int(), 59);
    const auto stocks = DrinkStocks(game);
    EXPECT_GE(stocks.size(), 2u) << "in the sample every rank pays with the Sports Drink";
    for (const auto& [rank, stock] : stocks)
        EXPECT_EQ(stock, 59) << rank << ", the rank left re-reading her stock before the flush spent the drink";
}

// A live of the idle produce may drop a drink while the dialog stands open with no step waiting: every rank, the one
// chosen and the others, shows the stock that she holds then.
TEST_F(TrainingFlow, ADrinkThatAnotherAnswerBringsWhileTheDialogIsOpenReachesEveryRank)
{
    Start(FailThenGain);
    const auto before = DrinkStocks(game);
    ASSERT_GE(before.size(), 2u);
    const int64_t held = before.front().second;
    server.EditDocument("shared/player_items",
                        [&](JsonValue& items) { (*items.FindItem("item_id", 4))["quantity"] = held + 1; });
    const auto dropped = New<ItemUpdatedItem>();
    dropped->type = static_cast<int>(ItemType::consumable_item);
    dropped->id = 4;
    dropped->before_quantity = held;
    dropped->after_quantity = held + 1;
    ToItemsUpdateEntity({dropped});
    for (const auto& [rank, stock] : DrinkStocks(game))
        EXPECT_EQ(stock, held + 1) << rank;
}

TEST_F(TrainingFlow, EveryRankThatPaysWithTheSpentDrinkShowsTheStockThatIsLeft)
{
    Start(FailThenGain);
    game.Tap("Train");
    int sharing = 0;
    for (const Handle<Training::TrainingItemButton>& button :
         game.Find("itemButtons")->GetComponentsInChildren<Training::TrainingItemButton>()) {
        const Ref<Training::TrainingItemModel>& item = button->SelectedItem();
        if (item->ItemType != ItemType::consumable_item || item->Id != 4)
            continue;
        ++sharing;
        EXPECT_EQ(item->Possession, 59) << button->Name() << " while the step waits to be kept or discarded";
    }
    EXPECT_GE(sharing, 2) << "in the sample every rank pays with the Sports Drink";
    game.Tap("Discard");
}

// Dressed first, then an auto run discarded at its fall, which shows no box yet keeps the gains before it, then three
// steps kept: each box compares her as she stood just before that step with her after it, so that its figures are the
// step's own and its total the change of her power.
TEST_F(TrainingFlow, EachKeptStepsBoxCountsFromHerJustBeforeIt)
{
    dressFirst = true;
    Start(FourteenGains);
    std::vector<std::pair<Ref<UnitPlayerSubUnit>, Ref<UnitPlayerSubUnit>>> boxes;
    Broker::Receive<UnitParametersChangedMessage>().Subscribe(this, [&](const UnitParametersChangedMessage& news) {
        boxes.emplace_back(news.Difference->BeforeSub, news.Difference->AfterSub);
    });
    game.Tap("normalAuto");
    game.Tap("Train");
    game.Tap("OK");
    game.Advance(4); // past the fall, on its fifteenth step, that ends the run
    ASSERT_EQ(server.Requests(PassingPath).size(), 1u);
    const JsonValue beforeRun = Her();
    game.Tap("Discard");
    ASSERT_EQ(server.Requests(SubmitPath).size(), 1u);
    EXPECT_TRUE(boxes.empty()) << "a discarded auto run shows no box";
    ASSERT_NE(Her()["base_parameter"], beforeRun["base_parameter"]) << "the steps before the fall were kept";
    game.Tap("normalAuto");

    const auto four = [](const JsonValue& p) {
        return std::array{p["strength"].Int(), p["agility"].Int(), p["intelligence"].Int(), p["vitality"].Int()};
    };
    const auto held = [](const UnitPlayerSubUnit& unit) {
        const UnitBaseParameter& p = unit.base_parameter;
        return std::array{p.strength, p.agility, p.intelligence, p.vitality};
    };
    for (int step = 1; step <= 3; ++step) {
        const JsonValue before = Her();
        game.Tap("Train");
        ASSERT_FALSE(game.Shows("She will keep training until a parameter falls or you stop her. Go ahead?"));
        game.Tap("Keep");
        const JsonValue after = Her();
        ASSERT_EQ(boxes.size(), static_cast<size_t>(step));
        const auto& [boxBefore, boxAfter] = boxes.back();
        EXPECT_EQ(held(*boxBefore), four(before["base_parameter"])) << "step " << step;
        EXPECT_EQ(held(*boxAfter), four(after["base_parameter"])) << "step " << step;
        EXPECT_EQ(boxBefore->character->total_battle_point, before["character"]["total_battle_point"].Long())
            << "step " << step;
        EXPECT_EQ(boxAfter->character->total_battle_point, after["character"]["total_battle_point"].Long())
            << "step " << step;
        game.Tap("backgroundButton");
    }
}

TEST_F(TrainingFlow, AnAutoRunReportsEveryTenStepsAndSubmitsWhenStopped)
{
    Start(FourteenGains);
    game.Tap("normalAuto");
    game.Tap("Train");
    EXPECT_TRUE(game.Shows("She will keep training until a parameter falls or you stop her. Go ahead?"));
    game.Tap("OK");
    game.Advance(1.9); // the run goes on by itself, past its tenth step
    ASSERT_EQ(server.Requests(PassingPath).size(), 1u);
    EXPECT_EQ(server.LastBody(PassingPath)["execution"],
              Flags({true, true, true, true, true, true, true, true, true, true}));
    EXPECT_EQ(server.LastBody(PassingPath)["training_type"].Int(), 2);

    game.Tap("Stop");
    const JsonValue stopped = server.LastBody(SubmitPath)["execution"];
    ASSERT_FALSE(stopped.Items().empty());
    EXPECT_TRUE(stopped.Items().back().Bool()) << "a stopped run keeps its last step";
    EXPECT_EQ(server.Requests(SubmitPath).size(), 1u);
    EXPECT_TRUE(game.Shows("Train")) << "back to choosing";
    game.Tap("backgroundButton");

    // The confirmation is asked once while the dialog stays open.
    game.Tap("Train");
    EXPECT_FALSE(game.Shows("She will keep training until a parameter falls or you stop her. Go ahead?"));
}

TEST_F(TrainingFlow, TheSampleVipLevelLocksRankSQuickAndSkip)
{
    Start(FourteenGains);
    EXPECT_TRUE(game.Shows("VIP 3")) << "rank S";
    EXPECT_TRUE(game.Shows("VIP 5")) << "quick";
    EXPECT_TRUE(game.Shows("VIP 6")) << "skip";
    // Each lock's tag sits on its button's face, as the items' tags do, not over its edge.
    for (const char* mode : {"quickAuto", "skipAuto"}) {
        const auto tag = game.Find<RectTransform>(fmt::format("{}.commonLockButton", mode))->WorldCorners();
        const auto face = game.Find<RectTransform>(fmt::format("{}.selectButton", mode))->WorldCorners();
        EXPECT_GE(std::min(tag[0].y, tag[2].y), std::min(face[0].y, face[2].y)) << mode;
        EXPECT_LE(std::max(tag[0].y, tag[2].y), std::max(face[0].y, face[2].y)) << mode;
        EXPECT_GE(std::min(tag[0].x, tag[2].x), std::min(face[0].x, face[2].x)) << mode;
        EXPECT_LE(std::max(tag[0].x, tag[2].x), std::max(face[0].x, face[2].x)) << mode;
    }
    // Nor does a tag hide what it locks: the mode's name, the item's picture.
    const auto overlaps = [](const Handle<RectTransform>& one, const Handle<RectTransform>& other) {
        return ScreenRect(*one).Overlaps(ScreenRect(*other));
    };
    for (const char* mode : {"quickAuto", "skipAuto"})
        EXPECT_FALSE(overlaps(game.Find<RectTransform>(fmt::format("{}.commonLockButton", mode)),
                              game.Find<RectTransform>(fmt::format("{}.nameText", mode))))
            << mode;
    const auto itemTag = game.Find<RectTransform>("commonLock");
    EXPECT_FALSE(overlaps(itemTag, itemTag->GetComponentInParent<Training::TrainingItemButton>()
                                       ->GetComponentInChildren<CommonItemTypeThumbnail>()
                                       ->GetRectTransform()))
        << "rank S";
    game.Tap("quickAuto");
    game.Tap("Train");
    EXPECT_FALSE(game.Shows("She will keep training until a parameter falls or you stop her. Go ahead?"))
        << "a locked mode cannot be chosen, so the training is normal";
    game.Tap("Discard");
}

TEST_F(TrainingFlow, AQuickRunTrainsTenStepsATick)
{
    Start(FourteenGains, HighVipPoints);
    EXPECT_FALSE(game.Shows("VIP 5"));
    game.Tap("quickAuto");
    game.Tap("Train").Tap("OK");
    // Two ticks: ten gains, then four more and the fall that ends the run. Auto would have run two steps.
    game.Advance(0.3);
    game.Tap("Keep");
    EXPECT_EQ(server.LastBody(SubmitPath)["execution"].Items().size(), 15u);
    EXPECT_EQ(server.LastBody(SubmitPath)["training_type"].Int(), 3);
    EXPECT_TRUE(server.Requests(PassingPath).empty()) << "a quick run reports every hundred";
}

TEST_F(TrainingFlow, ASkipAsksEveryTimeAndAShortStockLowersItsCount)
{
    server.EditDocument("shared/player_items",
                        [](JsonValue& items) { (*items.FindItem("item_id", 4))["quantity"] = 800; });
    Start(FourteenGains, HighVipPoints);
    game.Tap("consumptionChangeButton");
    EXPECT_TRUE(game.Shows("/ 500")) << "800 drinks pay for more than the slider offers";
    SavePicture("TrainingSkipCount");
    game.Tap("okButton");
    EXPECT_TRUE(game.Shows("1 at a time"));

    game.Tap("Train");
    EXPECT_TRUE(game.Shows("The chosen number of trainings will run at once, and only those that go well are kept. "
                           "Go ahead?"));
    game.Tap("OK");
    EXPECT_EQ(server.LastBody(SkipPath)["execution_count"].Int(), 1);
    EXPECT_TRUE(game.Shows("1 of 1 training went well."));
    game.Tap("Close");
    game.Tap("backgroundButton");

    // Twelve left and a count of 10: the answer lists her money too, which must not count as drinks.
    server.EditDocument("shared/player_items",
                        [](JsonValue& items) { (*items.FindItem("item_id", 4))["quantity"] = 12; });
    game.Tap("consumptionChangeButton");
    for (int step = 0; step < 9; ++step)
        game.Tap("plusButton");
    game.Tap("okButton");
    EXPECT_TRUE(game.Shows("10 at a time"));
    game.Tap("Train");
    EXPECT_TRUE(game.Shows("The chosen number of trainings will run at once, and only those that go well are kept. "
                           "Go ahead?"))
        << "a skip asks every time";
    game.Tap("OK");
    EXPECT_EQ(server.LastBody(SkipPath)["execution_count"].Int(), 10);
    game.Tap("Close");
    game.Tap("backgroundButton");
    EXPECT_TRUE(game.Shows("2 at a time")) << "two drinks are left";
}

// The sample player's member memorias raise the training's limits by 2 %: the dialog says so, shows each limit of 400
// raised to 408, and training goes on past 400 up to those limits.
TEST_F(TrainingFlow, HerMemoriasBonusRaisesTheLimitsThatTheDialogShowsAndTrainingReaches)
{
    server.EditDocument("shared/player_items",
                        [](JsonValue& items) { (*items.FindItem("item_id", 4))["quantity"] = 800; });
    Start(FourteenGains, HighVipPoints, {400, 400, 400, 400});
    EXPECT_EQ(game.TextOf("subUnitMemoriaBonusText"), "Member memoria bonus: training limits +2%");
    for (const char* parameter : {"strength", "agility", "intelligence", "vitality"}) {
        EXPECT_EQ(game.TextOf(fmt::format("{}BeforeValue", parameter)), "400") << parameter;
        EXPECT_EQ(game.TextOf(fmt::format("{}MaxValue", parameter)), "/ 408") << parameter;
    }
    const auto atMax = game.FindOrNull("statusMax");
    EXPECT_FALSE(atMax && atMax->IsActiveInHierarchy()) << "400 is short of her limits";

    game.Tap("consumptionChangeButton");
    for (int step = 0; step < 49; ++step)
        game.Tap("plusButton");
    game.Tap("okButton");
    game.Tap("Train").Tap("OK");
    ASSERT_GT(server.LastBody(SkipPath)["execution_count"].Int(), 1);
    game.Tap("Close");
    const JsonValue base = HerBase();
    int raised = 0;
    for (const char* parameter : {"strength", "agility", "intelligence", "vitality"}) {
        EXPECT_LE(base[parameter].Int(), 408) << parameter;
        raised += base[parameter].Int() > 400;
        EXPECT_EQ(game.TextOf(fmt::format("{}BeforeValue", parameter)), std::to_string(base[parameter].Int()))
            << parameter;
    }
    EXPECT_GT(raised, 0) << base.ToJson();
}

TEST_F(TrainingFlow, ClosingDuringARunSubmitsAndLeavesOnlyAfterTheAnswer)
{
    Start(FourteenGains);
    game.Tap("normalAuto");
    game.Tap("Train").Tap("OK");
    game.Advance(0.5); // the run goes on for a few steps
    server.HoldNext(std::string(SubmitPath));
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownMemberTrainingDialog) << "the run's report is still out";
    server.Release();
    game.Settle();
    EXPECT_EQ(game.TopView(), ViewNames::TownMember);
    EXPECT_TRUE(server.LastBody(SubmitPath)["execution"].Items().back().Bool());
}

TEST_F(TrainingFlow, AfterAReportIsGivenUpTheDialogStillCloses)
{
    Start(FourteenGains);
    game.Tap("Train");
    server.FailNext(std::string(SubmitPath), 400, "Orvel.Unit.TrainingSeedMismatchError");
    game.Tap("Keep");
    EXPECT_TRUE(game.Shows("Your training could not be confirmed. Please try again."));
    game.Tap("Back");
    game.Tap("Close");
    EXPECT_EQ(game.TopView(), ViewNames::TownMember);
}

TEST_F(TrainingFlow, WithoutDrinksRankCPaysGoldByThePlayerRankAfterOneConfirmation)
{
    server.EditDocument("shared/player_items",
                        [](JsonValue& items) { (*items.FindItem("item_id", 4))["quantity"] = 0; });
    Start(FailThenGain);
    EXPECT_TRUE(game.Shows("1,200")) << "100 gold times rank 12";

    game.Tap("Train");
    EXPECT_TRUE(game.Shows("This training spends Gold. Go ahead?"));
    game.Tap("OK");
    game.Tap("Discard");
    game.Tap("Train");
    EXPECT_FALSE(game.Shows("This training spends Gold. Go ahead?")) << "asked once for the rank";
    game.Tap("Keep");
    EXPECT_EQ(server.LastBody(SubmitPath)["use_item_type"].Int(), 102);
    EXPECT_EQ(server.Document("shared/player")["money"].Long(), 250000 - 2 * 1200);

    game.Tap("backgroundButton");
    game.Tap("Workout");
    game.Tap("Train");
    EXPECT_EQ(game.TopView(), ViewNames::CommonCoinConfirmDialog) << "two coins a step at rank B";
    EXPECT_TRUE(game.Shows("Spend 2 coins on one Workout?"));
}

// The coins that a step spends are told one kind at a time, free, common and then paid (101, 100, 99): the dialog's
// wallet counts on to what she holds at the end, though one of the amounts told was the one that its count began at.
TEST_F(TrainingFlow, TheWalletCountsToTheCoinsLeftWhenTheyAreToldOneKindAtATime)
{
    server.EditDocument("shared/player_items",
                        [](JsonValue& items) { (*items.FindItem("item_id", 4))["quantity"] = 0; });
    server.EditDocument("shared/coin", [](JsonValue& coin) {
        coin["free_coin"] = 0;
        coin["common_coin"] = 1;
        coin["paid_coin"] = 100;
    });
    Start(FailThenGain);
    game.Tap("Workout");
    game.Tap("Train");
    game.Tap("OK");
    game.Advance(3);
    ASSERT_EQ(game.TextOf("walletContents.coinValueText"), "99") << "the step's two coins, before it is kept";
    if (game.Shows("Keep"))
        game.Tap("Keep");
    game.Until([&] { return server.Document("shared/coin")["paid_coin"].Long() == 99; }, "the step paid for");
    game.Advance(3);
    EXPECT_EQ(game.TextOf("walletContents.coinValueText"), "99");
}

TEST_F(TrainingFlow, AMemberThePlayerLacksLeavesNoDialogBehind)
{
    game.StartInTown();
    const auto stranger = New<TownMemberTrainingDialogProperties>();
    stranger->SetSubUnitId(299);
    ExpectedErrors missing("does not have");
    game.Open(ViewNames::TownMemberTrainingDialog, stranger);
    EXPECT_NE(game.TopView(), ViewNames::TownMemberTrainingDialog);
    EXPECT_TRUE(server.Requests("/api/unit/training/status").empty());
}

} // namespace
} // namespace Orvel
