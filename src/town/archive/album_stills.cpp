/*
 * Draws a still in its obtained and unobtained states, both as a cell of a list and as the large
 * preview, and gathers the obtained ones for the full-screen viewer. Possession decides
 * throughout: a picture is requested only for an obtained still, and the placeholder stands in
 * otherwise. The ArchiveBadgeManager is asked about the badge when a cell is filled, and told of
 * the still when the player picks it.
 */
#include "town/archive/album_stills.h"

#include "common/badges/archive_badge_manager.h"
#include "common/thumbnails/pictures.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/notices/common_badge.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/photos.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Archive {

std::string StillMiddlePath(const PhotoData& still)
{
    return ResourcePaths::Format(PathType::StillMiddle, still.ResourceId);
}

void ArchiveStillArea::Setup(bool isPossession)
{
    stillObject->SetActive(isPossession);
    nowPrintingObject->SetActive(!isPossession);
}

void ArchiveStillArea::Setup(bool isPossession, const std::string& resourceId)
{
    Setup(isPossession);
    // An unobtained still requests no load; only the two objects above change for it.
    if (isPossession)
        LoadIfChanged(textureLoader, ResourcePaths::Format(PathType::StillMiddle, resourceId));
}

void ArchiveAlbumStillCell::OnWake()
{
    // Subscribers are looked up at the moment of the tap, so a row may subscribe after the cell
    // has woken. Only one of the two routes runs, which keeps a tap from being reported twice.
    selectButton->OnClickUp().Subscribe(this, [this] {
        if (tapped.HasSubscribers())
            tapped.Publish();
        else
            ReportTap();
    });
}

// The same cell can be filled again for another still, so each object is switched on or off here
// at every fill and nothing is left over from the previous one.
void ArchiveAlbumStillCell::UpdateCell(const ArchiveStillModel& model, int selectId)
{
    id = model.Still->Id;
    badge->SetActive(model.IsPossession && ComponentLocator::Get<ArchiveBadgeManager>()->IsStillBadgeInfoList(id));
    nowPrintingThumbnailObject->SetActive(!model.IsPossession);
    textureLoader->SetActive(model.IsPossession);
    numberText->Set(model.Still->Number);
    selectObject->SetActive(selectId == id);
    if (model.IsPossession)
        LoadIfChanged(textureLoader, StillMiddlePath(*model.Still));
}

void ShowPickedStill(const ArchiveStillModel& still, bool isInitialize, ArchiveStillArea& stillArea, Text& titleText,
                     CommonPushButton& zoomButton)
{
    stillArea.Setup(still.IsPossession, still.Still->ResourceId);
    titleText.SetText(still.Still->Name);
    zoomButton.SetInteractable(still.IsPossession);
    if (!isInitialize && still.IsPossession)
        ComponentLocator::Get<ArchiveBadgeManager>()->AddStillId(still.Still->Id);
}

// Positions shift when unobtained stills drop out: ids 4, 5 and 6 with only 5 missing become 4 and
// 6, so 6 moves from index 2 to 1. Name a still by its id, not by its index in `models`.
Rows<PhotoData> OwnedStills(const std::vector<ArchiveStillModel>& models)
{
    Rows<PhotoData> owned;
    for (const ArchiveStillModel& model : models) {
        if (model.IsPossession)
            owned.push_back(model.Still);
    }
    return owned;
}

REGISTER_COMPONENT(ArchiveStillArea);
REGISTER_COMPONENT(ArchiveAlbumStillCell);

} // namespace Orvel::Archive
