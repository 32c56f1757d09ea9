/*
 * Prepares the members of the archive carousel: their rank titles, badges, and picture and movie
 * paths. ListArchiveCharacters filters the player's character ranks, builds one model for each
 * that remains, and turns the list so that it begins at the wanted member. Each model takes its
 * paths from the photo number selected at that moment, so UpdatePhotoNumber must be called again
 * when the selection changes. Two helper namespaces split a rank's title and tell which card a
 * power figure came from.
 */
#include "common/center_member/archive_character_model.h"

#include "base/containers/collections.h"
#include "common/badges/archive_badge_manager.h"
#include "core/objects/component_locator.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/avatar.h"
#include "network/apis/player/appearance_records.h"
#include "network/entities/player/archive_entity.h"
#include "network/entities/player/player_standing.h"
#include "network/entities/units/player_avatar_entity.h"
#include "network/entities/units/player_unit_entity.h"

namespace Orvel {
namespace ArchiveRankTitle {
namespace {

constexpr std::string_view LetterSet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view DigitSet = "0123456789";

// Drops all that precedes the first matching character, then cuts at the first that does not
// match. "Ab12" gives "Ab" for letters and "12" for digits. Without a match find_first_of returns
// npos, which the min caps at the size, so the result is empty. The result is a view into `text`
// and lives no longer than it.
std::string_view FirstRun(std::string_view text, std::string_view characters)
{
    text.remove_prefix(std::min(text.find_first_of(characters), text.size()));
    return text.substr(0, text.find_first_not_of(characters));
}

} // namespace

std::string Of(int characterRankId)
{
    const Table<CharacterRankData> ranks;
    const auto rank = ranks.FirstOrDefault(characterRankId);
    // A rank that is missing and one with an empty name both fall back to the first row, so the
    // table must not be empty.
    return rank && !rank->Name.empty() ? rank->Name : First(ranks.All())->Name;
}

std::string_view Letters(std::string_view title)
{
    return FirstRun(title, LetterSet);
}

std::string_view Digits(std::string_view title)
{
    return FirstRun(title, DigitSet);
}

} // namespace ArchiveRankTitle

namespace ArchivePower {

Source Of(int characterId, int64_t power)
{
    // Tested first, so a member card held by the player does not count as a source while the power
    // is 0.
    if (power == 0)
        return Source::None;
    const auto members = EntityRepository::Get<PlayerUnitEntity>()->SubUnits();
    return Any(members, [&](const Ref<UnitPlayerSubUnit>& unit) { return unit->CharacterId() == characterId; })
               ? Source::Member
               : Source::Center;
}

// Returns a reference to one of the three keys passed in, so the caller must keep those strings
// alive while it uses the result.
const std::string& KeyOf(int characterId, int64_t power, const std::string& memberKey, const std::string& centerKey,
                         const std::string& notJoinedKey)
{
    switch (Of(characterId, power)) {
    case Source::Member: return memberKey;
    case Source::Center: return centerKey;
    case Source::None: break;
    }
    return notJoinedKey;
}

} // namespace ArchivePower

// Name is copied from the row before the row is moved into Character, which relies on Name being
// declared first. Character must be set before the body runs, as the paths need its id.
ArchiveCharacterModel::ArchiveCharacterModel(int index, Row<CharacterData> character, std::string title, bool isRankUp)
    : Index(index), Name(character->Name), Title(std::move(title)), IsRankUp(isRankUp), Character(std::move(character))
{
    UpdatePhotoNumber();
}

bool ArchiveCharacterModel::IsBadgeActive() const
{
    if (IsRankUp)
        return true;
    const auto badges = ComponentLocator::Get<ArchiveBadgeManager>();
    return badges->IsCharacterContentCountBadge(CharacterId()) || badges->IsCharacterPhotoSelectBadge(CharacterId());
}

void ArchiveCharacterModel::UpdatePhotoNumber()
{
    // One number serves both paths, so the still picture and the movie belong to the same photo.
    const int number = EntityRepository::Get<ArchiveEntity>()->GetSelectPhotoNumber(CharacterId());
    imageDlcPath = ResourcePaths::Format(PathType::CharacterArchiveSelectImage, CharacterId(), number);
    movieRawAssetPath = ResourcePaths::Format(PathType::CharacterArchiveSelectMovie, CharacterId(), number);
}

std::vector<Ref<ArchiveCharacterModel>>
ListArchiveCharacters(const std::vector<Ref<CharacterPlayerCharacterRank>>& ranks, int centerCharacterId,
                      bool isFocusOnAnyBadge)
{
    std::vector<Ref<ArchiveCharacterModel>> models;
    std::optional<int> focused;
    for (int i = 0; i < Count(ranks); ++i) {
        const auto& rank = ranks[i];
        const auto character = Table<CharacterData>().FirstOrDefaultWithErrorLog(rank->character_id);
        if (!character || !character->IsOpenArchive() || character->OgFlag)
            continue;
        const auto model =
            New<ArchiveCharacterModel>(i, character, ArchiveRankTitle::Of(rank->character_rank_id), rank->IsRankUp());
        models.push_back(model);
        // Testing `focused` first keeps the earliest badge and spares the later models the badge
        // check.
        if (isFocusOnAnyBadge && !focused && model->IsBadgeActive())
            focused = model->CharacterId();
    }

    const int startId = focused.value_or(centerCharacterId);
    const int start = FindIndex(models, [&](const auto& model) { return model->CharacterId() == startId; });
    // Turns the list without changing its cyclic order: A, B, C, D with a start of 2 becomes C, D,
    // A, B. If the wanted member was filtered out or is already first, the order stays. Index
    // keeps its value from `ranks` either way.
    if (start > 0)
        models = Concat(Skip(models, start), Take(models, start));
    return models;
}

bool IsOgMenuShown()
{
    return Any(Table<CharacterData>(), [](const CharacterData& character) {
        // A joined character with the flag is enough, so the avatar table is searched only for
        // those that fail this test.
        if (character.OgFlag && character.IsJoin())
            return true;
        return IsOgValid(character) && Any(Table<SubUnitAvatarData>(), [&](const SubUnitAvatarData& avatar) {
                   return avatar.Character()->Id == character.Id && IsOpen(avatar);
               });
    });
}

} // namespace Orvel
