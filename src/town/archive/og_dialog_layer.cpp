/*
 * Shows the album of avatar stills of the former members, grouped by member and cut into rows. The
 * dialog layer works out which members count with OgTargets and hands them to OgStillTab, which
 * builds its rows with CreateOgRows and picks a first still with InitialOgSelection. Rows and
 * selection live in the tab as models and selectId, which the grid, the zoom button and the tap
 * handler share. Selecting a still publishes a badge message that the layer receives to refresh
 * its own badge, so that subscription is made before the tab is set up.
 */
#include "town/archive/og_stills.h"

#include "base/containers/collections.h"
#include "common/badges/archive_badge_manager.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/notices/common_badge.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/units/avatar.h"
#include "messages/town_broker.h"
#include "network/entities/player/archive_entity.h"
#include "network/entities/player/player_standing.h"
#include "network/entities/units/player_avatar_entity.h"
#include "town/archive/album_stills.h"
#include "town/archive/archive_properties.h"
#include "town/archive/still_full_screen_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

#include <set>

namespace Orvel::Archive {

// There are two ways in: a member with OgFlag set who has joined, or one that passes IsOgValid and
// has at least one open sub-unit avatar. The avatar table is searched only when the first test
// fails.
Rows<CharacterData> OgTargets()
{
    return Where(Table<CharacterData>().All(), [](const Row<CharacterData>& member) {
        if (member->OgFlag && member->IsJoin())
            return true;
        return IsOgValid(*member) && Any(Table<SubUnitAvatarData>().All(), [&](const Row<SubUnitAvatarData>& avatar) {
                   // Character() is tested first because an avatar may have no member, and reading
                   // its Id would then fail.
                   return avatar->Character() && avatar->Character()->Id == member->Id && IsOpen(*avatar);
               });
    });
}

std::vector<ArchiveSpecialStillModel> CreateOgRows(const Rows<CharacterData>& targets, int chunkSize)
{
    std::set<int> targetIds;
    for (const auto& member : targets)
        targetIds.insert(member->Id);
    // A set of ids, so that marking each still as owned is a lookup and not a search through the
    // player's stills.
    std::set<int> owned;
    for (const auto& photo : EntityRepository::Get<ArchiveEntity>()->GetPossessionOgStillsAll())
        owned.insert(photo->Id);

    // Grouped under the first member each still names.
    OrderedMap<int, Rows<PhotoData>> groups;
    for (const auto& photo : Table<PhotoData>().All()) {
        if (!photo->IsValid() || photo->PhotoType != PhotoType::Avatar)
            continue;
        const auto members = photo->Characters();
        if (members.empty() || !Any(members, [&](const auto& member) { return targetIds.contains(member->Id); }))
            continue;
        // A still is taken if any of its members is a target, but it is filed under the first one.
        // With member 7 as the only target, a still naming 12 and then 7 goes to group 12, so a
        // group's id need not be a target.
        groups[members.front()->Id].push_back(photo);
    }
    std::vector<ArchiveSpecialStillModel> rows;
    for (const int memberId : OrderBy(groups.Keys(), [](int id) { return id; })) {
        const auto stills =
            Select(OrderBy(groups[memberId], [](const auto& photo) { return photo->Number; }),
                   [&](const Row<PhotoData>& photo) { return ArchiveStillModel{photo, owned.contains(photo->Id)}; });
        const auto member = Table<CharacterData>().FirstOrDefault(memberId);
        // The row starts as a whole group, with the chunk flag false. If the member's row is
        // missing, the name is left empty and the stills are kept.
        rows.emplace_back(false, member ? member->Name : std::string(), stills, memberId);
    }
    // A group is longer than a grid row can hold, so it is cut up last, after sorting. At a chunk
    // size of 3, seven stills take rows of 3, 3 and 1.
    return SplitIntoChunks(rows, chunkSize);
}

// Gives no id only when there is nothing to select. Otherwise it prefers an owned still and falls
// back to the very first one, owned or not.
std::optional<int> InitialOgSelection(const std::vector<ArchiveSpecialStillModel>& rows, int characterId)
{
    if (rows.empty() || rows.front().Stills.empty())
        return std::nullopt;
    const auto owned = [](const ArchiveStillModel& still) { return still.IsPossession; };
    const int veryFirst = rows.front().Stills.front().Still->Id;
    // Only the member's first row counts: without an owned still there, the list starts at its top.
    if (const auto first = TryFirst(rows, [&](const auto& row) { return row.CharacterId == characterId; })) {
        // If the member's rows hold stills 1, 2, 3 and then 4, and only 4 is owned, the result is
        // the first still of the whole list, not 4.
        const auto still = TryFirst(first->Stills, owned);
        return still ? still->Still->Id : veryFirst;
    }
    // Reached when the given member has no row at all; the first owned still in list order is then
    // used.
    for (const ArchiveSpecialStillModel& row : rows) {
        if (const auto still = TryFirst(row.Stills, owned))
            return still->Still->Id;
    }
    return veryFirst;
}

namespace {

/// The avatar stills of the former members, a member to a group, three to a row.
class OgStillTab final : public Component {
public:
    // Used both to cut the rows and to interpret taps on them, so the two must share this one
    // value.
    static constexpr int ChunkSize = 3;

    void Setup(const Rows<CharacterData>& targets, int characterId);

private:
    void OnWake() override;
    void OnSelect(int id, bool isInitialize);

    Handle<InfiniteGridScroll> gridScroll;
    Handle<EngineObject> alertMessage;
    Handle<ArchiveStillArea> stillArea;
    Handle<UILocalizationText> countText;
    Handle<CommonPushButton> zoomButton;
    Handle<Text> titleText;
    Handle<Text> numberText;
    Vector2 cellSize{600, 210};
    float cellHeight = 150;
    FIELDS(gridScroll, alertMessage, stillArea, countText, zoomButton, titleText, numberText, cellSize, cellHeight)

    int selectId = 0;
    std::vector<ArchiveSpecialStillModel> models;
};

void OgStillTab::OnWake()
{
    OnStillTapped(*gridScroll, models, ChunkSize).Subscribe(this, [this](int id) { OnSelect(id, false); });
    // The stills and the selection are read when the button is tapped, so the full screen opens on
    // the current choice among the owned stills.
    zoomButton->OnClickUp().Subscribe(this, [this] { PushStillFullScreen(OwnedStills(models), selectId); });
    gridScroll->Initialize();
}

void OgStillTab::Setup(const Rows<CharacterData>& targets, int characterId)
{
    models = CreateOgRows(targets, ChunkSize);
    int listed = 0;
    // Summed over the rows, because a member's stills may be spread over several of them: rows of
    // 3, 3 and 1 count as 7.
    for (const ArchiveSpecialStillModel& row : models)
        listed += Count(row.Stills);
    countText->Format(Count(EntityRepository::Get<ArchiveEntity>()->GetPossessionOgStillsAll()), listed);
    alertMessage->SetActive(models.empty());
    const auto sizes = RowSizes(models, cellSize, cellHeight);
    // With no rows there is nothing to select, so the still area, the texts and the zoom button
    // are reset by hand. The grid is still bound, to no cells, so it has a valid state to refresh.
    if (models.empty()) {
        stillArea->Setup(false);
        titleText->SetText("");
        numberText->SetText("");
        zoomButton->SetInteractable(false);
        gridScroll->BindCells(sizes, [this](InfiniteGridCell& cell) { ShowRow(cell, models, selectId); });
        gridScroll->Refresh();
        return;
    }
    // Selecting comes before binding, so selectId is already set when ShowRow draws the cells and
    // the chosen still can be marked.
    if (const auto first = InitialOgSelection(models, characterId))
        OnSelect(*first, true);
    gridScroll->BindCells(sizes, [this](InfiniteGridCell& cell) { ShowRow(cell, models, selectId); });
    gridScroll->Refresh();
    for (int i = 0; i < Count(models); ++i) {
        // Looks for the row that heads the member's group, not a later chunk of it, and stops
        // there. An id without such a row causes no scrolling.
        if (models[static_cast<size_t>(i)].CharacterId == characterId && !models[static_cast<size_t>(i)].IsChunk) {
            gridScroll->ScrollToViewIndex(i, true);
            break;
        }
    }
}

// An unknown id returns early and leaves the previous selection as it was. The final refresh
// redraws the rows with the new selectId.
void OgStillTab::OnSelect(int id, bool isInitialize)
{
    const auto still = FindStill(models, id);
    if (!still)
        return;
    selectId = id;
    ShowPickedStill(*still, isInitialize, *stillArea, *titleText, *zoomButton);
    numberText->SetText(still->Still->Number);
    TownBroker::PublishIfInTown(AlbumStillUpdateBadgeMessage{});
    gridScroll->Refresh();
}

/// The album of the former members, opened from the archive's top or from one of them on the member top.
class TownArchiveOgDialogLayer final : public ViewLayerOf<TownArchiveOgDialogProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void UpdateBadge()
    {
        const auto badges = ComponentLocator::Get<ArchiveBadgeManager>();
        stillBadge->SetActive(
            Any(targetOgIds, [&](int id) { return badges->IsNewStillBadgeInfoList(PhotoType::Avatar, id); }));
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<OgStillTab> stillTab;
    Handle<CommonBadge> stillBadge;
    FIELDS(dialog, stillTab, stillBadge)

    std::vector<int> targetOgIds;
};

void TownArchiveOgDialogLayer::InitializeOnce()
{
    // Filled before the subscription below, since UpdateBadge goes through these ids and would
    // find no new stills in an empty list.
    for (const auto& member : Table<CharacterData>().All()) {
        if (IsOgValid(*member))
            targetOgIds.push_back(member->Id);
    }
    // Current can be null, in which case the layer goes without badge messages; the publishing
    // side likewise sends them only in town.
    if (TownBroker* town = TownBroker::Current())
        town->Receive<AlbumStillUpdateBadgeMessage>().Subscribe(this, [this](const auto&) { UpdateBadge(); });
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    dialog->Open();
}

void TownArchiveOgDialogLayer::OnLayerAppearOnce()
{
    const auto targets = OgTargets();
    stillTab->Setup(targets, GetProperties()->CharacterId());
    const auto badges = ComponentLocator::Get<ArchiveBadgeManager>();
    for (const auto& member : targets)
        badges->UpdateCharacterContentCountBadge(member->Id);
    // Called once more after the members' content counts are updated, so the badge does not rest
    // on the state during the tab's setup.
    UpdateBadge();
}

} // namespace

REGISTER_COMPONENT(OgStillTab);
REGISTER_COMPONENT(TownArchiveOgDialogLayer);

} // namespace Orvel::Archive
