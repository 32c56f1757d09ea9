#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/lifetime.h"
#include "network/apis/player/announcement.h"
#include "network/entity_repository.h"

namespace Orvel {

NAMED_ENUM(InformationMenuType, All, EventCampaign, Update, Important);

/// The `AnnouncementTag` values that the server filters the list by.
std::vector<int> ToTags(InformationMenuType menuType);

/// The operators' announcements: four lists, each loaded a page at a time, and their pictures.
class InformationEntity : public Entity<InformationEntity> {
public:
    InformationEntity(std::vector<Ref<AnnouncementPopupImage>> popupImages,
                      const std::vector<Ref<AnnouncementAnnouncementBanner>>& banners,
                      const AnnouncementTopResponseAnnouncements& announcements);

    void UpdateAnnouncements(const std::vector<Ref<AnnouncementAnnouncementBanner>>& banners,
                             const AnnouncementTopResponseAnnouncements& announcements);

    bool HasAnnouncements() const;
    /// As far as it is loaded.
    std::vector<Ref<AnnouncementAnnouncement>> GetList(InformationMenuType menuType) const;
    /// The full length.
    int GetCount(InformationMenuType menuType) const;

    /// Loads the page after the first `length` into its list, and says whether one came. Where there is none it sends
    /// nothing; where the request is given up it throws `RequestFailed`. Await it from a routine of `owner`'s own.
    RoutineOf<bool> LoadPageAfter(InformationMenuType menuType, int length, Owner owner);

    /// Shown after the login.
    std::vector<Ref<AnnouncementPopupImage>> LoginInfoImages;
    std::vector<Ref<AnnouncementAnnouncementBanner>> TopBanners;

private:
    Ref<AnnouncementAnnouncementsByTag> ListOf(InformationMenuType menuType) const;

    Ref<AnnouncementAnnouncementsByTag> tagInformationAll;
    Ref<AnnouncementAnnouncementsByTag> tagEventAndCampaign;
    Ref<AnnouncementAnnouncementsByTag> tagUpdate;
    Ref<AnnouncementAnnouncementsByTag> tagImportant;
};

} // namespace Orvel
