/*
 * Shows one page of debug text at a time, chosen by name from those that other components
 * register. The info components find the book when they start and add pages whose text comes from
 * a callback, so nothing is composed until the page is drawn. A page is redrawn when it is shown,
 * on every frame if it asks for that, or when `UpdateDebugPageViewText` is published. The
 * transition logger uses the message, as its text changes only when a line is added.
 */
#include "devtools/debug/debug_book.h"

#include "base/io/url.h"
#include "base/log.h"
#include "base/text/text.h"
#include "content/download/downloader.h"
#include "content/index/content_paths.h"
#include "content/index/file_entry.h"
#include "core/objects/component_locator.h"
#include "core/scenes/loader_messages.h"
#include "core/tasks/task_queue.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "view/view.h"
#include "view/view_director.h"
#include "view/view_messages.h"

#include <cxxabi.h>

namespace Orvel::Development::DebugPage {

REGISTER_COMPONENT(DebugBook);
REGISTER_COMPONENT(DownloaderInfo);
REGISTER_COMPONENT(TaskInfo);
REGISTER_COMPONENT(TransitionLogger);
REGISTER_COMPONENT(ViewInfo);

void DebugBook::OnWake()
{
    // Added before it is shown, as `ShowPage` refuses a name that is not registered. It has no
    // text callback, so showing it hides the panel, and `RemovePage` falls back on it.
    AddPage(PageInfo(std::string(EmptyPageName), {}));
    ShowPage(EmptyPageName);
    Broker::Receive<UpdateDebugPageViewText>().Subscribe(this, [this] { UpdateViewText(); });
}

void DebugBook::OnUpdate()
{
    if (const PageInfo* page = CurrentPage(); page && page->IsUpdateEveryFrame)
        UpdateViewText();
}

// The current page is kept by name and looked up each time, because adding or removing pages can
// move the entries and leave a stored pointer dangling. Null when no page has been shown or the
// name is no longer registered.
const PageInfo* DebugBook::CurrentPage() const
{
    if (!currentPage)
        return nullptr;
    const auto found = std::ranges::find(pages, *currentPage, &PageInfo::Name);
    return found == pages.end() ? nullptr : &*found;
}

std::string DebugBook::ShownText() const
{
    return text ? text->GetText() : std::string();
}

bool DebugBook::IsPageShown() const
{
    return goPage && goPage->IsActiveSelf();
}

// A page without a name, or with one already taken, is logged and dropped; the page registered
// first stays.
void DebugBook::AddPage(PageInfo page)
{
    if (page.Name.empty())
        return LogError("Give it a Name");
    if (std::ranges::find(pages, page.Name, &PageInfo::Name) != pages.end())
        return LogError("Two with the same Name cannot be registered");
    pages.push_back(std::move(page));
}

// Runs the old page's `OnUnSelect`, then the new page's `OnSelect`, and only then changes the
// current page and draws it. Showing the current page again runs both of its handlers, in that
// order, so a flag that they switch ends up on. An empty or unknown name is logged and leaves the
// current page as it is.
void DebugBook::ShowPage(std::string_view pageName)
{
    if (pageName.empty())
        return LogError("The PageName is empty");
    const auto found = std::ranges::find(pages, pageName, &PageInfo::Name);
    if (found == pages.end())
        return LogError("No Page named {}", pageName);
    // Copies: a handler may add or remove pages.
    const auto onSelect = found->OnSelect;
    if (const PageInfo* current = CurrentPage(); current && current->OnUnSelect) {
        const auto onUnSelect = current->OnUnSelect;
        onUnSelect();
    }
    if (onSelect)
        onSelect();
    // Set after the handlers, so a redraw from within one of them still draws the old page.
    currentPage = std::string(pageName);
    UpdateViewText();
}

void DebugBook::RemovePage(std::string_view pageName)
{
    if (pageName.empty())
        return LogError("The PageName is empty");
    // Leaves the page while it is still registered, so that its `OnUnSelect` can be found and run
    // before the entry goes.
    if (currentPage == pageName)
        ShowPage(EmptyPageName);
    std::erase_if(pages, [&](const PageInfo& page) { return page.Name == pageName; });
}

// The text also decides whether the panel is visible: no current page, no callback or an empty
// result all hide it. A page can therefore hide itself by returning nothing.
void DebugBook::UpdateViewText()
{
    const PageInfo* page = CurrentPage();
    const std::string shown = page && page->ViewText ? page->ViewText() : "";
    if (text)
        text->SetText(shown);
    if (goPage)
        goPage->SetActive(!shown.empty());
}

void DownloaderInfo::OnStart()
{
    if (const auto book = ComponentLocator::GetOrNull<DebugBook>()) {
        // `Text` needs no object, so the callback captures nothing and does not depend on this
        // component staying alive.
        PageInfo page("DownloaderInfo", [] { return Text(); });
        page.IsUpdateEveryFrame = true;
        book->AddPage(std::move(page));
    }
}

std::string DownloaderInfo::Text()
{
    std::string text =
        fmt::format("Downloader.IsFast = {}\nDownloadingCount = {}\nMaxParallels = {}\n"
                    "WaitMilliseconds = {}\nSlowWriterBufferSize = {}KB\nDownloadingPaths...",
                    Downloader::IsFast() ? "True" : "False", Downloader::All().size(), Downloader::MaxParallels(),
                    Downloader::DefaultWaitMs, Downloader::SlowWriterBufferSize() / 1024);
    // Entries that are not downloading at the moment are skipped here although the count above
    // includes them, so the list can be shorter than the count.
    for (const auto& [path, download] : Downloader::All()) {
        if (!download->IsDownloading)
            continue;
        // A length of 0 gives 0% instead of a division by zero. The cast keeps the fraction: 512
        // of 2048 bytes is 0.25, written as 25.0%.
        const double ratio = download->FileLength > 0 ? double(download->Progress) / download->FileLength : 0;
        text += fmt::format("\n{}\n{}[{:.1f}%]", ContentPaths::FileNameOf(path),
                            FileEntry::ReadableFormatSize(download->FileLength, 2), ratio * 100);
    }
    return text;
}

void TaskInfo::OnStart()
{
    if (const auto book = ComponentLocator::GetOrNull<DebugBook>()) {
        // The book keeps the callback, so it holds a handle and checks it at each draw; once the
        // component is gone the text is empty and the panel hides.
        PageInfo page("TaskInfo", [self = Handle<std::remove_pointer_t<decltype(this)>>(this)] {
            return self ? self->Text() : std::string();
        });
        page.IsUpdateEveryFrame = true;
        book->AddPage(std::move(page));
    }
}

// Without a queue the text is empty, which hides the panel; with an idle queue it says "None", so
// the two cases can be told apart.
std::string TaskInfo::Text()
{
    const auto queue = ComponentLocator::GetOrNull<TaskQueue>();
    if (!queue)
        return {};
    std::string text = "TaskQueue\nExecutedTask : ";
    const Ref<ITask> task = queue->ExecutedTask();
    if (!task)
        return text + "None";
    return text + fmt::format("{}\nIsDone : {}TaskResult : {}", TaskName(task), task->IsDone() ? "True" : "False",
                              task->TaskResult());
}

// Subscribes whether or not there is a book or its page is shown, so the page, once opened, also
// lists what happened before.
void TransitionLogger::OnWake()
{
    Broker::Receive<SceneLoaders::LoaderStarted>().Subscribe(this, [this](const SceneLoaders::LoaderStarted& message) {
        Insert("OnSceneLoaderStarted@" + message.currentScene + " >>> " + message.nextScene);
    });
    Broker::Receive<SceneLoaders::Finished>().Subscribe(
        this, [this](const SceneLoaders::Finished& message) { Insert("OnSceneLoaderFinished@" + message.nextScene); });
    Broker::Receive<ViewEnter>().Subscribe(
        this, [this](const ViewEnter& message) { Insert("ViewEnter@" + message.View->Name()); });
    Broker::Receive<ViewPause>().Subscribe(
        this, [this](const ViewPause& message) { Insert("ViewPause@" + message.View->Name()); });
    Broker::Receive<ViewResume>().Subscribe(
        this, [this](const ViewResume& message) { Insert("ViewResume@" + message.View->Name()); });
    Broker::Receive<ViewExit>().Subscribe(
        this, [this](const ViewExit& message) { Insert("ViewExit@" + message.View->Name()); });
}

void TransitionLogger::OnStart()
{
    const auto book = ComponentLocator::GetOrNull<DebugBook>();
    if (!book)
        return;
    PageInfo page(std::string(PageName), [self = Handle<std::remove_pointer_t<decltype(this)>>(this)] {
        return self ? self->Text() : std::string();
    });
    // Lines are recorded at all times, but a redraw is asked for only between these two handlers,
    // while the page is selected.
    page.OnSelect = [self = Handle<std::remove_pointer_t<decltype(this)>>(this)] {
        if (self)
            self->isNeedPublishMessage = true;
    };
    page.OnUnSelect = [self = Handle<std::remove_pointer_t<decltype(this)>>(this)] {
        if (self)
            self->isNeedPublishMessage = false;
    };
    book->AddPage(std::move(page));
}

std::string TransitionLogger::Text() const
{
    // Each line is stored with a newline after it, so the oldest one would leave a blank line at
    // the end.
    return std::string(TrimEnd(buffer));
}

// Puts the newest line on top: "A" and then "B" leave "B", "A" in the buffer.
void TransitionLogger::Insert(std::string line)
{
    // Never trimmed: the log is the whole session's.
    buffer.insert(0, line + "\n");
    if (isNeedPublishMessage)
        Broker::Publish(UpdateDebugPageViewText{});
}

namespace {

std::string DemangledName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates the name with `malloc`, so it has to be released with `free`, not
    // `delete`. If it fails, the mangled name is returned instead.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                      std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

/// The bag's entries that have a text form (numbers, texts and lists of them), by key, as its query writes them.
std::string EntriesText(const Properties& bag)
{
    std::string text;
    // Split before the values are unescaped, so that an escaped "&" inside a value does not cut it
    // in two.
    const std::vector<std::string> fields = Split(bag.ToString(), '&', SplitOptions::RemoveEmptyEntries);
    for (const std::string& field : fields) {
        // Only the first "=" separates: "a=b=c" has the key "a" and the value "b=c". A field
        // without one is all key, with an empty value.
        const size_t equals = field.find('=');
        const std::string key = field.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : UrlUnescape(field.substr(equals + 1));
        // The type is judged from the text alone, as the query does not carry it: "[1,2]" is
        // labelled List, "-12" Int32 and "1.5" String, and a text that is just "42" also reads as
        // Int32.
        const bool isNumber = !value.empty() && value.find_first_not_of("-0123456789") == std::string::npos;
        const std::string_view type = value.starts_with('[') ? "List" : isNumber ? "Int32" : "String";
        text += "Key : " + key + ", Value(" + std::string(type) + ") : " + value + "\n";
    }
    return text;
}

std::string ViewsText(const std::vector<Ref<View>>& views)
{
    std::string text;
    // Goes from the last view to the first, each keeping its own index in the heading. The index
    // is signed because an unsigned one would never fall below 0, and the loop would not end.
    for (int i = static_cast<int>(views.size()) - 1; i >= 0; --i) {
        const View& view = *views[i];
        text += fmt::format("<----- [ {} ]----->\n{} [{}]\nProperties : ", i, view.Name(), view.State);
        if (!view.Properties || view.Properties->Count() == 0) {
            text += "Empty\n";
            continue;
        }
        const Properties& bag = *view.Properties;
        text += DemangledName(typeid(bag)) + "\n" + EntriesText(bag);
    }
    return text;
}

} // namespace

void ViewInfo::OnStart()
{
    const auto book = ComponentLocator::GetOrNull<DebugBook>();
    if (!book)
        return;
    // Both pages are made here and differ in name and in which list of views they read. The
    // director is looked up at each draw, so the page is empty while there is none and follows a
    // new one by itself.
    const auto page = [](std::string name, bool isAll) {
        PageInfo info(std::move(name), [isAll] {
            const auto director = ComponentLocator::GetOrNull<ViewDirector>();
            return director ? ViewsText(isAll ? director->AllViews() : director->Views()) : std::string();
        });
        info.IsUpdateEveryFrame = true;
        return info;
    };
    book->AddPage(page("ViewInfo.Views", false));
    book->AddPage(page("ViewInfo.AllViews", true));
}

} // namespace Orvel::Development::DebugPage
