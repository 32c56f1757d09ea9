/*
 * Shows a member's centre photos in a grid and sends the choice to the server only when the screen
 * is closed. currentPhotoId is the photo set on opening and selectPhotoId the one marked now; a
 * tap changes only the second, and Close compares the two. The layer holds the models and the grid
 * fetches one for each cell through the BindCells callback, so a Refresh is enough to move the
 * frame.
 */
#include "base/containers/collections.h"
#include "common/badges/archive_badge_manager.h"
#include "common/center_member/center_select_properties.h"
#include "common/center_photo_utility.h"
#include "common/thumbnails/pictures.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/character.h"
#include "network/api_request_task.h"
#include "network/apis/player/appearance.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

struct CenterPhotoSelectModel {
    /// 0 for her usual look.
    int CenterPhotoId = 0;
    int CharacterId = 0;
    // 0 for the usual look, which has no condition. For a locked photo the cell uses it to find
    // the rank that unlocks it.
    int ConditionId = 0;
    std::string Text;
    bool IsPossession = false;
};

class CenterPhotoSelectCell final : public InfiniteGridCell {
public:
    void UpdateCell(const CenterPhotoSelectModel& shown, bool isSelected)
    {
        // Kept as a copy, because the tap handler is subscribed once and must answer for whatever
        // the cell shows at that time.
        model = shown;
        overlayObject->SetActive(!model.IsPossession);
        selectFrameObject->SetActive(isSelected);
        shadowObject->SetActive(!isSelected);
        labelText->SetText(model.Text);
        LoadIfChanged(textureLoader,
                      CenterPhotoUtility::GetCenterSelectThumbnailPath(model.CharacterId, model.CenterPhotoId));
    }

    void OnWake() override
    {
        button->OnClickUp().Subscribe(this, [this] {
            // Only an owned photo reports the tap, so the layer never gets to select a locked one.
            // A locked photo names the rank it needs, or does nothing if no rank is found.
            if (model.IsPossession)
                ReportTap();
            else if (const auto rank = CenterPhotoUtility::GetCenterPhotoCharacterRank(model.ConditionId))
                ShowLocalizationFormatToast(this, "CommonCenterPhotoSelectLayer-UnlockLevel", rank->Name);
        });
    }

private:
    Handle<UITextureLoader> textureLoader;
    Handle<Text> labelText;
    Handle<EngineObject> overlayObject;
    Handle<EngineObject> selectFrameObject;
    Handle<EngineObject> shadowObject;
    Handle<CommonPushButton> button;
    FIELDS(textureLoader, labelText, overlayObject, selectFrameObject, shadowObject, button)

    CenterPhotoSelectModel model;
};

/// Lets the player pick the photo that a member shows as the centre. The choice is sent on leaving.
class CommonCenterPhotoSelectLayer final : public ViewLayerOf<CommonCenterPhotoSelectProperties> {
    void InitializeOnce() override;
    void ListPhotos(int characterId);
    void Close();

    Handle<InfiniteGridScroll> gridScroll;
    Handle<CommonPushButton> closeButton;
    FIELDS(gridScroll, closeButton)

    std::vector<CenterPhotoSelectModel> models;
    int currentPhotoId = 0;
    int selectPhotoId = 0;
};

void CommonCenterPhotoSelectLayer::InitializeOnce()
{
    closeButton->OnClickUp().Subscribe(this, [this] { Close(); });
    gridScroll->OnCellTapped().Subscribe(this, [this](int index) {
        if (!IsInRange(models, index))
            return;
        const int chosen = models[static_cast<size_t>(index)].CenterPhotoId;
        // The exchange stores the new choice and returns the old one, so tapping the marked photo
        // again redraws nothing. On an inactive layer the first test fails and the choice is not
        // stored.
        if (IsActiveInHierarchy() && std::exchange(selectPhotoId, chosen) != chosen)
            gridScroll->Refresh();
    });

    const int characterId = GetProperties()->CharacterId();
    // Both ids start equal, so closing without a tap sends nothing.
    currentPhotoId = selectPhotoId = CenterPhotoUtility::GetCurrentCenterPhotoId(characterId);
    ListPhotos(characterId);

    gridScroll->Initialize();
    gridScroll->BindCells(Count(models), [this](InfiniteGridCell& cell) {
        const CenterPhotoSelectModel& model = At(models, cell.Index());
        dynamic_cast<CenterPhotoSelectCell&>(cell).UpdateCell(model, model.CenterPhotoId == selectPhotoId);
    });
    ComponentLocator::Get<ArchiveBadgeManager>()->UpdateCenterPhotoBadge(characterId);
}

void CommonCenterPhotoSelectLayer::ListPhotos(int characterId)
{
    const auto member = Table<CharacterData>().FirstOrDefaultWithErrorLog(characterId);
    // For an unknown member the list stays empty and the grid gets no cells.
    if (!member)
        return;
    // The usual look is always owned, so there is a way back to it even from the only photo.
    models.push_back(
        {0, characterId, 0, LocalizationText::Format("CenterPhotoSelectCell-DefaultName", member->Name), true});
    for (const auto& photo : Table<CenterPhotoData>().Where(&CenterPhotoData::CharacterId, characterId))
        models.push_back(
            {photo->Id, characterId, photo->ConditionId, photo->Name, CenterPhotoUtility::HasCenterPhoto(photo->Id)});
}

void CommonCenterPhotoSelectLayer::Close()
{
    // Only the final choice counts: going from A to B and back to A sends no request.
    if (selectPhotoId == currentPhotoId)
        return PopView();

    CenterPhotoSetCenterPhotoRequest request;
    request.center_photo_id = selectPhotoId;
    request.character_id = GetProperties()->CharacterId();
    // The view stays open until the response arrives. The message goes out before PopView, so that
    // CommonCenterMemberSelectLayer already has the id when it resumes and refreshes its carousel.
    QueueRequest(request, this, [this](const Ref<CenterPhotoSetCenterPhotoResponse>& response) {
        CenterPhotoUtility::SetCurrentCenterPhoto(response->player_current_center_photo);
        Broker::Publish(UpdateCenterPhoto{GetProperties()->CharacterId()});
        PopView();
    });
}

} // namespace

REGISTER_COMPONENT(CenterPhotoSelectCell);
REGISTER_COMPONENT(CommonCenterPhotoSelectLayer);

} // namespace Orvel
