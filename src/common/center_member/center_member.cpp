/*
 * Fills a member's card either for choosing the centre or for the archive, through two Setup
 * overloads that share the same widgets. Both remember the picture's path and skip the work tied
 * to the picture when it is unchanged. Because that path is shared, each overload also sets or
 * hides the parts that the other one uses.
 */
#include "common/center_member/center_member.h"

#include "common/center_member/archive_character_model.h"
#include "common/center_photo_utility.h"
#include "common/thumbnails/marks.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/units/character.h"
#include "network/entities/units/deck_entity.h"
#include "ui/loaders/ui_texture_loader.h"

namespace Orvel {

REGISTER_COMPONENT(CommonCenterMember);

std::string CenterMemberCellModel::ImageDlcPath() const
{
    // Only the character id goes into the path, so main units of the same member share one
    // picture.
    return CenterPhotoUtility::GetCenterSelectImagePath(CharacterId());
}

std::string CenterMemberCellModel::MovieRawAssetPath() const
{
    return CenterPhotoUtility::GetCenterSelectMoviePath(CharacterId());
}

void CommonCenterMember::Setup(const CenterMemberCellModel& model)
{
    if (model.ImageDlcPath() == path)
        return;
    path = model.ImageDlcPath();

    // The centre may be another unit of the same member.
    const auto decks = model.IsTutorial ? nullptr : EntityRepository::Get<DeckEntity>();
    // In the tutorial `decks` is empty and the type is that of the model's own main unit.
    // Otherwise the deck's type replaces it, but only for the character who is the centre now.
    const UnitType unitType =
        decks && model.IsMatch(decks->CenterCharacterId()) ? decks->CenterUnitType() : model.MainUnit->UnitType;

    ShowNames(model.CharacterId(), GetUnitTypeColor(unitType));
    frame->SetColor(GetUnitTypeColor(unitType));
    centerMark->SetActive(model.IsCurrentMain);
    badge->SetActive(false);
    relation->SetActive(false);
    typeIcon->Setup(unitType);
    image->LoadAssetBundle(path, false);
}

void CommonCenterMember::Setup(const ArchiveCharacterModel& model)
{
    // The badge and the rank change while the picture stays.
    badge->SetActive(model.IsBadgeActive());
    relation->SetActive(true);
    relationMainText->SetText(model.TitleGetAlphabetOnly());
    relationSubText->SetText(model.TitleGetNumbersOnly());
    // What follows depends on the member alone, so it can be skipped while her picture stays;
    // anything that may change under the same picture belongs above this check.
    if (model.ImageDlcPath() == path)
        return;
    path = model.ImageDlcPath();

    ShowNames(model.CharacterId(), colorDefaultFrame);
    frame->SetColor(colorDefaultFrame);
    centerMark->SetActive(false);
    typeIcon->SetActive(false);
    image->LoadAssetBundle(path, false);
}

void CommonCenterMember::ShowNames(int characterId, Color color)
{
    // The character must exist in the table, since the row is dereferenced even when the special
    // names are found.
    const std::string name = Table<CharacterData>().FirstOrDefaultWithErrorLog(characterId)->Name;
    const auto drawn =
        Table<CenterSelectCharacterNameData>().FirstWhere(&CenterSelectCharacterNameData::CharacterId, characterId);
    // A member without a row of drawn names shows her plain name in both the large and the small
    // text.
    nameLargeText->SetText(drawn ? drawn->NameLarge : name);
    nameSmallText->SetText(drawn ? drawn->NameSmall : name);
    nameLargeText->SetColor(color);
    nameSmallText->SetColor(color);
}

Color CommonCenterMember::GetUnitTypeColor(UnitType unitType) const
{
    switch (unitType) {
    case UnitType::strength: return colorStrength;
    case UnitType::agility: return colorAgility;
    case UnitType::intelligence: return colorIntelligenth;
    // Also covers values outside the three types, so a card always gets a colour.
    default: return colorDefaultFrame;
    }
}

} // namespace Orvel
