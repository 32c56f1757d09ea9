#include "town/archive/special_stills.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/center_member/visual_menu_models.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/units/character.h"
#include "network/entities/player/archive_entity.h"
#include "network/entities/player/player_standing.h"
#include "town/archive/album_stills.h"
#include "ui/scroll/infinite_grid_scroll.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace Orvel::Archive {

std::vector<ArchiveSpecialStillModel> SplitIntoChunks(const std::vector<ArchiveSpecialStillModel>& groups,
                                                      int chunkSize)
{
    std::vector<ArchiveSpecialStillModel> rows;
    for (const ArchiveSpecialStillModel& group : groups) {
        if (Count(group.Stills) <= chunkSize) {
            rows.push_back(group);
            continue;
        }
        for (size_t first = 0; first < group.Stills.size(); first += static_cast<size_t>(chunkSize)) {
            const auto end =
                group.Stills.begin() + static_cast<std::ptrdiff_t>(std::min(group.Stills.size(), first + chunkSize));
            rows.emplace_back(
                first != 0, group.Name,
                std::vector<ArchiveStillModel>(group.Stills.begin() + static_cast<std::ptrdiff_t>(first), end),
                group.CharacterId);
        }
    }
    return rows;
}

std::vector<Vector2> RowSizes(const std::vector<ArchiveSpecialStillModel>& rows, Vector2 cellSize, float cellHeight)
{
    return Select(rows, [&](const ArchiveSpecialStillModel& row) {
        return Vector2(cellSize.x, row.IsChunk ? cellHeight : cellSize.y);
    });
}

void ShowRow(InfiniteGridCell& cell, const std::vector<ArchiveSpecialStillModel>& rows, int selectId)
{
    if (auto* const row = dynamic_cast<ArchiveSpecialStillCell*>(&cell); row && IsInRange(rows, cell.Index()))
        row->UpdateCell(At(rows, cell.Index()), selectId);
}

Stream<int> OnStillTapped(InfiniteGridScroll& scroll, const std::vector<ArchiveSpecialStillModel>& rows, int chunkSize)
{
    const auto placeTapped = [&scroll, &rows](int place) {
        return scroll.OnCellAction(ArchiveSpecialStillCell::StillAction(place))
            .Where([&rows, place](int row) { return IsInRange(rows, row) && IsInRange(At(rows, row).Stills, place); })
            .Select([&rows, place](int row) { return At(At(rows, row).Stills, place).Still->Id; });
    };
    Stream<int> tapped = placeTapped(0);
    for (int place = 1; place < chunkSize; ++place)
        tapped = tapped.Merge(placeTapped(place));
    return tapped;
}

std::optional<ArchiveStillModel> FindStill(const std::vector<ArchiveSpecialStillModel>& rows, int id)
{
    for (const ArchiveSpecialStillModel& row : rows) {
        if (const auto found =
                TryFirst(row.Stills, [id](const ArchiveStillModel& still) { return still.Still->Id == id; }))
            return found;
    }
    return std::nullopt;
}

Rows<PhotoData> OwnedStills(const std::vector<ArchiveSpecialStillModel>& rows)
{
    Rows<PhotoData> owned;
    for (const ArchiveSpecialStillModel& row : rows)
        Append(owned, OwnedStills(row.Stills));
    return owned;
}

std::pair<int, int> CountOwnedStills(const std::vector<ArchiveSpecialStillModel>& rows)
{
    std::pair<int, int> counts;
    for (const ArchiveSpecialStillModel& row : rows) {
        counts.first += Count(row.Stills, &ArchiveStillModel::IsPossession);
        counts.second += Count(row.Stills);
    }
    return counts;
}

Rows<PhotoData> SpecialStillFilterManager::ExecuteFilter(const FilterData& filterData)
{
    std::optional<std::unordered_set<int>> specialNameIds;
    std::optional<std::unordered_set<int>> memberIds;
    for (const Ref<FilterInfo>& info : filterData.Infos()) {
        const auto& chosen = info->EnableFilters();
        if (!chosen || chosen->empty())
            continue;
        switch (static_cast<FilterType>(info->CategoryIndex())) {
        case FilterType::SpecialName: specialNameIds.emplace(chosen->begin(), chosen->end()); break;
        case FilterType::Member: memberIds.emplace(chosen->begin(), chosen->end()); break;
        default: LogError("{0} : no such filter type", ToString(static_cast<FilterType>(info->CategoryIndex()))); break;
        }
    }

    // Who appears in each still, in one pass: whether a chosen member does, whether anyone does, and whether one of
    // them may be shown to this player. A related member missing from the table counts only as chosen.
    struct Who {
        bool isMember = false;
        bool isBrowsable = false;
        bool isChosen = false;
    };
    std::unordered_map<int, Who> characters;
    for (const CharacterData& member : Table<CharacterData>())
        characters.try_emplace(member.Id, Who{true, IsBrowseForSelfPlayer(member)});
    if (memberIds) {
        for (const int id : *memberIds)
            characters[id].isChosen = true;
    }
    struct Appearance {
        bool isChosen = false;
        bool hasMember = false;
        bool hasBrowsable = false;
    };
    // Kept by photo id in a plain array when the related ids are dense enough, as they are in the content, else in a
    // map. A still that no one is related to has the empty appearance.
    const Table<PhotoRelatedCharacterData> relations;
    int largestId = 0;
    for (const PhotoRelatedCharacterData& row : relations)
        largestId = std::max(largestId, row.PhotoId);
    const bool isDense = static_cast<size_t>(largestId) <= 4 * relations.size() + 1024;
    std::vector<Appearance> denseAppearances(isDense ? static_cast<size_t>(largestId) + 1 : 0);
    std::unordered_map<int, Appearance> sparseAppearances;
    const auto isDenseId = [&](int photoId) { return isDense && photoId >= 0 && photoId <= largestId; };
    const auto appearanceOf = [&](int photoId) -> Appearance& {
        return isDenseId(photoId) ? denseAppearances[static_cast<size_t>(photoId)] : sparseAppearances[photoId];
    };
    const auto seenAppearanceOf = [&](int photoId) -> Appearance {
        if (isDenseId(photoId))
            return denseAppearances[static_cast<size_t>(photoId)];
        const auto found = sparseAppearances.find(photoId);
        return found != sparseAppearances.end() ? found->second : Appearance{};
    };
    for (const PhotoRelatedCharacterData& row : relations) {
        const auto found = characters.find(row.CharacterId);
        if (found == characters.end())
            continue;
        const Who& who = found->second;
        Appearance& appearance = appearanceOf(row.PhotoId);
        appearance.isChosen = appearance.isChosen || who.isChosen;
        if (who.isMember) {
            appearance.hasMember = true;
            appearance.hasBrowsable = appearance.hasBrowsable || who.isBrowsable;
        }
    }
    const auto archive = EntityRepository::Get<ArchiveEntity>();
    Rows<PhotoData> passed;
    for (const PhotoData& photo : Table<PhotoData>()) {
        if (!PhotoUtility::IsSpecialStillGroup(photo.PhotoType) || !photo.IsValid())
            continue;
        if (specialNameIds && !specialNameIds->contains(photo.SpecialNameId))
            continue;
        const Appearance appearance = seenAppearanceOf(photo.Id);
        if (memberIds && !appearance.isChosen)
            continue;
        // A released still of a member is among her owned stills exactly when the player owns it.
        const bool isShown = !appearance.hasMember || appearance.hasBrowsable || archive->IsPossessionStill(photo.Id);
        if (isShown)
            passed.push_back(RefTo(&photo));
    }
    return passed;
}

namespace {

/// A text's first eight bytes as one number, which orders texts of up to eight bytes as their bytes do, with the length
/// for the shorter of two that agree; a longer text is compared whole where the prefixes agree.
class TextPrefix {
public:
    explicit TextPrefix(std::string_view text) : length(text.size())
    {
        for (size_t i = 0; i < sizeof prefix; ++i)
            prefix = prefix << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0);
    }

    /// Below, at or above zero as the first text comes before, with or after the second: `text` and `otherText` are
    /// those that the two prefixes were taken from.
    int Compare(const TextPrefix& other, std::string_view text, std::string_view otherText) const
    {
        if (prefix != other.prefix)
            return prefix < other.prefix ? -1 : 1;
        if (length > sizeof prefix || other.length > sizeof other.prefix)
            return text.compare(otherText);
        return length == other.length ? 0 : length < other.length ? -1 : 1;
    }

private:
    uint64_t prefix = 0;
    size_t length;
};

} // namespace

std::vector<ArchiveSpecialStillModel> CreateSpecialStillRows(const Rows<PhotoData>& photos, int chunkSize)
{
    const auto archive = EntityRepository::Get<ArchiveEntity>();
    std::unordered_map<int, const std::string*> names;
    for (const PhotoSpecialNameData& name : Table<PhotoSpecialNameData>())
        names.try_emplace(name.Id, &name.Name);
    // One sort of small keys side by side, with whether the player owns each still: the table's rows and the owned ids
    // are read once in the list's order, not again in the sort's. The newest name comes first, then the number as
    // text, then the place in the list, which keeps equals in their order. A still whose special name is missing
    // belongs to no group.
    struct Key {
        int nameId;
        uint32_t place;
        TextPrefix number;
        bool isOwned;
    };
    std::vector<Key> keys;
    keys.reserve(photos.size());
    for (size_t place = 0; place < photos.size(); ++place) {
        const PhotoData& photo = *photos[place];
        if (names.contains(photo.SpecialNameId))
            keys.push_back({photo.SpecialNameId, static_cast<uint32_t>(place), TextPrefix(photo.Number),
                            archive->IsPossessionStill(photo.Id)});
    }
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        if (a.nameId != b.nameId)
            return a.nameId > b.nameId;
        if (const int order = a.number.Compare(b.number, photos[a.place]->Number, photos[b.place]->Number); order != 0)
            return order < 0;
        return a.place < b.place;
    });

    const size_t rowSize = static_cast<size_t>(std::max(chunkSize, 1));
    std::vector<ArchiveSpecialStillModel> rows;
    rows.reserve(keys.size() / rowSize + names.size());
    for (size_t groupStart = 0; groupStart < keys.size();) {
        const int nameId = keys[groupStart].nameId;
        size_t groupEnd = groupStart;
        while (groupEnd < keys.size() && keys[groupEnd].nameId == nameId)
            ++groupEnd;
        const std::string& name = *names.at(nameId);
        for (size_t start = groupStart; start < groupEnd; start += rowSize) {
            const size_t end = std::min(start + rowSize, groupEnd);
            std::vector<ArchiveStillModel> stills;
            stills.reserve(end - start);
            // The photos passed the filter, so they are released stills of the special group.
            for (size_t i = start; i < end; ++i)
                stills.push_back(ArchiveStillModel{photos[keys[i].place], keys[i].isOwned});
            rows.emplace_back(start != groupStart, name, std::move(stills), 0);
        }
        groupStart = groupEnd;
    }
    return rows;
}

std::string ArchiveSpecialStillCell::StillAction(int place)
{
    return fmt::format("still {}", place);
}

void ArchiveSpecialStillCell::OnWake()
{
    for (size_t place = 0; place < cells.size(); ++place)
        cells[place]->OnTapped().Subscribe(this, [this, place] { ReportAction(StillAction(static_cast<int>(place))); });
}

void ArchiveSpecialStillCell::UpdateCell(const ArchiveSpecialStillModel& model, int selectId)
{
    titleText->SetText(model.Name);
    titleObject->SetActive(!model.IsChunk);
    for (size_t i = 0; i < cells.size(); ++i) {
        const bool isShown = i < model.Stills.size();
        cells[i]->SetActive(isShown);
        if (isShown)
            cells[i]->UpdateCell(model.Stills[i], selectId);
    }
}

void ArchiveSpecialStillCell::SetSize(Vector2 size)
{
    GetRectTransform()->SetSizeDelta(size);
}

REGISTER_COMPONENT(ArchiveSpecialStillCell);

} // namespace Orvel::Archive
