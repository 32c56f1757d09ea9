/*
 * Fills in the arguments of the tips dialogs: the shared base gives the frame its title, and the
 * kinds built on it add a heading and, for a tutorial, its pages from the master tables.
 */
#include "common/dialogs/tips/tips_properties.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/guides/tutorials.h"

namespace Orvel {

TipsPropertiesBase::TipsPropertiesBase() : DialogTitle(LocalizationText::Get("TutorialTipsDialogLayer-Title")) {}

void TutorialTipsDialogProperties::SetTipsType(TutorialTipsType type)
{
    // Stored before the lookup, so TipsType() answers with the new type even when no row matches;
    // the title and pages then stay as they were.
    Set("TipsTypeKey", type);
    const auto tips = Table<TutorialTipsData>().FirstWhere(&TutorialTipsData::TipsType, type);
    if (!tips)
        return LogError("There are no tips of type {}", ToInt(type));
    const auto pages = Table<TutorialTipsPageData>().Where(&TutorialTipsPageData::TipsId, tips->Id);
    Pages = ToListOf<Row<ITipsPage>>(OrderBy(pages, &TutorialTipsPageData::Page));
    Title = tips->Title;
}

HomeAdvTipsProperties::HomeAdvTipsProperties()
{
    Title = LocalizationText::Get("HomeAdvTips-HeaderTitle");
}

} // namespace Orvel
