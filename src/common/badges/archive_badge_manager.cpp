/*
 * Works out which archive badges are lit by comparing what the player owns now with what was
 * recorded when she last looked. Lists of seen ids mark single items, while stored counts light a
 * member or a menu entry once the present count passes them. OnWake has to run first, since it
 * loads the lists and gives them the keys that later saves use. A badge's check and its update
 * share the counting helpers at the top, which keeps the two numbers comparable. Count updates
 * save first and publish afterwards, because whoever hears the message reads the records again.
 */
#include "common/badges/archive_badge_manager.h"

#include "base/containers/collections.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings_json.h"
#include "masterdata/events/home_event.h"
#include "masterdata/item_rules.h"
#include "masterdata/tables/media/music.h"
#include "masterdata/units/character.h"
#include "messages/archive_messages.h"
#include "messages/badge_messages.h"
#include "network/entities/player/archive_entity.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_standing.h"
#include "network/entities/units/center_photo_entity.h"

namespace Orvel {
namespace {

namespace Keys = StoredSettingsKeys;

/// Answers whether anything was stored.
template <class List>
bool Load(List& list, Keys::WorldKey key)
{
    const Ref<List> stored = StoredSettingsJson::GetPrefs<List>(key());
    list = stored ? *stored : List();
    // The key is not among the list's FIELDS, so the assignment above has just replaced it with
    // the default one. It must be set last, or Save and Delete would work on the wrong entry.
    list.key = key;
    return stored != nullptr;
}

template <class List>
void Save(const List& list)
{
    StoredSettingsJson::SetPrefs(list.key(), list);
    StoredSettings::Save();
}

Ref<ArchiveEntity> Archive()
{
    return EntityRepository::Get<ArchiveEntity>();
}

// When the archive gives no rows the result is an empty set, so callers can count or search it
// without a check. Voices and Movies below do the same.
Rows<PhotoData> Stills(PhotoType type, int characterId = 0)
{
    return Archive()->GetPossessionStills(type, characterId).value_or(Rows<PhotoData>());
}

Rows<VoiceData> Voices(VoiceType type, int characterId = 0)
{
    return Archive()->GetPosseissionVoices(type, characterId).value_or(Rows<VoiceData>());
}

Rows<MovieData> Movies(MovieType type, int characterId = 0)
{
    return Archive()->GetPosseissionMovies(type, characterId).value_or(Rows<MovieData>());
}

// Movies, voices and avatar stills go into one sum: 2 movies, 3 voices and 4 stills give 9. The
// badge can therefore tell that something was added, but not of which kind.
int CharacterContent(int characterId)
{
    return Count(Movies(MovieType::character, characterId)) + Count(Voices(VoiceType::character, characterId)) +
           Archive()->CountPossessionAvatarStills(characterId);
}

// Goes through the whole photo table and asks the archive about the member's photos only, as the
// member is compared first.
int OwnedArchivePhotos(int characterId)
{
    const auto archive = Archive();
    return Count(Table<ArchivePhotoData>(), [&](const ArchivePhotoData& photo) {
        return photo.CharacterId == characterId && archive->IsPossessionPhotoSelelct(photo.Id);
    });
}

int OwnedStills(PhotoType first, PhotoType second)
{
    const auto archive = Archive();
    return archive->CountPossessionStills(first) + archive->CountPossessionStills(second);
}

int MemoriaContent()
{
    return OwnedStills(PhotoType::Memoria, PhotoType::SubUnitMemoria);
}

int SpecialContent()
{
    return OwnedStills(PhotoType::Special, PhotoType::Other);
}

// PhotoType::Other counts here and in SpecialContent as well, so a new still of that type raises
// both numbers.
int OtherAlbumContent()
{
    return Count(Movies(MovieType::other)) + Count(Voices(VoiceType::other)) + Count(Stills(PhotoType::Other));
}

// Ownership plays no part: a movie counts as soon as its table entry is valid.
int ExtraMovies()
{
    return Count(Table<HomeMovieData>(), &HomeMovieData::IsValid);
}

// An event live counts as the player's once she possesses its battle music.
bool HasSongOf(const EventLiveDemoData& live)
{
    return ToPossession(ItemType::music, live.BattleMusicId) > 0;
}

int EventLives()
{
    return Count(Table<EventLiveDemoData>(), HasSongOf);
}

const OrderedMap<int, int>& CenterPhotoCounts()
{
    return EntityRepository::Get<CenterPhotoEntity>()->PossessionCounts();
}

// Only growth lights a badge. With 5 stored, a count of 6 is new, while 5 or 4 is not.
bool HasGrown(Keys::WorldKey key, int count)
{
    return StoredSettings::GetInt(key()) < count;
}

} // namespace

REGISTER_COMPONENT(ArchiveBadgeManager);

// Says only that the id was not recorded. Whether the item exists or is owned is for the caller to
// check.
bool ArchiveBadgeManager::BadgeInfoList::IsNew(int id) const
{
    return !Contains(infoList, id);
}

// A known id returns early, which keeps the list free of duplicates and spares a write to the
// settings.
void ArchiveBadgeManager::BadgeInfoList::AddId(int id)
{
    if (!IsNew(id))
        return;
    infoList.push_back(id);
    Save(*this);
}

// Memory and storage are cleared together; otherwise the next AddId would write the old ids back.
void ArchiveBadgeManager::BadgeInfoList::Delete()
{
    infoList.clear();
    Forget(key);
}

int ArchiveBadgeManager::CharacterContentCountList::GetContentCount(int characterId) const
{
    return FindEquals(countList, &CharacterContentCount::characterId, characterId).contentCount;
}

// Changes the list in memory only, adding an entry for a member who has none. The caller must Save
// it if the count is to last.
void ArchiveBadgeManager::CharacterContentCountList::Update(int characterId, int count)
{
    const int index = FindIndex(countList, [&](const auto& entry) { return entry.characterId == characterId; });
    if (index < 0)
        countList.push_back({characterId, count});
    else
        countList[index].contentCount = count;
}

void ArchiveBadgeManager::CharacterContentCountList::Delete()
{
    countList.clear();
    Forget(key);
}

// Loads what has been seen and starts to listen for archive changes. The photo selection is the
// one list that needs a starting value. That value is not saved here, so it is worked out again at
// each wake until UpdateCharacterPhotoSelectBadge first stores the list. With 1 default photo out
// of 3 owned, the badge is lit, as 1 is less than 3.
void ArchiveBadgeManager::OnWake()
{
    Load(stillBadgeInfoList, Keys::ArchiveStillBadgeInfoList);
    Load(movieBadgeInfoList, Keys::ArchiveMovieBadgeInfoList);
    Load(voiceBadgeInfoList, Keys::ArchiveVoiceBadgeInfoList);
    Load(extraMovieBadgeInfoList, Keys::ArchiveExtraMovieBadgeInfoList);
    Load(eventLiveBadgeInfoList, Keys::ArchiveEventLiveBadgeInfoList);
    Load(contentCountList, Keys::ArchiveCharacterContentCountList);
    if (!Load(photoSelectList, Keys::ArchiveCharacterPhotoSelectList)) {
        // The photos that a member starts with are nothing new.
        for (const auto& [characterId, photos] :
             GroupBy(Table<ArchivePhotoData>().All(), &ArchivePhotoData::CharacterId))
            photoSelectList.Update(characterId, Count(photos, &ArchivePhotoData::IsDefault));
    }
    Load(centerPhotoList, Keys::CenterPhotoList);

    Broker::Receive<UpdateArchiveContentMessage>().Subscribe(this, [this] { UpdateGlobalBadge(); });
}

// An id that the movie table does not hold is never new.
bool ArchiveBadgeManager::IsExtraMovieBadgeInfoList(int movieId) const
{
    return Table<HomeMovieData>().FirstOrDefault(movieId) && extraMovieBadgeInfoList.IsNew(movieId);
}

bool ArchiveBadgeManager::IsNewEventLiveBadgeInfoList(int eventLiveDemoId) const
{
    const auto live = Table<EventLiveDemoData>().FirstOrDefault(eventLiveDemoId);
    return live && HasSongOf(*live) && eventLiveBadgeInfoList.IsNew(eventLiveDemoId);
}

// The rows come from the archive's possessions, so a still that is not owned cannot light this.
// One unseen id is enough.
bool ArchiveBadgeManager::IsNewStillBadgeInfoList(PhotoType photoType, int characterId) const
{
    return Any(Stills(photoType, characterId), [this](const auto& still) { return IsStillBadgeInfoList(still->Id); });
}

bool ArchiveBadgeManager::IsNewVoiceBadgeInfoList(VoiceType voiceType, int characterId) const
{
    return Any(Voices(voiceType, characterId), [this](const auto& voice) { return IsVoiceBadgeInfoList(voice->Id); });
}

bool ArchiveBadgeManager::IsNewMovieBadgeInfoList(MovieType movieType, int characterId) const
{
    return Any(Movies(movieType, characterId), [this](const auto& movie) { return IsMovieBadgeInfoList(movie->Id); });
}

// A member whose archive is not open shows no badge, however much of her content is owned.
bool ArchiveBadgeManager::IsCharacterContentCountBadge(int characterId) const
{
    return IsOpenArchiveCharacter(characterId) &&
           contentCountList.GetContentCount(characterId) < CharacterContent(characterId);
}

// Records the present total as seen. Recounting here, and not taking a number from the caller,
// makes the check above false right afterwards.
void ArchiveBadgeManager::UpdateCharacterContentCountBadge(int characterId)
{
    contentCountList.Update(characterId, CharacterContent(characterId));
    Save(contentCountList);
    UpdateGlobalBadge();
}

// A member with a single photo in the table offers no choice, so she gets no badge.
bool ArchiveBadgeManager::IsCharacterPhotoSelectBadge(int characterId) const
{
    return IsOpenArchiveCharacter(characterId) &&
           Count(Table<ArchivePhotoData>().Where(&ArchivePhotoData::CharacterId, characterId)) > 1 &&
           photoSelectList.GetContentCount(characterId) < OwnedArchivePhotos(characterId);
}

void ArchiveBadgeManager::UpdateCharacterPhotoSelectBadge(int characterId)
{
    // An unchanged count needs neither a write nor a new message.
    const int owned = OwnedArchivePhotos(characterId);
    if (owned == photoSelectList.GetContentCount(characterId))
        return;
    photoSelectList.Update(characterId, owned);
    Save(photoSelectList);
    UpdateGlobalBadge();
}

// Gives the count that was last recorded as seen, not the number owned now.
int ArchiveBadgeManager::GetCharacterPhotoSelectCount(int characterId) const
{
    return IsOpenArchiveCharacter(characterId) ? photoSelectList.GetContentCount(characterId) : 0;
}

bool ArchiveBadgeManager::IsOgBadge(int characterId) const
{
    return Any(Table<CharacterData>(), [&](const CharacterData& member) {
        return (characterId == 0 || member.Id == characterId) && IsOgValid(member) &&
               contentCountList.GetContentCount(member.Id) < Archive()->CountPossessionAvatarStills(member.Id);
    });
}

// Find gives null for a member without an entry in the counts, and she then has no badge.
bool ArchiveBadgeManager::IsCharacterCenterPhotoBadge(int characterId) const
{
    const int* owned = CenterPhotoCounts().Find(characterId);
    return owned && centerPhotoList.GetContentCount(characterId) < *owned;
}

// Tells the listeners of the centre photo badge and leaves the archive's global badge alone.
// PlayerProfileBadgeHandler answers the message by asking IsAllCenterPhotoBadge, so the list must
// hold the new count before Publish.
void ArchiveBadgeManager::UpdateCenterPhotoBadge(int characterId)
{
    const int* owned = CenterPhotoCounts().Find(characterId);
    if (!owned)
        return;
    centerPhotoList.Update(characterId, *owned);
    Save(centerPhotoList);
    Broker::Publish(ShowBadgeForCenterPhoto{characterId});
}

// True as soon as one member has an unseen centre photo, in spite of the All in its name.
bool ArchiveBadgeManager::IsAllCenterPhotoBadge() const
{
    return Any(CenterPhotoCounts().Keys(),
               [this](int characterId) { return IsCharacterCenterPhotoBadge(characterId); });
}

bool ArchiveBadgeManager::IsMemoriaBadge() const
{
    return HasGrown(Keys::ArchiveMemoriaBadge, MemoriaContent());
}

void ArchiveBadgeManager::UpdateMemoriaBadge()
{
    StoreMenuCount(Keys::ArchiveMemoriaBadge, MemoriaContent());
}

bool ArchiveBadgeManager::IsSpecialBadge() const
{
    return HasGrown(Keys::ArchiveSpecialBadge, SpecialContent());
}

void ArchiveBadgeManager::UpdateSpecialBadge()
{
    StoreMenuCount(Keys::ArchiveSpecialBadge, SpecialContent());
}

bool ArchiveBadgeManager::IsOtherAlbumBadge() const
{
    return HasGrown(Keys::ArchiveOtherAlbumBadge, OtherAlbumContent());
}

void ArchiveBadgeManager::UpdateOtherAlbumBadge()
{
    StoreMenuCount(Keys::ArchiveOtherAlbumBadge, OtherAlbumContent());
}

// Compares counts, apart from the ids in extraMovieBadgeInfoList: AddExtraMovieId does not put
// this badge out, UpdateExtraMovieBadge does. The event lives below are split the same way.
bool ArchiveBadgeManager::IsExtraMovieBadge() const
{
    return HasGrown(Keys::ArchiveExtraMovieBadge, ExtraMovies());
}

void ArchiveBadgeManager::UpdateExtraMovieBadge()
{
    StoreMenuCount(Keys::ArchiveExtraMovieBadge, ExtraMovies());
}

bool ArchiveBadgeManager::IsEventLiveBadge() const
{
    return HasGrown(Keys::ArchiveEventLiveBadge, EventLives());
}

void ArchiveBadgeManager::UpdateEventLiveBadge()
{
    StoreMenuCount(Keys::ArchiveEventLiveBadge, EventLives());
}

// Centre photos are left out, as they belong to the player's badge. The members are checked first,
// and the first lit badge ends the search.
bool ArchiveBadgeManager::IsGlobalBadge() const
{
    const bool hasMemberBadge = Any(Table<CharacterData>(), [this](const CharacterData& member) {
        return IsCharacterContentCountBadge(member.Id) || IsCharacterPhotoSelectBadge(member.Id);
    });
    return hasMemberBadge || IsMemoriaBadge() || IsSpecialBadge() || IsExtraMovieBadge() || IsEventLiveBadge() ||
           IsOgBadge(0);
}

void ArchiveBadgeManager::UpdateGlobalBadge() const
{
    Broker::Publish(ShowBadgeForArchive{{IsGlobalBadge()}});
}

// The count has to be stored before the global badge is worked out, because IsGlobalBadge reads it
// back through HasGrown.
void ArchiveBadgeManager::StoreMenuCount(Key key, int count) const
{
    StoredSettings::SetInt(key(), count);
    StoredSettings::Save();
    UpdateGlobalBadge();
}

// Removes the stored value and publishes nothing, so a badge on screen keeps its state until the
// next update.
void ArchiveBadgeManager::Forget(Key key)
{
    StoredSettings::DeleteKey(key());
    StoredSettings::Save();
}

} // namespace Orvel
