/*
 * Parses an article's HTML-like markup into a tree of elements, and converts inline tags for the
 * text renderer. AnalyzeManager unescapes the markup and calls Analyze, which finds block tags by
 * prefix, makes elements and lets them read on through Set. Containers call Analyze again through
 * ReadChildren, others read their text with GetText, and the offset returned tells the caller
 * where to go on. Colour, marker and depth flow from parent to child, so a Set must change them
 * before it reads children. ConvertRichText works later, on the inline tags that GetText left in
 * place.
 */
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "base/text/text.h"
#include "common/article/article_elements.h"

namespace Orvel {
namespace {

constexpr size_t NotFound = std::string_view::npos;

// One kind of block tag: how its opening is recognised, how its element is made, and whether the
// depth limit applies to it.
struct BlockKind {
    std::string_view prefix;
    std::unique_ptr<AnalyzeBase> (*make)();
    bool isContainer;
};

template <class Element>
constexpr BlockKind Block(std::string_view prefix)
{
    return {prefix, []() -> std::unique_ptr<AnalyzeBase> { return std::make_unique<Element>(); },
            std::is_base_of_v<AnalyzeContainer, Element>};
}

// No prefix here begins another, so the order of the entries does not matter. The p entry includes
// its bracket, so it matches only a p tag without attributes.
constexpr BlockKind AnalyzeDict[] = {
    Block<AnalyzeText>("<p>"), Block<AnalyzeImage>("<img"), Block<AnalyzeHideline>("<h2"), Block<AnalyzeLink>("<a"),
    Block<AnalyzeLine>("<hr"), Block<AnalyzeFrame>("<div"), Block<AnalyzeTable>("<table"), Block<AnalyzeTr>("<tr"),
    Block<AnalyzeTh>("<th"),   Block<AnalyzeTd>("<td"),     Block<AnalyzeUl>("<ul"),       Block<AnalyzeLi>("<li"),
};

struct ClassTags {
    std::string_view name;
    std::string_view opening;
    std::string_view closing;
};

constexpr ClassTags ConvertTags[] = {
    {"txt-xs", "<size=16>", "</size>"},
    {"txt-s", "<size=18>", "</size>"},
    {"txt-l", "<size=22>", "</size>"},
    {"txt-bold", "<b>", "</b>"},
    {"txt-italic", "<i>", "</i>"},
    {"txt-red", "<color=#f64e4e>", "</color>"},
    {"txt-orange", "<color=#ffa800>", "</color>"},
    {"txt-green", "<color=#5ab919>", "</color>"},
    {"txt-purple", "<color=#cb71dc>", "</color>"},
    {"icon-effort", "<sprite name=\"icon-effort\">", ""},
    {"icon-thanks", "<sprite name=\"icon-thanks\">", ""},
    {"icon-smile", "<sprite name=\"icon-smile\">", ""},
    {"icon-money", "<sprite name=\"icon-money\">", ""},
    {"icon-gem", "<sprite name=\"icon-gem\">", ""},
};

// An empty key never matches, which is how callers say that there is no end tag and that reading
// goes on to the end of the text.
bool StartWithString(std::string_view s, size_t offset, std::string_view key)
{
    return !key.empty() && s.substr(offset).starts_with(key);
}

const BlockKind* BlockAt(std::string_view s, size_t offset)
{
    if (s[offset] != '<')
        return nullptr;
    for (const BlockKind& kind : AnalyzeDict) {
        if (StartWithString(s, offset, kind.prefix))
            return &kind;
    }
    return nullptr;
}

bool IsInlineTagAt(std::string_view s, size_t offset)
{
    const std::string_view rest = s.substr(offset);
    return rest.starts_with("<span") || rest.starts_with("</span") || rest.starts_with("<b") || rest.starts_with("</b");
}

/// Just after the next ">", or else the end.
size_t TagEnd(std::string_view s, size_t offset)
{
    const size_t bracket = s.find('>', offset);
    return bracket == NotFound ? s.size() : bracket + 1;
}

enum class Blocks { EndTheText, StayInIt };

/// Reads up to and over `endKey`, and answers where it stopped.
size_t GetText(std::string_view s, size_t offset, std::string_view endKey, std::string& text,
               Blocks blocks = Blocks::EndTheText)
{
    std::string read;
    while (offset < s.size()) {
        if (StartWithString(s, offset, endKey)) {
            offset += endKey.size();
            break;
        }
        if (IsInlineTagAt(s, offset)) {
            const size_t end = TagEnd(s, offset);
            read += s.substr(offset, end - offset);
            offset = end;
            continue;
        }
        // Stops in front of the block and leaves its tag unread, so that the calling Analyze loop
        // makes an element of it.
        if (blocks == Blocks::EndTheText && BlockAt(s, offset))
            break;
        if (s[offset] != '\r' && s[offset] != '\n')
            read += s[offset];
        ++offset;
    }
    text = Replace(read, "<br>", "\r\n");
    return offset;
}

/// An attribute's value, which ends at the first space.
std::string GetTargetString(std::string_view tag, std::string_view key)
{
    // A tag img src="a.png" splits at the space, and its second piece gives a.png. Matching only
    // at the start of a piece keeps align= from finding valign=.
    for (const std::string& piece : Split(tag, ' ')) {
        if (piece.starts_with(key))
            return Trim(Replace(piece.substr(key.size()), "\"", ""));
    }
    return {};
}

// Compares whole names, so headline does not match headline-s. A missing attribute arrives as an
// empty string and gets the fallback.
template <class T>
T Choose(std::string_view value, std::initializer_list<std::pair<std::string_view, T>> choices, T otherwise)
{
    for (const auto& [name, choice] : choices) {
        if (name == value)
            return choice;
    }
    return otherwise;
}

/// Whether the first element from there on opens with that prefix.
bool CheckNextAnalyzeTag(std::string_view s, size_t offset, std::string_view targetTag)
{
    for (; offset < s.size(); ++offset) {
        if (const BlockKind* kind = BlockAt(s, offset))
            return kind->prefix == targetTag;
    }
    return false;
}

// True when another li tag opens before the next closing ul. In a list of a and b, the search from
// inside a finds the second item; from inside b the closing ul comes first, or no li follows at
// all.
bool HasFurtherItem(std::string_view s, size_t offset)
{
    const size_t item = s.find("<li>", offset);
    return item != NotFound && !ContainsText(s.substr(offset, item - offset), "</ul>");
}

// A p that GetText ended at a block leaves its closing tag behind as loose text; that leftover is
// dropped here instead of being shown.
void AddLooseText(std::string_view pending, AnalyzeList& list, MarkerType marker)
{
    const std::string text = Trim(pending);
    if (text.empty() || text == "</p>")
        return;
    auto element = std::make_unique<AnalyzeUnkown>();
    element->Marker = marker;
    GetText(text, 0, {}, element->text);
    list.push_back(std::move(element));
}

/// Reads elements up to and over `end`, and answers where it stopped.
size_t Analyze(std::string_view s, size_t offset, AnalyzeList& list, std::string_view end, BgColorType bgColor,
               MarkerType marker, int depth)
{
    std::string pending;
    while (offset < s.size()) {
        if (StartWithString(s, offset, end)) {
            offset += end.size();
            break;
        }
        const BlockKind* kind = BlockAt(s, offset);
        if (!kind) {
            pending += s[offset++];
            continue;
        }

        AddLooseText(std::exchange(pending, {}), list, marker);
        const size_t tagEnd = TagEnd(s, offset);
        // A tag that never ends takes the rest, and says nothing.
        const std::string_view tag = s[tagEnd - 1] == '>' ? s.substr(offset, tagEnd - 1 - offset) : "";
        offset = tagEnd;
        // At the limit the tag is skipped, but what it holds is still read into the current list.
        // Containers are thus made at depths 0 to 15, which bounds the recursion through
        // ReadChildren.
        if (kind->isContainer && depth >= AnalyzeManager::MaxDepth)
            continue;

        AnalyzeBase& element = *list.emplace_back(kind->make());
        // These must be in place before Set, which hands them on to children and, for a list,
        // looks at the marker it inherits.
        element.BgColor = bgColor;
        element.Marker = marker;
        element.Depth = depth;
        offset = element.Set(s, tag, offset);
    }
    AddLooseText(pending, list, marker);
    return offset;
}

/// Writes the opening of a class, and puts its closing in front of the others.
void AppendConvertTag(std::string_view name, std::string& text, std::string& closings)
{
    // For txt-bold and then txt-red the text gains the b and colour openings in that order, while
    // the closings become colour and then b, so the tags nest properly.
    for (const ClassTags& tags : ConvertTags) {
        if (tags.name == name) {
            text += tags.opening;
            closings.insert(0, tags.closing);
            return;
        }
    }
    LogWarning("Unknown tag: [{}]", name);
}

/// Of the pieces of a `<b>` or `<span>` tag. Answers what closes it.
std::string AppendConvertTags(const std::vector<std::string>& pieces, std::string& text)
{
    // The pieces must not be empty. A span with the classes txt-l and txt-red arrives as span,
    // class, txt-l, txt-red, so the class names start at index 2.
    std::string closings;
    if (pieces[0] == "b")
        AppendConvertTag("txt-bold", text, closings);
    if (pieces.size() >= 3 && pieces[1] == "class") {
        for (size_t i = 2; i < pieces.size(); ++i)
            AppendConvertTag(pieces[i], text, closings);
    }
    return closings;
}

} // namespace

AnalyzeManager::AnalyzeManager(std::string_view markup)
{
    // Unescaping comes before parsing, since GetTargetString strips plain quotes and would leave
    // the backslash of an escaped one in the value.
    const std::string s = Replace(Replace(Trim(markup, "\""), "\\n", "\n"), "\\\"", "\"");
    Analyze(s, 0, analyzeList, {}, BgColorType::White, MarkerType::None, 0);
}

size_t AnalyzeContainer::ReadChildren(std::string_view s, size_t offset, std::string_view endTag)
{
    return Analyze(s, offset, children, endTag, BgColor, Marker, Depth + 1);
}

size_t AnalyzeText::Set(std::string_view s, std::string_view, size_t offset)
{
    return GetText(s, offset, "</p>", text);
}

size_t AnalyzeImage::Set(std::string_view, std::string_view tag, size_t offset)
{
    url = GetTargetString(tag, "src=");
    return offset;
}

size_t AnalyzeHideline::Set(std::string_view s, std::string_view tag, size_t offset)
{
    type = Choose(GetTargetString(tag, "class="),
                  {{"headline-s", Type::Small},
                   {"headline-m", Type::Medium},
                   {"headline", Type::Big},
                   {"headline-blur-red", Type::Red},
                   {"headline-blur-yellow", Type::Yellow},
                   {"headline-blur-purple", Type::Purple}},
                  Type::Big);
    return GetText(s, offset, "</h2>", text);
}

size_t AnalyzeLink::Set(std::string_view s, std::string_view tag, size_t offset)
{
    href = GetTargetString(tag, "href=");
    return GetText(s, offset, "</a>", text);
}

size_t AnalyzeFrame::Set(std::string_view s, std::string_view tag, size_t offset)
{
    constexpr std::string_view EndTag = "</div>";
    BgColor = GetTargetString(tag, "class=") == "frame-black" ? BgColorType::Black : BgColorType::White;

    // Loose text counts only in a frame that holds nothing else, or after its first element.
    std::string lead;
    // A trial read, up to the closing tag or the first block. In a frame holding only the word
    // "note" it reaches the closing tag, and the frame is read again from the start so that the
    // word becomes an element. With a p after the word it stops at the p, and the word is left
    // out.
    const size_t leadEnd = GetText(s, offset, EndTag, lead);
    const bool isOnlyText = s.substr(offset, leadEnd - offset).ends_with(EndTag);
    return ReadChildren(s, isOnlyText ? offset : leadEnd, EndTag);
}

size_t AnalyzeUl::Set(std::string_view s, std::string_view tag, size_t offset)
{
    // Must be read before Marker is replaced: an inherited None means that no list lies around
    // this one. The outermost list then defaults to Rhombus without indent, a nested one to Dot
    // with its indent.
    disableIndent = Marker == MarkerType::None;
    Marker = Choose(GetTargetString(tag, "class="),
                    {{"list", MarkerType::Rhombus}, {"list-dot", MarkerType::Dot}, {"list-note", MarkerType::Asterisk}},
                    disableIndent ? MarkerType::Rhombus : MarkerType::Dot);
    return ReadChildren(s, offset, "</ul>");
}

size_t AnalyzeLi::Set(std::string_view s, std::string_view, size_t offset)
{
    disableLineSpace = CheckNextAnalyzeTag(s, offset, "<ul") || !HasFurtherItem(s, offset);
    return ReadChildren(s, offset, "</li>");
}

size_t AnalyzeTable::Set(std::string_view s, std::string_view, size_t offset)
{
    return ReadChildren(s, offset, "</table>");
}

size_t AnalyzeTr::Set(std::string_view s, std::string_view, size_t offset)
{
    return ReadChildren(s, offset, "</tr>");
}

// A missing or unreadable span counts as 1, and a missing alignment as centred both ways.
void AnalyzeTableItemBase::ReadAttributes(std::string_view tag)
{
    using H = CellHorizontalAlign;
    using V = CellVerticalAlign;
    RowSize = TryParseInt(GetTargetString(tag, "rowspan=")).value_or(1);
    ColSize = TryParseInt(GetTargetString(tag, "colspan=")).value_or(1);
    CellBgColor = ParseHtmlColor(GetTargetString(tag, "bgcolor="));
    HorizontalAlign = Choose(GetTargetString(tag, "align="),
                             {{"left", H::Left}, {"right", H::Right}, {"justify", H::Justified}}, H::Center);
    VerticalAlign = Choose(GetTargetString(tag, "valign="),
                           {{"top", V::Top}, {"bottom", V::Bottom}, {"baseline", V::Baseline}}, V::Middle);
}

size_t AnalyzeTh::Set(std::string_view s, std::string_view tag, size_t offset)
{
    ReadAttributes(tag);
    return GetText(s, offset, "</th>", text);
}

std::string AnalyzeTh::RichText() const
{
    return "<color=#ffa800>" + AnalyzeUtility::ConvertRichText(text) + "</color>";
}

// A td has no list of children, so block tags stay in its text. Stopping at one would end the cell
// early and make the rest of it siblings in the row.
size_t AnalyzeTd::Set(std::string_view s, std::string_view tag, size_t offset)
{
    ReadAttributes(tag);
    return GetText(s, offset, "</td>", text, Blocks::StayInIt);
}

std::string AnalyzeTd::RichText() const
{
    return AnalyzeUtility::ConvertBGColorText(AnalyzeUtility::ConvertRichText(text), BgColor);
}

// Works as a stack: each opening b or span pushes what closes it, even when that is empty, so that
// in well nested text a closing tag pops its own partner. A closing tag with nothing open is
// dropped.
std::string AnalyzeUtility::ConvertRichText(std::string_view text)
{
    std::string converted;
    std::vector<std::string> closings;
    for (size_t offset = 0; offset < text.size();) {
        if (StartWithString(text, offset, "</span>") || StartWithString(text, offset, "</b>")) {
            if (!closings.empty()) {
                converted += closings.back();
                closings.pop_back();
            }
            offset = TagEnd(text, offset);
            continue;
        }
        // A tag without its closing bracket gives NotFound and is copied as plain characters.
        if (const size_t end = IsInlineTagAt(text, offset) ? text.find('>', offset) : NotFound; end != NotFound) {
            const auto pieces =
                SplitAny(text.substr(offset + 1, end - offset - 1), {" ", "\"", "="}, SplitOptions::RemoveEmptyEntries);
            if (pieces[0] == "b" || pieces[0] == "span") {
                closings.push_back(AppendConvertTags(pieces, converted));
                offset = end + 1;
                continue;
            }
        }
        converted += text[offset++];
    }
    return converted;
}

std::string AnalyzeUtility::ConvertBGColorText(std::string_view text, BgColorType bgColor)
{
    return fmt::format("{}{}</color>", bgColor == BgColorType::Black ? "<color=#ffffff>" : "<color=#837392>", text);
}

std::string AnalyzeUtility::ConvertBGColorMarkerText(BgColorType bgColor, MarkerType markerType)
{
    switch (markerType) {
    case MarkerType::Rhombus: return ConvertBGColorText("◇", bgColor);
    case MarkerType::Dot: return ConvertBGColorText("・", bgColor);
    case MarkerType::Asterisk: return ConvertBGColorText("※", bgColor);
    // No marker gives a truly empty string rather than an empty pair of colour tags, because
    // InformationText::Set hides its marker by that.
    default: return {};
    }
}

} // namespace Orvel
