#include "tests/flows/app/road_flow.h"
#include "tests/support/expected_errors.h"
#include "tests/support/shared_process.h"

#include <gmock/gmock.h>

namespace Orvel::RoadFlows {
namespace {

/// Stands for every request of the road, each failing once in turn.
constexpr const char* EachRequest = "each request";

/// A request of a road that fails so, so many times in a row: the first to its path, or a later one.
struct RoadMishap {
    Road road;
    const char* path;
    Fault fault;
    int times = 1;
    int nth = 0;
};

/// Each request that a road sends meets a cut connection and a server error alone, and the one that acts meets every
/// kind alone: among them an answer cut off after the server has acted, and an expired token whose renewal is cut off,
/// which leaves only the way to the title. Malformed JSON and an expired token are met at every request of each road,
/// one after another in one walk, as are a cut and a server error where the act is followed by a request of its own.
/// A request that fails a third time leaves only the way to the title, which one list of each kind of screen takes: a
/// top, a dialog's list and an event's floor. From the title the player enters again and walks the road anew.
const RoadMishap RoadMishaps[] = {
    {Road::Draw, LotteryList, Fault::Cut, 3},
    {Road::Present, PresentList, Fault::ServerError, 3},
    {Road::Encore, EncoreMembers, Fault::Cut, 3},
    {Road::Draw, LotteryList, Fault::ServerError},
    {Road::Draw, LotteryList, Fault::Cut},
    {Road::Draw, LotteryDetail, Fault::ServerError},
    {Road::Draw, LotteryDetail, Fault::Cut},
    {Road::Draw, Draw, Fault::ServerError},
    {Road::Draw, Draw, Fault::Cut},
    {Road::Draw, Draw, Fault::Malformed},
    {Road::Draw, Draw, Fault::ExpiredToken},
    {Road::Purchase, ShopList, Fault::ServerError},
    {Road::Purchase, ShopList, Fault::Cut},
    {Road::Purchase, ShopDetail, Fault::ServerError},
    {Road::Purchase, ShopDetail, Fault::Cut},
    {Road::Purchase, ShopBuy, Fault::ServerError},
    {Road::Purchase, ShopBuy, Fault::Cut},
    {Road::Purchase, ShopBuy, Fault::Malformed},
    {Road::Purchase, ShopBuy, Fault::ExpiredToken},
    {Road::Claim, MissionList, Fault::ServerError},
    {Road::Claim, MissionList, Fault::Cut},
    {Road::Claim, Claim, Fault::ServerError},
    {Road::Claim, Claim, Fault::Cut},
    {Road::Claim, Claim, Fault::Malformed},
    {Road::Claim, Claim, Fault::ExpiredToken},
    {Road::Present, PresentList, Fault::ServerError},
    {Road::Present, PresentList, Fault::Cut},
    {Road::Present, PresentList, Fault::ServerError, 1, 1},
    {Road::Present, PresentList, Fault::Cut, 1, 1},
    {Road::Present, Receive, Fault::ServerError},
    {Road::Present, Receive, Fault::Cut},
    {Road::Present, Receive, Fault::Malformed},
    {Road::Present, Receive, Fault::ExpiredToken},
    {Road::Present, PresentHistory, Fault::ServerError},
    {Road::Present, PresentHistory, Fault::Cut},
    {Road::Join, GuildList, Fault::ServerError},
    {Road::Join, GuildList, Fault::Cut},
    {Road::Join, JoinGuild, Fault::ServerError},
    {Road::Join, JoinGuild, Fault::Cut},
    {Road::Join, JoinGuild, Fault::Malformed},
    {Road::Join, JoinGuild, Fault::ExpiredToken},
    {Road::EventBattle, BattleListPath, Fault::ServerError},
    {Road::EventBattle, BattleListPath, Fault::Cut},
    {Road::EventBattle, EventIndex, Fault::ServerError},
    {Road::EventBattle, EventIndex, Fault::Cut},
    {Road::EventBattle, QuestList, Fault::ServerError},
    {Road::EventBattle, QuestList, Fault::Cut},
    {Road::EventBattle, QuickStart, Fault::ServerError},
    {Road::EventBattle, QuickStart, Fault::Cut},
    {Road::EventBattle, QuickStart, Fault::Malformed},
    {Road::EventBattle, QuickStart, Fault::ExpiredToken},
    {Road::Encore, BattleListPath, Fault::ServerError},
    {Road::Encore, BattleListPath, Fault::Cut},
    {Road::Encore, EventIndex, Fault::ServerError},
    {Road::Encore, EventIndex, Fault::Cut},
    {Road::Encore, EncoreTop, Fault::ServerError},
    {Road::Encore, EncoreTop, Fault::Cut},
    {Road::Encore, EncoreMembers, Fault::ServerError},
    {Road::Encore, EncoreMembers, Fault::Cut},
    {Road::Encore, EncoreBattle, Fault::ServerError},
    {Road::Encore, EncoreBattle, Fault::Cut},
    {Road::Encore, EncoreBattle, Fault::Malformed},
    {Road::Encore, EncoreBattle, Fault::ExpiredToken},
    {Road::War, BattleListPath, Fault::ServerError},
    {Road::War, BattleListPath, Fault::Cut},
    {Road::War, WarServer, Fault::ServerError},
    {Road::War, WarServer, Fault::Cut},
    {Road::War, WarServer, Fault::Malformed},
    {Road::War, WarServer, Fault::ExpiredToken},
    // Every request of each road in turn, the acts and what follows them too.
    {Road::Draw, EachRequest, Fault::Malformed},
    {Road::Draw, EachRequest, Fault::ExpiredToken},
    {Road::Purchase, EachRequest, Fault::Malformed},
    {Road::Purchase, EachRequest, Fault::ExpiredToken},
    {Road::Claim, EachRequest, Fault::ServerError},
    {Road::Claim, EachRequest, Fault::Cut},
    {Road::Claim, EachRequest, Fault::Malformed},
    {Road::Claim, EachRequest, Fault::ExpiredToken},
    {Road::Present, EachRequest, Fault::Malformed},
    {Road::Present, EachRequest, Fault::ExpiredToken},
    {Road::Join, EachRequest, Fault::ServerError},
    {Road::Join, EachRequest, Fault::Cut},
    {Road::Join, EachRequest, Fault::Malformed},
    {Road::Join, EachRequest, Fault::ExpiredToken},
    {Road::EventBattle, EachRequest, Fault::Malformed},
    {Road::EventBattle, EachRequest, Fault::ExpiredToken},
    {Road::Encore, EachRequest, Fault::Malformed},
    {Road::Encore, EachRequest, Fault::ExpiredToken},
    {Road::War, EachRequest, Fault::Malformed},
    {Road::War, EachRequest, Fault::ExpiredToken},
    // An act that the server has carried out, whose answer is cut off: sent again, it is carried out once.
    {Road::Draw, Draw, Fault::AnswerCut},
    {Road::Purchase, ShopBuy, Fault::AnswerCut},
    {Road::Claim, Claim, Fault::AnswerCut},
    {Road::Present, Receive, Fault::AnswerCut},
    {Road::Join, JoinGuild, Fault::AnswerCut},
    {Road::EventBattle, QuickStart, Fault::AnswerCut},
    {Road::Encore, EncoreBattle, Fault::AnswerCut},
    {Road::War, WarServer, Fault::AnswerCut},
    // A session that cannot be renewed as a road acts.
    {Road::Draw, Draw, Fault::RenewalCut},
    {Road::Purchase, ShopBuy, Fault::RenewalCut},
    {Road::Claim, Claim, Fault::RenewalCut},
    {Road::Present, Receive, Fault::RenewalCut},
    {Road::Join, JoinGuild, Fault::RenewalCut},
    {Road::EventBattle, QuickStart, Fault::RenewalCut},
    {Road::Encore, EncoreBattle, Fault::RenewalCut},
    {Road::War, WarServer, Fault::RenewalCut},
};

std::vector<RoadMishap> MishapsOf(Road road)
{
    std::vector<RoadMishap> mishaps;
    for (const RoadMishap& mishap : RoadMishaps)
        if (mishap.road == road)
            mishaps.push_back(mishap);
    return mishaps;
}

/// The requests that fail, each once, or the one that fails so many times.
std::vector<const RoadRequest*> FailingRequests(const RoadMishap& mishap)
{
    std::vector<const RoadRequest*> failing;
    std::map<std::string_view, int> seen;
    for (const RoadRequest& request : RoadRequests) {
        if (request.road != mishap.road)
            continue;
        const int nth = seen[request.path]++;
        if (mishap.path == std::string_view(EachRequest) ||
            (request.path == std::string_view(mishap.path) && nth == mishap.nth))
            failing.push_back(&request);
    }
    return failing;
}

class RoadFaultFlow : public RoadFlow, public testing::WithParamInterface<RoadMishap> {
public:
    RoadFaultFlow() : RoadFlow(GetParam().road) {}

    /// The failures of the requests sent on the way in, or of those sent from the act on. A request that is not the
    /// first to its path lets those before it pass, and their sendings again after their failures.
    void Arm(Leg leg)
    {
        const RoadMishap& mishap = GetParam();
        const std::vector<const RoadRequest*> failing = FailingRequests(mishap);
        std::map<std::string_view, int> sendings, armedSendings;
        for (const RoadRequest& request : RoadRequests) {
            if (request.road != mishap.road || (leg == Leg::In) != (request.leg == Leg::In))
                continue;
            const bool fails = std::ranges::find(failing, &request) != failing.end();
            int& sent = sendings[request.path];
            if (fails) {
                int& taken = armedSendings[request.path];
                Orvel::Arm(server, request.path, mishap.fault, mishap.times, sent - taken);
                taken = sent + mishap.times;
                ++armed;
            }
            sent += fails ? mishap.times + 1 : 1;
        }
    }

    int armed = 0;
};

/// Each failure brings its dialog, or none for a token renewed unseen; each dialog leaves taps free, and its answer
/// leads on along the road, or to the title and in again. The request is sent again, and once the road is done, the
/// game killed and launched again has the player's credentials, settings, lists' choices and tutorial's place.
TEST_P(RoadFaultFlow, HasAWayOn)
{
    const RoadMishap& mishap = GetParam();
    std::vector<std::unique_ptr<ExpectedErrors>> reported;
    if (mishap.fault == Fault::Malformed) {
        reported.push_back(std::make_unique<ExpectedErrors>("Payload Broken!"));
        reported.push_back(std::make_unique<ExpectedErrors>("failed to parse"));
    }
    if (mishap.fault == Fault::RenewalCut)
        reported.push_back(std::make_unique<ExpectedErrors>("Session Failed."));
    Arrive();
    const auto kept = KeepChoices();
    std::map<std::string, size_t> sent;
    for (const RoadRequest* request : FailingRequests(mishap))
        sent[request->path] += mishap.times + 1;
    for (auto& [path, more] : sent)
        more += server.Requests(path).size();
    const size_t renewals = server.Requests(TokenPath).size();
    const bool isSeen = mishap.fault != Fault::ExpiredToken;
    const auto expect = [&] { Expect(mishap.fault, mishap.times, isSeen ? armed * mishap.times : 0); };

    Arm(Leg::In);
    expect();
    Start();
    EXPECT_EQ(dialogsAhead, 0) << "a failure on the way never brought its dialog";
    armed = 0;
    Arm(Leg::Act);
    expect();
    Act();
    try {
        Meet();
    } catch (const BackAtTitle&) {
        // The act was refused unheard: the road is walked again, and the act goes through.
        EnterAgain();
        Start();
        Act();
    }
    Finish();
    EXPECT_EQ(dialogsAhead, 0) << "a failure's dialog never came";
    for (const auto& [path, least] : sent)
        EXPECT_GE(server.Requests(path).size(), least) << path << " sent again after each failure";
    if (mishap.fault == Fault::ExpiredToken)
        EXPECT_EQ(server.Requests(TokenPath).size(), renewals + FailingRequests(mishap).size())
            << "a new token for each";
    ExpectKeptAfterAKill(kept);
}

std::string NameOfCase(const testing::TestParamInfo<RoadMishap>& info)
{
    const std::string_view path = info.param.path;
    return (path == EachRequest ? "EachRequest_" : "") + NameOf(info.param.fault) +
           (info.param.times > 1 ? "_Thrice_" : "_") + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Draw, RoadFaultFlow, testing::ValuesIn(MishapsOf(Road::Draw)), NameOfCase);
INSTANTIATE_TEST_SUITE_P(Purchase, RoadFaultFlow, testing::ValuesIn(MishapsOf(Road::Purchase)), NameOfCase);
INSTANTIATE_TEST_SUITE_P(Claim, RoadFaultFlow, testing::ValuesIn(MishapsOf(Road::Claim)), NameOfCase);
INSTANTIATE_TEST_SUITE_P(Present, RoadFaultFlow, testing::ValuesIn(MishapsOf(Road::Present)), NameOfCase);
INSTANTIATE_TEST_SUITE_P(Join, RoadFaultFlow, testing::ValuesIn(MishapsOf(Road::Join)), NameOfCase);
INSTANTIATE_TEST_SUITE_P(EventBattle, RoadFaultFlow, testing::ValuesIn(MishapsOf(Road::EventBattle)), NameOfCase);
INSTANTIATE_TEST_SUITE_P(Encore, RoadFaultFlow, testing::ValuesIn(MishapsOf(Road::Encore)), NameOfCase);
INSTANTIATE_TEST_SUITE_P(War, RoadFaultFlow, testing::ValuesIn(MishapsOf(Road::War)), NameOfCase);

// Each case walks a road from the launch, and launches again.
const CasesPerProcess drawFaultCases("Draw/RoadFaultFlow", 3, "each case walks a road and launches again");
const CasesPerProcess purchaseFaultCases("Purchase/RoadFaultFlow", 3, "each case walks a road and launches again");
const CasesPerProcess claimFaultCases("Claim/RoadFaultFlow", 3, "each case walks a road and launches again");
const CasesPerProcess presentFaultCases("Present/RoadFaultFlow", 3, "each case walks a road and launches again");
const CasesPerProcess joinFaultCases("Join/RoadFaultFlow", 3, "each case walks a road and launches again");
const CasesPerProcess eventBattleFaultCases("EventBattle/RoadFaultFlow", 3,
                                            "each case walks a road and launches again");
const CasesPerProcess encoreFaultCases("Encore/RoadFaultFlow", 3, "each case walks a road and launches again");
const CasesPerProcess warFaultCases("War/RoadFaultFlow", 3, "each case walks a road and launches again");

} // namespace
} // namespace Orvel::RoadFlows
