#include "network/apis/lottery/gacha_records.h"
#include "tests/support/master_data.h"
#include "town/lottery/models/unit_campaign_links.h"

#include <gtest/gtest.h>

namespace Orvel::Lottery {
namespace {

// Campaign 10 features avatar 2011 and, for sub unit 5, avatar 2021; campaign 20, which the lottery does not link to,
// features avatar 2031 of sub unit 6; campaign 30 has avatar 2041 of sub unit 7.
constexpr std::string_view Campaigns = R"(
[SubUnitAvatar]
Id   | WearableSubUnitId
2011 | 4
2012 | 4
2021 | 5
2022 | 5
2031 | 6
2032 | 6
2041 | 7
[UnitCampaignMissionMember]
Id | ScheduleId | AvatarId
1  | 10         | 2011
2  | 10         | 2021
3  | 20         | 2031
4  | 30         | 2041
)";

MissionUnitCampaignLinkInfo Link(int menuId, bool isEnabled)
{
    GachaLinkInfo link;
    link.menu_id = menuId;
    link.is_enabled = isEnabled;
    return MissionUnitCampaignLinkInfo(link);
}

TEST(LotteryUnitCampaignLinks, AFeaturedAvatarLeadsToHerOwnRowElseToHerSubUnitsAmongTheLinkedCampaignsOnly)
{
    LoadMasterData(Campaigns);
    const std::vector links{Link(10, true), Link(30, false)};
    struct Case {
        int avatarId;
        int wearableSubUnitId;
        int memberId;
    };
    for (const Case& c : {Case{2011, 4, 1}, // her own row
                          Case{2022, 5, 2}, // another avatar of the same sub unit
                          Case{2032, 6, 0}, // her sub unit's campaign is not linked
                          Case{2041, 7, 4}, // linked though not enabled: the button hides, the row is hers
                          Case{2012, 0, 0}, // no sub unit to fall back on
                          Case{0, 4, 0}}) { // no avatar
        const auto member = CampaignMemberFor(c.avatarId, c.wearableSubUnitId, links);
        EXPECT_EQ(member ? member->Id : 0, c.memberId) << c.avatarId;
    }

    const auto link = CampaignLinkFor(CampaignMemberFor(2041, 7, links), links);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->MenuId, 30);
    EXPECT_FALSE(link->IsEnabled);
    EXPECT_FALSE(CampaignLinkFor(nullptr, links));
    EXPECT_FALSE(CampaignLinkFor(CampaignMemberFor(2011, 4, links), {Link(30, true)}));
}

} // namespace
} // namespace Orvel::Lottery
