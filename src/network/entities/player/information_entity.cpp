/*
 * Keeps four announcement lists and serves them by menu type. UpdateAnnouncements puts in fresh
 * lists, and LoadPageAfter appends further pages to them, so GetList grows while GetCount stays at
 * the total the server gave. Lists are looked up through ListOf, which hands out the shared
 * record, and that is how an append reaches the entity.
 */
#include "network/entities/player/information_entity.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "network/api_request_task.h"

namespace Orvel {

std::vector<int> ToTags(InformationMenuType menuType)
{
    switch (menuType) {
    case InformationMenuType::Important: return {ToInt(AnnouncementTag::Important)};
    case InformationMenuType::Update: return {ToInt(AnnouncementTag::Update)};
    case InformationMenuType::EventCampaign: return {ToInt(AnnouncementTag::Campaign), ToInt(AnnouncementTag::Event)};
    // All ends up here, so its request carries no tags.
    default: return {};
    }
}

InformationEntity::InformationEntity(std::vector<Ref<AnnouncementPopupImage>> popupImages,
                                     const std::vector<Ref<AnnouncementAnnouncementBanner>>& banners,
                                     const AnnouncementTopResponseAnnouncements& announcements)
    : LoginInfoImages(std::move(popupImages))
{
    UpdateAnnouncements(banners, announcements);
}

void InformationEntity::UpdateAnnouncements(const std::vector<Ref<AnnouncementAnnouncementBanner>>& banners,
                                            const AnnouncementTopResponseAnnouncements& announcements)
{
    TopBanners = banners;
    tagInformationAll = announcements.tag_all;
    tagEventAndCampaign = announcements.tag_event_and_campaign;
    tagUpdate = announcements.tag_update;
    tagImportant = announcements.tag_important;
}

bool InformationEntity::HasAnnouncements() const
{
    // Goes through the values of the enum, so a new menu type also needs a case in ListOf, or
    // asking for it here logs an error.
    return Any(EnumValues<InformationMenuType>(),
               [&](auto menuType) { return !ListOf(menuType)->announcements.empty(); });
}

std::vector<Ref<AnnouncementAnnouncement>> InformationEntity::GetList(InformationMenuType menuType) const
{
    return ListOf(menuType)->announcements;
}

int InformationEntity::GetCount(InformationMenuType menuType) const
{
    return ListOf(menuType)->total_count;
}

RoutineOf<bool> InformationEntity::LoadPageAfter(InformationMenuType menuType, int length, Owner owner)
{
    // With a total of 45, a length of 20 or 40 asks for more, and 45 returns false.
    if (length >= GetCount(menuType))
        co_return false;

    AnnouncementTopListRequest request;
    request.content_tags = ToTags(menuType);
    // The count of entries already loaded doubles as the offset of the next one. After 20 entries
    // the request starts at offset 20, so a length that does not match the list would repeat or
    // skip entries.
    request.offset = length;
    const Ref<AnnouncementTopListResponse> page = co_await AwaitResponse(owner, std::move(request));
    // Looked up after the wait, so the page goes into the record that is current by then, even if
    // UpdateAnnouncements has replaced it meanwhile.
    Append(ListOf(menuType)->announcements, page->announcements->announcements);
    co_return true;
}

Ref<AnnouncementAnnouncementsByTag> InformationEntity::ListOf(InformationMenuType menuType) const
{
    switch (menuType) {
    case InformationMenuType::All: return tagInformationAll;
    case InformationMenuType::EventCampaign: return tagEventAndCampaign;
    case InformationMenuType::Update: return tagUpdate;
    case InformationMenuType::Important: return tagImportant;
    }
    LogError("An InformationMenuType that cannot be shown => {0}", menuType);
    // An empty record instead of null lets the callers use the result without a test.
    return New<AnnouncementAnnouncementsByTag>();
}

} // namespace Orvel
