/*
 * Opens a notice and checks that its main text colour stands out from the sheet behind it, at both
 * ends of the sheet's fill. The colour is found by counting the tags that open the notice's texts
 * and taking the most frequent.
 */
#include "common/article/information_properties.h"
#include "engine/ui/graphics/shape.h"
#include "engine/ui/graphics/text.h"
#include "tests/support/every_view.h"

#include <algorithm>
#include <map>
#include <regex>

namespace Orvel {
namespace {

TEST_F(EveryView, CommonInformationComponent)
{
    const auto arguments = New<CommonInformationProperties>();
    arguments->SetInformationId(1);
    game.Open(ViewNames::CommonInformationComponent, arguments);
    Look(ViewNames::CommonInformationComponent);
    // The colour that most of a notice's texts are written in reads on the sheet, from its top to its foot.
    const ShapeStyle& sheet = game.Find<Shape>("sheet")->Style();
    // A text that begins with <color=#333333> counts once for #333333; one coloured only further
    // in counts for nothing.
    const std::regex outer("^<color=(#[0-9a-fA-F]{6})>");
    std::map<std::string, int> colours;
    for (const auto& text : game.Find("dialogContents")->GetComponentsInChildren<Text>()) {
        if (std::smatch found; std::regex_search(text->GetText(), found, outer))
            ++colours[found[1].str()];
    }
    // With nothing counted, max_element would give the map's end, which must not be dereferenced,
    // so the test stops here.
    ASSERT_FALSE(colours.empty());
    const auto body = std::ranges::max_element(colours, {}, [](const auto& each) { return each.second; })->first;
    for (const Color ground : {sheet.fill, sheet.fillEnd.value_or(sheet.fill)})
        EXPECT_GE(ContrastRatio(*ParseHtmlColor(body), ground), 4.3) << body << " on " << ground.ToString();
    Leave();
}

} // namespace
} // namespace Orvel
