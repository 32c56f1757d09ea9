#pragma once

#include "core/settings/stored_settings_keys.h"
#include "engine/scene/component.h"
#include "masterdata/tables/media/movies.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/units/voice.h"

namespace Orvel {

/// Decides the archive's badges, from what the player owns and what she has seen of it in this world. It is found
/// through the locator.
///
/// An `Add...` or `Update...Badge` records that something has been seen, and saves that at once.
class ArchiveBadgeManager final : public Component {
public:
    // Whether one item is new.
    bool IsStillBadgeInfoList(int stillId) const { return stillBadgeInfoList.IsNew(stillId); }
    bool IsVoiceBadgeInfoList(int voiceId) const { return voiceBadgeInfoList.IsNew(voiceId); }
    bool IsMovieBadgeInfoList(int movieId) const { return movieBadgeInfoList.IsNew(movieId); }
    bool IsExtraMovieBadgeInfoList(int movieId) const;
    bool IsNewEventLiveBadgeInfoList(int eventLiveDemoId) const;

    // Whether any owned item of a kind is.
    bool IsNewStillBadgeInfoList(PhotoType photoType, int characterId = 0) const;
    bool IsNewVoiceBadgeInfoList(VoiceType voiceType, int characterId = 0) const;
    bool IsNewMovieBadgeInfoList(MovieType movieType, int characterId = 0) const;

    void AddStillId(int id) { stillBadgeInfoList.AddId(id); }
    void AddVoiceId(int id) { voiceBadgeInfoList.AddId(id); }
    void AddMovieId(int id) { movieBadgeInfoList.AddId(id); }
    void AddExtraMovieId(int id) { extraMovieBadgeInfoList.AddId(id); }
    void AddEventLiveId(int id) { eventLiveBadgeInfoList.AddId(id); }

    bool IsCharacterContentCountBadge(int characterId) const;
    void UpdateCharacterContentCountBadge(int characterId);
    bool IsCharacterPhotoSelectBadge(int characterId) const;
    void UpdateCharacterPhotoSelectBadge(int characterId);
    int GetCharacterPhotoSelectCount(int characterId) const;
    /// Member 0 stands for any.
    bool IsOgBadge(int characterId) const;
    bool IsCharacterCenterPhotoBadge(int characterId) const;
    void UpdateCenterPhotoBadge(int characterId);
    bool IsAllCenterPhotoBadge() const;

    bool IsMemoriaBadge() const;
    void UpdateMemoriaBadge();
    bool IsSpecialBadge() const;
    void UpdateSpecialBadge();
    bool IsOtherAlbumBadge() const;
    void UpdateOtherAlbumBadge();
    bool IsExtraMovieBadge() const;
    void UpdateExtraMovieBadge();
    bool IsEventLiveBadge() const;
    void UpdateEventLiveBadge();

    /// The one in the global menu.
    bool IsGlobalBadge() const;
    void UpdateGlobalBadge() const;

    // Each forgets what has been seen of one kind.
    void DeleteStillBadgeInfoList() { stillBadgeInfoList.Delete(); }
    void DeleteVoiceBadgeInfoList() { voiceBadgeInfoList.Delete(); }
    void DeleteMovieBadgeInfoList() { movieBadgeInfoList.Delete(); }
    void DeleteExtraMovieBadgeInfoList() { extraMovieBadgeInfoList.Delete(); }
    void DeleteEventLiveBadgeInfoList() { eventLiveBadgeInfoList.Delete(); }
    void DeleteCharacterContentCountList() { contentCountList.Delete(); }
    void DeleteCharacterPhotoSelectList() { photoSelectList.Delete(); }
    void DeleteCenterPhotoList() { Forget(StoredSettingsKeys::CenterPhotoList); }
    void DeleteMemoriaBadge() { Forget(StoredSettingsKeys::ArchiveMemoriaBadge); }
    void DeleteSpecialBadge() { Forget(StoredSettingsKeys::ArchiveSpecialBadge); }
    void DeleteOtherAlbumBadge() { Forget(StoredSettingsKeys::ArchiveOtherAlbumBadge); }
    void DeleteExtraMovieBadge() { Forget(StoredSettingsKeys::ArchiveExtraMovieBadge); }
    void DeleteEventLiveBadge() { Forget(StoredSettingsKeys::ArchiveEventLiveBadge); }

    void OnWake() override;

private:
    using Key = StoredSettingsKeys::WorldKey;

    /// The ids that have been seen.
    struct BadgeInfoList {
        Key key{""};
        std::vector<int> infoList;
        FIELDS(infoList)

        bool IsNew(int id) const;
        void AddId(int id);
        void Delete();
    };

    struct CharacterContentCount {
        int characterId = 0;
        int contentCount = 0;
        FIELDS(characterId, contentCount)
    };

    /// How much the player had of each member when she last looked.
    struct CharacterContentCountList {
        Key key{""};
        std::vector<CharacterContentCount> countList;
        FIELDS(countList)

        int GetContentCount(int characterId) const;
        void Update(int characterId, int count);
        void Delete();
    };

    static void Forget(Key key);
    void StoreMenuCount(Key key, int count) const;

    BadgeInfoList stillBadgeInfoList;
    BadgeInfoList voiceBadgeInfoList;
    BadgeInfoList movieBadgeInfoList;
    BadgeInfoList extraMovieBadgeInfoList;
    BadgeInfoList eventLiveBadgeInfoList;
    CharacterContentCountList photoSelectList;
    CharacterContentCountList contentCountList;
    CharacterContentCountList centerPhotoList;
};

} // namespace Orvel
