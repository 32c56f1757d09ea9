#pragma once

#include "engine/reactive/stream.h"
#include "town/archive/album_models.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {
class FilterData;
class InfiniteGridScroll;
class Text;
} // namespace Orvel

namespace Orvel::Archive {

class ArchiveAlbumStillCell;

/// One row of a grouped still list. A long group is cut into rows, of which only the first shows its name.
struct ArchiveSpecialStillModel {
    ArchiveSpecialStillModel(bool isChunk, std::string name, std::vector<ArchiveStillModel> stills, int characterId)
        : IsChunk(isChunk), Name(std::move(name)), CharacterId(characterId), Stills(std::move(stills))
    {
    }

    /// Follows a row of the same group.
    bool IsChunk = false;
    std::string Name;
    /// 0 for the special stills.
    int CharacterId = 0;
    std::vector<ArchiveStillModel> Stills;
};

/// Cuts each group into rows of at most `chunkSize` stills, in order.
std::vector<ArchiveSpecialStillModel> SplitIntoChunks(const std::vector<ArchiveSpecialStillModel>& groups,
                                                      int chunkSize);
/// A row's height follows whether it starts its group.
std::vector<Vector2> RowSizes(const std::vector<ArchiveSpecialStillModel>& rows, Vector2 cellSize, float cellHeight);
/// The still of that id in any row.
std::optional<ArchiveStillModel> FindStill(const std::vector<ArchiveSpecialStillModel>& rows, int id);
/// The obtained stills of all rows, in row order.
Rows<PhotoData> OwnedStills(const std::vector<ArchiveSpecialStillModel>& rows);

/// Which special and other stills a filter choice lets through.
namespace SpecialStillFilterManager {

/// In table order: released, shown to this player or owned, and matching every category that has a choice.
Rows<PhotoData> ExecuteFilter(const FilterData& filterData);

} // namespace SpecialStillFilterManager

/// Groups the stills under their special names, the newest name first, each sorted by number as text and cut into rows.
/// A still whose special name is missing is left out. The photos are released stills of the special group, as the
/// filter gives them.
std::vector<ArchiveSpecialStillModel> CreateSpecialStillRows(const Rows<PhotoData>& photos, int chunkSize);

/// How many of the rows' stills the player owns, and how many there are: what the list of those rows shows.
std::pair<int, int> CountOwnedStills(const std::vector<ArchiveSpecialStillModel>& rows);

/// Shows in a row cell of the list its row of `rows`, with the still of `selectId` marked.
void ShowRow(InfiniteGridCell& cell, const std::vector<ArchiveSpecialStillModel>& rows, int selectId);
/// The id of each still tapped in the list that shows `rows`, rows of at most `chunkSize` stills. The rows are read at
/// each tap, so the list may be laid out for others later.
Stream<int> OnStillTapped(InfiniteGridScroll& scroll, const std::vector<ArchiveSpecialStillModel>& rows, int chunkSize);

/// A row of stills, its group's name above the first. A tap on a still is reported as the action of its place in the
/// row (`StillAction`).
class ArchiveSpecialStillCell final : public VariableScrollSizeCell {
public:
    static std::string StillAction(int place);

    void UpdateCell(const ArchiveSpecialStillModel& model, int selectId);
    void SetSize(Vector2 size) override;

private:
    void OnWake() override;

    std::vector<Handle<ArchiveAlbumStillCell>> cells;
    Handle<EngineObject> titleObject;
    Handle<Text> titleText;
    FIELDS(cells, titleObject, titleText)
};

} // namespace Orvel::Archive
