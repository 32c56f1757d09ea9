/*
 * Tests the icons that show lottery rewards and the rate marks on the draw buttons, on real
 * layouts in a running town. The fixture starts the town and hangs an empty row in the scene; its
 * helpers then add icons built from reward JSON and look up their parts by name. An icon is set up
 * first, and its marks come out only once the broker carries `EnableIconInfoMessage`, so the tests
 * publish that message after adding their icons. Stepping the game between the calls is what lets
 * effects, tweens and timelines advance before a state is checked.
 */
#include "base/json/json.h"
#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/tween_animation.h"
#include "messages/town_broker.h"
#include "network/apis/lottery/gacha_records.h"
#include "network/apis/lottery/gacha_result_records.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "town/lottery/gacha_messages.h"
#include "town/lottery/models/display_models.h"
#include "town/lottery/result/gacha_result_icon.h"
#include "town/lottery/widgets/gacha_buttons.h"

namespace Orvel {
namespace {

constexpr std::string_view Textures = "Built-in/Textures/Lottery/";

/// Result icons laid out in a row, as the result screen makes them.
class LotteryResultFlow : public GameFlow {
public:
    LotteryResultFlow()
    {
        // The town comes first: the row is attached to the scene and the tests publish through
        // `TownBroker::Current()`.
        game.StartInTown();
        // The id "icons" is the name that `Add` and the rate mark test look up to parent what they
        // create.
        row = Layouts::Build(
            Markup::Parse(R"(<Backdrop><Row id="icons" at="center" gap="30"/></Backdrop>)", "test.xml"), "Icons");
        row->GetTransform()->SetParent(Layouts::Create("ResidentLayer")->GetTransform());
    }

    // Creates an icon under the row and sets it up at once from the JSON. `onFinish` may be left
    // null by tests that don't watch the end of the effect. The reference returned is to a
    // component in the scene, so it is good only while that icon exists.
    Lottery::GachaResultIcon& Add(std::string_view reward, std::function<void()> onFinish = nullptr)
    {
        const auto icon = Layouts::Create("GachaResultIcon", row->GetTransform()->Find("icons"))
                              ->GetComponent<Lottery::GachaResultIcon>();
        icon->Setup(FromJson<GachaExecuteRewardInfo>(reward), std::move(onFinish));
        return *icon;
    }

    // Searches the icon's whole subtree and returns the first object with that name. Inactive
    // nodes are included because the tests also ask about parts that are still hidden.
    static Handle<EngineObject> Part(Lottery::GachaResultIcon& icon, std::string_view name)
    {
        for (const Handle<Transform>& node : icon.GetComponentsInChildren<Transform>(Inactive::Include))
            if (node->ObjectName() == name)
                return node->GetObject();
        // `ADD_FAILURE` is used because gtest's `ASSERT_*` macros can't leave a function that
        // returns a value; it records the failure and execution goes on to the empty handle.
        ADD_FAILURE() << "no part " << name;
        return {};
    }

    // An image without a sprite gives an empty string, so comparing with "" checks that no picture
    // is set.
    static std::string SpriteOf(Lottery::GachaResultIcon& icon, std::string_view name)
    {
        const auto sprite = Part(icon, name)->GetComponent<Image>()->GetSprite();
        return sprite ? sprite->name : "";
    }

    Handle<EngineObject> row;
};

// The frame follows the kind of item, the look follows the appeal effect: an ordinary one keeps the layout's, and one
// that the client does not know looks like the rarest.
TEST_F(LotteryResultFlow, EachRewardTakesTheFrameOfItsKindAndTheLookOfItsEffect)
{
    struct Case {
        const char* reward;
        const char* shape;
        const char* triangle;
        bool isHighRarity;
    };
    // Shape and look vary separately: type 111 expects the square and the other three types the
    // hexagon, while effects 1, 2 and 3 expect Sr, Ssr and Ur. Effect 7 is the unknown one and
    // expects the same triangle and high rarity parts as 3.
    const Case cases[] = {
        {R"({"gain_item": {"type": 113, "id": 3002, "quantity": 1}, "appeal_effect_type": 1})", "IconEffectHexagon",
         "RarityTriangleSr", false},
        {R"({"gain_item": {"type": 111, "id": 19, "quantity": 5}, "appeal_effect_type": 2})", "IconEffectSquare",
         "RarityTriangleSsr", true},
        {R"({"gain_item": {"type": 150, "id": 2052, "quantity": 10}, "appeal_effect_type": 3})", "IconEffectHexagon",
         "RarityTriangleUr", true},
        {R"({"gain_item": {"type": 330, "id": 4009, "quantity": 10}, "appeal_effect_type": 7})", "IconEffectHexagon",
         "RarityTriangleUr", true},
    };
    // Filled in the order of `cases`, so index i below pairs an icon with its expectations.
    std::vector<Lottery::GachaResultIcon*> icons;
    for (const Case& each : cases)
        icons.push_back(&Add(each.reward));
    // Published once, after the last icon is added, so that one message reaches the whole row.
    TownBroker::Current()->Publish(Lottery::EnableIconInfoMessage{});
    game.UntilStill(); // the icons' own reveal effects play out
    SavePicture("LotteryResultIcons");
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Adds the reward's JSON to a failure message, which would otherwise not tell which case
        // broke.
        SCOPED_TRACE(cases[i].reward);
        Lottery::GachaResultIcon& icon = *icons[i];
        EXPECT_EQ(SpriteOf(icon, "effIconColorAdditive"), std::string(Textures) + cases[i].shape);
        EXPECT_EQ(SpriteOf(icon, "effBackLightColorAdditiveWhiteImage"), std::string(Textures) + cases[i].shape);
        EXPECT_EQ(SpriteOf(icon, "rarityTriangle"), std::string(Textures) + cases[i].triangle);
        EXPECT_EQ(Part(icon, "colorAdditiveHighRarity")->IsActiveSelf(), cases[i].isHighRarity);
        EXPECT_EQ(Part(icon, "effBackLight")->IsActiveSelf(), cases[i].isHighRarity) << "the back light";
    }
}

// The marks wait for the message that every icon is shown; the points of a special reward follow its mark.
TEST_F(LotteryResultFlow, TheMarksWaitForTheResultAndAConvertedRewardShowsWhatItBecame)
{
    // Carries a special flag, both kinds of points and a known luck rate of 2, so that all four
    // marks checked below have a reason to appear.
    auto& special = Add(R"({"gain_item": {"type": 150, "id": 2052, "quantity": 10}, "appeal_effect_type": 3,
        "is_special": true, "gain_fragment_reward_point": 10, "gain_treasure_chest_point": 3,
        "lucky_buff_info": {"is_active": true, "magnification": 2}})");
    // Differs from `both` below in the gained quantity, 0 against 1, which decides whether the
    // converted item takes the touches.
    auto& converted = Add(R"({"gain_item": {"type": 113, "id": 3002, "quantity": 0}, "appeal_effect_type": 1,
        "conversion_item": {"type": 111, "id": 3, "quantity": 5}})");
    auto& both = Add(R"({"gain_item": {"type": 113, "id": 3002, "quantity": 1}, "appeal_effect_type": 2,
        "conversion_item": {"type": 111, "id": 3, "quantity": 5}})");
    auto& unknownLuck = Add(R"({"gain_item": {"type": 111, "id": 19, "quantity": 5}, "appeal_effect_type": 1,
        "lucky_buff_info": {"is_active": true, "magnification": 5}})");
    // Lets the icons run first, so the checks below show that the marks are held back for the
    // message and not merely late.
    game.Settle();
    for (const char* mark : {"specialAnimation", "gachaPointObject", "bonusPointAnimation", "luckyInfoImage"})
        EXPECT_FALSE(Part(special, mark)->IsActiveSelf()) << mark;
    EXPECT_FALSE(Part(converted, "conversionItemTypeThumbnailAnimation")->IsActiveSelf());

    {
        // The block limits the expected error to the publish, where `unknownLuck` with its rate of
        // 5 finds no picture.
        const ExpectedErrors missing("No setting for lucky buff rate 5.");
        TownBroker::Current()->Publish(Lottery::EnableIconInfoMessage{});
    }
    for (const char* mark : {"specialAnimation", "gachaPointObject", "bonusPointAnimation", "luckyInfoImage"})
        EXPECT_TRUE(Part(special, mark)->IsActiveSelf()) << mark;
    EXPECT_EQ(SpriteOf(special, "luckyInfoImage"), std::string(Textures) + "LuckyX2");
    EXPECT_TRUE(Part(unknownLuck, "luckyInfoImage")->IsActiveSelf()) << "the badge without a picture";
    EXPECT_EQ(SpriteOf(unknownLuck, "luckyInfoImage"), "");
    EXPECT_FALSE(Part(unknownLuck, "luckyInfoImage")->GetComponent<Image>()->IsEnabled()) << "and draws no blank";
    const auto points = Part(special, "bonusPointAnimation")->GetComponent<TweenAnimation>();
    // A single step is enough to show that the points don't start together with the mark; the wait
    // after it shows that they do start later.
    game.Step();
    EXPECT_FALSE(points->IsPlaying()) << "the points wait for the special mark";
    game.Until([&] { return points->IsPlaying(); }, "the points after the mark");

    const auto takesTouches = [&](Lottery::GachaResultIcon& icon) {
        return Part(icon, "conversionItemTypeThumbnailCanvasGroup")->GetComponent<CanvasGroup>()->BlocksRaycasts();
    };
    EXPECT_TRUE(Part(converted, "conversionItemTypeThumbnailAnimation")->IsActiveSelf());
    EXPECT_TRUE(takesTouches(converted)) << "nothing was gained but what it became";
    EXPECT_TRUE(Part(both, "conversionItemTypeThumbnailAnimation")->IsActiveSelf());
    EXPECT_FALSE(takesTouches(both)) << "the gained item keeps the touches";
    game.UntilStill(); // the marks' own animations play in
    SavePicture("LotteryResultIconMarks");
}

// Skipping stands the icon's own timeline at its end, where it stays when shown again, and says so once.
TEST_F(LotteryResultFlow, SkippingStandsTheIconAtItsEndAndTellsItOnce)
{
    int finished = 0;
    auto& icon =
        Add(R"({"gain_item": {"type": 111, "id": 19, "quantity": 5}, "appeal_effect_type": 2})", [&] { ++finished; });
    // Two steps leave the timeline short of its end, which the assertion confirms; otherwise the
    // skip would have nothing to cut short.
    game.Step(2);
    const auto timeline = icon.Timeline();
    ASSERT_LT(timeline->Time(), timeline->Duration());
    icon.SkipEffect();
    game.Step(2);
    EXPECT_EQ(finished, 1);
    // Hiding and showing the icon, then skipping again, must neither rewind the timeline nor raise
    // `finished` to 2.
    icon.GetObject()->SetActive(false);
    icon.GetObject()->SetActive(true);
    icon.SkipEffect();
    game.Step(3);
    EXPECT_EQ(timeline->Time(), timeline->Duration());
    EXPECT_EQ(finished, 1);
}

// A rate mark shows the picture of its rate; a rate the layout has no picture for hides it and says so.
TEST_F(LotteryResultFlow, ARateMarkShowsThePictureOfItsRate)
{
    const auto icons = row->GetTransform()->Find("icons");
    const auto discount = Layouts::Create("GachaButton", icons)->GetComponentInChildren<Lottery::GachaDiscountIcon>();
    // Inactive children are included, so the coupon mark is found even if the layout starts with
    // it hidden.
    const auto coupon =
        Layouts::Create("GachaButtonGroup", icons)->GetComponentInChildren<Lottery::GachaCouponRate>(Inactive::Include);
    // Gives the sprite's name only if the image's own object is active and has a sprite, so ""
    // stands for a hidden mark as well as an empty one.
    const auto picture = [](const Component& mark) {
        const auto image = mark.GetComponentInChildren<Image>(Inactive::Include);
        return image->GetObject()->IsActiveSelf() && image->GetSprite() ? image->GetSprite()->name : "";
    };
    discount->Setup(33, true);
    EXPECT_EQ(picture(*discount), std::string(Textures) + "Discount33");
    // The same rate with the flag off: a picture that exists must still be hidden.
    discount->Setup(33, false);
    EXPECT_EQ(picture(*discount), "");
    {
        const ExpectedErrors missing("GachaDiscountIconDataに確定枠：20倍のスプライトを設定してください。");
        discount->Setup(20, true);
    }
    EXPECT_EQ(picture(*discount), "");

    GachaTicketInfo tickets;
    tickets.discount_ticket_info = FromJson<GachaTicketInfoDetail>(R"({"item_id": 70})");
    // Only ticket 71 is marked active, so the model starts with the lucky coupon in use and the
    // first check expects the X2 picture without any choice being made.
    tickets.lucky_ticket_info = FromJson<GachaTicketInfoDetail>(R"({"item_id": 71, "is_active": true})");
    Lottery::CouponModel model(tickets);
    coupon->Setup(&model);
    EXPECT_EQ(picture(*coupon), std::string(Textures) + "CouponRateX2") << "the lucky coupon in use";
    model.SetUseCouponItemId(70);
    // `Setup` is called again after each change to the model, before the picture is read.
    coupon->Setup(&model);
    EXPECT_EQ(picture(*coupon), "") << "a discount coupon has no slot to multiply";
    model.SetUseCouponItemId(Lottery::EmptyItemId);
    coupon->Setup(&model);
    EXPECT_EQ(picture(*coupon), "") << "none in use";
    // A null model is accepted and leaves the mark without a picture.
    coupon->Setup(nullptr);
    EXPECT_EQ(picture(*coupon), "");
}

} // namespace
} // namespace Orvel
