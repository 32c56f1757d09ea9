/*
 * Feeds the archive's character carousel with one model per character and keeps those models up to
 * date. Initialize builds the list from the player's character ranks; later changes to rank or
 * photo number are written into the existing models, so the list need not be built again.
 */
#include "town/archive/archive_character_scroll.h"

#include "common/center_member/archive_character_model.h"
#include "engine/scene/component_registry.h"
#include "network/entities/player/archive_entity.h"

namespace Orvel {
namespace {

// An empty cell gives null instead of being dereferenced, and SelectionModel passes that null on
// to its caller.
Ref<ArchiveCharacterModel> ArchiveModelOf(const Ref<CarouselCellModel>& cell)
{
    return cell ? cell->Model.As<ArchiveCharacterModel>() : nullptr;
}

/// A card of the archive's carousel.
class ArchiveCharacterCell final : public CarouselRootCell {
public:
    void UpdateContent(int modelIndex, Ref<CarouselCellModel> shown) override
    {
        CarouselRootCell::UpdateContent(modelIndex, shown);
        // A cell without an archive model leaves the card's member display untouched.
        if (const auto model = ArchiveModelOf(shown))
            centerMember->Setup(*model);
    }

private:
    Handle<CommonCenterMember> centerMember;
    FIELDS_WITH_BASE(CarouselRootCell, centerMember)
};

} // namespace

REGISTER_COMPONENT(ArchiveCharacterScroll);
REGISTER_COMPONENT(ArchiveCharacterCell);

void ArchiveCharacterScroll::Initialize(int centerCharacterId, bool isFocusOnAnyBadge)
{
    isInitialized = true;
    SetupCenterModels(centerCharacterId, isFocusOnAnyBadge);
}

void ArchiveCharacterScroll::SetupCenterModels(int centerCharacterId, bool isFocusOnAnyBadge)
{
    // The loop below appends, so without clearing, a second call would list every character twice.
    models.clear();
    const auto& ranks = EntityRepository::Get<ArchiveEntity>()->OrderCharacterRanks;
    for (const auto& model : ListArchiveCharacters(ranks, centerCharacterId, isFocusOnAnyBadge))
        models.push_back(New<CarouselCellModel>(CarouselCellModel{model}));
    centerMemberSelectScroll->Setup(models);
}

void ArchiveCharacterScroll::JumpTo(int centerCharacterId)
{
    // Takes a character's id, not a position in the carousel.
    centerMemberSelectScroll->JumpToCurrent(centerCharacterId);
}

void ArchiveCharacterScroll::UpdatePhotoSelectNumbers(const std::set<int>& characterIds)
{
    for (const auto& cell : models) {
        if (const auto model = ArchiveModelOf(cell); characterIds.contains(model->CharacterId()))
            model->UpdatePhotoNumber();
    }
}

void ArchiveCharacterScroll::OnRefresh()
{
    const auto archive = EntityRepository::Get<ArchiveEntity>();
    for (const auto& cell : models) {
        const auto model = ArchiveModelOf(cell);
        // A character without a rank entry keeps the title and rank-up mark it already had.
        if (const auto rank = model ? archive->GetCharacterRank(model->CharacterId()) : nullptr) {
            model->Title = ArchiveRankTitle::Of(rank->character_rank_id);
            model->IsRankUp = rank->IsRankUp();
        }
    }
    // Redrawn once, after the loop, so that the cards pick up the new titles and marks together.
    centerMemberSelectScroll->Refresh();
}

Ref<ArchiveCharacterModel> ArchiveCharacterScroll::SelectionModel() const
{
    return ArchiveModelOf(centerMemberSelectScroll->SelectionModel());
}

} // namespace Orvel
