/*
 * Checks the point gauge and the present sliders as widgets on a scene, and saves a picture of
 * each. The gauge tests set up a member's points, add a preview and read back texts, fills and the
 * heart. The slider test stores the player's medals first, then sets up two sliders on presents of
 * the same event and moves them past what is held. Changes are followed by a Step before the scene
 * is read.
 */
#include "base/json/json.h"
#include "engine/ui/graphics/image.h"
#include "masterdata/guild/present_party.h"
#include "network/apis/player/appearance_records.h"
#include "network/apis/rewards/present_records.h"
#include "network/entities/player/player_collections.h"
#include "network/entity_repository.h"
#include "tests/support/content.h"
#include "tests/support/master_data.h"
#include "tests/support/ui_test.h"
#include "town/present_party/present_party_point_gauge.h"
#include "town/present_party/present_party_rank_heart.h"
#include "town/present_party/present_party_select_slider.h"

namespace Orvel::PresentParty {
namespace {

/// The gauge and the sliders on a scene of their own. The sample event's ranks start at 0, 200, 600, 1,200 and 2,000
/// points.
class PresentPartyWidgetsTest : public ContentUiTest {
public:
    PresentPartyWidgetsTest() { LoadSampleMasterData(); }

    // Must run before Fill, which searches the root stored here. The member is held by the fixture
    // as well and so lives as long as the test.
    Handle<PresentPartyPointGauge> ShowGauge(int point)
    {
        root = Show(R"(<PresentPartyPointGauge id="gauge" at="center"/>)");
        const auto gauge = root->GetComponentInChildren<PresentPartyPointGauge>();
        member = New<PresentPartyMember>();
        member->member_id = 1;
        member->point = point;
        gauge->SetupForTop(Table<PresentPartyData>().FirstOrDefault(1), *member);
        Step();
        return gauge;
    }

    // Returns -1 for an image that is hidden itself or through a parent, a value no fill has. The
    // search includes inactive objects, since the preview bar is hidden until points are chosen.
    float Fill(std::string_view id) const
    {
        for (const auto& image : root->GetComponentsInChildren<Image>(Inactive::Include))
            if (image->GetObject()->Name() == id)
                return image->IsActiveInHierarchy() ? image->FillAmount() : -1;
        throw std::runtime_error("no such image");
    }

    Handle<EngineObject> root;
    Ref<PresentPartyMember> member;
};

TEST_F(PresentPartyWidgetsTest, TheFillIsTheShareOfTheRankAndAPreviewPastTheNextRankFillsAndRaisesTheHeart)
{
    const auto gauge = ShowGauge(40);
    EXPECT_TRUE(ui.Shows("40 / 200 pt"));
    // 40 of the 200 points to the second rank are 0.2.
    EXPECT_FLOAT_EQ(Fill("gaugeValue"), 0.2f);
    EXPECT_EQ(Fill("gaugeValuePre"), -1) << "no preview before a choice";

    // The preview adds to the points the member has: 40 + 190 = 230, over the 200 needed. The bar
    // is capped at 1, and the text still tells the full +190.
    gauge->OnSliderValueChanged(40, 190);
    Step();
    EXPECT_FLOAT_EQ(Fill("gaugeValuePre"), 1.0f) << "230 of 200 is capped";
    EXPECT_TRUE(ui.Shows("+190"));
    const auto heart = root->GetComponentInChildren<PresentPartyRankHeart>();
    EXPECT_TRUE(ui.Shows("2"));
    EXPECT_TRUE(heart->IsRankUpStyle());
    EXPECT_EQ(heart->Rank(), 1) << "a preview does not move the rank reached";
    SavePicture("PresentPartyPointGauge");

    // Back to 0 chosen points: the preview bar must be hidden, not merely emptied, and the heart
    // must drop its raised style.
    gauge->OnSliderValueChanged(40, 0);
    Step();
    EXPECT_EQ(Fill("gaugeValuePre"), -1);
    EXPECT_FALSE(heart->IsRankUpStyle());
}

TEST_F(PresentPartyWidgetsTest, AtTheHighestRankTheGaugeIsFull)
{
    // Past the last rank there is no next one to measure against, so the gauge shows 2,000 of
    // 2,000 and not the 2,400 the member has.
    ShowGauge(2400);
    EXPECT_TRUE(ui.Shows("2,000 / 2,000 pt"));
    EXPECT_TRUE(ui.Shows("MAX"));
    EXPECT_FLOAT_EQ(Fill("gaugeValue"), 1.0f);
}

/// The member is of the first present's type, which earns 21 points instead of 20; ten of its medals are held.
TEST_F(PresentPartyWidgetsTest, ASliderKeepsWithinTheMedalsHeldAndTellsEachChange)
{
    // Only medal 1 is held; the second slider's present finds no medals and so has a limit of 0.
    EntityRepository::Set(
        New<PlayerMedalEntity>(std::vector{FromJson<MedalPlayerMedal>(R"({"medal_id": 1, "quantity": 10})")}));
    root = Show(
        R"(<Shape style="panel" at="center" size="760 300">
              <Column at="center" gap="12"><PresentPartySelectSlider id="held"/><PresentPartySelectSlider id="none"/></Column>
            </Shape>)");
    const auto sliders = root->GetComponentsInChildren<PresentPartySelectSlider>();
    const auto presents = Table<PresentPartyData>().FirstOrDefault(1)->Presents();
    std::vector<int> heard;
    // Reads the quantity from the slider during the call, so it also checks that the limit is
    // applied before the listener is told.
    const auto hear = [&](PresentPartySelectSlider& slider) { heard.push_back(slider.Quantity()); };
    sliders[0]->Setup(presents[0], UnitType::strength, 5, hear);
    sliders[1]->Setup(presents[1], UnitType::strength, 5, hear);

    // 15 is cut to the 10 held, worth 10 × 21 = 210 points. 3 is cut to 0, which the slider
    // already had, so no change is told.
    sliders[0]->SetSliderValue(15);
    sliders[1]->SetSliderValue(3);
    Step();
    EXPECT_EQ(sliders[0]->Quantity(), 10) << "no more than held";
    EXPECT_EQ(sliders[0]->Point(), 210);
    EXPECT_EQ(sliders[1]->Quantity(), 0) << "none held, none given";
    EXPECT_EQ(sliders[1]->PointUnit(), 20);
    // One entry: neither Setup nor the second slider's refused move called the listener. The
    // braces make a list holding 10, not ten zeros.
    EXPECT_EQ(heard, std::vector{10});
    EXPECT_TRUE(ui.Shows("21 pt"));
    EXPECT_TRUE(ui.Shows("×10"));
    SavePicture("PresentPartySelectSlider");
}

} // namespace
} // namespace Orvel::PresentParty
