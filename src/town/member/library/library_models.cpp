/*
 * Builds the entries of the library tabs from master data rows and from the records of the player
 * or another player. The constructors copy what the tabs show, filter and sort by into plain
 * fields, so those fields are a snapshot of the moment of construction. The characters of a
 * sub-unit memoria are the exception: they are looked up on first use and then kept.
 */
#include "town/member/library/library_models.h"

#include "base/containers/collections.h"
#include "masterdata/cards/arcanum.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "masterdata/units/unit.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/cards/arcanum_conditions.h"
#include "network/entities/units/player_avatar_entity.h"
#include "network/models/deck/team_unit.h"

namespace Orvel::LibraryDialog {

AvatarThumbnailModel::AvatarThumbnailModel(const Ref<UnitPlayerMainUnit>& mainUnit)
    : IsOpen(true),
      UnitId(mainUnit->Unit()->Id),
      IsMainUnit(true),
      Title(mainUnit->AvatarData()->GetTitle()),
      Name(mainUnit->AvatarData()->GetName()),
      TeamUnit(TeamUnit::CreateMainUnit(mainUnit)),
      Rarity(AvatarRarity::none),
      Character(mainUnit->Unit()->Character()),
      UnitType(mainUnit->Unit()->UnitType)
{
    TeamUnit->SetMainUnit(mainUnit);
}

AvatarThumbnailModel::AvatarThumbnailModel(const Row<SubUnitAvatarData>& avatar, bool isOtherUnit)
    : IsOpen(!isOtherUnit && Orvel::IsOpen(*avatar)),
      UnitId(avatar->WearableSubUnitId),
      AvatarId(avatar->Id),
      Title(avatar->Title),
      Name(avatar->Name),
      Fragment(HeldFragment(*avatar)),
      RequiredFragment(avatar->RequiredFragment),
      TeamUnit(TeamUnit::CreateSubUnit(avatar, 0)),
      Rarity(avatar->Rarity),
      Character(avatar->Character())
{
    // An avatar without a wearable unit keeps the zero value that `UnitType` has from its
    // declaration.
    if (const auto unit = avatar->WearableUnit())
        UnitType = unit->UnitType;
}

AvatarThumbnailModel::AvatarThumbnailModel(const UnitPlayerAvatar& playerAvatar, const Row<SubUnitAvatarData>& avatar)
    : AvatarThumbnailModel(avatar, false)
{
    // Set in the body because the delegated constructor has already filled the open state and
    // fragments from the avatar row alone, and the other player's record must win.
    IsOpen = playerAvatar.is_open;
    AvatarId = playerAvatar.avatar_id;
    Fragment = playerAvatar.fragment;
}

// `Memoria` is declared before `maximum` and so is set first; `maximum` has to take the id from
// the member, as the parameter has been moved from.
MemoriaThumbnailModel::MemoriaThumbnailModel(Row<MemoriaData> memoria, bool isOpen)
    : Memoria(std::move(memoria)), IsOpen(isOpen), maximum(New<MemoriaMemoria>(Memoria->Id))
{
    maximum->SetLevel(Memoria->MaxLevel());
    maximum->SetAwakeningCount(Memoria->MaxAwakening());
}

float MemoriaThumbnailModel::Score() const
{
    return maximum->Score();
}

SubUnitMemoriaThumbnailModel::SubUnitMemoriaThumbnailModel(Row<SubUnitMemoriaData> record)
    : BaseSubUnitMemoriaThumbnailModel(std::move(record))
{
    IsOpen = false;
    // Both counts are the maximum, as there is no real awakening to keep; the fragment quantity
    // stays 0.
    AwakeningCount = SubUnitMemoria->MaxAwakeningCount();
    OriginAwakeningCount = AwakeningCount;
    RequiredFragmentQuantityForOpen = SubUnitMemoria->RequiredFragmentCountToOpen();
}

SubUnitMemoriaThumbnailModel::SubUnitMemoriaThumbnailModel(const SubUnitMemoriaSubUnitMemoria& owned)
    : BaseSubUnitMemoriaThumbnailModel(owned.SubUnitMemoria())
{
    IsOpen = owned.IsOpen();
    IsFragment = false;
    FragmentQuantity = owned.fragment_quantity;
    AwakeningCount = SubUnitMemoria->MaxAwakeningCount();
    // With a maximum of 4, an open card at awakening 2 keeps 2 here beside the shown 4, while a
    // card that is not open gets 4 for both.
    OriginAwakeningCount = IsOpen ? owned.awakening_count : AwakeningCount;
    RequiredFragmentQuantityForOpen = SubUnitMemoria->RequiredFragmentCountToOpen();
}

const std::vector<int>& SubUnitMemoriaThumbnailModel::CharacterIds() const
{
    if (!characterIds) {
        // Made before the lookup, so that an empty result is kept too and a card without a photo
        // group is not looked up again.
        characterIds.emplace();
        if (const auto group = FirstOrDefault(SubUnitMemoria->PhotoGroups())) {
            *characterIds =
                Select(Table<PhotoRelatedCharacterData>().Where(&PhotoRelatedCharacterData::PhotoId, group->PhotoId),
                       &PhotoRelatedCharacterData::CharacterId);
        }
    }
    return *characterIds;
}

// The later initializers read the member `Arcanum`, declared first, since the parameter has been
// moved from. For another player `&&` stops before the resonance items are examined.
ArcanumListModel::ArcanumListModel(Row<ArcanumData> arcanum, bool isOtherPlayer,
                                   const std::vector<int>& otherOpenArcanumIds)
    : Arcanum(std::move(arcanum)),
      ConditionCount(Arcanum->ConditionCount()),
      IsResonated(ArcanumUtility::IsResonated(*Arcanum, isOtherPlayer, otherOpenArcanumIds)),
      CanResonate(!isOtherPlayer && ArcanumUtility::CanResonate(Arcanum->ResonanceItemSettings(), false, {}, {}))
{
}

} // namespace Orvel::LibraryDialog
