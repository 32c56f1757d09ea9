/*
 * Fills a view with an article in one of three ways, chosen by the type of the properties it was
 * opened with: a single article, several under tabs, or an announcement known only by its ID. A
 * page is made visible first; its markup is then taken directly or asked for by a request whose
 * answer comes later, and both ways meet in Build. The pages already built are remembered, so that
 * going back to a tab only switches visibility. Closing either pops the view plainly or hands back
 * a result that asks for a refresh.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "common/article/article_elements.h"
#include "common/article/information_properties.h"
#include "common/article/information_utility.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/tween_animation.h"
#include "network/api_request_task.h"
#include "network/apis/player/announcement.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// Shows an article, or a few under tabs.
class CommonInformationComponentLayer final : public ViewLayerOf<CommonInformationPropertiesBase> {
    void InitializeOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>&) override;

    void ShowSingle(const CommonInformationProperties& arguments);
    void ShowTabs(Ref<CommonInformationUseTabProperties> arguments);
    void RefreshUseTab(int index);
    void ShowPage(int page);
    void RequestBodyText(int page, std::string bodyTextId);
    void RequestAnnouncement(int page, int id);
    void Build(int page, std::string_view markup, const std::optional<AnalyzeManager::HeaderInfo>& header = {});
    void OnClosed(bool isBackAndRefresh);

    std::vector<Handle<EngineObject>> copyComponents;
    Handle<CommonPushButtonGroup> buttonGroup;
    /// One page for each tab, each with its fade.
    std::vector<Handle<ScrollRect>> dialogContents;
    Handle<CommonTouchCloseButton> closeButton;
    FIELDS(copyComponents, buttonGroup, dialogContents, closeButton)

    Ref<CommonInformationUseTabProperties> useTabProperties;
    // A page enters this set when it is built, not when it is requested. A tab that is left and
    // chosen again before its answer comes is therefore asked for twice, and Build drops the later
    // answer.
    std::set<int> createdPages;
    // Matches no tab at first, so that the first call of RefreshUseTab(0) is not taken for a
    // repeat.
    int currentTabIndex = -1;
};

void CommonInformationComponentLayer::InitializeOnce()
{
    closeButton->Button()->OnClickUp().Subscribe(this, [this] { OnClosed(false); });
    // Stays hidden unless ShowTabs turns it on, as the other two ways have a single page.
    buttonGroup->SetActive(false);

    // The two derived types are siblings, so at most one cast succeeds. The plain ID is tried last
    // because every bag here can hold one.
    const Ref<CommonInformationPropertiesBase> arguments = GetProperties();
    if (const auto single = arguments.As<CommonInformationProperties>()) {
        ShowSingle(*single);
    } else if (const auto tabs = arguments.As<CommonInformationUseTabProperties>()) {
        ShowTabs(tabs);
    } else if (arguments->InformationId() > 0) {
        ShowPage(0);
        RequestAnnouncement(0, arguments->InformationId());
    }
}

// A message box over an article says that it could not be had.
void CommonInformationComponentLayer::OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>&)
{
    // A return from any other view leaves the article open.
    if (viewName == ViewNames::CommonDialog)
        OnClosed(true);
}

void CommonInformationComponentLayer::ShowSingle(const CommonInformationProperties& arguments)
{
    // Shown before its content is had, so that an answer that comes later fills a page that is
    // already active.
    ShowPage(0);
    if (!arguments.DirectBodyText().empty())
        return Build(0, arguments.DirectBodyText());
    if (!arguments.BodyTextId().empty())
        return RequestBodyText(0, arguments.BodyTextId());
    if (arguments.InformationId() > 0)
        return RequestAnnouncement(0, arguments.InformationId());

    // Reached only when all three sources are empty or not positive; the view then closes without
    // a result.
    OnClosed(false);
    LogError("The article ID is not valid; check what is passed to CommonInformationProperties.");
}

void CommonInformationComponentLayer::ShowTabs(Ref<CommonInformationUseTabProperties> arguments)
{
    // Kept because RefreshUseTab reads the types and values again at each first visit to a tab.
    useTabProperties = arguments;
    buttonGroup->SetActive(true);
    const std::vector<std::string> titles = arguments->TabTitles();
    for (int i = 0; i < Count(buttonGroup->Buttons()); ++i) {
        const Handle<CommonPushButton> tab = buttonGroup->Buttons()[i];
        // The buttons already exist in the group, so the surplus is hidden: with five buttons and
        // three titles, buttons 3 and 4 go.
        tab->SetActive(i < Count(titles));
        if (i < Count(titles))
            tab->SetLabelText(titles[i]);
    }
    // Selected before the subscription, so that this choice does not reach RefreshUseTab through
    // it; the first page is loaded by the direct call below.
    buttonGroup->SelectedIndex(0);
    buttonGroup->OnUpdateSelectButton().Subscribe(this,
                                                  [this](Handle<CommonPushButton> tab) { RefreshUseTab(tab->Index); });
    RefreshUseTab(0);
}

void CommonInformationComponentLayer::RefreshUseTab(int index)
{
    // The exchange stores the new index and yields the old one, so a tap on the current tab ends
    // here.
    if (index == std::exchange(currentTabIndex, index))
        return;
    // Must come before the check for a built page, since such a page still has to be made visible
    // again.
    ShowPage(index);
    if (createdPages.contains(index))
        return;

    const std::vector<InformationType> types = useTabProperties->Types();
    const std::vector<std::string> values = useTabProperties->ContentValues();
    const std::string& value = At(values, index);
    switch (At(types, index)) {
    case InformationType::DirectBodyText: return Build(index, value);
    case InformationType::BodyTextId: return RequestBodyText(index, value);
    case InformationType::InformationId:
        // An unreadable value is logged, and the request still goes out with 0 as its ID.
        const std::optional<int> id = TryParseInt(value);
        if (!id)
            LogError("RefreshUseTab: cannot read an Id from ({})", value);
        RequestAnnouncement(index, id.value_or(0));
    }
}

void CommonInformationComponentLayer::ShowPage(int page)
{
    for (int i = 0; i < Count(dialogContents); ++i)
        dialogContents[i]->SetActive(i == page);
}

void CommonInformationComponentLayer::RequestBodyText(int page, std::string bodyTextId)
{
    AnnouncementGetTextRequest request;
    request.body_text_id = std::move(bodyTextId);
    // The page is captured, so the answer lands on the tab that asked for it even if another is
    // selected by then.
    QueueRequest(request, this, [this, page](const auto& response) { Build(page, response->body_text); });
}

void CommonInformationComponentLayer::RequestAnnouncement(int page, int id)
{
    AnnouncementGetAnnouncementTextRequest request;
    request.announcement_id = id;
    QueueRequest(request, this, [this, page](const auto& response) {
        const AnnouncementAnnouncementText& article = *response->announcement_text;
        // A date that cannot be read becomes a default DateTime, so the article is still built.
        const DateTime updatedAt = DateTime::TryParse(article.updated_at).value_or(DateTime());
        Build(page, article.body_text, {{article.content_tag, updatedAt, article.title}});
    });
}

void CommonInformationComponentLayer::Build(int page, std::string_view markup,
                                            const std::optional<AnalyzeManager::HeaderInfo>& header)
{
    // The insertion both tests and marks the page. Without it, a second answer for the same page
    // would add the article's objects again.
    if (!createdPages.insert(page).second)
        return;
    const Handle<ScrollRect> scroll = At(dialogContents, page);
    AnalyzeManager(markup).CreateObject(scroll->Content(), {copyComponents, InformationUtility::OnLink}, header);
    // Plays when content arrives, not when a tab is chosen, so a page that was built earlier
    // reappears without it.
    scroll->GetComponent<TweenAnimation>()->Restart();
}

void CommonInformationComponentLayer::OnClosed(bool isBackAndRefresh)
{
    if (!isBackAndRefresh)
        return Director().Pop();
    const auto result = New<PopCommonInformationProperties>();
    result->SetIsRefresh(true);
    PopOwnView(result);
}

REGISTER_COMPONENT(CommonInformationComponentLayer);

} // namespace
} // namespace Orvel
