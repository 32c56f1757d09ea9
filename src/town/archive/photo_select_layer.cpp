/*
 * Lists one member's archive photos in a grid, marks the one chosen and hands a new choice to the
 * server when the view closes. `InitializeOnce` builds the models from the master table and the
 * player's archive; after that only `selectNumber` moves, and the grid redraws its cells from the
 * two. The archive entity keeps the old choice until the request is answered, so closing can tell
 * a real change by comparing against it.
 */
#include "base/containers/collections.h"
#include "common/badges/archive_badge_manager.h"
#include "common/thumbnails/pictures.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/resource_paths.h"
#include "network/api_request_task.h"
#include "network/apis/player/appearance.h"
#include "network/entities/player/archive_entity.h"
#include "town/archive/album_models.h"
#include "town/archive/photo_select_properties.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_layer.h"

namespace Orvel::Archive {

/// One of a member's archive photos, as the picker lists it.
struct ArchivePhotoSelectModel {
    int Id = 0;
    // Selects the photo among its member's and names its texture. The request sends `Id` instead.
    int Number = 0;
    int CharacterId = 0;
    /// How to obtain it.
    std::string Description;
    std::string Text;
    // When false, the cell is covered and a tap only shows `Description`.
    bool IsPossession = false;
};

namespace {

class ArchivePhotoSelectThumbnail final : public Component {
public:
    void Setup(int number, int characterId, const std::string& text)
    {
        labelText->SetText(text);
        LoadIfChanged(textureLoader, ResourcePaths::Format(PathType::CharacterArchivePhotoSelect, characterId, number));
    }

private:
    Handle<UITextureLoader> textureLoader;
    Handle<Text> labelText;
    FIELDS(textureLoader, labelText)
};

class ArchivePhotoSelectCell final : public InfiniteGridCell {
public:
    void UpdateCell(const ArchivePhotoSelectModel& model, bool isSelected)
    {
        // Kept for the tap handler, which is subscribed once on waking and so must read whatever
        // photo the cell shows at the time of the tap.
        isPossession = model.IsPossession;
        description = model.Description;
        overlayObject->SetActive(!isPossession);
        selectFrameObject->SetActive(isSelected);
        shadowObject->SetActive(!isSelected);
        thumbnail->Setup(model.Number, model.CharacterId, model.Text);
    }

    void OnWake() override
    {
        // A photo not owned answers with its description and reports no tap, so it can't become
        // the selection.
        button->OnClickUp().Subscribe(this, [this] {
            if (!isPossession)
                return ShowToast(this, description);
            ReportTap();
        });
    }

private:
    Handle<ArchivePhotoSelectThumbnail> thumbnail;
    Handle<EngineObject> overlayObject;
    Handle<EngineObject> selectFrameObject;
    Handle<EngineObject> shadowObject;
    Handle<CommonPushButton> button;
    FIELDS(thumbnail, overlayObject, selectFrameObject, shadowObject, button)

    bool isPossession = false;
    std::string description;
};

/// Where the player picks the archive photo that stands for a member. The choice is sent on closing, and only when it
/// changed.
class TownArchivePhotoSelectLayer final : public ViewLayerOf<TownArchivePhotoSelectProperties> {
    void InitializeOnce() override;
    void OnSelectPhoto(int number);
    void OnClickClose();

    Handle<InfiniteGridScroll> gridScroll;
    Handle<CommonTouchCloseButton> closeButton;
    FIELDS(gridScroll, closeButton)

    int selectNumber = 0;
    // Filled once and not reordered afterwards: a cell's index is its place in this list.
    std::vector<ArchivePhotoSelectModel> models;
};

void TownArchivePhotoSelectLayer::InitializeOnce()
{
    // The grid reports a place in the list, while the selection is kept as a photo number.
    gridScroll->OnCellTapped().Subscribe(this, [this](int index) { OnSelectPhoto(At(models, index).Number); });
    closeButton->Button()->OnClickUp().Subscribe(this, [this] { OnClickClose(); });

    const int characterId = GetProperties()->CharacterId();
    const auto archive = EntityRepository::Get<ArchiveEntity>();
    for (const auto& photo : Table<ArchivePhotoData>().Where(&ArchivePhotoData::CharacterId, characterId))
        models.push_back({photo->Id, photo->Number, photo->CharacterId, photo->DropDescription, photo->Name,
                          archive->IsPossessionPhotoSelelct(photo->Id)});
    ComponentLocator::Get<ArchiveBadgeManager>()->UpdateCharacterPhotoSelectBadge(characterId);
    // Must be set before the cells are bound, since binding compares each model's number with it.
    selectNumber = archive->GetSelectPhotoNumber(characterId);

    gridScroll->Initialize();
    // The callback reads `selectNumber` each time a cell is drawn, so a refresh is enough to move
    // the frame. The reference cast throws if the grid holds another kind of cell.
    gridScroll->BindCells(Count(models), [this](InfiniteGridCell& cell) {
        const ArchivePhotoSelectModel& model = At(models, cell.Index());
        dynamic_cast<ArchivePhotoSelectCell&>(cell).UpdateCell(model, model.Number == selectNumber);
    });
}

void TownArchivePhotoSelectLayer::OnSelectPhoto(int number)
{
    // `std::exchange` stores the new number and gives back the old. With 3 selected, a tap on 5
    // compares 3 with 5 and redraws; a second tap on 5 compares 5 with 5 and does nothing.
    if (std::exchange(selectNumber, number) != number)
        gridScroll->Refresh();
}

void TownArchivePhotoSelectLayer::OnClickClose()
{
    const auto result = New<PopTownArchivePhotoSelectProperties>();
    // Tells the caller that nothing changed; only the answered request below replaces it.
    result->CharacterId = Constants::EmptyCharacterId;
    const int characterId = GetProperties()->CharacterId();
    // With 2 stored, picking 4 and then 2 again ends here and sends nothing.
    if (selectNumber == EntityRepository::Get<ArchiveEntity>()->GetSelectPhotoNumber(characterId))
        return PopOwnView(result);

    // The selection is a number but the request wants an id; 0 goes out if no model has that
    // number.
    const auto chosen = TryFirst(models, [number = selectNumber](const auto& model) { return model.Number == number; });
    ArchiveSetArchivePhotoRequest request;
    request.archive_photo_id = chosen ? chosen->Id : 0;
    // The view stays until the answer comes. The entity is updated before the pop, so the view
    // underneath already reads the new choice when it gets the result.
    QueueRequest(request, this, [this, result, characterId, photoId = request.archive_photo_id](const auto&) {
        EntityRepository::Get<ArchiveEntity>()->UpdatePhotoSelect(photoId);
        result->CharacterId = characterId;
        PopOwnView(result);
    });
}

} // namespace

REGISTER_COMPONENT(ArchivePhotoSelectThumbnail);
REGISTER_COMPONENT(ArchivePhotoSelectCell);
REGISTER_COMPONENT(TownArchivePhotoSelectLayer);

} // namespace Orvel::Archive
