/*
 * Carries the announcement lists, banners and texts between client and server. The top response
 * brings the first page of four lists, and its hook passes them with the banners to
 * InformationEntity. Later pages come through AnnouncementTopListRequest, whose response has no
 * hook, so the caller must add them itself. A full text is fetched either by announcement id or by
 * a text id.
 */
#pragma once

#include "network/api.h"

namespace Orvel {

NAMED_ENUM(AnnouncementTag, Event = 1, Campaign, Information, Important, Update);

struct AnnouncementAnnouncement {
    // Cast without a range check by Tag(): 1 is Event and 5 is Update, while the default 0 names
    // no tag.
    int content_tag = 0;
    bool has_notification = false;
    int id = 0;
    // Decides the badge on its own; IsImportantBadge() does not look at whether the tag is
    // Important.
    bool is_important = false;
    std::string title;
    // UpdatedAt() parses this text anew on each call, so keep the result when sorting a long list.
    std::string updated_at;
    FIELDS(content_tag, has_notification, id, is_important, title, updated_at)

    int Id() const { return id; }
    AnnouncementTag Tag() const { return static_cast<AnnouncementTag>(content_tag); }
    bool IsNewBadge() const { return has_notification; }
    bool IsImportantBadge() const { return is_important; }
    const std::string& Title() const { return title; }
    /// Not moved to the server's zone. The minimum date for a text that is not a date.
    DateTime UpdatedAt() const;
};

struct AnnouncementAnnouncementBanner {
    int announcement_id = 0;
    bool has_notification = false;
    std::string resource_url;
    FIELDS(announcement_id, has_notification, resource_url)
};

// One page of a list. While fewer than total_count are held there is more to fetch: with 20 of 45
// held, the next request's offset is 20.
struct AnnouncementAnnouncementsByTag {
    std::vector<Ref<AnnouncementAnnouncement>> announcements;
    /// Of all pages.
    int total_count = 0;
    FIELDS(announcements, total_count)
};

struct AnnouncementAnnouncementText {
    std::string body_text;
    int content_tag = 0;
    std::string title;
    std::string updated_at;
    FIELDS(body_text, content_tag, title, updated_at)
};

struct AnnouncementPopupImage {
    std::string end_at;
    std::string resource_url;
    std::string start_at;
    FIELDS(end_at, resource_url, start_at)
};

/// The first page of each list.
struct AnnouncementTopResponseAnnouncements {
    Ref<AnnouncementAnnouncementsByTag> tag_all;
    // Covers two tags, so its further pages need content_tags 1 and 2, where tag_all needs an
    // empty list.
    Ref<AnnouncementAnnouncementsByTag> tag_event_and_campaign;
    Ref<AnnouncementAnnouncementsByTag> tag_important;
    Ref<AnnouncementAnnouncementsByTag> tag_update;
    FIELDS(tag_all, tag_event_and_campaign, tag_important, tag_update)
};

using PlayerInitializeResponseAnnouncements = AnnouncementTopResponseAnnouncements;

struct AnnouncementTopResponse : ApiResponse {
    std::vector<Ref<AnnouncementAnnouncementBanner>> announcement_banners;
    Ref<AnnouncementTopResponseAnnouncements> announcements;
    FIELDS(announcement_banners, announcements)

    void OnAfterDeserialize() override;
};

struct AnnouncementTopRequest : ApiRequest<AnnouncementTopResponse> {
    static constexpr std::string_view Path = "/api/announcement/top";
};

struct AnnouncementTopListResponse : ApiResponse {
    Ref<AnnouncementAnnouncementsByTag> announcements;
    FIELDS(announcements)
};

struct AnnouncementTopListRequest : ApiRequest<AnnouncementTopListResponse> {
    static constexpr std::string_view Path = "/api/announcement/top/list";
    /// Empty for every tag.
    std::vector<int> content_tags;
    /// How many the client holds already.
    int offset = 0;
    FIELDS(content_tags, offset)
};

struct AnnouncementGetTextResponse : ApiResponse {
    // Only the body; AnnouncementGetAnnouncementTextResponse brings the title, tag and date as
    // well.
    std::string body_text;
    FIELDS(body_text)
};

struct AnnouncementGetTextRequest : ApiRequest<AnnouncementGetTextResponse> {
    static constexpr std::string_view Path = "/api/announcement/get_text";
    /// Of an announcement, or of a lottery's details.
    std::string body_text_id;
    FIELDS(body_text_id)
};

struct AnnouncementGetAnnouncementTextResponse : ApiResponse {
    Ref<AnnouncementAnnouncementText> announcement_text;
    FIELDS(announcement_text)
};

struct AnnouncementGetAnnouncementTextRequest : ApiRequest<AnnouncementGetAnnouncementTextResponse> {
    static constexpr std::string_view Path = "/api/announcement/get_announcement_text";
    int announcement_id = 0;
    FIELDS(announcement_id)
};

} // namespace Orvel
