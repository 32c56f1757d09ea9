#pragma once

#include "engine/scene/component.h"

#include <functional>

namespace Orvel {
class Text;
}

namespace Orvel::Development::DebugPage {

/// One page of live text. Its name is unique within the book.
class PageInfo {
public:
    PageInfo(std::string name, std::function<std::string()> viewText)
        : Name(std::move(name)), ViewText(std::move(viewText))
    {
    }

    std::string Name;
    std::function<std::string()> ViewText;
    bool IsUpdateEveryFrame = false;
    std::function<void()> OnSelect;
    std::function<void()> OnUnSelect;
};

/// Asks the book to show the current page afresh.
struct UpdateDebugPageViewText {};

/// Shows one page of diagnostic text at a time over the screens. Providers add their pages as they start.
class DebugBook final : public Component {
public:
    static constexpr std::string_view EmptyPageName = "非表示";

    void OnWake() override;
    void OnUpdate() override;

    void AddPage(PageInfo page);
    void ShowPage(std::string_view pageName);
    void RemovePage(std::string_view pageName);
    void UpdateViewText();

    const PageInfo* CurrentPage() const;
    /// What the page frame shows, and whether it is up.
    std::string ShownText() const;
    bool IsPageShown() const;
    const std::vector<PageInfo>& Pages() const { return pages; }

private:
    Handle<Text> text;
    Handle<EngineObject> goPage;
    FIELDS(text, goPage)

    std::vector<PageInfo> pages;
    std::optional<std::string> currentPage;
};

/// The pages that the tools add, each from a component of the book's layout.
class DownloaderInfo final : public Component {
public:
    void OnStart() override;
    static std::string Text();
};

class TaskInfo final : public Component {
public:
    void OnStart() override;
    std::string Text();
};

/// Scene switches and view transitions, newest first, for the life of the logger.
class TransitionLogger final : public Component {
public:
    static constexpr std::string_view PageName = "遷移ログ";

    void OnWake() override;
    void OnStart() override;
    std::string Text() const;

private:
    void Insert(std::string line);

    std::string buffer;
    bool isNeedPublishMessage = false;
};

class ViewInfo final : public Component {
public:
    void OnStart() override;
};

} // namespace Orvel::Development::DebugPage
