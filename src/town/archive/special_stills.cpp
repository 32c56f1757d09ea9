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

#include <map>
#include <set>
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
    std::optional<std::set<int>> specialNameIds;
    std::optional<std::set<int>> memberIds;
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

    std::unordered_set<int> related;
    if (memberIds) {
        for (const auto& row : Table<PhotoRelatedCharacterData>().All()) {
            if (memberIds->contains(row->CharacterId))
                related.insert(row->PhotoId);
        }
    }
    // Who appears in each still, in one pass: whether anyone does, and whether one of them may be shown to this
    // player. A related member missing from the table does not count.
    std::unordered_map<int, bool> isBrowsable;
    for (const auto& member : Table<CharacterData>().All())
        isBrowsable.try_emplace(member->Id, IsBrowseForSelfPlayer(*member));
    struct Appearance {
        bool hasMember = false;
        bool hasBrowsable = false;
    };
    std::unordered_map<int, Appearance> appearances;
    for (const auto& row : Table<PhotoRelatedCharacterData>().All()) {
        if (const auto member = isBrowsable.find(row->CharacterId); member != isBrowsable.end()) {
            Appearance& appearance = appearances[row->PhotoId];
            appearance.hasMember = true;
            appearance.hasBrowsable = appearance.hasBrowsable || member->second;
        }
    }
    const auto archive = EntityRepository::Get<ArchiveEntity>();
    Rows<PhotoData> passed;
    for (const auto& photo : Table<PhotoData>().All()) {
        if (!PhotoUtility::IsSpecialStillGroup(photo->PhotoType) || !photo->IsValid())
            continue;
        if (specialNameIds && !specialNameIds->contains(photo->SpecialNameId))
            continue;
        if (memberIds && !related.contains(photo->Id))
            continue;
        // A released still of a member is among her owned stills exactly when the player owns it.
        const auto appearance = appearances.find(photo->Id);
        const bool isShown = appearance == appearances.end() || !appearance->second.hasMember ||
                             appearance->second.hasBrowsable || archive->IsPossessionStill(photo->Id);
        if (isShown)
            passed.push_back(photo);
    }
    return passed;
}

std::vector<ArchiveSpecialStillModel> CreateSpecialStillRows(const Rows<PhotoData>& photos, int chunkSize)
{
    const auto archive = EntityRepository::Get<ArchiveEntity>();
    std::unordered_map<int, std::string> names;
    for (const auto& name : Table<PhotoSpecialNameData>().All())
        names.try_emplace(name->Id, name->Name);
    std::map<int, Rows<PhotoData>, std::greater<>> groups;
    for (const auto& photo : photos) {
        // A still whose special name is missing belongs to no group.
        if (names.contains(photo->SpecialNameId))
            groups[photo->SpecialNameId].push_back(photo);
    }
    std::vector<ArchiveSpecialStillModel> rows;
    for (const auto& [nameId, group] : groups) {
        // The photos passed the filter, so they are released stills of the special group.
        const auto stills =
            Select(OrderBy(group, [](const auto& photo) { return photo->Number; }), [&](const Row<PhotoData>& photo) {
                return ArchiveStillModel{photo, archive->IsPossessionStill(photo->Id)};
            });
        rows.emplace_back(false, names.at(nameId), stills, 0);
    }
    return SplitIntoChunks(rows, chunkSize);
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
