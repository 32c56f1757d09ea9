#include "tools/standin/servers.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/prctl.h>
#include <vector>

namespace {

constexpr const char* Usage = R"(usage: standin [--state FOLDER [--fresh]] [--client-clock] ANSWERS CONTENT CONFIG

Serves the API from the JSON files under ANSWERS and the content from CONTENT, on loopback ports of its own choice.
Once it is listening it writes CONFIG, for the client's --config. It runs until it is interrupted or its parent ends.

  --state FOLDER  keep the players there, and go on from what an earlier run kept; without it they live in memory
  --fresh         forget what FOLDER holds and start again with the sample player
  --client-clock  move the game's clock only as the client's requests say, in their X-Standin-Clock header or the
                  realtime link's time requests, and play the guild war's day only at those
)";

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::filesystem::path stateFolder;
    bool isFresh = false;
    bool followsClient = false;
    while (!arguments.empty() && arguments.front().starts_with("--")) {
        if (arguments.front() == "--state" && arguments.size() > 1) {
            stateFolder = arguments[1];
            arguments.erase(arguments.begin(), arguments.begin() + 2);
        } else if (arguments.front() == "--fresh") {
            isFresh = true;
            arguments.erase(arguments.begin());
        } else if (arguments.front() == "--client-clock") {
            followsClient = true;
            arguments.erase(arguments.begin());
        } else {
            break;
        }
    }
    if (arguments.size() != 3 || (isFresh && stateFolder.empty())) {
        std::fputs(Usage, stderr);
        return 2;
    }

    // Blocked before any thread starts, so that only the wait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&stopSignals, signal);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGTERM);

    try {
        if (!std::filesystem::is_directory(arguments[0]))
            throw std::runtime_error(arguments[0] + " is not a directory");
        Orvel::StandIn::Servers servers(arguments[0], arguments[1]);
        if (!stateFolder.empty())
            servers.api.KeepStateIn(stateFolder, isFresh);
        if (followsClient)
            servers.api.FollowClientClock();
        servers.WriteClientConfiguration(arguments[2]);
        // A person at the client has minutes to reach the map and declare before the conquest. Random play, on a
        // clock of its own, keeps the quick day, and meets the day's phases where its clock has them, not where the
        // server's thread finds them.
        if (!followsClient)
            servers.war.SetDeclarationSeconds(Orvel::StandIn::WarServer::PlayedDeclarationSeconds);
        servers.war.PlayShortDay(followsClient);

        int received = 0;
        sigwait(&stopSignals, &received);
        std::filesystem::remove(arguments[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
