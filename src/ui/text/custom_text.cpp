/*
 * Recolours, respaces and rewrites the text on an object. `CustomText` cuts the tags out of its
 * source, hands what is left to the `Text`, and turns each tag's byte offset into an index of
 * quads by way of the shaped text. The mesh pass then only colours those ranges, so they hold good
 * just for the text that the last `Refresh` set. The kerning moves quads line by line, and the
 * no-breaking component edits the string itself.
 */
#include "ui/text/custom_text.h"

#include "base/numbers/numeric.h"
#include "base/text/text.h"
#include "engine/scene/component_registry.h"

namespace Orvel {
namespace {

constexpr std::string_view CustomTagStart = "<:";
// The length of "<:color=", so the first colour's '#' stands here once the white space is gone,
// and the second's at 8 + 9 = 17.
constexpr size_t StartColorIndex = 8;
/// A '#' and eight digits.
constexpr size_t MaxOneColorIndexCount = 9;

std::string WithoutWhiteSpace(std::string_view text)
{
    // Goes by code points, so that a white space of several bytes is removed whole.
    std::u32string codes = ToUtf32(text);
    std::erase_if(codes, IsWhiteSpace);
    return ToUtf8(codes);
}

/// What follows the first `opening`, as far as any of `closings`. Empty when either is missing.
std::string_view Between(std::string_view text, std::string_view opening, std::string_view closings)
{
    const size_t start = text.find(opening);
    const size_t end = start == text.npos ? text.npos : text.find_first_of(closings, start + opening.size());
    return end == text.npos ? "" : text.substr(start + opening.size(), end - start - opening.size());
}

GradientTag::Parameter ParseParameter(std::string_view tag)
{
    const auto colorAt = [tag](size_t position) {
        // A colour that is missing or does not parse becomes white. "<:color=#FF0000FF>" has 18
        // bytes: the first colour ends at 17 and fits, while a second would end at 26, so the
        // gradient runs from red to white.
        const bool fits = position + MaxOneColorIndexCount <= tag.size();
        return (fits ? ParseHtmlColor(tag.substr(position, MaxOneColorIndexCount)) : std::nullopt)
            .value_or(Color::White());
    };
    const auto numberAfter = [tag](std::string_view option) {
        // The number ends at the next option or at the bracket: "_x0.5_y0.25>" gives 0.5 and 0.25.
        // What does not parse counts as 0.
        return TryParseUtils::TryParseToFloat(Between(tag, option, ">_")).value_or(0);
    };
    const Color first = colorAt(StartColorIndex);
    const Color second = colorAt(StartColorIndex + MaxOneColorIndexCount);
    const bool isHorizontal = ContainsText(tag, GradientTag::HorizontalPattern);
    return {.leftTopColor = first,
            .rightTopColor = isHorizontal ? second : first,
            .leftBottomColor = isHorizontal ? first : second,
            .rightBottomColor = second,
            .offset = {numberAfter("_x"), numberAfter("_y")},
            .isGroup = ContainsText(tag, GradientTag::GroupPattern)};
}

struct FoundTag {
    std::string text;
    /// Where it stood, in bytes of the text that is shown.
    size_t offset;
};

/// Answers the text that is left.
std::string TakeOutTags(std::string_view source, std::vector<FoundTag>& tags)
{
    std::string shown;
    while (true) {
        const size_t start = source.find(CustomTagStart);
        // With no tag left, `start` is npos and this search fails too, so the one test below
        // covers both cases. A tag that never closes stays in the text as written.
        const size_t end = source.find('>', start);
        if (end == source.npos)
            return shown.append(source);
        shown += source.substr(0, start);
        // The offset is taken after the text before the tag is added and without the tag itself:
        // "ab<:color[x]>cd<:/color>" shows "abcd", with tags at 2 and 4.
        tags.push_back({WithoutWhiteSpace(source.substr(start, end + 1 - start)), shown.size()});
        source.remove_prefix(end + 1);
    }
}

int32_t QuadsBefore(const ShapedText& text, size_t offset)
{
    const auto hasQuad = [offset](const ShapedCharacter& character) {
        // Counts only characters with a font, so that the result is an index into the mesh and not
        // into the string.
        return character.font && character.offset < offset;
    };
    return static_cast<int32_t>(std::count_if(text.characters.begin(), text.characters.end(), hasQuad));
}

} // namespace

REGISTER_COMPONENT(CustomText);
REGISTER_COMPONENT(TextKerning);
REGISTER_COMPONENT(NoBreakingSpace);

std::span<UiQuad> TagBase::QuadsIn(UiMesh& mesh) const
{
    // `endIndex` is inclusive, hence the + 1. The mesh may hold fewer quads than the text has
    // characters, so the end is clamped. A tag round nothing, say start 2 and end 1, gives an
    // empty span.
    const int32_t end = std::min(endIndex + 1, static_cast<int32_t>(mesh.size()));
    return startIndex < end ? std::span(mesh).subspan(startIndex, end - startIndex) : std::span<UiQuad>();
}

Color GradientTag::Parameter::ColorAt(Vector2 point) const
{
    // The offset moves the point that is sampled, and nothing is clamped: with `_y0.5` the top
    // edge takes the colour of 0.5 and the bottom edge that of 1.5.
    point += offset;
    const Color top = leftTopColor + (rightTopColor - leftTopColor) * point.x;
    const Color bottom = leftBottomColor + (rightBottomColor - leftBottomColor) * point.x;
    return top + (bottom - top) * point.y;
}

GradientTag::GradientTag(std::string text, int32_t startIndex, const TagParameters* named)
    : TagBase(std::move(text), startIndex)
{
    // Reads `tagText`, because `text` has already been moved into the base.
    const std::string_view id = Between(tagText, "[", "]");
    const Parameter* found = named && !id.empty() ? named->GetGradientTagParameter(id) : nullptr;
    // A name that is not found falls back to the colours in the tag. The parameter is a copy, so a
    // change to the named one shows only after the next `Refresh`.
    parameter = found ? *found : ParseParameter(tagText);
}

void GradientTag::ModifyVertices(UiMesh& mesh, Color baseColor) const
{
    // In the order of a quad's corners, clockwise from the top left. Without `_g` each quad
    // carries the whole gradient.
    static constexpr Vector2 CornerPoints[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::span<UiQuad> quads = QuadsIn(mesh);
    if (quads.empty())
        return;
    const Vector2 origin = quads.front().corners[UiQuad::TopLeft].position;
    const Vector2 extent = quads.back().corners[UiQuad::BottomRight].position - origin;
    const auto inRun = [&](Vector2 position) {
        const Vector2 along = position - origin;
        // Positions grow upwards but the gradient runs down. From a top of 10 to a bottom of -10
        // the extent is -20, so a corner at -10 gives -20 / -20 = 1. A run without width or height
        // gives 0 instead of dividing by zero.
        return Vector2(extent.x == 0 ? 0 : along.x / extent.x, extent.y == 0 ? 0 : along.y / extent.y);
    };
    for (UiQuad& quad : quads) {
        for (size_t i = 0; i < quad.corners.size(); ++i) {
            UiVertex& corner = quad.corners[i];
            // Overwrites the corner's colour instead of blending with it, so the tag applied last
            // wins.
            corner.color = baseColor * parameter.ColorAt(parameter.isGroup ? inRun(corner.position) : CornerPoints[i]);
        }
    }
}

const GradientTag::Parameter* TagParameters::GetGradientTagParameter(std::string_view id) const
{
    for (const GradientTag::Parameter& parameter : gradientTagParameter) {
        if (parameter.id == id)
            return &parameter;
    }
    return nullptr;
}

void CustomText::SetTextValue(std::string value)
{
    textValue = std::move(value);
    Refresh();
}

void CustomText::Refresh()
{
    const Handle<Text> text = GetComponent<Text>();
    std::vector<FoundTag> found;
    // Has to come before the loop, which counts quads in the shaped form of this very text.
    text->SetText(TakeOutTags(textValue, found));

    tags.clear();
    std::vector<std::unique_ptr<TagBase>> open;
    for (FoundTag& tag : found) {
        const int32_t index = QuadsBefore(text->Shaped(), tag.offset);
        if (tag.text.starts_with(GradientTag::TagPattern)) {
            open.push_back(std::make_unique<GradientTag>(std::move(tag.text), index, tagParameters.Get()));
        } else if (tag.text == GradientTag::EndTagPattern && !open.empty()) {
            // Closes the tag opened last. The index is that of the first quad after the run, so
            // the run ends one before it. A tag still open after the loop is dropped and colours
            // nothing.
            open.back()->SetEndIndex(index - 1);
            // Inner tags close first, so adding at the front puts the outer ones ahead: with B
            // inside A, the list goes from B to A, B.
            tags.insert(tags.begin(), std::move(open.back()));
            open.pop_back();
        }
    }
    SetMeshDirty();
}

void CustomText::ModifyMesh(UiMesh& mesh)
{
    const Color baseColor = GetComponent<Text>()->GetColor();
    for (const auto& tag : tags)
        tag->ModifyVertices(mesh, baseColor);
}

void CustomText::OnWake()
{
    // With no value of its own, it leaves the `Text` as it is.
    if (!textValue.empty())
        Refresh();
}

void TextKerning::ModifyMesh(UiMesh& mesh)
{
    const Handle<Text> text = GetComponent<Text>();
    const auto kerning = static_cast<float>(kerningValue);
    // A new line begins where the bottom edge falls by more than half the font size. At size 20, a
    // fall of 23 counts, and one of 4 between two letters of a line does not.
    const auto startsLine = [drop = text->FontSize() / 2](const UiQuad& previous, const UiQuad& next) {
        return previous.corners[UiQuad::BottomRight].position.y - next.corners[UiQuad::BottomRight].position.y > drop;
    };
    for (auto first = mesh.begin(); first != mesh.end();) {
        const auto last = std::adjacent_find(first, mesh.end(), startsLine);
        const auto end = last == mesh.end() ? last : last + 1;
        // The line grows by the kerning times its gaps, and the alignment's fraction of that is
        // taken off at the start. Three centred quads with a kerning of 4 move by -4, 0 and 4.
        float shift = -AnchorFractions(text->Alignment()).x * kerning * static_cast<float>(end - first - 1);
        for (; first != end; ++first, shift += kerning)
            first->Move({shift, 0});
    }
}

void NoBreakingSpace::OnWake()
{
    text = GetComponent<Text>();
}

void NoBreakingSpace::OnLateUpdate()
{
    // Compares with its own last result, so it converts only after somebody else has set the text.
    if (text->GetText() == textValue)
        return;
    textValue = ToNoBreakingSpace(text->GetText());
    text->SetText(textValue);
}

} // namespace Orvel
