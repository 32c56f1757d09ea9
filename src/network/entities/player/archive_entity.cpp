/*
 * Keeps what the player has collected and answers lists and counts by setting it against the
 * master tables. Beside each list of player records stands a set of ids, which the ownership
 * checks read, so whatever adds a record must add its id too. The constructor fills both and then
 * groups the master rows by member or type, so that many queries need not go through a whole
 * table. Received presents extend the collection and publish the change. The ranks are apart from
 * this: `InitializeRank` sets their order, and the other rank methods find a member's place in it.
 */
#include "network/entities/player/archive_entity.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/reactive/broker.h"
#include "engine/storage/stored_settings.h"
#include "engine/text/collation.h"
#include "masterdata/tables/media/sounds.h"
#include "masterdata/units/character.h"
#include "messages/archive_messages.h"
#include "messages/badge_messages.h"
#include "network/apis/player/appearance.h"
#include "network/entities/player/player_standing.h"

namespace Orvel {

namespace {

// Avatar stills that show no member are filed under this key. The two lists that end in `All` read
// the same value as every member.
constexpr int NoCharacter = 0;

// This searches the link table for a single photo, so callers test cheaper conditions first.
bool IsRelated(const PhotoData& photo, int characterId)
{
    return Any(Table<PhotoRelatedCharacterData>(),
               [&](const auto& link) { return link.IsRelated(photo.Id, characterId); });
}

// The return value lets a caller log and leave in one statement. It also keeps an unknown type
// apart from a known type with nothing to list.
template <class Type>
std::nullopt_t UnknownType(Type type)
{
    LogError("{0} : no such type", type);
    return std::nullopt;
}

bool IsListedBefore(const CharacterData& a, const CharacterData& b)
{
    // Tuples compare from the left and false sorts before true, so members for whom `IsJoin` holds
    // come first whatever their generation. The phonetic name decides only between members whose
    // three keys are all equal.
    const auto keyOf = [](const CharacterData& member) {
        return std::tuple(!member.IsJoin(), member.GraduateAtForSort(), member.Generation);
    };
    return keyOf(a) != keyOf(b) ? keyOf(a) < keyOf(b) : CompareCollated(a.Phonetic, b.Phonetic) < 0;
}

} // namespace

ArchiveEntity::ArchiveEntity(std::vector<Ref<PlayerPhoto>> stills, std::vector<Ref<PlayerVoice>> voices,
                             std::vector<Ref<PlayerMovie>> movies, const std::vector<int>& archivePhotoIds,
                             std::vector<Ref<CharacterPlayerSettedArchivePhoto>> settedArchivePhotos)
    : stills(std::move(stills)),
      voices(std::move(voices)),
      movies(std::move(movies)),
      photoSelectIds(archivePhotoIds.begin(), archivePhotoIds.end()),
      settedArchivePhotos(std::move(settedArchivePhotos))
{
    // The parameters share the fields' names and have already been moved from, so these loops must
    // read through `this`.
    for (const auto& still : this->stills)
        stillIds.insert(still->photo_id);
    for (const auto& voice : this->voices)
        voiceIds.insert(voice->voice_id);
    for (const auto& movie : this->movies)
        movieIds.insert(movie->movie_id);
    if (archivePhotoIds.empty())
        SelectDefaultPhotos();
    IndexMasterData();
}

void ArchiveEntity::SelectDefaultPhotos()
{
    // Selections handed to the constructor are dropped here, so that no member ends up with both
    // an old entry and a default one.
    settedArchivePhotos.clear();
    for (const auto& photo : Table<ArchivePhotoData>().Where(&ArchivePhotoData::IsDefault, true)) {
        // A default has to be entered twice, as the member's selection and as an owned id, because
        // the two are looked up separately.
        settedArchivePhotos.push_back(New<CharacterPlayerSettedArchivePhoto>(photo->CharacterId, photo->Id));
        photoSelectIds.insert(photo->Id);
    }
}

void ArchiveEntity::IndexMasterData()
{
    movieMasterCache = GroupBy(Table<MovieData>().All(), &MovieData::TargetId);
    voiceMasterCache = GroupBy(Table<VoiceData>().All(), &VoiceData::TargetId);
    photoSelectMasterCache = GroupBy(Table<ArchivePhotoData>().All(), &ArchivePhotoData::CharacterId);
    for (const auto& photo : Table<PhotoData>().All()) {
        stillsByType[photo->PhotoType].push_back(photo);
        if (photo->PhotoType != PhotoType::Avatar)
            continue;
        const auto characters = photo->Characters();
        // Without this, a still with no members would be in no member list, as the loop below
        // would not run. A still of members 3 and 7 is filed under both.
        if (characters.empty())
            avatarStillCache[NoCharacter].push_back(photo);
        for (const auto& character : characters)
            avatarStillCache[character->Id].push_back(photo);
    }
}

void ArchiveEntity::ReceivedPresentItemMovie(const ItemUpdatedItem& item)
{
    // Without this check a movie received twice would get a second record, while the id set stayed
    // as it was.
    if (IsPossessionMovie(item.id))
        return;
    movies.push_back(New<PlayerMovie>(item.inserted_at, item.id));
    // The id must be in the set before the messages go out, since `IsHomeBadgeOn` counts the owned
    // movies through it.
    movieIds.insert(item.id);
    Broker::Publish(UpdateArchiveContentMessage{});
    Broker::Publish(ShowBadgeForHome{IsHomeBadgeOn()});
}

void ArchiveEntity::ReceivedPresentItemVoice(const ItemUpdatedItem& item)
{
    if (IsPossessionVoice(item.id))
        return;
    voices.push_back(New<PlayerVoice>(item.inserted_at, item.id));
    voiceIds.insert(item.id);
    // No home badge message follows here, because voices play no part in `IsHomeBadgeOn`.
    Broker::Publish(UpdateArchiveContentMessage{});
}

void ArchiveEntity::ReceivedPresentItemStill(const ItemUpdatedItem& item)
{
    if (IsPossessionStill(item.id))
        return;
    stills.push_back(New<PlayerPhoto>(item.inserted_at, item.id));
    stillIds.insert(item.id);
    Broker::Publish(UpdateArchiveContentMessage{});
}

void ArchiveEntity::ReceivedPresentItemArchivePhoto(const ItemUpdatedItem& item)
{
    // `insert` tells whether the id was new, so the check and the addition are one step. These
    // photos have no record list beside their ids.
    if (photoSelectIds.insert(item.id).second)
        Broker::Publish(UpdateArchiveContentMessage{});
}

bool ArchiveEntity::IsPossessionStill(int photoId) const
{
    return stillIds.contains(photoId);
}

bool ArchiveEntity::IsPossessionMovie(int movieId) const
{
    return movieIds.contains(movieId);
}

bool ArchiveEntity::IsPossessionVoice(int voiceId) const
{
    return voiceIds.contains(voiceId);
}

template <class T, class Predicate>
Rows<T> ArchiveEntity::OwnedAndValid(const Rows<T>& rows, Predicate matches) const
{
    return Where(rows, [&](const Row<T>& row) { return Owns(*row) && row->IsValid() && matches(*row); });
}

// The caller's test runs last, so that a costly one such as `IsRelated` is asked only of rows that
// are owned and valid.
template <class T, class Predicate>
Rows<T> ArchiveEntity::OwnedAndValid(Predicate matches) const
{
    return Table<T>().Where([&](const T& row) { return Owns(row) && row.IsValid() && matches(row); });
}

// The owned rows are counted among the valid ones, so `Owned` cannot exceed `Total`. Of 10
// matching rows with 2 not yet valid and 3 of the other 8 owned, the result is 3 of 8. An owned
// row that is not valid counts in neither number.
template <class T, class Predicate>
ArchiveCount ArchiveEntity::CountValid(Predicate matches) const
{
    const auto rows = Table<T>().Where([&](const T& row) { return matches(row) && row.IsValid(); });
    return {Count(rows, [&](const Row<T>& row) { return Owns(*row); }), Count(rows)};
}

std::optional<Rows<PhotoData>> ArchiveEntity::GetPossessionStills(PhotoType type, int characterId) const
{
    if (!IsDefined(type))
        return UnknownType(type);
    const auto isOfType = [&](const PhotoData& photo) { return photo.PhotoType == type; };
    if (type != PhotoType::Avatar)
        return OwnedAndValid<PhotoData>(isOfType);
    // The member's own list, not a copy of it: the badges ask this of every member.
    const Rows<PhotoData>* photos = avatarStillCache.Find(characterId);
    // A member without avatar stills has no entry in the cache and gets an empty list, not an
    // absent one. Here the default id of 0 means the stills that show no member, unlike in
    // `GetPossessionStillsAll`.
    return photos ? OwnedAndValid(*photos, isOfType) : Rows<PhotoData>();
}

int ArchiveEntity::CountPossessionAvatarStills(int characterId) const
{
    const Rows<PhotoData>* photos = avatarStillCache.Find(characterId);
    return photos ? Count(*photos, [&](const Row<PhotoData>& photo) { return Owns(*photo) && photo->IsValid(); }) : 0;
}

int ArchiveEntity::CountPossessionStills(PhotoType type) const
{
    // The local name hides the field: what is counted here are master rows, not player records.
    // `find` adds no key for a type without stills, which counts as 0.
    const auto stills = stillsByType.find(type);
    return stills != stillsByType.end()
               ? Count(stills->second, [&](const Row<PhotoData>& photo) { return Owns(*photo) && photo->IsValid(); })
               : 0;
}

std::optional<Rows<MovieData>> ArchiveEntity::GetPosseissionMovies(MovieType type, int characterId) const
{
    if (type != MovieType::character && type != MovieType::other)
        return UnknownType(type);
    // The cache groups movies by target whatever their type, so the type test below is needed for
    // both sources. The member id is ignored for `other`.
    const auto rows =
        type == MovieType::character ? movieMasterCache.GetOrDefault(characterId) : Table<MovieData>().All();
    return OwnedAndValid(rows, [&](const MovieData& movie) { return movie.MovieType == type; });
}

std::optional<Rows<VoiceData>> ArchiveEntity::GetPosseissionVoices(VoiceType type, int characterId) const
{
    if (!IsDefined(type))
        return UnknownType(type);
    // As with movies, only the `character` type looks at the member id; any other type is picked
    // out of the whole table.
    const auto rows =
        type == VoiceType::character ? voiceMasterCache.GetOrDefault(characterId) : Table<VoiceData>().All();
    return OwnedAndValid(rows, [&](const VoiceData& voice) { return voice.VoiceType == type; });
}

Rows<PhotoData> ArchiveEntity::GetPossessionStillsAll(int characterId) const
{
    return OwnedAndValid<PhotoData>(
        [&](const PhotoData& photo) { return characterId == NoCharacter || IsRelated(photo, characterId); });
}

Rows<MovieData> ArchiveEntity::GetPossessionMoviesAll(int characterId, bool isSettableHome) const
{
    // Both arguments only narrow the list. With `isSettableHome` false, settable movies are still
    // included.
    return OwnedAndValid<MovieData>([&](const MovieData& movie) {
        return (characterId == NoCharacter || movie.TargetId == characterId) &&
               (!isSettableHome || movie.IsSettableHome);
    });
}

Rows<PhotoData> ArchiveEntity::GetPossessionOgStillsAll() const
{
    // One member who passes `IsOgValid` is enough, so a still shared with others who do not pass
    // is listed too.
    return OwnedAndValid<PhotoData>([](const PhotoData& photo) {
        return photo.PhotoType == PhotoType::Avatar &&
               Any(photo.Characters(), [](const auto& member) { return IsOgValid(*member); });
    });
}

ArchiveCount ArchiveEntity::GetMovieCount(bool isOther, int characterId) const
{
    // A member's count takes in the `center` movies aimed at that member as well. With `isOther`
    // the member id is not read.
    return CountValid<MovieData>([&](const MovieData& movie) {
        if (isOther)
            return movie.MovieType == MovieType::other;
        return (movie.MovieType == MovieType::character || movie.MovieType == MovieType::center) &&
               movie.TargetId == characterId;
    });
}

ArchiveCount ArchiveEntity::GetVoiceCount(bool isOther, int characterId) const
{
    return CountValid<VoiceData>([&](const VoiceData& voice) {
        if (isOther)
            return voice.VoiceType == VoiceType::other;
        return voice.VoiceType == VoiceType::character && voice.TargetId == characterId;
    });
}

ArchiveCount ArchiveEntity::GetStillCount(bool isOther, int characterId) const
{
    // The type is tested before `IsRelated`, so the link table is searched only for avatar stills.
    return CountValid<PhotoData>([&](const PhotoData& photo) {
        if (isOther)
            return photo.PhotoType == PhotoType::Other;
        return photo.PhotoType == PhotoType::Avatar && IsRelated(photo, characterId);
    });
}

Rows<MovieData> ArchiveEntity::GetSettableHomeMovies() const
{
    // `IsEyecatch` divides this list from the next, so a movie is in at most one of them and
    // `IsHomeBadgeOn` does not count it twice.
    return Table<MovieData>().Where(
        [&](const MovieData& movie) { return !movie.IsEyecatch() && movie.IsSettableHome && Owns(movie); });
}

Rows<MovieData> ArchiveEntity::GetPossessionEyecatchMovies() const
{
    return Table<MovieData>().Where([&](const MovieData& movie) { return movie.IsEyecatch() && Owns(movie); });
}

bool ArchiveEntity::IsHomeBadgeOn() const
{
    using namespace StoredSettingsKeys;
    // The sum of what is available is set against the sum of the stored counts. With 5 tunes, 2
    // eyecatch movies and 3 other home movies there are 10, so stored counts of 5, 2 and 2 light
    // the badge. Tunes are counted from their table with no ownership test.
    const int available = Count(Table<SwitchBgmData>(), &SwitchBgmData::IsHomePlayTarget) +
                          Count(GetPossessionEyecatchMovies()) + Count(GetSettableHomeMovies());
    const int seen = StoredSettings::GetInt(HomeVisualMenuMovieTabBadge()) + StoredSettings::GetInt(HomeBgmBadge()) +
                     StoredSettings::GetInt(HomeVisualMenuEyecatchTabBadge());
    return seen < available;
}

Rows<ArchivePhotoData> ArchiveEntity::GetPossesionPhotoSelects(int characterId) const
{
    return Where(photoSelectMasterCache.GetOrDefault(characterId),
                 [&](const auto& photo) { return IsPossessionPhotoSelelct(photo->Id); });
}

bool ArchiveEntity::CanSelectPhotoMenu(int characterId) const
{
    // This counts the photos that the tables hold for the member, owned or not. With a single one
    // there is nothing to choose between.
    return photoSelectMasterCache.GetOrDefault(characterId).size() > 1;
}

int ArchiveEntity::GetSelectPhotoId(int characterId) const
{
    const auto selection =
        FindEquals(settedArchivePhotos, &CharacterPlayerSettedArchivePhoto::character_id, characterId);
    return selection ? selection->setted_archive_photo_id : 0;
}

int ArchiveEntity::GetSelectPhotoNumber(int characterId) const
{
    // A selected id that the table lacks gives 0 as well.
    const auto photo = Table<ArchivePhotoData>().FirstOrDefault(GetSelectPhotoId(characterId));
    return photo ? photo->Number : 0;
}

void ArchiveEntity::UpdatePhotoSelect(int photoId)
{
    // The member is taken from the photo's row, so an id without a row is logged and changes no
    // selection.
    const auto photo = Table<ArchivePhotoData>().FirstOrDefaultWithErrorLog(photoId);
    if (!photo)
        return;
    // Changing the entry in place keeps each member to one selection; only a member without one
    // gets a new entry.
    if (const auto selection =
            FindEquals(settedArchivePhotos, &CharacterPlayerSettedArchivePhoto::character_id, photo->CharacterId))
        selection->setted_archive_photo_id = photoId;
    else
        settedArchivePhotos.push_back(New<CharacterPlayerSettedArchivePhoto>(photo->CharacterId, photoId));
}

void ArchiveEntity::InitializeRank(const ArchiveIndexResponse& response)
{
    // Each rank is paired with its member's row once, so that the sort does not look rows up at
    // every comparison.
    const auto members = Select(response.player_character_ranks, [](const auto& rank) {
        return std::pair(rank, Table<CharacterData>().FirstOrDefaultWithErrorLog(rank->character_id));
    });
    const auto ordered =
        Sorted(members, [](const auto& a, const auto& b) { return IsListedBefore(*a.second, *b.second); });
    OrderCharacterRanks = Select(ordered, [](const auto& member) { return member.first; });
}

void ArchiveEntity::UpdateRank(const Ref<CharacterPlayerCharacterRank>& rank)
{
    // The new rank takes the old one's place. No sorting is needed, because the order rests on the
    // member's own data and not on the rank.
    if (const int index = GetIndex(rank->character_id); index >= 0)
        OrderCharacterRanks[index] = rank;
}

int ArchiveEntity::GetIndex(int characterId) const
{
    return FindIndex(OrderCharacterRanks, [&](const auto& rank) { return rank->character_id == characterId; });
}

Ref<CharacterPlayerCharacterRank> ArchiveEntity::GetCharacterRank(int characterId) const
{
    // An unlisted member has the index -1, for which `AtOrDefault` gives an empty result.
    return IsOpenArchiveCharacter(characterId) ? AtOrDefault(OrderCharacterRanks, GetIndex(characterId)) : nullptr;
}

} // namespace Orvel
