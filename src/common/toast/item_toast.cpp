#include "common/toast/item_toast.h"

#include "base/log.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/items/item_cells.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "messages/back_button_messages.h"
#include "network/apis/player/received_items_message.h"

namespace Orvel {

void CommonItemToast::OnWake()
{
    ToastQueue::OnWake();
    const auto skip = [this] {
        if (CurrentState() != State::In)
            Skip();
    };
    backgroundButton->OnClickUp().Subscribe(this, skip);
    // While it lists something, the back key is a tap on its background: the screen under it hears neither, so that
    // what it lists is not carried over the next screen.
    BackKeyPressesFor(this).Subscribe(this, skip);
    // While two scenes hold a toast, the one that the locator knows lists the items, once.
    Broker::Receive<ReceivedItemsMessage>().Subscribe(this, [this](const ReceivedItemsMessage& received) {
        if (ComponentLocator::GetOrNull<CommonItemToast>() == this)
            RequestDisplay(ItemToastParameter(received.Contents, received.Title));
    });
}

void CommonItemToast::Setup(const ItemToastParameter& item)
{
    const size_t count = item.Contents.size();
    const std::string title =
        item.OverrideTitle.empty() ? LocalizationText::Format(defaultLocalizationKey, count) : item.OverrideTitle;
    goMultiple->SetActive(count > 1);
    goSingle->SetActive(count == 1);

    if (count > 1) {
        multipleTitle->SetText(title);
        ShowMultiple(item.Contents);
    } else if (count == 1) {
        singleTitle->SetText(title);
        singleContent->Setup(item.Contents.front());
    } else {
        LogError("Nothing is set to be shown");
    }
    backgroundButton->SetActive(true);
    TakeBackKey(true);
}

void CommonItemToast::TakeBackKey(bool isTaking)
{
    if (isTaking == isTakingBackKey)
        return;
    isTakingBackKey = isTaking;
    if (isTaking)
        Broker::Publish(BackButtonScreenOverlayMessage{this, true, GetComponentInParent<Canvas>()});
    else
        Broker::Publish(BackButtonScreenOverlayMessage{.Publisher = this, .IsAdd = false});
}

void CommonItemToast::ShowMultiple(const std::vector<CommonItemListContent>& contents)
{
    // The cells are copied from the first when a list is first shown, while it is as its layout made it: every launch
    // wakes the toast, and most never list anything.
    if (multipleContents.empty()) {
        multipleContents = {multipleContent};
        while (std::ssize(multipleContents) < maxMultipleContentsCount)
            multipleContents.push_back(Instantiate(multipleContent, multipleContent->GetTransform()->Parent()));
    }
    const bool isOverflowing = contents.size() > multipleContents.size();
    if (isOverflowing) {
        LogError("The item toast shows no more than {0} kinds, and the rest are not shown\n{1} were asked for",
                 multipleContents.size(), contents.size());
        overflowText->SetText(
            LocalizationText::Format(overflowLocalizationKey, contents.size() - multipleContents.size()));
    }
    overflowText->SetActive(isOverflowing);
    for (size_t i = 0; i < multipleContents.size(); ++i) {
        multipleContents[i]->SetActive(i < contents.size());
        if (i < contents.size())
            multipleContents[i]->Setup(contents[i]);
    }
}

void CommonItemToast::OnStandby()
{
    goMultiple->SetActive(false);
    goSingle->SetActive(false);
    backgroundButton->SetActive(false);
    TakeBackKey(false);
}

void ShowItemToast(const std::vector<CommonItemListContent>& contents, const std::string& overrideTitle)
{
    if (const auto toast = ComponentLocator::GetOrNull<CommonItemToast>())
        toast->RequestDisplay(ItemToastParameter(contents, overrideTitle));
}

bool IsShowingItemToast()
{
    const auto toast = ComponentLocator::GetOrNull<CommonItemToast>();
    return toast && !toast->IsStandby();
}

REGISTER_COMPONENT(CommonItemToast);

} // namespace Orvel
