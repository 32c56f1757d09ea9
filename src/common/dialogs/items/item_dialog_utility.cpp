/*
 * Turns the items granted by an answer into a series of views and shows them one by one. Each
 * creator returns null when it has nothing to show, and ViewsInOrder puts the results in a fixed
 * order and drops the nulls. StartGetFlow first lets the download step finish, then builds the
 * views and hands them to a queue. The entry to a prize draw stands apart from this flow and
 * shares no state with it.
 */
#include "common/dialogs/items/item_dialog_utility.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "common/dialogs/items/item_dialog_properties.h"
#include "common/downloads/download_spot_view.h"
#include "common/toast/toast.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "engine/services/application.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/player/item_records.h"
#include "network/entities/player/event_news_entity.h"
#include "view/view_director.h"
#include "view/view_layer_queue.h"

namespace Orvel::ItemDialogUtility {
namespace {

// The result is empty when no item has the type, which the callers take as a reason to create no
// view.
std::vector<int> IdsOf(ItemType type, const UpdatedItems& updated)
{
    return Select(Where(updated, [&](const auto& item) { return item->ItemType() == type; }), &ItemUpdatedItem::id);
}

std::vector<Ref<View>> ViewsInOrder(const Ref<View>& receivedView, const UpdatedItems& updated,
                                    const ConvertedItems& converted, const std::string& convertedTitleKey,
                                    const std::string& convertedBodyKey, const OpenedMemorias& opened)
{
    // The order of this list is the order on screen, with the caller's view last.
    std::vector views{CreateGetMemoriaView(opened),
                      CreateGetMusicView(updated),
                      CreateGetMovieView(updated),
                      CreateGetPhotoSelectView(updated),
                      CreateConvertView(converted, convertedTitleKey, convertedBodyKey),
                      receivedView};
    // An answer with one piece of music and no memoria, movie, photo or conversion leaves two
    // views, the music and the received list. Nulls must go, as the queue is given each remaining
    // entry without a further test.
    std::erase_if(views, [](const Ref<View>& view) { return !view; });
    return views;
}

// Where no download view is registered, the next step runs at once, before this call returns.
// Otherwise it is handed to the download view, so callers must not count on either timing.
void AfterDownload(const UpdatedItems& updated, std::function<void()> next)
{
    // Only the town can download on the spot.
    if (const auto downloads = ComponentLocator::GetOrNull<DownloadSpotView>())
        downloads->DownloadIfNeeded(updated, Forever, std::move(next));
    else
        next();
}

void ShowInTurn(const std::vector<Ref<View>>& views)
{
    // Returning early avoids creating a queue with nothing in it.
    if (views.empty())
        return;
    const auto queue = ComponentLocator::Create<ViewLayerQueue>();
    for (const Ref<View>& view : views)
        queue->Enqueue(view);
    // All views are queued before the first is started, so the queue knows the whole series from
    // the beginning.
    queue->Dequeue();
}

} // namespace

Ref<View> CreateReceivedView(const UpdatedItems& updated, const std::string& titleKey, const std::string& bodyKey,
                             bool isHideTooltipDetailButton)
{
    // The null returned here is dropped by ViewsInOrder, so in the flow an empty grant costs only
    // this view and the others still appear.
    if (!IsUpdated(updated)) {
        LogError("Neither null nor empty is allowed");
        return nullptr;
    }
    const auto arguments = New<CommonItemReceivedDialogProperties>();
    arguments->ReceivedItems = ToCommonItemListContents(updated);
    arguments->SetDialogHead(titleKey);
    arguments->SetDialogBody(bodyKey);
    arguments->SetIsHideTooltipDetailButton(isHideTooltipDetailButton);
    return ViewDirector::CreateView(ViewNames::CommonItemReceivedDialog, arguments);
}

Ref<View> CreateGetMemoriaView(const OpenedMemorias& opened)
{
    if (opened.empty())
        return nullptr;
    const auto arguments = New<GetMemoriaProperties>();
    arguments->SetGetMemoriaType(GetMemoriaType::SubUnit);
    arguments->SetSubUnitMemoriaIds(Select(opened, &SubUnitMemoriaSubUnitMemoria::sub_unit_memoria_id));
    return ViewDirector::CreateView(ViewNames::CommonGetMemoria, arguments);
}

Ref<View> CreateGetMusicView(const UpdatedItems& updated)
{
    const std::vector<int> ids = IdsOf(ItemType::music, updated);
    if (ids.empty())
        return nullptr;
    const auto arguments = New<GetMusicProperties>();
    arguments->SetMusicIds(ids);
    return ViewDirector::CreateView(ViewNames::CommonGetMusic, arguments);
}

Ref<View> CreateGetMovieView(const UpdatedItems& updated)
{
    // One movie at most is presented: ids 7 and 9 give 7. An empty list gives 0, which therefore
    // stands for no movie.
    const int id = FirstOrDefault(IdsOf(ItemType::movie, updated));
    if (id == 0)
        return nullptr;
    const auto arguments = New<GetMovieProperties>();
    arguments->SetMovieId(id);
    return ViewDirector::CreateView(ViewNames::CommonGetMovie, arguments);
}

Ref<View> CreateGetPhotoSelectView(const UpdatedItems& updated)
{
    const std::vector<int> ids = IdsOf(ItemType::archive_photo, updated);
    if (ids.empty())
        return nullptr;
    const auto arguments = New<GetPhotoSelectProperties>();
    arguments->SetPhotoIds(ids);
    return ViewDirector::CreateView(ViewNames::CommonGetPhotoSelect, arguments);
}

Ref<View> CreateConvertView(const ConvertedItems& converted, const std::string& titleKey, const std::string& bodyKey)
{
    if (converted.empty())
        return nullptr;
    const auto arguments = New<CommonItemConvertDialogProperties>();
    // Only the item results are filled. The costume results stay empty, since the dialog would
    // otherwise hide the items.
    arguments->ConvertResults = Select(converted, &ItemConvertedItem::ToCommonItemConvertContent);
    arguments->SetDialogTitleLocalization(titleKey);
    arguments->SetDialogBodyLocalization(bodyKey);
    return ViewDirector::CreateView(ViewNames::CommonItemConvertDialog, arguments);
}

std::vector<Ref<View>> CreateViews(const UpdatedItems& updated, const std::string& receivedTitleKey,
                                   const std::string& receivedBodyKey, const ConvertedItems& converted,
                                   const std::string& convertedTitleKey, const std::string& convertedBodyKey,
                                   const OpenedMemorias& opened)
{
    // The received view is built with its tooltip detail button left in place. A caller who wants
    // it hidden creates that view itself and uses the StartGetFlow that accepts one.
    return ViewsInOrder(CreateReceivedView(updated, receivedTitleKey, receivedBodyKey), updated, converted,
                        convertedTitleKey, convertedBodyKey, opened);
}

void StartGetFlow(const UpdatedItems& updated, const std::string& receivedTitleKey, const std::string& receivedBodyKey,
                  const ConvertedItems& converted, const std::string& convertedTitleKey,
                  const std::string& convertedBodyKey, const OpenedMemorias& opened)
{
    // Everything is captured by value, because the step may run after this call has returned and
    // the caller's lists are gone. The views are created inside it, and so only once the download
    // step is over.
    AfterDownload(updated, [=] {
        ShowInTurn(CreateViews(updated, receivedTitleKey, receivedBodyKey, converted, convertedTitleKey,
                               convertedBodyKey, opened));
    });
}

void StartGetFlow(const Ref<View>& receivedView, const UpdatedItems& updated, const ConvertedItems& converted,
                  const std::string& convertedTitleKey, const std::string& convertedBodyKey,
                  const OpenedMemorias& opened)
{
    // Here the caller's view already exists before the download, and only the others are created
    // afterwards. A null view is allowed and is dropped with the rest.
    AfterDownload(updated, [=] {
        ShowInTurn(ViewsInOrder(receivedView, updated, converted, convertedTitleKey, convertedBodyKey, opened));
    });
}

void OnActionLotteryTicketCampaignForm(Handle<Component> caller, int itemId)
{
    const auto news = EntityRepository::Get<EventNewsEntity>();
    const auto campaign = news ? news->GetLotteryTicketCampaign(itemId) : nullptr;
    // The term is measured by the server's time, so the clock of the device has no say in it.
    const DateTimeOffset now = ServerDateTime::Now();
    // The start belongs to the term and the end does not: from 10:00 to 12:00, a tap at 10:00
    // opens the form and one at 12:00 shows the toast. A campaign without an address is treated
    // like no campaign.
    if (campaign && campaign->StartAt <= now && now < campaign->EndAt && !campaign->param1.empty())
        Application::OpenUrl(campaign->param1);
    else
        ShowLocalizedToast(caller, "LotteryTicket-OutOfTerm");
}

} // namespace Orvel::ItemDialogUtility
