/*
 * Shows one present in a list and passes a press of its receive button on to that list. Setup
 * stores the present and fills the texts by cell type, while the press only reports an action, so
 * the receiving itself happens elsewhere.
 */
#include "town/present/present_cell.h"

#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/item_rules.h"
#include "masterdata/text_utility.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Present {

void PresentCell::OnWake()
{
    receiveButton->OnClickUp().Subscribe(this, [this] { OnClickReceive(); });
    // The thumbnail takes taps so that the grid scrolls under it, and opens nothing.
    itemThumbnailButton->OnClickUp().Subscribe(this, [] {});
}

void PresentCell::Setup(const Ref<PresentPresent>& shown, PresentCellType type)
{
    present = shown;
    // The key comes before Format, which fills that text with the name and quantity. An item
    // without a known name gives an empty name.
    nameText->SetLocalizationKey(nameLocalizationKey);
    nameText->Format(ToName(present->ItemType(), present->item_id).value_or(""), present->item_quantity);
    thumbnail->Setup(present->ItemType(), present->item_id);
    messageText->SetText(present->message);
    dateText->Set(type == PresentCellType::History ? present->ReceivedAt : present->InsertedAt);

    const bool isHistory = type == PresentCellType::History;
    // Set both ways, so a cell that showed a received present gets its button back. A history cell
    // returns before the deadline text, which keeps its former value.
    goReceive->SetActive(!isHistory);
    if (isHistory)
        return;
    // The remaining time is worked out once, here, and does not count down until the next Setup.
    if (type == PresentCellType::HasDeadline)
        deadlineText->SetDirectText(TimeUtility::GetRemainingTimeString(present->ExpireAt));
    else
        deadlineText->SetLocalizationKey(noDeadlineLocalizationKey);
}

void PresentCell::OnClickReceive()
{
    ReportAction(ReceiveAction);
}

REGISTER_COMPONENT(PresentCell);

} // namespace Orvel::Present
