#pragma once

#include "engine/reactive/stream.h"
#include "town/archive/album_models.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {
class CommonBadge;
class CommonPushButton;
class Text;
class UILocalizationText;
class UITextureLoader;
} // namespace Orvel

namespace Orvel::Archive {

/// Where a still's picture lies in its bundle.
std::string StillMiddlePath(const PhotoData& still);

/// The picked still, large. One not obtained shows its placeholder instead.
class ArchiveStillArea final : public Component {
public:
    void Setup(bool isPossession);
    /// Also loads the picture of an obtained still.
    void Setup(bool isPossession, const std::string& resourceId);

private:
    Handle<UITextureLoader> textureLoader;
    Handle<EngineObject> stillObject;
    Handle<EngineObject> nowPrintingObject;
    FIELDS(textureLoader, stillObject, nowPrintingObject)
};

/// A numbered still in one of the archive's lists. Its tap is its list's (`InfiniteGridScroll::OnCellTapped`), unless
/// a row of stills holds it: the row hears it by `OnTapped` and tells the list which of its stills it was.
class ArchiveAlbumStillCell final : public InfiniteGridCell {
public:
    void UpdateCell(const ArchiveStillModel& model, int selectId);
    Stream<> OnTapped() const { return tapped; }

private:
    void OnWake() override;

    Handle<CommonPushButton> selectButton;
    Handle<CommonBadge> badge;
    Handle<UITextureLoader> textureLoader;
    Handle<EngineObject> nowPrintingThumbnailObject;
    Handle<EngineObject> selectObject;
    Handle<UILocalizationText> numberText;
    FIELDS(selectButton, badge, textureLoader, nowPrintingThumbnailObject, selectObject, numberText)

    int id = 0;
    Subject<> tapped;
};

/// Shows the picked still large with its title; zoom only for one obtained, which a pick by the player marks seen.
void ShowPickedStill(const ArchiveStillModel& still, bool isInitialize, ArchiveStillArea& stillArea, Text& titleText,
                     CommonPushButton& zoomButton);

/// The obtained stills of `models`, in their order, for the full-screen viewer.
Rows<PhotoData> OwnedStills(const std::vector<ArchiveStillModel>& models);

} // namespace Orvel::Archive
