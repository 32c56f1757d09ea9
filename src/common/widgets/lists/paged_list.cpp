/*
 * Keeps the arrows in step with the page of a fixed scroll, whether an arrow, a swipe or a new
 * binding moved it.
 */
#include "common/widgets/lists/paged_list.h"

#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"

namespace Orvel {

void PagedList::OnWake()
{
    leftButton->OnClickUp().Subscribe(this, [this] { fixedScroll->PreviousPage(); });
    rightButton->OnClickUp().Subscribe(this, [this] { fixedScroll->NextPage(); });
    fixedScroll->OnPageChange().Subscribe(this, [this](int page) { ShowArrows(page); });
}

void PagedList::TurnTo(int count, int page)
{
    pageCount = count;
    // With 5 items, page 7 becomes 4. With none, the upper bound is -1 and the outer `max` gives
    // 0.
    page = std::max(0, std::min(page, count - 1));
    fixedScroll->SetMaxPage(count);
    // Called directly, because no jump follows when the scroll is already on that page.
    ShowArrows(page);
    if (page != fixedScroll->CurrentPage())
        fixedScroll->JumpPage(page);
}

void PagedList::ShowArrows(int page)
{
    leftButton->SetActive(page > 0);
    rightButton->SetActive(page < pageCount - 1);
}

REGISTER_COMPONENT(PagedList);

} // namespace Orvel
