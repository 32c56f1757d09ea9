#pragma once

#include "tools/standin/handler.h"

namespace Orvel::StandIn {

/// Her deck as the rooms and the battles' details show it: her centre first, then the members and the cards of the deck
/// that she plays the event raids with, as she stands now.
JsonValue RoomDeck(Call& call);

/// Her name, emblem, icon and frame as she is now, on her row among a room's members or a battle's.
void ShowHerAsSheIs(Call& call, JsonValue& member);

/// A battle joins the head of one of the events' histories: `entry` with the time of the call and an id after every one
/// in the list, under `idKey`. The power of the event deck that fought is noted beside it, and her rank and that deck.
/// Answers the id.
int RememberEventBattle(Call& call, std::string_view list, const char* idKey, JsonValue entry);

/// The power of the event deck that fought the battle of that id in the list; none for one that this server did not
/// see.
std::optional<int64_t> FoughtPower(Call& call, std::string_view list, int id);

/// The battle of that id in the list was fought by another deck than her event raid deck, as an encore floor is: its
/// power and that deck, as "player_deck", are what the battle's details show.
void NoteFoughtDeck(Call& call, std::string_view list, int id, int64_t power, JsonValue deck);

/// The battle of that id in the list, as its result (`battle_result`) told it: its `battle_log` and `battle_resource`,
/// which its replay plays again, whatever her deck has become since.
void KeepEventBattle(Call& call, std::string_view list, int id, const JsonValue& result);

/// The battle of that id in the list as `KeepEventBattle` kept it, under "battle_log" and "battle_resource"; none for
/// one that this server did not see, or that is too old to be kept.
const JsonValue* FoughtEventBattle(Call& call, std::string_view list, int id);

/// A raid's battle, alone or in a room, joins the head of the raids' history, which keeps whose raid it was, the battle
/// as its `result` told it and, for a room, its members as they fought, with their decks.
void RememberRaidBattle(Call& call, const JsonValue& raid, int questId, bool isWin, int score, const JsonValue& result,
                        const JsonValue::Array& roomMembers = {});

/// Her rank and deck as she fought the battle of that id in the list, under "player_rank" and "player_deck"; none for
/// one that this server did not see.
std::optional<JsonValue> FoughtAs(Call& call, std::string_view list, int id);

/// The members of the room that fought the battle of that id in the list, its owner first; none for a battle fought
/// alone, or one that this server did not see.
std::optional<JsonValue::Array> FoughtMembers(Call& call, std::string_view list, int id);

} // namespace Orvel::StandIn
