/*
 * Lists the special stills in rows, previews the picked one, opens it over the whole screen, and
 * defines the filter dialog that narrows the list. The two dialogs meet in one `FilterData` stored
 * under the filter view's name. `UpdateFilter` turns that filter into `models`, and the counts,
 * the taps, the preview and the full-screen viewer all work from those rows. `selectId` ties the
 * preview to the still marked in the grid.
 */
#include "base/containers/collections.h"
#include "common/badges/archive_badge_manager.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/lists/filter_dialog.h"
#include "common/widgets/lists/filter_panel.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/units/character.h"
#include "network/entities/player/player_standing.h"
#include "town/archive/album_properties.h"
#include "town/archive/album_stills.h"
#include "town/archive/special_stills.h"
#include "town/archive/still_full_screen_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

#include <utility>

namespace Orvel::Archive {
namespace {

// Used both to read the filter and to store it; with two different keys the list would ignore the
// player's choices.
const std::string FilterViewName(ViewNames::TownArchiveSpecialStillFilterDialog);

Ref<FilterData> StoredFilter()
{
    return ComponentLocator::Get<SortFilterDataManager>()->GetFilterData(FilterViewName);
}

/// The magazine and other special stills, grouped under their special names, three to a row.
class TownArchiveSpecialStillDialogLayer final : public ViewLayer {
public:
    // Public so that the filter dialog's count can build its rows in the same way.
    static constexpr int ChunkSize = 3;

private:
    void InitializeOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    void UpdateFilter();
    void OnSelect(int id, bool isInitialize);

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<CommonPushButton> filterButton;
    Handle<EngineObject> alertMessage;
    Handle<ArchiveStillArea> stillArea;
    Handle<UILocalizationText> specialCountText;
    Handle<CommonPushButton> zoomButton;
    Handle<Text> titleText;
    // The width of every row, and the height of a row that starts a group and so carries its name.
    Vector2 cellSize{1000, 210};
    // The height of a row that continues a group. With these defaults, a group of seven stills
    // gives rows of 3, 3 and 1, with heights 210, 150 and 150.
    float cellHeight = 150;
    FIELDS(dialog, gridScroll, filterButton, alertMessage, stillArea, specialCountText, zoomButton, titleText, cellSize,
           cellHeight)

    bool isFilterAnswered = false;

    int selectId = 0;
    // The tap stream and the cell callback refer to this very vector, so a new filter assigns into
    // it.
    std::vector<ArchiveSpecialStillModel> models;
};

void TownArchiveSpecialStillDialogLayer::InitializeOnce()
{
    OnStillTapped(*gridScroll, models, ChunkSize).Subscribe(this, [this](int id) { OnSelect(id, false); });
    filterButton->OnClickUp().Subscribe(this, [this] {
        Director()
            .Push(ViewNames::TownArchiveSpecialStillFilterDialog)
            .OnResult(this, [this](const ListDialogAnswer& filter) {
                // The list the filter leaves is drawn by the filter's answer alone.
                isFilterAnswered = true;
                // An unchanged filter leaves the rows and the player's pick as they were.
                if (filter.IsChanged())
                    UpdateFilter();
            });
    });
    // Only owned stills of the filtered list are handed to the viewer, gathered at the time of the
    // tap.
    zoomButton->OnClickUp().Subscribe(this, [this] { PushStillFullScreen(OwnedStills(models), selectId); });
    gridScroll->Initialize();
    UpdateFilter();
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    dialog->Open();
}

// Rebuilds everything that depends on the filter, and moves the pick to a still of the new rows,
// since the earlier one may have been filtered out.
void TownArchiveSpecialStillDialogLayer::UpdateFilter()
{
    const auto filter = StoredFilter();
    filterButton->SetStateOn(filter->UseFilter(), true);
    models = CreateSpecialStillRows(SpecialStillFilterManager::ExecuteFilter(*filter), ChunkSize);

    // Both numbers cover the filtered rows only, not all special stills.
    const auto [owned, total] = CountOwnedStills(models);
    specialCountText->Format(owned, total);
    alertMessage->SetActive(models.empty());

    if (!models.empty()) {
        std::optional<ArchiveStillModel> first;
        for (const ArchiveSpecialStillModel& row : models) {
            // Takes the first owned still in row order: if the first row has none and the second
            // holds one in its middle place, that one is picked.
            if ((first = TryFirst(row.Stills, [](const ArchiveStillModel& still) { return still.IsPossession; })))
                break;
        }
        // With nothing owned, the very first still is picked; a row is never empty, so `front()`
        // is valid. `OnSelect` refreshes the grid before the new rows are bound below, and
        // `ShowRow` skips an index beyond them.
        OnSelect((first ? *first : models.front().Stills.front()).Still->Id, true);
    } else {
        // `OnSelect` isn't called for an empty list, so the previous still's preview and title are
        // cleared here, and zooming is disabled because `selectId` keeps its old value.
        stillArea->Setup(false);
        titleText->SetText("");
        zoomButton->SetInteractable(false);
    }
    gridScroll->BindCells(RowSizes(models, cellSize, cellHeight),
                          [this](InfiniteGridCell& cell) { ShowRow(cell, models, selectId); });
    gridScroll->Refresh();
}

void TownArchiveSpecialStillDialogLayer::OnSelect(int id, bool isInitialize)
{
    // An id outside the current rows leaves the pick alone. Ownership isn't checked, so a still
    // not owned can be picked too.
    const auto still = FindStill(models, id);
    if (!still)
        return;
    // Set before the refresh, which marks the cell by this id.
    selectId = id;
    ShowPickedStill(*still, isInitialize, *stillArea, *titleText, *zoomButton);
    gridScroll->Refresh();
}

void TownArchiveSpecialStillDialogLayer::OnLayerResumeFrom(const std::string&, const Ref<Properties>&)
{
    // Reads and clears the flag in one step, so one filter answer skips one redraw and later
    // returns from other views refresh again.
    if (std::exchange(isFilterAnswered, false))
        return;
    gridScroll->Refresh();
}

/// Narrows the special stills by special name and by member.
REGISTER_FILTER_DIALOG(
    TownArchiveSpecialStillFilterDialogLayer,
    {.storedUnder = Always(FilterViewName),
     .groups = [](const Ref<Properties>&) -> std::vector<FilterGroup> {
         // Newest first, the same order as the groups in the list.
         const auto names =
             OrderByDescending(Table<PhotoSpecialNameData>().All(), [](const auto& name) { return name->Id; });
         const auto shown = Where(Table<CharacterData>().All(), [](const auto& member) {
             return member->IsValid() && IsBrowseForSelfPlayer(*member);
         });
         // Keys are compared in turn, and false sorts before true: members who fail `IsOgValid`
         // lead, and within each half those with `IsJoin` precede the rest.
         const auto members = OrderBy(
             shown, [](const auto& member) { return IsOgValid(*member); },
             [](const auto& member) { return !member->IsJoin(); },
             [](const auto& member) { return member->GraduateAtForSort(); },
             [](const auto& member) { return member->Generation; },
             [](const auto& member) { return member->Phonetic; });
         // Each group carries its `FilterType` as a number, which `ExecuteFilter` switches on to
         // tell names from members.
         return {
             {Select(names, [](const auto& name) { return FilterOption{name->Id, name->Name}; }),
              ToInt(FilterType::SpecialName)},
             {Select(members, [](const auto& member) { return FilterOption{member->Id, member->Name}; }),
              ToInt(FilterType::Member)},
         };
     },
     // As the list would count them with this filter: a still that the list leaves out is not counted.
     .count =
         [](const Ref<Properties>&, const FilterData& filter) {
             return CountOwnedStills(CreateSpecialStillRows(SpecialStillFilterManager::ExecuteFilter(filter),
                                                            TownArchiveSpecialStillDialogLayer::ChunkSize));
         }});

} // namespace

REGISTER_COMPONENT(TownArchiveSpecialStillDialogLayer);

} // namespace Orvel::Archive
