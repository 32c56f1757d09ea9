#pragma once

#include "base/io/files.h"
#include "base/json/json.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/server_date_time.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/events/gacha_labels.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/entities/player/item_possession.h"
#include "tests/flows/event/event_top_flow.h"
#include "tests/flows/flow_samples.h"
#include "tests/flows/title_opening.h"
#include "tests/support/faults.h"
#include "tests/support/game_flow.h"
#include "tests/support/guild_war_link.h"
#include "town/battle/widgets/speed_button.h"
#include "town/event/shared/game_event_battle_play_settings.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <map>
#include <optional>
#include <string>
#include <variant>

/// The roads beside the main one, walked by taps from the home to what each one's acting request brings, with the
/// requests that they send.
namespace Orvel::RoadFlows {

// The lists and tops that open the roads' screens, and the requests that act, in the order the roads send them.
inline constexpr const char* EventIndex = "/api/game_event/index";
inline constexpr const char* LotteryList = "/api/gacha/list";
inline constexpr const char* LotteryDetail = "/api/gacha/switching_gacha/detail";
inline constexpr const char* Draw = "/api/gacha/switching_gacha/execute";
inline constexpr const char* ShopList = "/api/shop/list";
inline constexpr const char* ShopDetail = "/api/shop/detail";
inline constexpr const char* ShopBuy = "/api/shop/buy";
inline constexpr const char* MissionList = "/api/mission/list";
inline constexpr const char* Claim = "/api/mission/receive";
inline constexpr const char* PresentList = "/api/present/list";
inline constexpr const char* Receive = "/api/present/receive";
inline constexpr const char* PresentHistory = "/api/present/history";
inline constexpr const char* GuildList = "/api/guild/list";
inline constexpr const char* JoinGuild = "/api/guild/join";
inline constexpr const char* UnitList = "/api/unit/list";
inline constexpr const char* QuestList = "/api/game_event/quest/list";
inline constexpr const char* QuickStart = "/api/game_event/quest/quick_start";
inline constexpr const char* EncoreTop = "/api/game_event/encore_event/";
inline constexpr const char* EncoreMembers = "/api/game_event/encore_event/unit_list";
inline constexpr const char* EncoreBattle = "/api/game_event/encore_event/battle";
inline constexpr const char* WarServer = "/api/gvg/get_server";
// Where the stand-in keeps the lottery's draws and the free draw's payment, and what the event's battles have changed.
inline constexpr const char* LotteryHistory = "/api/gacha/history";
inline constexpr const char* LotteryPayments = "shared/lottery/payment_units";
inline constexpr const char* EventHistory = "/api/game_event/history/list";
inline constexpr const char* EncoreHistory = "/api/game_event/encore_event/history/list";

/// The roads beside the main one, each from the home to what its request brings.
enum class Road { Draw, Purchase, Claim, Present, Join, EventBattle, Encore, War };

/// When a request is sent: on the way from the home to the screen, as the screen acts, or after the act.
enum class Leg { In, Act, After };

struct RoadRequest {
    Road road;
    const char* path;
    Leg leg;
};

/// Every request that each road sends from the home, in the order sent. Those of one road to one path are told apart
/// by their order.
inline const RoadRequest RoadRequests[] = {
    {Road::Draw, LotteryList, Leg::In},
    {Road::Draw, LotteryDetail, Leg::In},
    {Road::Draw, Draw, Leg::Act},
    {Road::Purchase, ShopList, Leg::In},
    {Road::Purchase, ShopDetail, Leg::In},
    {Road::Purchase, ShopBuy, Leg::Act},
    {Road::Claim, MissionList, Leg::In},
    {Road::Claim, Claim, Leg::Act},
    {Road::Claim, MissionList, Leg::After},
    {Road::Present, PresentList, Leg::In},
    {Road::Present, PresentList, Leg::In}, // the other tab's
    {Road::Present, Receive, Leg::Act},
    {Road::Present, PresentHistory, Leg::After},
    {Road::Join, GuildList, Leg::In},
    {Road::Join, JoinGuild, Leg::Act},
    {Road::Join, UnitList, Leg::After},
    {Road::EventBattle, BattleListPath, Leg::In},
    {Road::EventBattle, EventIndex, Leg::In},
    {Road::EventBattle, QuestList, Leg::In},
    {Road::EventBattle, QuickStart, Leg::Act},
    {Road::Encore, BattleListPath, Leg::In},
    {Road::Encore, EventIndex, Leg::In},
    {Road::Encore, EncoreTop, Leg::In},
    {Road::Encore, EncoreMembers, Leg::In},
    {Road::Encore, EncoreBattle, Leg::Act},
    {Road::War, BattleListPath, Leg::In},
    {Road::War, WarServer, Leg::Act},
};

/// Each road with the request by which it acts.
inline std::vector<std::pair<Road, const char*>> Acts()
{
    std::vector<std::pair<Road, const char*>> acts;
    for (const RoadRequest& request : RoadRequests)
        if (request.leg == Leg::Act)
            acts.emplace_back(request.road, request.path);
    return acts;
}

inline std::string NameOf(Road road)
{
    switch (road) {
    case Road::Draw: return "Draw";
    case Road::Purchase: return "Purchase";
    case Road::Claim: return "Claim";
    case Road::Present: return "Present";
    case Road::Join: return "Join";
    case Road::EventBattle: return "EventBattle";
    case Road::Encore: return "Encore";
    case Road::War: return "War";
    }
    return "";
}

/// The stored settings as the file has them, by key.
inline std::map<std::string, std::variant<int, std::string>> StoredValues(const std::string& file)
{
    std::map<std::string, std::variant<int, std::string>> values;
    const JsonValue saved = JsonValue::Parse(file);
    for (const JsonValue& entry : saved["integers"].Items())
        values.emplace(entry["key"].String(), static_cast<int>(entry["value"].Int()));
    for (const JsonValue& entry : saved["texts"].Items())
        values.emplace(entry["key"].String(), entry["value"].String());
    return values;
}

/// The stored value as the running game has it, of the same kind, or else nothing.
inline std::optional<std::variant<int, std::string>> Now(const std::string& key,
                                                         const std::variant<int, std::string>& then)
{
    if (!StoredSettings::HasKey(key))
        return std::nullopt;
    if (const int* integer = std::get_if<int>(&then)) {
        // A text under the key reads as the fallback, which is never the value.
        const int now = StoredSettings::GetInt(key, ~*integer);
        return now == ~*integer ? std::nullopt : std::optional<std::variant<int, std::string>>(now);
    }
    const std::string absent = std::get<std::string>(then) + "?";
    const std::string now = StoredSettings::GetString(key, absent);
    return now == absent ? std::nullopt : std::optional<std::variant<int, std::string>>(now);
}

class RoadFlow : public GameFlow {
public:
    explicit RoadFlow(Road road) : road(road)
    {
        if (road == Road::Join)
            server.EditDocument("shared/guild/role", [](JsonValue& membership) { membership["guild_id"] = 0; });
        // The event raid and the encore run are open.
        server.SetGameTime({2030, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone});
        if (road == Road::War)
            link = std::make_unique<GuildWarLink>(*this);
    }

    /// A returning player's home.
    void Arrive()
    {
        if (road == Road::War) {
            StartInTownWithTheWar(*this);
            SeeTheFirstLooks();
        } else {
            game.StartInTown();
        }
    }

    /// From the home to the screen where the road acts, by taps. A failure met on the way is overcome where it comes;
    /// one that leads to the title is followed by the entrance, and the road is walked again from the home.
    void Start()
    {
        for (;;) {
            try {
                Walk();
                return;
            } catch (const BackAtTitle&) {
                EnterAgain();
            }
        }
    }

    /// From the title into the town, as a player does.
    void EnterAgain()
    {
        EXPECT_FALSE(IsTapBlocked()) << "at the title";
        game.Until(IsTitleOpeningOver, "the title's opening to end").Tap("tapScreen");
        game.Until([&] { return game.IsStartingUp() || game.Stands(ViewNames::TownHome); }, "the home", 60);
        game.PassStartUp();
    }

    void Walk()
    {
        switch (road) {
        case Road::Draw: Tap("gacha").Settle(); break;
        case Road::Purchase: Tap("shop").Settle(); break;
        case Road::Claim:
        case Road::Present:
            Tap("menu");
            Tap(road == Road::Claim ? "mission" : "present").Settle();
            break;
        case Road::Join: Tap("guild").Settle(); break;
        case Road::EventBattle:
            OpenTheEvents();
            SelectEventBanner(game, 3);
            Tap("startButton");
            game.UntilView(ViewNames::TownGameEventQuestList);
            // Its result comes at once, with the battle left unplayed.
            if (GameEventBattlePlaySettings::IsOn())
                Tap("battlePlayButton");
            break;
        case Road::Encore:
            OpenTheEvents();
            SelectEventBanner(game, 7);
            Tap("startButton");
            game.UntilView(ViewNames::TownGameEventEncoreEventMap);
            Tap("Lights Back On");
            // A floor that has been played shows what it brought instead.
            if (game.TopView() == ViewNames::TownGameEventHistoryDialog)
                break;
            if (game.TopView() == ViewNames::TutorialTipsDialog)
                game.Tap("Close");
            game.UntilView(ViewNames::TownGameEventEncoreEventMemberSelect);
            break;
        case Road::War: Tap("live"); break;
        }
    }

    /// The list of events from the live tab, past the tips that come over it until they have been read once.
    void OpenTheEvents()
    {
        Tap("live");
        Tap("Events");
        if (game.TopView() == ViewNames::TutorialTipsDialog)
            game.Tap("Close");
        game.UntilView(ViewNames::TownGameEventTop);
    }

    /// A tap on the way, and the dialogs of the failures that it may have met.
    GameDriver& Tap(std::string_view target)
    {
        game.Tap(target);
        Meet();
        return game;
    }

    /// Answers each dialog that the failures to come bring while one is shown, as a player would. One that leads to the
    /// title ends the walk.
    void Meet()
    {
        while (dialogsAhead > 0 && ShowsFailure(game)) {
            dialogsAhead -= timesAhead;
            if (Overcome(game, faultAhead, timesAhead))
                throw BackAtTitle();
            EXPECT_FALSE(IsTapBlocked()) << "after the dialog";
        }
    }

    /// The failures that the road is to meet: so many dialogs, of so many failures in a row each.
    void Expect(Fault fault, int times, int dialogs)
    {
        faultAhead = fault;
        timesAhead = times;
        dialogsAhead = dialogs;
    }

    /// The player's own choices, stored before the road: the sound turned down, the fastest battles, and the members'
    /// list sorted and the equipment filtered. Answers every value of the four kinds that must outlive the road, as
    /// the stored file has them: the credentials, the settings, the lists' choices and the tutorial's place.
    std::map<std::string, std::variant<int, std::string>> KeepChoices()
    {
        StoredSettings::SetInt(StoredSettingsKeys::BgmVolume, 3);
        StoredSettings::SetInt(StoredSettingsKeys::VoiceVolume, 7);
        Battle::BattlePreferences::SetBattleSpeed(Battle::BattleSpeed::Four);
        ChooseSortAndFilter();
        game.Until(
            [] {
                return std::ranges::any_of(StoredValues(ReadFile(StoredSettings::FilePath())), [](const auto& entry) {
                    return entry.first == StoredSettingsKeys::FilterData();
                });
            },
            "the choices to reach the settings' file");
        registrations = server.Requests(RegisterPath).size();
        std::map<std::string, std::variant<int, std::string>> kept;
        for (const auto& [key, value] : StoredValues(ReadFile(StoredSettings::FilePath())))
            if (IsKept(key))
                kept.emplace(key, value);
        for (const std::string& key :
             {StoredSettingsKeys::TutorialProgressInformation(), StoredSettingsKeys::SortData(),
              StoredSettingsKeys::FilterData(), std::string(StoredSettingsKeys::BgmVolume)})
            EXPECT_TRUE(kept.contains(key)) << key << " is stored";
        EXPECT_TRUE(std::ranges::any_of(kept, [](const auto& entry) {
            return entry.first.ends_with(StoredSettingsKeys::PlayerId);
        })) << "the credentials are stored";
        return kept;
    }

    static bool IsKept(std::string_view key)
    {
        constexpr std::string_view settings[] = {StoredSettingsKeys::BgmVolume,
                                                 StoredSettingsKeys::SeVolume,
                                                 StoredSettingsKeys::VoiceVolume,
                                                 StoredSettingsKeys::GraphicsEffectLevel,
                                                 StoredSettingsKeys::GraphicsRenderScaleLevel,
                                                 StoredSettingsKeys::GraphicsLightweightMode,
                                                 StoredSettingsKeys::VibrateButton,
                                                 StoredSettingsKeys::BattleSpeed};
        return key.ends_with(StoredSettingsKeys::PlayerId) || key.ends_with(StoredSettingsKeys::PlayerShortId) ||
               key.ends_with(StoredSettingsKeys::PlayerPasswordRegistered) ||
               key == StoredSettingsKeys::TutorialProgressInformation() ||
               key == StoredSettingsKeys::TutorialVersion() || key == StoredSettingsKeys::SortData() ||
               key == StoredSettingsKeys::FilterData() || std::ranges::find(settings, key) != std::end(settings);
    }

    /// Stops the game as a kill would, with what it held unsaved lost, launches it again into the town, and finds each
    /// of the values kept. A list's choices may have been joined by those of the lists that the road passed.
    void ExpectKeptAfterAKill(const std::map<std::string, std::variant<int, std::string>>& kept)
    {
        StoredSettings::Unload();
        game.Launch().StartInTown();
        for (const auto& [key, value] : kept) {
            const auto now = Now(key, value);
            if (now && (key == StoredSettingsKeys::SortData() || key == StoredSettingsKeys::FilterData())) {
                const auto choices = [](const std::variant<int, std::string>& stored) {
                    std::vector<std::string> each;
                    const JsonValue lists = JsonValue::Parse(std::get<std::string>(stored));
                    for (const JsonValue& list : lists["target"].Items())
                        each.push_back(list.ToJson());
                    return each;
                };
                const std::vector<std::string> before = choices(value), after = choices(*now);
                for (const std::string& choice : before)
                    EXPECT_THAT(after, testing::Contains(choice)) << key;
            } else {
                EXPECT_EQ(now, value) << key;
            }
        }
        EXPECT_EQ(server.Requests(RegisterPath).size(), registrations) << "The device kept its credentials";
    }

    /// What the stand-in holds that an event's battle changes: the battles on record, the challenges left and the
    /// player's experience, or the encore run's cleared floors and points.
    struct Tally {
        size_t battles = 0;
        int challenges = 0;
        int64_t exp = 0;
        size_t floors = 0;
        int64_t points = 0;

        bool operator==(const Tally&) const = default;
        friend void PrintTo(const Tally& tally, std::ostream* out)
        {
            *out << tally.battles << " battles, " << tally.challenges << " challenges, " << tally.exp << " exp, "
                 << tally.floors << " floors, " << tally.points << " points";
        }
    };

    Tally Count()
    {
        Tally tally;
        if (road == Road::EventBattle) {
            tally.battles = server.Document(EventHistory)["histories"].Items().size();
            const JsonValue index = server.Document(EventIndex);
            for (const JsonValue& raid : index["raid_info_list"].Items())
                if (!raid["challenge_count"]["is_unlimited"].Bool())
                    tally.challenges += raid["challenge_count"]["remaining_count"].Int();
            tally.exp = server.Document("shared/player")["exp"].Long();
        } else if (road == Road::Encore) {
            tally.battles = server.Document(EncoreHistory)["histories"].Items().size();
            JsonValue run = server.Document(EncoreTop);
            tally.floors = run["cleared_quest_ids"].Items().size();
            tally.points = run["total_point"].Long();
        }
        return tally;
    }

    /// The tally after one battle more, as its record tells: the same whether its answer came at the first sending or
    /// at a later one.
    Tally AfterOneBattle()
    {
        Tally after = tallied;
        ++after.battles;
        if (road == Road::EventBattle) {
            JsonValue body = server.LastBody(QuickStart);
            after.exp += 40 * body["quest_id"].Int();
            JsonValue index = server.Document(EventIndex);
            for (JsonValue& raid : index["raid_info_list"].Items())
                if (raid["raid_id"].Int() == body["raid_id"].Int() &&
                    raid["raid_type"].Int() == body["raid_type"].Int() &&
                    raid["raid_mode"].Int() == body["raid_mode"].Int() &&
                    !raid["challenge_count"]["is_unlimited"].Bool())
                    --after.challenges;
        } else {
            JsonValue history = server.Document(EncoreHistory)["histories"].Items().front();
            const int quest = history["quest_id"].Int();
            if (history["is_battle_win"].Bool()) {
                ++after.floors;
                after.points += 100 * (quest % 10) * (quest / 10);
            }
        }
        return after;
    }

    /// Once the screen stands.
    void Act()
    {
        tallied = Count();
        switch (road) {
        case Road::Draw:
            drawn = DrawsInHistory();
            game.Tap("Free");
            break;
        case Road::Purchase:
            game.UntilView(ViewNames::TownShopTop);
            game.Tap("generalLineup.scroll[0].button").UntilView(ViewNames::TownShopConfirmDialog);
            drinks = ToPossession(ItemType::consumable_item, 4);
            game.Tap("primaryButton");
            break;
        case Road::Claim:
            game.UntilView(ViewNames::TownMissionDialog);
            game.Tap("limitedTab.scroll[0].acceptButton");
            break;
        case Road::Present:
            game.UntilView(ViewNames::TownPresentDialog);
            presents = game.TextOf("totalCountText");
            received = server.Document(PresentHistory)["presents"].Items().size();
            game.Tap("Receive all");
            break;
        case Road::Join: game.UntilView(ViewNames::TownGuildTop).Tap("guildScroll[1].joinButton"); break;
        case Road::EventBattle:
            game.Tap("gridScroll[1].questButton");
            game.UntilView(ViewNames::TownGameEventCorpsChoice).Tap("okButton");
            break;
        case Road::Encore: game.Tap("autoEditButton").Tap("battleButton"); break;
        case Road::War: game.Tap("gvgButton"); break;
        }
    }

    /// The history's entries of what draws dealt, leaving out the bonuses listed above them.
    size_t DrawsInHistory()
    {
        const JsonValue history = server.Document(LotteryHistory);
        const JsonValue::Array& histories = history["histories"].Items();
        return static_cast<size_t>(std::count_if(histories.begin(), histories.end(), [](const JsonValue& entry) {
            const JsonValue* source = entry.Find("appearance_source_type");
            return !source || source->Int() != static_cast<int>(GachaAppearanceSourceType::bonus);
        }));
    }

    /// What the request brings, once it has been answered.
    void Finish()
    {
        switch (road) {
        case Road::Draw:
            game.Until([&] { return game.FindOrNull("resultRoot") || game.TopView() == "CommonGetRewardDialog"; },
                       "the result");
            // One play, and the day's free draw spent on it.
            EXPECT_EQ(DrawsInHistory(), drawn + 1) << "drawn once";
            EXPECT_EQ(FreeDrawsLeft(), 0) << "the free draw spent";
            break;
        case Road::Purchase:
            game.UntilView(ViewNames::CommonPurchasedDialog);
            EXPECT_EQ(ToPossession(ItemType::consumable_item, 4), drinks + 10) << "bought once";
            break;
        case Road::Claim:
            game.UntilView(ViewNames::CommonItemReceivedDialog).Back();
            // The list comes anew once what came has been seen.
            Meet();
            game.UntilView(ViewNames::TownMissionDialog);
            // The claimed stage has handed its group over to the next one, which she has yet to reach.
            EXPECT_EQ(game.TextOf("limitedTab.scroll[1].progressText"), "In progress");
            break;
        case Road::Present:
            game.Until([&] { return game.TopView() != ViewNames::TownPresentDialog; }, "what came");
            for (int view = 0; view < 5 && game.TopView() != ViewNames::TownPresentDialog; ++view)
                game.Back();
            EXPECT_EQ(game.TopView(), ViewNames::TownPresentDialog);
            EXPECT_NE(game.TextOf("totalCountText"), presents) << "the box has fewer";
            // What came is on record, and the record is shown.
            game.Tap("History");
            Meet();
            game.UntilView(ViewNames::TownPresentHistoryDialog);
            {
                const size_t onRecord = server.Document(PresentHistory)["presents"].Items().size();
                EXPECT_GT(onRecord, received);
                EXPECT_EQ(game.TextOf("storage"), fmt::format("Received: {}", onRecord));
            }
            break;
        case Road::Join:
            game.UntilView(ViewNames::CommonDialog);
            EXPECT_TRUE(game.Shows("Welcome to Clover Club!"));
            EXPECT_EQ(EntityRepository::Get<GuildEntity>()->Guild->guild_id, 3);
            break;
        case Road::EventBattle:
            game.UntilView(ViewNames::TownGameEventLiveResultLayer);
            EXPECT_EQ(Count(), AfterOneBattle()) << "fought once";
            break;
        case Road::Encore:
            game.UntilView(ViewNames::Battle);
            EXPECT_EQ(Count(), AfterOneBattle()) << "fought once";
            break;
        case Road::War:
            game.Until([] { return EntityRepository::Get<GvgEntity>()->IsInitializedZem; }, "the war described");
            game.Settle();
            EXPECT_EQ(game.TopView(), ViewNames::TownGvgMap);
            break;
        }
        EXPECT_FALSE(IsTapBlocked());
        EXPECT_FALSE(ShowsFailure(game));
    }

    /// The free draws that the stand-in still offers on the first lottery's single play.
    int FreeDrawsLeft()
    {
        const JsonValue payments = server.Document(LotteryPayments);
        for (const JsonValue& payment : payments.Items())
            if (payment["payment_unit_id"].Int() == 1)
                return payment["freeplay_info"]["remaining_count"].Int();
        ADD_FAILURE() << "the single play is gone";
        return -1;
    }

    struct BackAtTitle {};

    const Road road;
    /// The failures that the road is to meet, and the dialogs that they are still to bring.
    Fault faultAhead = Fault::ServerError;
    int timesAhead = 1;
    int dialogsAhead = 0;
    /// How often a device had been registered once the player's choices were made.
    size_t registrations = 0;
    int64_t drinks = 0;
    size_t drawn = 0;
    Tally tallied;
    std::string presents;
    size_t received = 0;
    std::unique_ptr<GuildWarLink> link;
};

} // namespace Orvel::RoadFlows
