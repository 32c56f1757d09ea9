/*
 * Shows the cards of a sub-unit memoria set in a grid, with one selected card large above a button
 * to its detail view. Cells compare the player's copy with the master row to show fragments and
 * state. The layer holds the selection: SetSelectedInfo fills the large card and the fields that
 * the detail view needs, and Select also moves the mark in the grid. The first card is selected
 * before the grid is bound, because the binder reads the selection.
 */
#include "base/containers/collections.h"
#include "common/arguments/member_detail_properties.h"
#include "common/thumbnails/marks.h"
#include "common/thumbnails/sub_unit_memoria_thumbnail.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/photos.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entity_repository.h"
#include "town/lottery/top/sub_unit_memoria_lineup_properties.h"
#include "ui/effects/color_amount.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Lottery {

namespace {

/// The player's copy of a card, or none.
Ref<SubUnitMemoriaSubUnitMemoria> HeldCard(int id)
{
    // Gives null both when the repository has no such entity and when it has no entry for this
    // card. Callers treat the two alike, as a card not held.
    const auto held = EntityRepository::GetOrNull<SubUnitMemoriaEntity>();
    return held ? held->GetOrNull(id) : nullptr;
}

} // namespace

// Has no default constructor, so the cell keeps it in an optional that is empty until Setup.
struct GachaSubUnitMemoriaLineupCellModel {
    explicit GachaSubUnitMemoriaLineupCellModel(int subUnitMemoriaId) : SubUnitMemoriaId(subUnitMemoriaId) {}
    int SubUnitMemoriaId = 0;
};

/// One card of the set: how far the player's fragments go, and whether it is the featured or the selected one.
class GachaSubUnitMemoriaLineupCell final : public InfiniteGridCell {
public:
    void Setup(const GachaSubUnitMemoriaLineupCellModel& cellModel, bool isSelected, bool isPickUp);
    void ShowSelected(int subUnitMemoriaId);

    void OnWake() override;

private:
    Handle<ColorAmount> colorAmount;
    Handle<EngineObject> pickupObject;
    Handle<EngineObject> selectedObject;
    Handle<EngineObject> unopenedObject;
    Handle<EngineObject> pieceIcon;
    Handle<UILocalizationText> quantity;
    Handle<CommonPushButton> button;
    Handle<SubUnitMemoriaThumbnail> subUnitMemoriaThumbnail;
    /// Fragments held against those that the next step takes.
    std::string quantityLocalizationKey = "GachaSubUnitMemoriaLineupCell-Fragments";
    FIELDS(colorAmount, pickupObject, selectedObject, unopenedObject, pieceIcon, quantity, button,
           subUnitMemoriaThumbnail, quantityLocalizationKey)

    std::optional<GachaSubUnitMemoriaLineupCellModel> model;
};

void GachaSubUnitMemoriaLineupCell::OnWake()
{
    // Taps before the first Setup are dropped, since there is no card to report yet. The layer
    // picks up reported taps through the grid's OnCellTapped.
    button->OnClickUp().Subscribe(this, [this] {
        if (model)
            ReportTap();
    });
}

// Changes the mark alone, so moving the selection needs no new Setup of the cell.
void GachaSubUnitMemoriaLineupCell::ShowSelected(int subUnitMemoriaId)
{
    if (model)
        selectedObject->SetActive(subUnitMemoriaId == model->SubUnitMemoriaId);
}

// Fills the cell in one of two ways: from the player's copy if there is one, otherwise from the
// master row as an unopened card with 0 fragments. The marks for featured and selected are set
// before either, as they depend on the caller alone.
void GachaSubUnitMemoriaLineupCell::Setup(const GachaSubUnitMemoriaLineupCellModel& cellModel, bool isSelected,
                                          bool isPickUp)
{
    model = cellModel;
    // Switched on again each time, because a fully awakened card hides it below and the cell may
    // get another card later.
    pieceIcon->SetActive(true);
    pickupObject->SetActive(isPickUp);
    selectedObject->SetActive(isSelected);
    if (const auto card = HeldCard(cellModel.SubUnitMemoriaId)) {
        const auto row = card->SubUnitMemoria();
        if (!row)
            return;
        BaseSubUnitMemoriaThumbnailModel thumbnail(*card);
        subUnitMemoriaThumbnail->Setup(thumbnail);
        // Below the maximum the text shows held against needed. An unopened card with 12 fragments
        // that opens at 30 passes 12 and 30; an open one at awakening 2 takes the needed count
        // from setting 3.
        if (card->awakening_count < row->MaxAwakeningCount()) {
            // What the next step takes: opening the card, or its next awakening.
            int needed = row->RequiredFragmentCountToOpen();
            if (card->IsOpen()) {
                const auto next = row->GetAwakeningSetting(card->awakening_count + 1);
                // Without a setting for the next awakening the needed count shown is 0.
                needed = next ? next->FragmentQuantity : 0;
            }
            quantity->SetLocalizationKey(quantityLocalizationKey);
            quantity->Format(card->fragment_quantity, needed);
        } else {
            // At the highest awakening there is no next step to count towards, so the icon goes
            // and a fixed text takes the place of the numbers.
            pieceIcon->SetActive(false);
            quantity->SetLocalizationKey("TownGachaSubUnitMemoriaLineupDialogLayer-03");
        }
        // Holding a record is not the same as having opened the card: fragments alone leave it
        // dimmed and marked as unopened.
        colorAmount->SetAmount(card->IsOpen() ? 1.0f : colorAmount->DefaultAmount());
        unopenedObject->SetActive(!card->IsOpen());
        return;
    }
    // No copy is held, so the master row supplies the data. An id without a row is logged and ends
    // the setup here.
    const auto row = Table<SubUnitMemoriaData>().FirstOrDefaultWithErrorLog(cellModel.SubUnitMemoriaId);
    if (!row)
        return;
    BaseSubUnitMemoriaThumbnailModel thumbnail(row);
    // Set by hand, since this model is built from a master row and not from a player's card.
    thumbnail.IsOpen = false;
    subUnitMemoriaThumbnail->Setup(thumbnail);
    quantity->SetLocalizationKey(quantityLocalizationKey);
    quantity->Format(0, row->RequiredFragmentCountToOpen());
    colorAmount->SetAmount(colorAmount->DefaultAmount());
    unopenedObject->SetActive(true);
}

namespace {

/// Every card of a lottery's sub-unit memoria set, with the selected one large and a way to its detail.
class TownGachaSubUnitMemoriaLineupDialogLayer final
    : public ViewLayerOf<TownGachaSubUnitMemoriaLineupDialogProperties> {
    void InitializeOnce() override;
    /// That card large, and marked in the list.
    void Select(int id);
    // Fills the large card and the selection fields without touching the grid, so it can run
    // before the grid is bound.
    void SetSelectedInfo(int id);
    void OnClickDetail();

    Handle<ColorAmount> colorAmount;
    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> scroll;
    Handle<UILocalizationText> gachaTitle;
    Handle<UITextureLoader> selectedSubUnitMemoriaImage;
    Handle<UILocalizationText> selectedSubUnitMemoriaName;
    Handle<UILocalizationText> selectedSubUnitMemoriaLevel;
    Handle<SubUnitMemoriaRarityIcon> selectedSubUnitMemoriaRarityIcon;
    Handle<MemoriaAwakening> selectedSubUnitMemoriaAwakening;
    Handle<CommonPushButton> selectedSubUnitMemoriaDetailButton;
    FIELDS(colorAmount, dialog, scroll, gachaTitle, selectedSubUnitMemoriaImage, selectedSubUnitMemoriaName,
           selectedSubUnitMemoriaLevel, selectedSubUnitMemoriaRarityIcon, selectedSubUnitMemoriaAwakening,
           selectedSubUnitMemoriaDetailButton)

    std::vector<GachaSubUnitMemoriaLineupCellModel> models;
    int selectedSubUnitMemoriaId = 0;
    /// The player has unlocked the selected card.
    bool isOpen = false;
    // The highest awakening of the selected card, not the one the player has reached.
    int awakeningCount = 0;
};

void TownGachaSubUnitMemoriaLineupDialogLayer::InitializeOnce()
{
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    const TownGachaSubUnitMemoriaLineupDialogProperties& lineup = *GetProperties();
    for (const int id : lineup.SubUnitMemoriaIds())
        models.emplace_back(id);
    const int pickupId = lineup.PickupSubUnitMemoriaId();
    // The first card starts selected; the cells are set up knowing it.
    if (!models.empty())
        SetSelectedInfo(models.front().SubUnitMemoriaId);
    scroll->Initialize();
    scroll->Bind<GachaSubUnitMemoriaLineupCell>(
        models, [this, pickupId](GachaSubUnitMemoriaLineupCell& cell, const GachaSubUnitMemoriaLineupCellModel& model) {
            // The selection is read through this each time a cell is set up, so a cell bound after
            // a tap gets the current mark. The featured id is fixed for the dialog and is copied.
            cell.Setup(model, model.SubUnitMemoriaId == selectedSubUnitMemoriaId, model.SubUnitMemoriaId == pickupId);
        });
    scroll->OnCellTapped().Subscribe(this, [this](int index) {
        if (IsInRange(models, index))
            Select(models[static_cast<size_t>(index)].SubUnitMemoriaId);
    });
    // Select does nothing while the layer is inactive; the selection itself then rests on the
    // SetSelectedInfo call above.
    if (!models.empty())
        Select(models.front().SubUnitMemoriaId);
    selectedSubUnitMemoriaDetailButton->OnClickUp().Subscribe(this, [this] { OnClickDetail(); });
    gachaTitle->SetDirectText(lineup.GachaName());
    dialog->Open();
}

void TownGachaSubUnitMemoriaLineupDialogLayer::Select(int id)
{
    if (!IsActiveInHierarchy())
        return;
    SetSelectedInfo(id);
    // Walks the grid's present cells and updates the active ones. The rest get their mark from the
    // binder when they are set up, which is why SetSelectedInfo stores the new id first.
    for (const Handle<InfiniteGridCell>& cell : scroll->GetCellList())
        if (const auto card = cell.As<GachaSubUnitMemoriaLineupCell>(); card && cell->IsActiveInHierarchy())
            card->ShowSelected(id);
}

// The card may be null, which simply means not opened. Without a master row the method returns
// before any change, so the large card and the fields keep the previous selection.
void TownGachaSubUnitMemoriaLineupDialogLayer::SetSelectedInfo(int id)
{
    const auto card = HeldCard(id);
    const auto row = Table<SubUnitMemoriaData>().FirstOrDefaultWithErrorLog(id);
    if (!row)
        return;
    // The picture is the photo of the first group; both an empty list and a group without a photo
    // are passed over.
    const auto groups = row->PhotoGroups();
    if (!groups.empty())
        if (const auto photo = groups.front()->Photo())
            selectedSubUnitMemoriaImage->LoadAssetBundle(
                ResourcePaths::Format(PathType::StillMiddle, photo->ResourceId), true, true, this);
    selectedSubUnitMemoriaRarityIcon->Setup(row->RarityType);
    // Awakening and level are shown at their maximum, for a preview of the finished card. What the
    // player really has affects only isOpen and the colour amount below.
    selectedSubUnitMemoriaAwakening->Setup(row->MaxAwakeningCount(), row->MaxAwakeningCount());
    selectedSubUnitMemoriaLevel->Format(row->GetMaxLevel(), row->GetMaxLevel());
    selectedSubUnitMemoriaName->SetDirectText(row->Name);
    isOpen = card && card->IsOpen();
    colorAmount->SetAmount(isOpen ? 1.0f : colorAmount->DefaultAmount());
    selectedSubUnitMemoriaId = row->Id;
    awakeningCount = row->MaxAwakeningCount();
}

// Hands over what SetSelectedInfo stored last: the card, whether the player has opened it, and the
// maximum awakening, so that the detail view gets the same values as the preview here.
void TownGachaSubUnitMemoriaLineupDialogLayer::OnClickDetail()
{
    const auto detail = New<TownMemberSubUnitMemoriaDetailProperties>();
    detail->SetSubUnitMemoriaId(selectedSubUnitMemoriaId);
    detail->SetIsUnlock(isOpen);
    detail->SetAwakeningCount(awakeningCount);
    Director().Push(ViewNames::TownMemberSubUnitMemoriaDetail, detail);
}

} // namespace

REGISTER_COMPONENT(GachaSubUnitMemoriaLineupCell);
REGISTER_COMPONENT(TownGachaSubUnitMemoriaLineupDialogLayer);

} // namespace Orvel::Lottery
