#include "masterdata/tables/media/photos.h"

#include "base/containers/collections.h"
#include "core/system/server_date_time.h"
#include "masterdata/table_registry.h"
#include "masterdata/units/character.h"

namespace Orvel {

MASTER_TABLE(ArchivePhoto);
MASTER_TABLE(CenterPhoto);
MASTER_TABLE(Copyright, "copyright");
MASTER_TABLE(Photo);
MASTER_TABLE(PhotoRelatedCharacter);
MASTER_TABLE(PhotoSpecialName);

bool PhotoData::IsValid() const
{
    return ServerDateTime::IsValidStartAt(StartAt);
}

Row<CopyrightData> PhotoData::Copyright() const
{
    return copyright.Lookup(CopyrightId);
}

std::string PhotoData::Publisher() const
{
    const auto line = HasCopyRight() ? Copyright() : nullptr;
    return line ? line->Publisher : "";
}

Rows<CharacterData> PhotoData::Characters() const
{
    return characters.Get([&] {
        const auto relations = Table<PhotoRelatedCharacterData>().Where(&PhotoRelatedCharacterData::PhotoId, Id);
        // Filtering the characters rather than walking the relations lists a member once, even if
        // two relations name them.
        return Table<CharacterData>().Where([&](const CharacterData& character) {
            return AnyEquals(relations, &PhotoRelatedCharacterData::CharacterId, character.Id);
        });
    });
}

// One shared member is enough; empty `targets` give false.
bool PhotoData::IsIncludeCharcter(const Rows<CharacterData>& targets) const
{
    return Any(Characters(),
               [&](const Row<CharacterData>& shown) { return AnyEquals(targets, &CharacterData::Id, shown->Id); });
}

Color ArchivePhotoData::EffectColor() const
{
    // The text is parsed on the first call only, and the fallback white is kept as well.
    if (!effectColor)
        effectColor = ParseHtmlColor(Color).value_or(Color::White());
    return *effectColor;
}

// An unknown id gives false, as no row is left to test.
bool IsOpenArchiveCharacter(int characterId)
{
    return Any(Table<CharacterData>().Where(&CharacterData::Id, characterId), &CharacterData::IsOpenArchive);
}

} // namespace Orvel
