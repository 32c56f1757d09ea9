/*
 * Wraps markup from a test in a canvas, instantiates it over the running town, and checks the
 * carousel both through its component and by a tap on its button.
 */
#include "devtools/samples/samples.h"
#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "tests/support/game_flow.h"

namespace Orvel::Sandbox {
namespace {

/// The sample components in a scene of their own, over the town.
class SamplesFlow : public GameFlow {
public:
    SamplesFlow() { game.StartInTown(); }

    // The nodes go into the canvas text unescaped, so they must be well-formed markup themselves.
    // The built tree is kept in root, where a test looks up its components.
    void Show(const std::string& nodes)
    {
        const std::string xml =
            R"(<Canvas script="CanvasScaler" sortingLayer="FrontEffect"><Backdrop/>)" + nodes + "</Canvas>";
        root = Instantiate(Layouts::Build(Markup::Parse(xml, "Samples"), "Samples"));
        game.Settle();
    }

    Handle<EngineObject> root;
};

TEST_F(SamplesFlow, TheCarouselSampleLoopsOverTenModelsWithTheLastFirst)
{
    Show(R"(<Carousel id="sample" carousel="SampleCarouselList" at="center" autoMoveDuration="0">
              <set id="infiniteGridScroll" cellPrototype="cell">
                <Shape id="cell" script="SampleInfiniteGridScrollItemCell" size="600 200"/>
              </set>
            </Carousel>)");
    const auto carousel = root->GetComponentInChildren<SampleCarouselList>(Inactive::Include);
    // A failed assertion ends the test here, before the handle is dereferenced below.
    ASSERT_TRUE(carousel);
    std::vector<int> ids;
    for (const FakeModel& model : carousel->CurrentModels())
        ids.push_back(model.Id);
    // Order counts as well as content: 9 stands ahead of 0, so the first model has the last as its
    // left neighbour.
    EXPECT_THAT(ids, testing::ElementsAre(9, 0, 1, 2, 3, 4, 5, 6, 7, 8));
    // It loops: left of the first is the last.
    game.Step().Tap("leftButton");
    EXPECT_EQ(carousel->CurrentIndex(), 9);
}

} // namespace
} // namespace Orvel::Sandbox
