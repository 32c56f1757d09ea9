#pragma once

#include "tools/standin/battle_log.h"
#include "tools/standin/handler.h"

#include <string_view>
#include <vector>

namespace Orvel::StandIn {

/// The guild's boards of group links, a document that the links' pages and their draw share.
constexpr std::string_view GroupLinkBoardsPath = "shared/guild/group_links";

/// Whether the player may ask the guild for fragments now. A wait that has run out opens the next request, and the
/// guild's page then says so.
bool IsFragmentRequestable(Call& call);

/// What of her boards belongs to the guild that she was in, as she comes into another: a request for fragments is asked
/// of one guild, and those who gave to it are its members, so one that she brings from another guild, or that a later
/// device's copy of the sample brings from the sample's player, is none of this one (her wait for the next request runs
/// on); and a card borrowed from somebody who is not among its members goes back to its lender.
void LeaveBoardsOfOtherGuilds(Call& call);

/// The requests for fragments that her guild's page tells as new: those of the members of the guild that she is in.
JsonValue OpenFragmentRequestIds(Call& call);

/// The memoria skills that her boards put in force while she is in a guild: on each board, that of the last tier whose
/// number of cards the cards set on it reach, her opened cards of its started cards and the card that she borrowed for
/// it (which takes the frame of her own copy).
std::vector<int> GroupLinkSkillsInForce(Call& call);

/// The kind of a memoria skill in force on a battle's unit that her boards give.
constexpr int GroupLinksSkillType = 3;

/// Fields her units of a battle of that game mode (as the memoria settings name them: "stage", "boss", "lesson" …)
/// with those of her boards' skills that act in it: each unit whose scope a skill takes carries it among the skills in
/// force on her, and its rise of HP raises her health.
void FieldGroupLinkSkills(Call& call, BattleSide& side, std::string_view gameMode);

} // namespace Orvel::StandIn
