#pragma once

#include "tests/support/game_flow.h"
#include "town/gvg/gvg_messages.h"

namespace Orvel {

class GvgZemHandler;

/// Has the driver count as transfers, and so stand its clock for them, what the guild war has on its way: the answers
/// that the handler awaits and its connection, and the notices of the stand-in's realtime server that a connected
/// client has not acknowledged yet. A notice then takes no game time however long it travels. A case that silences
/// the server on purpose counts otherwise.
void CountGuildWarTransfers(GameFlow& flow);
/// In the town with the menu shown, the guild war known from the battle list.
void StartInTownWithTheWar(GameFlow& flow);
/// Last week as it closed: Moonlit Parade took Club Lantern from ours with one win, worth 30 points; this week's day
/// has begun from the venues as the war begins.
void CloseAWeekOfWar(GameFlow& flow);
/// The map's first-visit screens count as seen, so that the map comes up alone.
void SeeTheFirstLooks();
/// The hint under the map's timer slides pass by pass for as long as the map is open; a picture waits for it to stand.
void UntilTheHintRests(GameDriver& game);

/// How the war's sessions end, and what the header's chat button is told, in the order it happens.
struct GuildWarEndings {
    GuildWarEndings();

    /// The graceful ends only.
    std::vector<GvgDisconnectedType> closings;
    std::vector<bool> headerChat;
    Lifetime lifetime;
};

/// The guild war's session against the stand-in's war server, anchored to the home screen, for the war's screens to
/// be opened over it as the map opens them.
class GuildWarLink {
public:
    explicit GuildWarLink(GameFlow& flow);
    ~GuildWarLink();

    /// In town with the battle list's answer (the season and week), then described by the war server.
    Handle<GvgZemHandler> Connect();
    /// In town with the battle list's answer and the first looks seen, then the map of our battle group, which connects
    /// and is described.
    void OpenMap();
    /// Until the client has what the server sent, with no settling after it: what that sets off is still under way.
    void Receive();
    /// Until the client has what the server sent, and has done with it.
    void Deliver();

private:
    GameFlow& flow;
    Lifetime lifetime;
};

} // namespace Orvel
