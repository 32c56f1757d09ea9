/*
 * Opens the views that show another player: the profile, a sub-unit memoria, the party, and the
 * choice of the mode whose party is shown. MikaOfTheGuild builds the friend that the profile and
 * party cases share, and ChooseParty takes the mode dialog from its opening to its answer. Beyond
 * the pictures, the cases check where the profile's buttons stand, what one dialog hands to the
 * next, and what happens with a missing card or an unknown mode. The two cases that provoke an
 * error declare it before the step that raises it.
 */
#include "base/json/json.h"
#include "common/arguments/other_player_profile_properties.h"
#include "common/arguments/other_player_sub_unit_memoria_properties.h"
#include "engine/ui/graphics/hit_test.h"
#include "masterdata/events/game_mode.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/guild/friend_records.h"
#include "network/apis/guild/guild_records.h"
#include "network/apis/player/profile.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/units/player_unit_entity.h"
#include "tests/support/every_view.h"
#include "tests/support/expected_errors.h"
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_dialog_properties.h"
#include "town/other_player/party/other_player_party_properties.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

/// A friend who is the sub-captain of the player's own guild, which the player leads.
Ref<OtherPlayerProfileProperties> MikaOfTheGuild()
{
    const auto properties = New<OtherPlayerProfileProperties>();
    properties->SetGameMode(ToInt(GameMode::stage));
    // Both players have guild_id 1, with role 1 for the viewer and role 2 for Mika; the profile
    // case relies on this pair for its captain's buttons. The guild raid score has a value, 73500,
    // but its display setting is off, while the other three display settings are on.
    properties->PlayerDetail = FromJson<PlayerDetailResponse>(R"({
      "self_player": {"guild": {"guild_id": 1, "icon_id": 1, "name": "Starlight Circle", "role": 1, "world_id": 1}},
      "target_player": {
        "profile": {"player_id": "player-mika", "world_id": 1, "name": "Mika", "description": "Nocturne forever.",
                    "rank": 24, "deck_total_battle_point": 99600, "player_start_at": "2026-10-01T00:00:00+09:00",
                    "emblem_id": 1, "sub_emblem_id": 3, "profile_icon_id": 2, "profile_icon_frame_id": 3,
                    "profile_frame_id": 2, "sub_unit_avatars_count": 14,
                    "profile_avatar": {"avatar_id": 1052, "is_main_unit": true},
                    "profile_display_item": {"cleared_max_stage_id": 18, "cleared_max_lesson_stage_id": 8,
                                             "guild_raid_best_score": 73500, "pvp_ranking": 42, "pvp_ranking_type": 1},
                    "profile_display_setting": {"is_cleared_max_lesson_stage_display": true,
                                                "is_cleared_max_stage_display": true,
                                                "is_guild_raid_best_score_display": false,
                                                "is_pvp_ranking_display": true}},
        "friend": {"friend_status": 10, "is_block": false, "friend_count": 28, "max_friend_count": 100},
        "guild": {"guild_id": 1, "icon_id": 1, "name": "Starlight Circle", "role": 2, "world_id": 1}
      }})");
    return properties;
}

TEST_F(EveryView, TownOtherPlayerProfile)
{
    game.StartInTown();
    game.Open(ViewNames::TownOtherPlayerProfile, MikaOfTheGuild());
    EXPECT_TRUE(game.FindOrNull("changeCaptainButton")) << "the captain sees the sub-captain's group";
    Look(ViewNames::TownOtherPlayerProfile);
    // The hint to close stands at the bottom as on every dialog, below the buttons, and they below the card.
    const Rect hint = ScreenRect(*game.Find("Tap to close")->GetRectTransform());
    // The card is known by the last of its names.
    const Rect card = ScreenRect(*game.Find("playerProfile.hideAnimations")->GetRectTransform());
    for (const char* button : {"partyButton", "friendButton", "blockButton", "rejectSubCaptainButton",
                               "changeCaptainButton", "guildPurgeButton"}) {
        // Screen y grows upwards here: a button above the hint has its Min().y at or over the
        // hint's Max().y, and one below the card has its Max().y at or under the card's Min().y.
        // Edges that just touch pass.
        const Rect place = ScreenRect(*game.Find(button)->GetRectTransform());
        EXPECT_GE(place.Min().y, hint.Max().y) << button;
        EXPECT_LE(place.Max().y, card.Min().y) << button;
    }
    Leave();
}

TEST_F(EveryView, TownOtherPlayerSubUnitMemoriaDialog)
{
    game.StartInTown();
    const auto arguments = New<OtherPlayer::TownOtherPlayerSubUnitMemoriaProperties>();
    // front() needs a non-empty list, so the sample player must have at least one opened sub-unit
    // memoria and, below, one sub-unit.
    arguments->SubUnitMemoria = EntityRepository::Get<SubUnitMemoriaEntity>()->OpenedSubUnitMemorias().front();
    arguments->SubUnit = EntityRepository::Get<PlayerUnitEntity>()->SubUnits().front();
    game.Open(ViewNames::TownOtherPlayerSubUnitMemoriaDialog, arguments);
    Look(ViewNames::TownOtherPlayerSubUnitMemoriaDialog);

    game.Tap("awakeningInformationButton").UntilView(ViewNames::TownSubUnitMemoriaAwakeningInformationDialog);
    // Reads the properties that the new top view was opened with, to show that the button passed
    // on this card's id and awakening count and not some other card's.
    const auto opened =
        ViewDirector::Current().TopView()->Properties.As<SubUnitMemoriaAwakeningInformationDialogProperties>();
    EXPECT_EQ(opened->SubUnitMemoriaId(), arguments->SubUnitMemoria->sub_unit_memoria_id);
    EXPECT_EQ(opened->AwakeningCount(), arguments->SubUnitMemoria->awakening_count);
    // Closes the information dialog alone; the wait makes sure that Leave then acts on the memoria
    // dialog beneath it.
    game.Back().UntilView(ViewNames::TownOtherPlayerSubUnitMemoriaDialog);
    Leave();
}

TEST_F(EveryView, TownOtherPlayerSubUnitMemoriaDialogWithoutACardPopsAtOnce)
{
    // Declared before the dialog opens and kept to the end of the case, so that it is in place
    // when the error comes.
    const ExpectedErrors missing("null is not allowed");
    game.StartInTown();
    // The properties are new, with neither the memoria nor the sub-unit set.
    game.Open(ViewNames::TownOtherPlayerSubUnitMemoriaDialog,
              New<OtherPlayer::TownOtherPlayerSubUnitMemoriaProperties>());
    // The wait is for the home and not for the dialog, which takes itself off again.
    game.UntilView(ViewNames::TownHome);
}

TEST_F(EveryView, TownOtherPlayerParty)
{
    game.StartInTown();
    // Keeps the detail alive once the temporary properties are gone; the profile below is a
    // reference into it.
    const Ref<PlayerDetailResponse> mika = MikaOfTheGuild()->PlayerDetail;
    const auto& profile = mika->target_player->profile;
    OtherPlayer::Party::RequestAndPush(Forever, GameMode::guild_raid, profile, profile->StartAt);
    // The view is pushed by RequestAndPush itself, after its request, so the case waits for it
    // instead of opening it.
    game.UntilView(ViewNames::TownOtherPlayerParty);
    Look(ViewNames::TownOtherPlayerParty);
    game.Tap("front1.cellButton");
    SavePicture("TownOtherPlayerPartyMember");
    Leave();
}

/// Opens the dialog on a mode, takes the chosen button, and gives back what the dialog answered.
GameMode ChooseParty(EveryView& views, GameMode current, std::string_view tapped, std::string_view wayBack)
{
    const auto arguments = New<OtherPlayer::Party::TownOtherPlayerPartyContentsSelectProperties>();
    arguments->GameMode = current;
    // Starts at 0, so a dialog that closed without answering would give back 0 and not the mode it
    // was opened on.
    GameMode answered{};
    // Pushed through the director rather than opened by the driver, because the result handler is
    // attached to what Push returns. The handler writes to a local by reference, so the answer has
    // to come before this function returns.
    ViewDirector::Current()
        .Push(ViewNames::TownOtherPlayerPartyContentsSelectDialog, arguments)
        .OnResult(Forever, [&](const OtherPlayer::Party::PopTownOtherPlayerPartyContentsSelectProperties& result) {
            answered = result.GameMode;
        });
    views.game.UntilView(ViewNames::TownOtherPlayerPartyContentsSelectDialog);
    // An empty name means that no mode is chosen, and the dialog is closed just as it opened.
    if (!tapped.empty())
        views.game.Tap(tapped);
    // The dialog must lie over the town home, as this wait for it marks the dialog as closed
    // before the answer is read.
    views.game.Tap(wayBack).UntilView(ViewNames::TownHome);
    return answered;
}

TEST_F(EveryView, TownOtherPlayerPartyContentsSelectDialog)
{
    const auto arguments = New<OtherPlayer::Party::TownOtherPlayerPartyContentsSelectProperties>();
    arguments->GameMode = GameMode::guild_raid;
    Check(ViewNames::TownOtherPlayerPartyContentsSelectDialog, arguments);

    EXPECT_EQ(ChooseParty(*this, GameMode::stage, "Lesson", "primaryButton"), GameMode::lesson);
    // Lesson is tapped here as well, but the way back is backButton, so the answer is the mode
    // that the dialog opened on, stage, and not lesson.
    EXPECT_EQ(ChooseParty(*this, GameMode::stage, "Lesson", "backButton"), GameMode::stage) << "backing out keeps it";
    // Declared only now, so it does not cover the two choices above, which are expected to raise
    // no such error.
    const ExpectedErrors unoffered("Unsupported GameMode 42.");
    EXPECT_EQ(ChooseParty(*this, static_cast<GameMode>(42), "", "primaryButton"), static_cast<GameMode>(42))
        << "a mode that no button offers comes back unchanged, not as 0";
}

} // namespace
} // namespace Orvel
