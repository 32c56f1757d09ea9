#include "engine/layout/layouts.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "network/apis/guild/gvg_records.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/entity_repository.h"
#include "tests/support/api_test.h"
#include "tests/support/ui_test.h"
#include "town/gvg/map/gvg_map_widgets.h"

namespace Orvel {
namespace {

/// The hint under the war map's timer, for the signed-in sample player, in the phase that each case sets.
class GvgStatusGuide : public ApiTest {
protected:
    GvgStatusGuide()
    {
        SignInSamplePlayer();
        EntityRepository::Set(war);
        war->IsOwnTour = true;
        war->IsCurrentGuildWhenMatching = true;
        guide = Layouts::Create("GvgStatusGuideMessage", canvas)->GetComponent<GvgStatusGuideMessage>();
        Advance(0.1);
    }

    std::string Shown() const { return ui.TextOf("messageText"); }
    /// Where the hint's line begins, from the window's left edge.
    float Left() const { return ui.Find("messageText")->GetComponent<RectTransform>()->AnchoredPosition().x; }

    const Handle<RectTransform> canvas = UiTest::SetUpCanvas();
    UiDriver ui;
    Ref<GvgEntity> war = New<GvgEntity>(New<GvgSchedule>(), GvgTourStatusType{}, true);
    Handle<GvgStatusGuideMessage> guide;
};

TEST_F(GvgStatusGuide, AHintThatFitsStandsStillWhileAPassSlidesThroughAndTurnsTheRotation)
{
    // Another battle group's war: a looped hint that fits its window does not move.
    war->IsOwnTour = false;
    guide->SetupGuideText();
    EXPECT_EQ(Shown(), "You are watching another battle group's war.");
    Advance(30);
    EXPECT_FLOAT_EQ(Left(), 0);
    EXPECT_TRUE(guide->IsAtRest());

    // The declarations, with one left: the pass slides in from beyond the right edge, holds, and slides out left.
    war->IsOwnTour = true;
    war->InternalStatus = GvgServerInternalStatus::declare_war;
    war->WarDeclarableCount = 1;
    guide->SetupGuideText();
    EXPECT_EQ(Shown(), "Declare war on a venue next to one your guild holds.");
    EXPECT_GT(Left(), 600);
    EXPECT_FALSE(guide->IsAtRest());
    Advance(0.7);
    EXPECT_FLOAT_EQ(Left(), 0);
    EXPECT_TRUE(guide->IsAtRest()) << "held where it is read";
    Advance(2.1);
    EXPECT_LT(Left(), 0) << "on its way out";
    EXPECT_FALSE(guide->IsAtRest());

    // With none left, the next pass says what comes next.
    war->WarDeclarableCount = 0;
    Advance(30);
    EXPECT_EQ(Shown(), "Wait for the conquest to begin tonight.");
}

TEST_F(GvgStatusGuide, EveryHintFitsItsWindowWhenItIsHeld)
{
    // A hint held where it is read, or looped and standing still, shows whole only when it is no wider than its window.
    const auto text = ui.Find("messageText")->GetComponent<Text>();
    const float window = text->GetRectTransform()->Parent()->GetComponent<RectTransform>()->Size().x;
    for (int i = 1; i <= 11; ++i) {
        const std::string key = "GvgStatusGuide-" + std::to_string(i);
        text->SetText(LocalizationText::Get(key));
        EXPECT_LE(text->PreferredWidth(), window) << key;
    }
}

} // namespace
} // namespace Orvel
