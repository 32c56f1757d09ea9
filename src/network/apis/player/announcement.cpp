/*
 * Registers the announcement endpoints and hands the top page's banners and lists to
 * InformationEntity as soon as the response is read.
 */
#include "network/apis/player/announcement.h"

#include "network/endpoint.h"
#include "network/entities/player/information_entity.h"

namespace Orvel {

REGISTER_ENDPOINT(AnnouncementTopRequest);
REGISTER_ENDPOINT(AnnouncementTopListRequest);
REGISTER_ENDPOINT(AnnouncementGetTextRequest);
REGISTER_ENDPOINT(AnnouncementGetAnnouncementTextRequest);

DateTime AnnouncementAnnouncement::UpdatedAt() const
{
    return DateTime::TryParse(updated_at).value_or(DateTime());
}

void AnnouncementTopResponse::OnAfterDeserialize()
{
    // The lists are dereferenced, so the response must carry announcements.
    EntityRepository::Get<InformationEntity>()->UpdateAnnouncements(announcement_banners, *announcements);
}

} // namespace Orvel
