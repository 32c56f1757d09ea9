#pragma once

#include "base/colour.h"
#include "base/enum.h"
#include "base/time/date_time.h"
#include "engine/scene/handle.h"

#include <functional>
#include <memory>
#include <vector>

namespace Orvel {

class EngineObject;
class Transform;

NAMED_ENUM(BgColorType, White, Black);
NAMED_ENUM(MarkerType, None, Rhombus, Dot, Asterisk);

/// What the views of an article are made with.
struct ArticleKit {
    /// Each holds one of the view components. An element whose view is not among them is left out.
    std::vector<Handle<EngineObject>> templates;
    std::function<void(const std::string& url)> onLink;
};

/// One element of an article's markup, which is a small part of HTML.
class AnalyzeBase {
public:
    virtual ~AnalyzeBase() = default;

    /// Reads the element whose opening tag is `tag`, from `offset` just after that. Answers where it ends.
    virtual size_t Set(std::string_view s, std::string_view tag, size_t offset) = 0;
    /// `childCount` is the number of frames, lists and items around it.
    virtual void Create(Handle<Transform> /*parent*/, const ArticleKit&, int /*childCount*/) const {}

    BgColorType BgColor = BgColorType::White;
    MarkerType Marker = MarkerType::None;
    /// How many elements it lies in.
    int Depth = 0;
};

using AnalyzeList = std::vector<std::unique_ptr<AnalyzeBase>>;

class AnalyzeContainer : public AnalyzeBase {
public:
    AnalyzeList children;

protected:
    size_t ReadChildren(std::string_view s, size_t offset, std::string_view endTag);
    void CreateChildren(Handle<Transform> parent, const ArticleKit& kit, int childCount) const;
};

struct AnalyzeText : AnalyzeBase {
    size_t Set(std::string_view s, std::string_view tag, size_t offset) override;
    void Create(Handle<Transform> parent, const ArticleKit& kit, int childCount) const override;

    std::string text;
};

/// Loose text between elements.
struct AnalyzeUnkown final : AnalyzeText {};

struct AnalyzeImage final : AnalyzeBase {
    size_t Set(std::string_view s, std::string_view tag, size_t offset) override;
    void Create(Handle<Transform> parent, const ArticleKit& kit, int childCount) const override;

    std::string url;
};

struct AnalyzeHideline final : AnalyzeBase {
    NESTED_ENUM(Type, Small, Medium, Big, Red, Yellow, Purple);

    size_t Set(std::string_view s, std::string_view tag, size_t offset) override;
    void Create(Handle<Transform> parent, const ArticleKit& kit, int childCount) const override;

    Type type = Type::Big;
    std::string text;
};

struct AnalyzeLink final : AnalyzeBase {
    size_t Set(std::string_view s, std::string_view tag, size_t offset) override;
    void Create(Handle<Transform> parent, const ArticleKit& kit, int childCount) const override;

    std::string href;
    std::string text;
};

struct AnalyzeLine final : AnalyzeBase {
    size_t Set(std::string_view, std::string_view, size_t offset) override { return offset; }
    void Create(Handle<Transform> parent, const ArticleKit& kit, int childCount) const override;
};

/// Its `BgColor` is its own, whatever it lies on.
struct AnalyzeFrame final : AnalyzeContainer {
    size_t Set(std::string_view s, std::string_view tag, size_t offset) override;
    void Create(Handle<Transform> parent, const ArticleKit& kit, int childCount) const override;
};

struct AnalyzeUl final : AnalyzeContainer {
    size_t Set(std::string_view s, std::string_view tag, size_t offset) override;
    void Create(Handle<Transform> parent, const ArticleKit& kit, int childCount) const override;

    bool disableIndent = false;
};

struct AnalyzeLi final : AnalyzeContainer {
    size_t Set(std::string_view s, std::string_view tag, size_t offset) override;
    void Create(Handle<Transform> parent, const ArticleKit& kit, int childCount) const override;

    bool disableLineSpace = false;
};

NAMED_ENUM(CellHorizontalAlign, Left, Center, Right, Justified);
NAMED_ENUM(CellVerticalAlign, Top, Middle, Bottom, Baseline);

/// A cell. Its table builds its view.
struct AnalyzeTableItemBase : AnalyzeBase {
    /// With the tags of the text renderer, and in its colour.
    virtual std::string RichText() const = 0;

    std::string text;
    int RowSize = 1;
    int ColSize = 1;
    std::optional<Color> CellBgColor;
    CellHorizontalAlign HorizontalAlign = CellHorizontalAlign::Center;
    CellVerticalAlign VerticalAlign = CellVerticalAlign::Middle;

protected:
    void ReadAttributes(std::string_view tag);
};

struct AnalyzeTh final : AnalyzeTableItemBase {
    size_t Set(std::string_view s, std::string_view tag, size_t offset) override;
    std::string RichText() const override;
};

struct AnalyzeTd final : AnalyzeTableItemBase {
    size_t Set(std::string_view s, std::string_view tag, size_t offset) override;
    std::string RichText() const override;
};

struct AnalyzeTr final : AnalyzeContainer {
    size_t Set(std::string_view s, std::string_view tag, size_t offset) override;
};

struct AnalyzeTable final : AnalyzeContainer {
    size_t Set(std::string_view s, std::string_view tag, size_t offset) override;
    void Create(Handle<Transform> parent, const ArticleKit& kit, int childCount) const override;
};

/// One article, analysed. Any text at all gives some tree.
class AnalyzeManager {
public:
    /// Below this, the tags that would hold further elements are passed over.
    static constexpr int MaxDepth = 16;

    struct HeaderInfo {
        /// Of the category, from 1.
        int TagIndex = 0;
        DateTime UpdateTime;
        std::string Title;
    };

    /// The markup may come quoted and escaped.
    explicit AnalyzeManager(std::string_view markup);

    const AnalyzeList& Elements() const { return analyzeList; }
    void CreateObject(Handle<Transform> parent, const ArticleKit& kit, const std::optional<HeaderInfo>& header) const;

private:
    AnalyzeList analyzeList;
};

namespace AnalyzeUtility {

/// Turns `<span>` and `<b>`, and their classes, into the tags of the text renderer.
std::string ConvertRichText(std::string_view text);
/// In the colour that can be read on that background.
std::string ConvertBGColorText(std::string_view text, BgColorType bgColor);
std::string ConvertBGColorMarkerText(BgColorType bgColor, MarkerType markerType);

} // namespace AnalyzeUtility
} // namespace Orvel
