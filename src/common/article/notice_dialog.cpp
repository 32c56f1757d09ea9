/*
 * Shows a notice built from markup and waits for the reader to end it. ExecuteNoticeDialog drives
 * the whole: it creates the layout, lets Create fill it while it is transparent, and lets Execute
 * reveal it and wait. The button handlers only set a field, LinkJump or isBackPress, and the
 * waiting routine notices the change. The answer is then passed to the caller's function, and the
 * dialog is destroyed last.
 */
#include "common/article/notice_dialog.h"

#include "base/containers/collections.h"
#include "base/io/url.h"
#include "base/log.h"
#include "common/article/notice_analysis.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/input/input.h"
#include "engine/layout/layouts.h"
#include "engine/net/http.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/arrangement.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"

namespace Orvel {
namespace {

/// Builds a notice from copies of its item templates, each of which fits itself to what it is given.
class NoticeDialog final : public Component {
public:
    /// Unseen, one item after another.
    Routine Create(std::string markup)
    {
        canvasGroup->SetAlpha(0);
        for (const NoticeItem& item : NoticeAnalysis(markup)) {
            // Picks the Add overload for the item's type, so a new kind of NoticeItem does not
            // compile until it has one.
            std::visit([this](const auto& each) { Add(each); }, item);
            // An image joins the container only after its download, so the next item has to wait
            // or it would come out above it. After other items the handle is empty or belongs to a
            // load that has ended.
            co_await imageLoad;
        }
        FitPage();
    }

    /// Answers the tapped address, or the empty text.
    RoutineOf<std::string> Execute()
    {
        co_await NextFrame();
        canvasGroup->SetAlpha(1);
        // Forgets a close press made while the notice was still being built and unseen.
        isBackPress = false;
        // A link whose address is empty does not end the wait. Closing and Escape leave LinkJump
        // empty, which is how the caller tells them from a link.
        co_await WaitUntil([this] { return !LinkJump.empty() || isBackPress || Input::WasKeyPressed(Key::Escape); });
        co_return LinkJump;
    }

    void OnClose() { isBackPress = true; }

private:
    static constexpr float CellMargin = 14;

    /// The card is as tall as a short notice; a long one fills the page's most, and scrolls.
    void FitPage()
    {
        // Settled first so that the height read below includes the items just added, and again
        // after the page changes. With a most of 900, content of 400 gives a page of 400, and
        // content of 1500 gives 900.
        Arrangement::Settle();
        const float content = container->GetRectTransform()->Size().y;
        page->SetSize(Axis::Vertical, std::min(content, mostPageHeight));
        Arrangement::MarkDirty(*page);
        Arrangement::Settle();
    }

    void Add(const NoticeAnalysisText& item) { AddText(itemText, item.text); }
    void Add(const NoticeAnalysisContainer& item) { AddText(containerItem, item.text); }
    // The parser gives indices 0 to 2 for headlines, 0 to 4 for badges and 0 to 1 for rules, so
    // the template lists need three, five and two entries.
    void Add(const NoticeAnalysisHeadline& item) { AddText(At(headlineItem, item.index), item.text); }
    void Add(const NoticeAnalysisTag& item) { Instantiate(At(itemTag, item.index), container); }
    void Add(const NoticeAnalysisLine& item) { Instantiate(At(itemLine, item.index), container); }
    // Add is a plain function and cannot wait, so the load runs as its own routine and Create
    // awaits the handle.
    void Add(const NoticeAnalysisImage& item) { imageLoad = RunRoutine(this, AddImage(item.url)); }

    void Add(const NoticeAnalysisLink& item)
    {
        const auto button = AddText(itemLink, item.text)->GetComponent<CommonPushButton>();
        // The address is copied into the handler, because the parsed items are gone by the time a
        // link can be tapped in the finished notice.
        button->OnClickUp().Subscribe(this, [this, url = item.url] { LinkJump = url; });
    }

    // Every cell gets the size of the largest.
    void Add(const NoticeAnalysisTable& item)
    {
        if (item.maxCount == 0)
            return;
        const Handle<GridGroup> grid = Instantiate(tableBaseItem, container);
        Vector2 largest{0};
        // The row is a copy, so that it can be padded. A short row gets empty cells up to the
        // longest, or the cells of the next row would move up into its gap.
        for (auto row : item.table) {
            row.resize(item.maxCount);
            for (const NoticeAnalysisTable::TextInfo& cell : row) {
                const auto text = Instantiate(tableItem, grid->GetTransform())->GetComponentInChildren<Text>();
                text->SetText(cell.text);
                text->SetAlignment(cell.anchor);
                // Width and height are compared separately: cells of 40 by 20 and 30 by 50 give 40
                // by 50, and the margin on both sides makes that 68 by 78.
                largest = glm::max(largest, Vector2(text->PreferredWidth(), text->PreferredHeight()));
            }
        }
        grid->SetColumns(item.maxCount);
        grid->SetCellSize(largest + 2 * CellMargin);
    }

    Handle<EngineObject> AddText(Handle<EngineObject> itemTemplate, std::string_view text)
    {
        const Handle<EngineObject> item = Instantiate(itemTemplate, container);
        item->GetComponentInChildren<Text>()->SetText(text);
        return item;
    }

    Routine AddImage(std::string url)
    {
        // A name without an extension is taken for a PNG, so "banner" is asked for as
        // "banner.png".
        if (!std::filesystem::path(url).has_extension())
            url += ".png";
        if (!IsWebUrl(url)) {
            LogWarning("file:{0}\n error:{1}", url, "Not a web address");
            co_return;
        }
        const Ref<HttpExchange> request = Http::Send(this, {.url = url});
        co_await request;

        // An error answer and a body that does not decode both end as null, and the notice goes on
        // without the image.
        const Ref<Texture> texture = request->IsError() ? nullptr : Texture::Decode(request->Body());
        if (!texture) {
            LogWarning("file:{0}\n error:{1}", url, request->Error());
            co_return;
        }
        // The template is copied only once there is a texture, so a failed load leaves no empty
        // item behind.
        const Handle<RawImage> image = Instantiate(itemImage, container);
        image->SetTexture(texture);
        image->SetNativeSize();
    }

    Handle<CanvasGroup> canvasGroup;
    Handle<RectTransform> page;
    float mostPageHeight = 0;
    Handle<Transform> container;
    Handle<EngineObject> itemText, itemLink, containerItem, tableItem;
    Handle<RawImage> itemImage;
    Handle<GridGroup> tableBaseItem;
    /// One template for each level, badge and rule.
    std::vector<Handle<EngineObject>> headlineItem, itemTag, itemLine;
    FIELDS(canvasGroup, page, mostPageHeight, container, itemText, itemLink, containerItem, tableItem, itemImage,
           tableBaseItem, headlineItem, itemTag, itemLine)

    RoutineHandle imageLoad;
    std::string LinkJump;
    bool isBackPress = false;
};

/// Lets a control of a test scene open the dialog.
class NoticeTest final : public Component {
public:
    void OnCreate()
    {
        constexpr const char* Sample = "<tag1>\n<h1>Starfall Festival</h1>\n<p>The festival has begun!</p>\n<line1>\n"
                                       "<table><tr><td>Day</td><td align=\"right\">Coins</td></tr></table>\n"
                                       "<div class=\"container\">Gifts are kept for thirty days.</div>\n"
                                       "<a href=\"/TownHome\">Go home</a>";
        // No function is given for the link, so tapping it only closes the dialog.
        RunRoutine(Forever, ExecuteNoticeDialog(Sample, {}));
    }
};

REGISTER_COMPONENT(NoticeDialog);
REGISTER_METHOD(NoticeDialog, OnClose);
REGISTER_COMPONENT(NoticeTest);
REGISTER_METHOD(NoticeTest, OnCreate);

} // namespace

Routine ExecuteNoticeDialog(std::string markup, std::function<void(const std::string&)> linkJump)
{
    const Handle<NoticeDialog> dialog = Layouts::Create("CommonNoticeDialog")->GetComponent<NoticeDialog>();
    co_await dialog->Create(std::move(markup));
    // The dialog can be destroyed while images load, so the handle is tested after the wait.
    if (!dialog)
        co_return;
    const std::string url = co_await dialog->Execute();
    if (linkJump)
        linkJump(url);
    // Tested again, because the dialog may have gone during the wait or in the caller's function.
    if (dialog)
        Destroy(dialog->GetObject());
}

} // namespace Orvel
