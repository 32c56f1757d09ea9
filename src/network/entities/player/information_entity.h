#pragma once

#include "engine/scene/lifetime.h"
#include "network/apis/player/announcement.h"
#include "network/entity_repository.h"

#include <functional>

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

    /// Loads the page after the first `length`. When there is none, it sends nothing and never calls back.
    void AddInformationRequest(InformationMenuType menuType, int length, Owner owner,
                               std::function<void()> finishCallback);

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
