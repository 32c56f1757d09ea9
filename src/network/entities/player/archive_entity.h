#pragma once

#include "base/containers/ordered_map.h"
#include "masterdata/tables/media/movies.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/units/voice.h"
#include "network/apis/player/appearance_records.h"
#include "network/entity_repository.h"

#include <set>
#include <unordered_map>
#include <unordered_set>

namespace Orvel {

struct ArchiveIndexResponse;

/// How much of one kind of content the player has collected.
struct ArchiveCount {
    int Owned = 0;
    int Total = 0;

    bool operator==(const ArchiveCount&) const = default;
};

/// The stills, voices, movies and member photos that the player has collected, and the members' ranks.
///
/// A list or a count leaves out the rows that have not started yet, unless it says otherwise.
class ArchiveEntity : public Entity<ArchiveEntity> {
public:
    /// With no archive photo ids, each member's default photo is owned and selected.
    ArchiveEntity(std::vector<Ref<PlayerPhoto>> stills, std::vector<Ref<PlayerVoice>> voices,
                  std::vector<Ref<PlayerMovie>> movies, const std::vector<int>& archivePhotoIds,
                  std::vector<Ref<CharacterPlayerSettedArchivePhoto>> settedArchivePhotos);

    const std::vector<Ref<PlayerPhoto>>& Stills() const { return stills; }
    const std::vector<Ref<PlayerVoice>>& Voices() const { return voices; }
    const std::vector<Ref<PlayerMovie>>& Movies() const { return movies; }

    void ReceivedPresentItemMovie(const ItemUpdatedItem& item);
    void ReceivedPresentItemVoice(const ItemUpdatedItem& item);
    void ReceivedPresentItemStill(const ItemUpdatedItem& item);
    void ReceivedPresentItemArchivePhoto(const ItemUpdatedItem& item);

    bool IsPossessionStill(int photoId) const;
    bool IsPossessionMovie(int movieId) const;
    bool IsPossessionVoice(int voiceId) const;
    bool IsPossessionPhotoSelelct(int photoSelectId) const { return photoSelectIds.contains(photoSelectId); }

    /// Nothing, after an error, for a type that has no list. The member counts only for the types that belong to one.
    std::optional<Rows<PhotoData>> GetPossessionStills(PhotoType type, int characterId = 0) const;
    /// How many of `GetPossessionStills(PhotoType::Avatar, characterId)` there are, without listing them.
    int CountPossessionAvatarStills(int characterId) const;
    /// How many stills of the type the player owns that have started, without listing them.
    int CountPossessionStills(PhotoType type) const;
    std::optional<Rows<MovieData>> GetPosseissionMovies(MovieType type, int characterId = 0) const;
    std::optional<Rows<VoiceData>> GetPosseissionVoices(VoiceType type, int characterId = 0) const;

    /// Member 0 stands for all of them.
    Rows<PhotoData> GetPossessionStillsAll(int characterId = 0) const;
    Rows<MovieData> GetPossessionMoviesAll(int characterId = 0, bool isSettableHome = false) const;
    /// The avatar stills of members who have graduated.
    Rows<PhotoData> GetPossessionOgStillsAll() const;

    /// Of one member, or with `isOther` of what belongs to none.
    ArchiveCount GetMovieCount(bool isOther, int characterId = 0) const;
    ArchiveCount GetVoiceCount(bool isOther, int characterId = 0) const;
    ArchiveCount GetStillCount(bool isOther, int characterId = 0) const;

    /// These two include rows that have not started.
    Rows<MovieData> GetSettableHomeMovies() const;
    Rows<MovieData> GetPossessionEyecatchMovies() const;
    /// The home visual menu has something that the player has not seen.
    bool IsHomeBadgeOn() const;

    Rows<ArchivePhotoData> GetPossesionPhotoSelects(int characterId) const;
    bool CanSelectPhotoMenu(int characterId) const;
    /// These two are 0 for a member with no selection.
    int GetSelectPhotoId(int characterId) const;
    int GetSelectPhotoNumber(int characterId) const;
    void UpdatePhotoSelect(int photoId);

    void InitializeRank(const ArchiveIndexResponse& response);
    /// Does nothing for a member who is not listed.
    void UpdateRank(const Ref<CharacterPlayerCharacterRank>& rank);
    /// -1 for a member who is not listed.
    int GetIndex(int characterId) const;
    /// Empty also while the member's archive is not open.
    Ref<CharacterPlayerCharacterRank> GetCharacterRank(int characterId) const;

    /// In the order shown. Empty until the archive's index has been fetched.
    std::vector<Ref<CharacterPlayerCharacterRank>> OrderCharacterRanks;

private:
    void SelectDefaultPhotos();
    void IndexMasterData();

    bool Owns(const PhotoData& photo) const { return IsPossessionStill(photo.Id); }
    bool Owns(const MovieData& movie) const { return IsPossessionMovie(movie.Id); }
    bool Owns(const VoiceData& voice) const { return IsPossessionVoice(voice.Id); }
    template <class T, class Predicate>
    Rows<T> OwnedAndValid(const Rows<T>& rows, Predicate matches) const;
    /// The same over the whole table, without a row handle for what does not match.
    template <class T, class Predicate>
    Rows<T> OwnedAndValid(Predicate matches) const;
    template <class T, class Predicate>
    ArchiveCount CountValid(Predicate matches) const;

    std::vector<Ref<PlayerPhoto>> stills;
    std::vector<Ref<PlayerVoice>> voices;
    std::vector<Ref<PlayerMovie>> movies;
    // The ids of those three, for the ownership questions that every list asks of each row.
    std::unordered_set<int> stillIds;
    std::unordered_set<int> voiceIds;
    std::unordered_set<int> movieIds;
    std::set<int> photoSelectIds;
    std::vector<Ref<CharacterPlayerSettedArchivePhoto>> settedArchivePhotos;

    // By member id, as the tables stood when this was made.
    OrderedMap<int, Rows<MovieData>> movieMasterCache;
    /// Only the avatar stills, which are all that is asked of a member's stills.
    OrderedMap<int, Rows<PhotoData>> avatarStillCache;
    /// Every still by its type.
    std::unordered_map<PhotoType, Rows<PhotoData>> stillsByType;
    OrderedMap<int, Rows<VoiceData>> voiceMasterCache;
    OrderedMap<int, Rows<ArchivePhotoData>> photoSelectMasterCache;
};

} // namespace Orvel
