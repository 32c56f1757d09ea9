/*
 * Turns notice markup into a flat list of items by scanning from the front. At each position the
 * finders are tried, and one matches only if its tag starts right there; it gives the item and the
 * number of characters to skip. Characters that no finder claims gather as pending text, which
 * becomes an item just before the next recognised one and again at the end, so the order of the
 * markup is kept.
 */
#include "common/article/notice_analysis.h"

#include "base/containers/collections.h"
#include "base/text/text.h"

#include <re2/re2.h>

namespace Orvel {
namespace {

/// The text between two tags.
struct TagString {
    std::string inner;
    /// With both tags.
    size_t length = 0;
};

// The length is what the scan skips, so it must be above zero or the loop in NoticeAnalysis would
// not move on. GetTagString ensures this, as its length covers at least the start tag.
struct Found {
    NoticeItem item;
    size_t length = 0;
};

/// With no end tag, it runs up to the last character.
std::optional<TagString> GetTagString(std::string_view s, std::string_view start, std::string_view end)
{
    if (!s.starts_with(start))
        return std::nullopt;
    // A missing end tag gives npos, which is larger than any size, so the minimum picks the index
    // of the last character.
    const size_t innerEnd = std::min(s.find(end, start.size()), s.size() - 1);
    // Catches a start tag with nothing after it: for "<p>" alone the end would be 2, before the
    // inner text at 3, and the subtraction below would wrap around.
    if (innerEnd < start.size())
        return std::nullopt;
    return TagString{std::string(s.substr(start.size(), innerEnd - start.size())),
                     std::min(innerEnd + end.size(), s.size())};
}

// Trims each piece and joins them with newlines, so "Hi<br> there" becomes "Hi" and "there" on two
// lines. It relies on Split giving at least one piece, because the last newline is then removed.
std::string BreakLines(std::string_view text)
{
    std::string lines;
    for (const std::string& line : Split(text, "<br>"))
        lines += Trim(line) + '\n';
    lines.pop_back();
    return lines;
}

std::optional<Found> FindImage(std::string_view s)
{
    const auto tag = GetTagString(s, "<img ", "\n");
    if (!tag || tag->inner.empty())
        return std::nullopt;
    NoticeAnalysisImage image;
    // Cutting at blanks and equals signs puts an attribute's value right after its name. Other
    // attributes are ignored.
    const auto pieces = SplitAny(tag->inner, {" ", "="}, SplitOptions::RemoveEmptyEntries);
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        if (pieces[i] == "src")
            image.url = Replace(pieces[i + 1], "\"", "");
    }
    return Found{image, tag->length};
}

std::optional<Found> FindText(std::string_view s)
{
    const auto tag = GetTagString(s, "<p>", "</p>");
    if (!tag || tag->inner.empty())
        return std::nullopt;
    return Found{NoticeAnalysisText{BreakLines(tag->inner)}, tag->length};
}

std::optional<Found> FindLink(std::string_view s)
{
    // Runs on the inner text, without the outer tags: from href="/TownHome">Go home it takes
    // /TownHome and Go home. The address stops at the first closing quote, while the text starts
    // after the last bracket that fits.
    static const RE2 URLPattern("href=\"(.*?)\".*>(.*)");
    const auto tag = GetTagString(s, "<a ", "</a>");
    NoticeAnalysisLink link;
    if (!tag || !RE2::PartialMatch(tag->inner, URLPattern, &link.url, &link.text))
        return std::nullopt;
    return Found{link, tag->length};
}

std::optional<Found> FindHeadline(std::string_view s)
{
    static const RE2 MatchPattern("<h([1-3])>(.*?)</h[1-3]>");
    const auto tag = GetTagString(s, "<h", "\n");
    int level = 0;
    std::string text;
    // GetTagString cut off the "<h" that the pattern needs, so it is put back. The level then
    // becomes an index, with h1 as 0.
    if (!tag || !RE2::PartialMatch("<h" + tag->inner, MatchPattern, &level, &text))
        return std::nullopt;
    return Found{NoticeAnalysisHeadline{level - 1, BreakLines(text)}, tag->length};
}

/// Only the values count, whatever attributes they belong to.
TextAnchor AnchorOf(std::string_view attributes)
{
    static const RE2 MatchPattern(".*\"(.*)\".*");
    // Adds a horizontal and a vertical step, which works as long as the anchors are numbered row
    // by row, three to a row, from UpperLeft at 0: right (2) plus middle (3) gives 5, MiddleRight.
    constexpr std::pair<std::string_view, TextAnchor> Steps[] = {{"center", TextAnchor::UpperCenter},
                                                                 {"right", TextAnchor::UpperRight},
                                                                 {"middle", TextAnchor::MiddleLeft},
                                                                 {"bottom", TextAnchor::LowerLeft}};
    int anchor = 0;
    for (const std::string& attribute : Split(attributes, ' ')) {
        std::string value = attribute;
        // On a failed match the value keeps the whole attribute, so a bare word such as center
        // counts too.
        RE2::PartialMatch(attribute, MatchPattern, &value);
        for (const auto& [name, step] : Steps)
            anchor += name == value ? ToInt(step) : 0;
    }
    // Contradictory values could add up past the last anchor, so the sum is capped.
    return static_cast<TextAnchor>(std::min(anchor, ToInt(TextAnchor::LowerRight)));
}

std::optional<Found> FindTable(std::string_view s)
{
    const auto tag = GetTagString(s, "<table>", "</table>");
    if (!tag)
        return std::nullopt;
    std::string inner = tag->inner;
    // Newlines of the source go first, and only then does "<br>" become one; the other way round,
    // the wanted breaks would be lost.
    for (const std::string_view dropped : {"\r", "\n", "</tr>", "</td>"})
        inner = Replace(inner, dropped, "");

    NoticeAnalysisTable table;
    for (const std::string& line : Split(Replace(inner, "<br>", "\n"), "<tr>", SplitOptions::RemoveEmptyEntries)) {
        auto& row = table.table.emplace_back();
        const std::vector<std::string> cells = Split(line, "<td");
        // Piece 0 is what stands before the first cell, so it is passed over. The cut is at "<td"
        // without its bracket, which leaves the attributes at the front of each piece, up to the
        // first bracket.
        for (size_t i = 1; i < cells.size(); ++i) {
            const size_t bracket = cells[i].find('>');
            row.push_back({bracket == std::string::npos ? "" : cells[i].substr(bracket + 1),
                           AnchorOf(cells[i].substr(0, bracket))});
        }
        table.maxCount = std::max(table.maxCount, Count(row));
    }
    return Found{table, tag->length};
}

std::optional<Found> FindContainer(std::string_view s)
{
    const auto tag = GetTagString(s, "<div class=\"container\">", "</div>");
    if (!tag)
        return std::nullopt;
    return Found{NoticeAnalysisContainer{BreakLines(tag->inner)}, tag->length};
}

/// A tag such as `<line2>`, whose digit may be from 1 to `last`.
template <class Item>
std::optional<Found> FindNumbered(std::string_view s, std::string_view start, char last)
{
    // For "<line2>" the inner text is "2", which gives index 1.
    const auto tag = GetTagString(s, start, ">");
    if (!tag || tag->inner.empty() || tag->inner[0] < '1' || tag->inner[0] > last)
        return std::nullopt;
    return Found{Item{tag->inner[0] - '1'}, tag->length};
}

std::optional<Found> FindItem(std::string_view s)
{
    // No start tag here is the beginning of another, so the order of the finders does not change
    // the result. A new one that breaks this would make it matter.
    for (const auto find : {FindImage, FindText, FindLink, FindHeadline, FindTable, FindContainer}) {
        if (auto found = find(s))
            return found;
    }
    if (auto badge = FindNumbered<NoticeAnalysisTag>(s, "<tag", '5'))
        return badge;
    return FindNumbered<NoticeAnalysisLine>(s, "<line", '2');
}

void AddNoTagItem(std::string_view pending, std::vector<NoticeItem>& items)
{
    // Blanks and newlines between two tags leave nothing after trimming, and so add no empty item.
    if (const std::string text = Trim(pending, "\r\n "); !text.empty())
        items.push_back(NoticeAnalysisText{BreakLines(text)});
}

} // namespace

std::vector<NoticeItem> NoticeAnalysis(std::string_view markup)
{
    // The loop's view points into this string, which must live unchanged until the scan ends.
    const std::string trimmed = Trim(markup);
    std::vector<NoticeItem> items;
    std::string pending;
    for (std::string_view rest = trimmed; !rest.empty();) {
        std::optional<Found> found = FindItem(rest);
        if (found) {
            AddNoTagItem(std::exchange(pending, {}), items);
            items.push_back(std::move(found->item));
        } else {
            // Moves on by a single character, so an unknown tag such as "<b>" ends up in the text
            // as it was written.
            pending += rest.front();
        }
        rest.remove_prefix(found ? found->length : 1);
    }
    AddNoTagItem(pending, items);
    return items;
}

} // namespace Orvel
