/*
 * Builds the views of a parsed article from template objects. AnalyzeManager::CreateObject makes
 * the header and then walks the element tree; an element's Create asks CreateComponent for a copy
 * of the template that carries its view, and fills it through Set. Containers pass a transform to
 * CreateChildren, which raises the child count by one per level, and rules and tables narrow
 * themselves by that count. A table goes another way: TableLayout places its cells, while the
 * table's view measures their text. An element whose template is lacking is left out with all it
 * holds.
 */
#include "base/containers/collections.h"
#include "common/article/table_layout.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/layout/asset_source.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/arrangement.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "ui/loaders/instant_url_image_loader.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {
namespace {

// The width a table may take at the top level; inside two frames it has 842 - 2 * 40 = 762.
constexpr int ArticleWidth = 842;
/// What each frame, list or item around a table or a rule takes from its width.
constexpr int IndentWidth = 40;

// An index outside the list hides every object.
void ShowOnly(const std::vector<Handle<EngineObject>>& objects, int index)
{
    for (int i = 0; i < Count(objects); ++i)
        objects[i]->SetActive(i == index);
}

class InformationHeader final : public Component {
public:
    void Set(int tagIndex, DateTime time, std::string_view title)
    {
        ShowOnly(tags, tagIndex);
        updateTime->Set(time);
        message->SetText(title);
    }

private:
    std::vector<Handle<EngineObject>> tags;
    Handle<UILocalizationText> updateTime;
    Handle<Text> message;
    FIELDS(tags, updateTime, message)
};

class InformationText final : public Component {
public:
    void Set(std::string_view body, std::string_view marker)
    {
        text->SetText(body);
        markerText->SetText(marker);
        markerText->SetActive(!marker.empty());
    }

private:
    Handle<Text> text;
    Handle<Text> markerText;
    FIELDS(text, markerText)
};

// The lists targets and texts are both indexed by the number of the type, so their order must
// follow the enum: Small first, Purple last.
class InformationHideline final : public Component {
public:
    using Type = AnalyzeHideline::Type;

    void Set(Type type, const std::string& text, BgColorType bgColor)
    {
        smallPurple->SetActive(bgColor == BgColorType::White);
        smallWhite->SetActive(bgColor == BgColorType::Black);
        ShowOnly(targets, ToInt(type));

        const auto [padding, coloured] = Styled(type, text, bgColor);
        verticalLayoutGroup->SetPadding(padding);
        At(texts, ToInt(type))->SetText(coloured);
    }

private:
    // Medium and Big pass a fixed background, so their text colour is the same in any frame; only
    // Small follows the frame. The other types add no colour tag.
    static std::pair<Padding, std::string> Styled(Type type, const std::string& text, BgColorType bgColor)
    {
        switch (type) {
        case Type::Small: return {{.top = 10, .bottom = 20}, AnalyzeUtility::ConvertBGColorText(text, bgColor)};
        case Type::Medium:
            return {{.top = 20, .bottom = 20}, AnalyzeUtility::ConvertBGColorText(text, BgColorType::Black)};
        case Type::Big:
            return {{.top = 20, .bottom = 20}, AnalyzeUtility::ConvertBGColorText(text, BgColorType::White)};
        default: return {{.bottom = 15}, text};
        }
    }

    /// One of each for each type.
    std::vector<Handle<EngineObject>> targets;
    std::vector<Handle<Text>> texts;
    Handle<ColumnGroup> verticalLayoutGroup;
    Handle<EngineObject> smallPurple;
    Handle<EngineObject> smallWhite;
    FIELDS(targets, texts, verticalLayoutGroup, smallPurple, smallWhite)
};

class InformationImage final : public Component {
public:
    void Set(const std::string& url)
    {
        SetActive(!url.empty());
        if (!url.empty())
            imageLoader->Get(url, this, [this] { Fit(); });
    }

private:
    void Fit()
    {
        const Ref<Texture> picture = image->GetSprite() ? image->MainTexture() : nullptr;
        SetActive(bool(picture));
        // Wide pictures shrink in proportion and small ones are not enlarged: with maxWidth 840,
        // 1680 by 1000 becomes 840 by 500, and 400 by 300 stays.
        if (picture)
            image->GetRectTransform()->SetSize(picture->Size() * std::min(1.0f, maxWidth / picture->Size().x));
    }

    Handle<InstantUrlImageLoader> imageLoader;
    Handle<Image> image;
    float maxWidth = 840;
    FIELDS(imageLoader, image, maxWidth)
};

class InformationLink final : public Component {
public:
    void Set(std::string_view label, const std::string& url, std::function<void(const std::string&)> onClick)
    {
        text->SetText(label);
        // The url and the handler are captured by value, so a tap does not depend on the element
        // or the kit still being there. Without a handler the link is only text.
        if (onClick)
            tapArea->OnClickUp().Subscribe(this, [url, onClick] { onClick(url); });
    }

private:
    Handle<Text> text;
    Handle<CommonPushButton> tapArea;
    FIELDS(text, tapArea)
};

class InformationLine final : public Component {
public:
    void Set(bool isBgWhite, int childCount)
    {
        purpleLine->SetActive(isBgWhite);
        whiteLine->SetActive(!isBgWhite);
        // Both lines are narrowed, starting from the size they have now: two containers around the
        // rule take 80. A second Set on the same view would take it again.
        for (const Handle<RectTransform>& line : {purpleLine, whiteLine})
            line->SetSizeDelta(line->SizeDelta() - Vector2(IndentWidth * childCount, 0));
    }

private:
    Handle<RectTransform> whiteLine;
    Handle<RectTransform> purpleLine;
    FIELDS(whiteLine, purpleLine)
};

class InformationFrame final : public Component {
public:
    /// Answers where its children go.
    Handle<Transform> Set(bool isWhite)
    {
        white->SetActive(isWhite);
        black->SetActive(!isWhite);
        // Children must go under the object that is shown; under the other they would be hidden
        // with it.
        return (isWhite ? white : black)->GetTransform();
    }

private:
    Handle<EngineObject> white;
    Handle<EngineObject> black;
    FIELDS(white, black)
};

// The view's object must carry a ColumnGroup. The padding is copied, changed on one side and set
// back, so the template's other three sides are kept.
void RemovePadding(const Component& view, float Padding::* side)
{
    const Handle<ColumnGroup> group = view.GetComponent<ColumnGroup>();
    Padding padding = group->GetPadding();
    padding.*side = 0;
    group->SetPadding(padding);
}

class InformationUl final : public Component {
public:
    void Set(bool disableIndent)
    {
        if (disableIndent)
            RemovePadding(*this, &Padding::left);
    }
};

// The space below an item is its template's bottom padding. It goes when a nested list is the next
// block or no further item follows, as AnalyzeLi::Set decides.
class InformationLi final : public Component {
public:
    void Set(bool disableLineSpace)
    {
        if (disableLineSpace)
            RemovePadding(*this, &Padding::bottom);
    }
};

class InformationTable final : public Component {
public:
    static constexpr float MinHeight = 40;

    /// With the room that a cell leaves around its text.
    Vector2 GetTextSize(const std::string& text, float maxWidth) const
    {
        // With padding (10, 5) and maxWidth 200 the text is measured within 180. A result of 95.3
        // by 20 grows to 115.3 by 30 and is answered as 116 by 40: the width is rounded up and
        // capped at maxWidth, the height raised to MinHeight.
        const Vector2 room = 2.0f * cellPadding;
        // The lower limit of 1 keeps the measuring width positive where a cell is narrower than
        // its own padding.
        const Vector2 size = checkText->Measure(text, std::max(1.0f, maxWidth - room.x)).size + room;
        return {std::min(std::ceil(size.x), maxWidth), std::max(size.y, MinHeight)};
    }

    void SetSize(Vector2 size) { GetRectTransform()->SetSize(size); }

private:
    Handle<Text> checkText;
    Vector2 cellPadding{0};
    FIELDS(checkText, cellPadding)
};

class InformationTableItem final : public Component {
public:
    void Set(const TableLayout::BlockInfo& block, bool isWhite)
    {
        text->SetText(block.text);
        text->SetAlignment(AnchorOf(*block.cell));
        white->SetActive(isWhite);
        purple->SetActive(!isWhite);
        cellBg->SetEnabled(block.cell->CellBgColor.has_value());
        cellBg->SetColor(block.cell->CellBgColor.value_or(Color::White()));
    }

    // Layout offsets grow downwards and anchored positions upwards, hence the minus sign.
    void SetSize(Vector2 size, Vector2 offset)
    {
        GetRectTransform()->SetSize(size);
        GetRectTransform()->SetAnchoredPosition({offset.x, -offset.y});
    }

private:
    /// Texts are never justified: those start at the left. Likewise a baseline is taken for the middle.
    static TextAnchor AnchorOf(const AnalyzeTableItemBase& cell)
    {
        // TextAnchor is taken to run in rows of three, from top to bottom and left to right:
        // Bottom and Right give 2 * 3 + 2 = 8. Justified and Baseline have the value 3 and would
        // land in the next row or beyond the last, so they are mapped to other values first.
        constexpr int AnchorsPerRow = 3;
        const auto across =
            cell.HorizontalAlign == CellHorizontalAlign::Justified ? CellHorizontalAlign::Left : cell.HorizontalAlign;
        const auto down =
            cell.VerticalAlign == CellVerticalAlign::Baseline ? CellVerticalAlign::Middle : cell.VerticalAlign;
        return static_cast<TextAnchor>(ToInt(down) * AnchorsPerRow + ToInt(across));
    }

    Handle<Text> text;
    Handle<EngineObject> white;
    Handle<EngineObject> purple;
    Handle<Image> cellBg;
    FIELDS(text, white, purple, cellBg)
};

REGISTER_COMPONENT(InformationHeader);
REGISTER_COMPONENT(InformationText);
REGISTER_COMPONENT(InformationHideline);
REGISTER_COMPONENT(InformationImage);
REGISTER_COMPONENT(InformationLink);
REGISTER_COMPONENT(InformationLine);
REGISTER_COMPONENT(InformationFrame);
REGISTER_COMPONENT(InformationUl);
REGISTER_COMPONENT(InformationLi);
REGISTER_COMPONENT(InformationTable);
REGISTER_COMPONENT(InformationTableItem);

/// Empty when no template has one.
template <class View>
Handle<View> CreateComponent(Handle<Transform> parent, const ArticleKit& kit)
{
    // The first template with the view wins, so the order of the templates matters only where two
    // carry the same one.
    for (const Handle<EngineObject>& each : kit.templates) {
        if (const Handle<View> view = each->GetComponent<View>())
            return Instantiate(view, parent);
    }
    return nullptr;
}

// Looks up the sprites named in rich text: icon-gem is sought as Built-in/TextSprites/icon-gem. A
// name without a texture gives null.
Ref<Sprite> FindTextSprite(std::string_view name)
{
    const Ref<Texture> texture = Resources::Source().FindTexture(fmt::format("Built-in/TextSprites/{}", name));
    return texture ? New<Sprite>(texture) : nullptr;
}

} // namespace

void AnalyzeManager::CreateObject(Handle<Transform> parent, const ArticleKit& kit,
                                  const std::optional<HeaderInfo>& header) const
{
    // Set before the first view is made, so that sprite tags can be resolved once texts are filled
    // in.
    Text::SetSpriteSource(FindTextSprite);
    // TagIndex counts from 1 and the header's tags from 0: 3 becomes 2, while 0 and below become
    // -1, at which ShowOnly shows no tag.
    if (const auto view = header ? CreateComponent<InformationHeader>(parent, kit) : nullptr)
        view->Set(std::max(header->TagIndex, 0) - 1, header->UpdateTime, header->Title);
    for (const auto& element : analyzeList)
        element->Create(parent, kit, 0);
}

void AnalyzeContainer::CreateChildren(Handle<Transform> parent, const ArticleKit& kit, int childCount) const
{
    for (const auto& child : children)
        child->Create(parent, kit, childCount + 1);
}

// Class colours are converted first and so nest inside the base colour, which holds for the rest
// of the text.
void AnalyzeText::Create(Handle<Transform> parent, const ArticleKit& kit, int) const
{
    if (const auto view = CreateComponent<InformationText>(parent, kit))
        view->Set(AnalyzeUtility::ConvertBGColorText(AnalyzeUtility::ConvertRichText(text), BgColor),
                  AnalyzeUtility::ConvertBGColorMarkerText(BgColor, Marker));
}

void AnalyzeImage::Create(Handle<Transform> parent, const ArticleKit& kit, int) const
{
    if (const auto view = CreateComponent<InformationImage>(parent, kit))
        view->Set(url);
}

// No base colour is added here, because InformationHideline picks it by type.
void AnalyzeHideline::Create(Handle<Transform> parent, const ArticleKit& kit, int) const
{
    if (const auto view = CreateComponent<InformationHideline>(parent, kit))
        view->Set(type, AnalyzeUtility::ConvertRichText(text), BgColor);
}

void AnalyzeLink::Create(Handle<Transform> parent, const ArticleKit& kit, int) const
{
    if (const auto view = CreateComponent<InformationLink>(parent, kit))
        view->Set(text, href, kit.onLink);
}

void AnalyzeLine::Create(Handle<Transform> parent, const ArticleKit& kit, int childCount) const
{
    if (const auto view = CreateComponent<InformationLine>(parent, kit))
        view->Set(BgColor == BgColorType::White, childCount);
}

void AnalyzeFrame::Create(Handle<Transform> parent, const ArticleKit& kit, int childCount) const
{
    if (const auto view = CreateComponent<InformationFrame>(parent, kit))
        CreateChildren(view->Set(BgColor == BgColorType::White), kit, childCount);
}

void AnalyzeUl::Create(Handle<Transform> parent, const ArticleKit& kit, int childCount) const
{
    if (const auto view = CreateComponent<InformationUl>(parent, kit)) {
        view->Set(disableIndent);
        CreateChildren(view->GetTransform(), kit, childCount);
    }
}

void AnalyzeLi::Create(Handle<Transform> parent, const ArticleKit& kit, int childCount) const
{
    if (const auto view = CreateComponent<InformationLi>(parent, kit)) {
        view->Set(disableLineSpace);
        CreateChildren(view->GetTransform(), kit, childCount);
    }
}

void AnalyzeTable::Create(Handle<Transform> parent, const ArticleKit& kit, int childCount) const
{
    // The view is made before the layout, because the layout measures its texts with it.
    const auto view = CreateComponent<InformationTable>(parent, kit);
    if (!view)
        return;
    const TableLayout layout(*this, ArticleWidth - IndentWidth * childCount,
                             [&](const std::string& text, float width) { return view->GetTextSize(text, width); });
    for (const TableLayout::BlockInfo& block : layout.Blocks()) {
        if (const auto item = CreateComponent<InformationTableItem>(view->GetTransform(), kit)) {
            // The white look goes on a black background, the reverse of InformationFrame, where
            // isWhite names the background itself.
            item->Set(block, BgColor == BgColorType::Black);
            item->SetSize(layout.SizeOf(block), layout.OffsetOf(block));
        }
    }
    view->SetSize(layout.Size());
}

} // namespace Orvel
