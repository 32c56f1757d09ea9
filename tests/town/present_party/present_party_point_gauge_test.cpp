/*
 * Shows the point gauge on a test scene and reads back its texts, its fills and the heart that
 * displays the rank. ShowGauge sets the gauge up with a member's points, and OnSliderValueChanged
 * then adds a preview of points not yet given. The tests call Step after a change and before they
 * read the scene.
 */
#include "engine/ui/graphics/image.h"
#include "masterdata/guild/present_party.h"
#include "network/apis/rewards/present_records.h"
#include "tests/support/master_data.h"
#include "tests/support/ui_test.h"
#include "town/present_party/present_party_point_gauge.h"
#include "town/present_party/present_party_rank_heart.h"

namespace Orvel::PresentParty {
namespace {

/// The sample event's ranks start at 0, 200, 600, 1,200 and 2,000 points.
class PresentPartyPointGaugeTest : public UiTest {
public:
    PresentPartyPointGaugeTest() { LoadSampleMasterData(); }

    // The root and the member are kept in the fixture, so both outlive this call and Fill can
    // search the same scene later.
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

    // Hidden images are searched too and give -1, which tells a hidden bar from one shown with a
    // fill of 0. An unknown name throws, so a misspelt id cannot pass for a hidden bar.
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

TEST_F(PresentPartyPointGaugeTest, TheFillIsTheShareOfTheRankAndAPreviewPastTheNextRankFillsAndRaisesTheHeart)
{
    const auto gauge = ShowGauge(40);
    EXPECT_TRUE(ui.Shows("40 / 200 pt"));
    EXPECT_FLOAT_EQ(Fill("gaugeValue"), 0.2f);
    EXPECT_EQ(Fill("gaugeValuePre"), -1) << "no preview before a choice";

    // 40 + 190 = 230 passes the next rank at 200, so the heart shows 2 while Rank() stays 1.
    gauge->OnSliderValueChanged(40, 190);
    Step();
    EXPECT_FLOAT_EQ(Fill("gaugeValuePre"), 1.0f) << "230 of 200 is capped";
    EXPECT_TRUE(ui.Shows("+190"));
    const auto heart = root->GetComponentInChildren<PresentPartyRankHeart>();
    EXPECT_TRUE(ui.Shows("2"));
    EXPECT_TRUE(heart->IsRankUpStyle());
    EXPECT_EQ(heart->Rank(), 1) << "a preview does not move the rank reached";
    SavePicture("PresentPartyPointGauge");

    // A choice of 0 points takes the preview away again and returns the heart to its usual style.
    gauge->OnSliderValueChanged(40, 0);
    Step();
    EXPECT_EQ(Fill("gaugeValuePre"), -1);
    EXPECT_FALSE(heart->IsRankUpStyle());
}

TEST_F(PresentPartyPointGaugeTest, AtTheHighestRankTheGaugeIsFull)
{
    // 2,400 lies past the last rank at 2,000; the text stops at that rank's points.
    ShowGauge(2400);
    EXPECT_TRUE(ui.Shows("2,000 / 2,000 pt"));
    EXPECT_TRUE(ui.Shows("MAX"));
    EXPECT_FLOAT_EQ(Fill("gaugeValue"), 1.0f);
}

} // namespace
} // namespace Orvel::PresentParty
