#pragma once

#include <string>
#include <string_view>

namespace Orvel {

/// The previous season's result has been seen, for that season and guild.
struct GvgLastSeasonResultFirstLook {
    int seasonId = 0;
    int guildId = 0;
    FIELDS(seasonId, guildId)

    /// From the entities now.
    static GvgLastSeasonResultFirstLook Current();
    bool IsFirstLook() const { return *this != Current(); }
    bool operator==(const GvgLastSeasonResultFirstLook&) const = default;
};

/// The guild's class has been announced, for that season week and guild.
struct GvgClassAnnouncementFirstLook {
    int seasonId = 0;
    int weekNumber = 0;
    int guildId = 0;
    FIELDS(seasonId, weekNumber, guildId)

    static GvgClassAnnouncementFirstLook Current();
    bool IsFirstLook() const { return *this != Current(); }
    bool operator==(const GvgClassAnnouncementFirstLook&) const = default;
};

/// The week's favourite members have been shown, for that season week.
struct GvgRecommendMemberFirstLook {
    int seasonId = 0;
    int weekNumber = 0;
    FIELDS(seasonId, weekNumber)

    static GvgRecommendMemberFirstLook Current();
    bool IsFirstLook() const { return *this != Current(); }
    bool operator==(const GvgRecommendMemberFirstLook&) const = default;
};

/// Each answers true when its record is missing, or is of another season, week or guild than now.
namespace GvgFirstLook {

bool IsLastSeasonResultFirstLook();
bool IsSeasonMusicFirstLook();
bool IsClassAnnouncementFirstLook();
bool IsRecommendMemberFirstLook();

/// The next of the four screens that the own battle group's map shows in turn when it opens, or empty when none is
/// due. Each screen stores its record as it closes, so asking again after each gives the next.
std::string_view NextView();

/// Each stores what is now, so that its screen is skipped until that changes.
void SaveLastSeasonResult();
void SaveSeasonMusic();
void SaveClassAnnouncement();
void SaveRecommendMember();

} // namespace GvgFirstLook

} // namespace Orvel
