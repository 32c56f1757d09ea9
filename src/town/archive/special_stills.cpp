#include "town/archive/special_stills.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/units/character.h"
#include "network/entities/player/archive_entity.h"
#include "network/entities/player/player_standing.h"
#include "town/archive/album_stills.h"
#include "town/home/visual_menu/visual_menu_models.h"

#include <algorithm>
#include <map>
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

Rows<PhotoData> OwnedSpecialStills()
{
    const auto archive = EntityRepository::Get<ArchiveEntity>();
    Rows<PhotoData> owned = archive->GetPossessionStills(PhotoType::Special, 0).value_or(Rows<PhotoData>{});
    Append(owned, archive->GetPossessionStills(PhotoType::Other, 0).value_or(Rows<PhotoData>{}));
    return owned;
}

bool SpecialStillFilterManager::IsPossessionPhoto(int characterId, int photoId)
{
    return Any(EntityRepository::Get<ArchiveEntity>()->GetPossessionStillsAll(characterId),
               [photoId](const Row<PhotoData>& photo) { return photo->Id == photoId; });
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
        default:
            LogError("{0} : 存在しないフィルタータイプです", ToString(static_cast<FilterType>(info->CategoryIndex())));
            break;
        }
    }

    // Who appears in each still, in one pass: whether a chosen member does, whether anyone does, and whether one of
    // them may be shown to this player. A related member missing from the table counts only as chosen.
    std::unordered_map<int, bool> isBrowsable;
    for (const CharacterData& member : Table<CharacterData>())
        isBrowsable.try_emplace(member.Id, IsBrowseForSelfPlayer(member));
    struct Appearance {
        bool isChosen = false;
        bool hasMember = false;
        bool hasBrowsable = false;
    };
    // Kept by photo id in a plain array when the ids are dense enough, as they are in the content, else in a map.
    const Table<PhotoData> photos;
    int largestId = 0;
    for (const PhotoData& photo : photos)
        largestId = std::max(largestId, photo.Id);
    const bool isDense = largestId >= 0 && static_cast<size_t>(largestId) <= 4 * photos.size() + 1024;
    std::vector<Appearance> denseAppearances(isDense ? static_cast<size_t>(largestId) + 1 : 0);
    std::unordered_map<int, Appearance> sparseAppearances;
    const auto appearanceOf = [&](int photoId) -> Appearance& {
        if (isDense && photoId >= 0 && photoId <= largestId)
            return denseAppearances[static_cast<size_t>(photoId)];
        return sparseAppearances[photoId];
    };
    for (const PhotoRelatedCharacterData& row : Table<PhotoRelatedCharacterData>()) {
        const auto member = isBrowsable.find(row.CharacterId);
        const bool isChosen = memberIds && memberIds->contains(row.CharacterId);
        if (member == isBrowsable.end() && !isChosen)
            continue;
        Appearance& appearance = appearanceOf(row.PhotoId);
        appearance.isChosen = appearance.isChosen || isChosen;
        if (member != isBrowsable.end()) {
            appearance.hasMember = true;
            appearance.hasBrowsable = appearance.hasBrowsable || member->second;
        }
    }
    const auto archive = EntityRepository::Get<ArchiveEntity>();
    Rows<PhotoData> passed;
    for (const PhotoData& photo : photos) {
        if (!PhotoUtility::IsSpecialStillGroup(photo.PhotoType) || !photo.IsValid())
            continue;
        if (specialNameIds && !specialNameIds->contains(photo.SpecialNameId))
            continue;
        const Appearance& appearance = appearanceOf(photo.Id);
        if (memberIds && !appearance.isChosen)
            continue;
        // A released still of a member is among her owned stills exactly when the player owns it.
        const bool isShown = !appearance.hasMember || appearance.hasBrowsable || archive->IsPossessionStill(photo.Id);
        if (isShown)
            passed.push_back(RefTo(&photo));
    }
    return passed;
}

std::vector<ArchiveSpecialStillModel> CreateSpecialStillRows(const Rows<PhotoData>& photos, int chunkSize)
{
    const auto archive = EntityRepository::Get<ArchiveEntity>();
    std::unordered_map<int, const std::string*> names;
    for (const PhotoSpecialNameData& name : Table<PhotoSpecialNameData>())
        names.try_emplace(name.Id, &name.Name);
    // A still whose special name is missing belongs to no group.
    std::map<int, std::vector<const Row<PhotoData>*>, std::greater<>> groups;
    for (const auto& photo : photos) {
        if (names.contains(photo->SpecialNameId))
            groups[photo->SpecialNameId].push_back(&photo);
    }
    const size_t rowSize = static_cast<size_t>(std::max(chunkSize, 1));
    std::vector<ArchiveSpecialStillModel> rows;
    rows.reserve(photos.size() / rowSize + groups.size());
    std::vector<std::string> numbers;
    for (const auto& [nameId, group] : groups) {
        // The numbers sit side by side, so that the sort does not wander over the table's rows.
        numbers.clear();
        for (const Row<PhotoData>* photo : group)
            numbers.push_back((*photo)->Number);
        const auto order =
            Detail::StableOrder(numbers.size(), [&](size_t a, size_t b) { return numbers[a] < numbers[b]; });
        const std::string& name = *names.at(nameId);
        for (size_t start = 0; start < order.size(); start += rowSize) {
            std::vector<ArchiveStillModel> stills;
            stills.reserve(std::min(rowSize, order.size() - start));
            for (size_t i = start; i < std::min(start + rowSize, order.size()); ++i) {
                const Row<PhotoData>& photo = *group[order[i]];
                // The photos passed the filter, so they are released stills of the special group.
                stills.push_back(ArchiveStillModel{photo, archive->IsPossessionStill(photo->Id)});
            }
            rows.emplace_back(start != 0, name, std::move(stills), 0);
        }
    }
    return rows;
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
