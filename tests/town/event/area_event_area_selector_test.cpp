#include "tests/support/ui_test.h"
#include "town/event/area/area_event_area_selector.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

class AreaCarousel : public UiTest {};

// The cells spread with the carousel's scale: as the layout has them at the reference scale, in proportion and by the
// scaler elsewhere, worked out again only when the scale changes.
TEST_F(AreaCarousel, TheSpaceBetweenCellsFollowsTheReferenceScale)
{
    const auto root = Show(R"(
        <Node id="selector" script="AreaEventAreaSelector" size="1000 300" referenceCellInterval="500"
              referenceScale="0.5" cellIntervalScaler="1.5">
          <AreaEventAreaCell id="cellTemplate" size="100 100">
            <PressArea id="cellButton"/>
            <UITextureLoader id="bannerImage"/>
            <Text id="areaName"/>
            <Node id="pickupItemsRoot"><CommonItemIcon id="pickupIconTemplate"/></Node>
            <Node id="closeTimeRoot"><Label id="closeTimeLabel" key="AreaEventArea-CloseAt"/></Node>
            <Node id="lockRoot"/>
            <Label id="lockLabel" key="AreaEventArea-OpenAt"/>
            <Node id="lockDetailIcon"/>
            <Node id="closedRoot"/>
            <PushButton id="storyButton" key="AreaEventArea-Story"/>
            <Node id="openingEffect"/>
          </AreaEventAreaCell>
        </Node>)");
    const auto selector = root->GetComponentInChildren<AreaEventAreaSelector>();
    const auto transform = selector->GetTransform();
    const struct {
        float scale;
        float interval;
    } cases[] = {{0.5f, 500}, {1, 1500}, {0.25f, 375}, {0.5f, 500}};
    for (const auto& [scale, interval] : cases) {
        transform->SetLocalScale({scale, scale, 1});
        ui.Step();
        EXPECT_FLOAT_EQ(selector->CellInterval(), interval) << scale;
    }
}

} // namespace
} // namespace Orvel
