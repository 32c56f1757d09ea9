/*
 * Checks text effects by reading what they leave behind: the colours and corners of the glyph
 * quads, the position of a scrolling rectangle, or the stored text. Effects are added to a plain
 * Text as further components, with private fields set by name. The marquee tests advance time and
 * compare the anchored position at chosen moments. One quad stands for one visible glyph, and
 * spaces and line breaks have none, which is what makes the expected lists readable.
 */
#include "engine/scene/time.h"
#include "tests/support/canvas_test.h"
#include "tests/support/expected_errors.h"
#include "ui/text/custom_text.h"
#include "ui/text/marquee_text.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {
namespace {

using testing::ElementsAre;
using TextEffects = CanvasTest;

/// The top-left and bottom-right colours of each quad, by their initials.
std::string CornerColors(Graphic& text)
{
    // A blended colour, equal to none of the four, is written as '~', so "r~" is a quad that
    // starts red and ends somewhere between.
    std::string initials;
    for (const UiQuad& quad : text.Mesh()) {
        initials += initials.empty() ? "" : " ";
        for (const Color color : {quad.corners[UiQuad::TopLeft].color, quad.corners[UiQuad::BottomRight].color}) {
            const std::pair<Color, char> known[] = {
                {Color::White(), 'w'}, {Color::Red(), 'r'}, {Color::Green(), 'g'}, {Color::Blue(), 'b'}};
            const auto* found = std::find_if(known, std::end(known), [&](auto& each) { return each.first == color; });
            initials += found == std::end(known) ? '~' : found->second;
        }
    }
    return initials;
}

TEST_F(TextEffects, GradientTagsColourWhatTheyEnclose)
{
    const auto text = Add<Text>({0, 0, 300, 30});
    // The box is one line high, so the second line of the last case is cut off. Its quads are
    // gone, and only "rb" for the A remains although tags still enclose the missing glyphs.
    text->SetOverflow(TextOverflow::Truncate);
    const auto custom = text->AddComponent<CustomText>();
    const auto named = New<TagParameters>();
    // Only the top-left colour is set, and the other corners stay white, hence "gw" for the B in
    // the nested case.
    named->gradientTagParameter = {{.id = "leaf", .leftTopColor = Color::Green()}};
    SetField(custom, "tagParameters", named);

    const std::string redBlue = "<:color=#ff0000ff#0000ffff";
    const std::string end = "<:/color>";
    // Without _g each glyph gets the full gradient; with it the three letters share one. Closing a
    // nested tag returns to the outer gradient, an unclosed one colours nothing, and "<3>" is no
    // tag and stays as text.
    const std::pair<std::string, std::string_view> cases[] = {
        {"<b>あ</b> " + redBlue + ">A B" + end + "C", "ww rb rb ww"},
        {redBlue + "_h_g>ABC" + end, "r~ ~~ ~b"},
        {redBlue + "_y1>A" + end, "b~"},
        {redBlue + "_h_x-1_yfar>A" + end, "~r"},
        {redBlue + ">A<:color[leaf]>B" + end + "C" + end, "rb gw rb"},
        {"<color=red><:color[none]>A" + end + "B", "ww rr"},
        {end + "<:wave>" + redBlue + ">A", "ww"},
        {"<3> " + redBlue + ">A" + end, "ww ww ww rb"},
        {redBlue + ">A\nB" + end + redBlue + "_g>C" + end, "rb"},
    };
    for (const auto& [source, colors] : cases) {
        custom->SetTextValue(source);
        EXPECT_EQ(CornerColors(*text), colors) << source;
    }

    custom->SetTextValue(redBlue + "_h><b>A</b>" + end);
    // The gradient tags are removed from the text, while the ordinary bold tag is left in it.
    EXPECT_EQ(text->GetText(), "<b>A</b>");
    // Top-left and bottom-right look the same whether the gradient runs across or down. The
    // top-right corner tells them apart: across, it already has the end colour.
    EXPECT_EQ(text->Mesh().at(0).corners[UiQuad::TopRight].color, Color::Blue());
}

TEST_F(TextEffects, KerningSpreadsEachLineAboutItsAlignmentAndTheOutlineFollows)
{
    const auto text = Add<Text>({0, 0, 300, 100});
    text->SetText("ABC\nDE");
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetOutline(Color::Black(), 2);
    // A copy taken before the component is added, to measure each quad's move against.
    const UiMesh before = text->Mesh();
    SetField(text->AddComponent<TextKerning>(), "kerningValue", 4);

    std::vector<float> moves;
    for (size_t i = 0; i < before.size(); ++i)
        moves.push_back(text->Mesh().at(i).corners[0].position.x - before[i].corners[0].position.x);
    // Three letters spaced by 4 about their centre move by -4, 0 and 4, and two by -2 and 2. The
    // list appears twice because the outline has its own five quads, which must move with the
    // glyphs.
    EXPECT_THAT(moves, ElementsAre(-4, 0, 4, -2, 2, -4, 0, 4, -2, 2));
}

TEST_F(TextEffects, NoBreakingSpaceReplacesSpacesWheneverTheTextChanges)
{
    const auto text = Add<Text>({});
    text->AddComponent<NoBreakingSpace>();
    // The component gets a step first, so the text set next is a change that it has to notice by
    // itself.
    Step();
    text->SetText("a b");
    Step();
    EXPECT_EQ(text->GetText(), "a\u00A0b");
}

class Marquee : public CanvasTest {
public:
    /// The text is centred on 0 and 100 wide, and each kanji takes 20.
    template <class T>
    Handle<T> Make()
    {
        // Made asleep so that messageText is in place before the marquee wakes; the tests activate
        // it.
        const auto marquee = AddAsleep<T>({0, 0, 100, 30});
        text = Add<Text>({}, marquee);
        text->SetFontSize(20);
        text->SetAlignment(TextAnchor::MiddleCenter);
        rect = text->GetRectTransform();
        // With both anchors in the middle, an anchored position of 0 means centred.
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetOffsets({-50, -15}, {50, 15});
        SetField(marquee, "messageText", text);
        return marquee;
    }

    void ExpectAt(float x) { EXPECT_NEAR(rect->AnchoredPosition().x, x, 2); }

    // Fifteen characters of 20 make 300, three times the width of the box.
    static constexpr const char* Long = "一二三四五六七八九十一二三四五";
    Handle<Text> text;
    Handle<RectTransform> rect;
};

TEST_F(Marquee, ScrollsOutAndBackForEverOnRealTime)
{
    const auto marquee = Make<MarqueeText>();
    marquee->SetActive(true);
    // Scaled time stands still, so any movement below comes from real time.
    Time::SetScale(0);
    marquee->Set(Long);
    marquee->Play();
    EXPECT_EQ(text->Alignment(), TextAnchor::MiddleLeft);
    for (int pass = 0; pass < 2; ++pass) {
        Advance(2);
        ExpectAt(0);
        Advance(3.75);
        // Put to sleep in mid-scroll and woken, it goes on from there rather than from the start.
        marquee->SetActive(false);
        Advance(1);
        marquee->SetActive(true);
        ExpectAt(-150);
        Advance(4.25);
        ExpectAt(50);
        Advance(0.5);
    }

    // Five characters are exactly 100 wide and fit, so nothing scrolls and the original alignment
    // and width are restored.
    marquee->Set("一二三四五");
    marquee->Play();
    Advance(3);
    ExpectAt(0);
    EXPECT_EQ(text->Alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(rect->Size().x, 100);
}

TEST_F(Marquee, StretchedOneFollowsItsTextAndItsMask)
{
    const auto marquee = Make<StretchMarqueeText>();
    rect->Stretch();
    SetField(marquee, "maskRT", marquee->GetRectTransform());
    SetField(marquee, "isAutoPlay", true);
    marquee->SetActive(true);
    // No call to Play: with isAutoPlay set, the change of text is enough.
    text->SetText(Long);
    Advance(1);
    EXPECT_EQ(rect->OffsetMin().x, 0);
    EXPECT_EQ(rect->Size().x, 300);
    Advance(1 + 5 + 0.5);
    // The rectangle is 200 wider than its mask, so at rest with its left edge on the mask's it is
    // at 100. At 150 it is 50 to the right of that, on its way back in.
    ExpectAt(150);

    // The mask is now wider than the 300 of the text, so the scroll ends and the rectangle takes
    // the mask's width.
    marquee->GetRectTransform()->SetSize({400, 30});
    Step();
    ExpectAt(0);
    EXPECT_EQ(rect->Size().x, 400);
}

TEST_F(TextEffects, ALocalisedLabelWithoutItsTextSaysSoAndShowsNothing)
{
    const auto text = Add<Text>({0, 0, 300, 30});
    const auto label = text->AddComponent<UILocalizationText>();
    SetField(label, "text", text);
    label->SetDirectText("A");
    EXPECT_EQ(text->GetText(), "A");

    const auto bare = Add<UILocalizationText>({0, 40, 300, 30});
    bare->GetObject()->SetName("Bare");
    const ExpectedErrors error("Bare: the text type is not set up.");
    // Its text field was never set. The call logs an error with the object's name and returns
    // without throwing.
    bare->SetDirectText("B");
}

} // namespace
} // namespace Orvel
