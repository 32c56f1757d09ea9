#include "tools/standin/servers.h"

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>

namespace {

constexpr const char* Usage = R"(usage: standin ANSWERS CONTENT CONFIG

Serves the API from the JSON files under ANSWERS and the content from CONTENT, on loopback ports of its own choice.
Once it is listening it writes CONFIG, for the client's --config. It runs until it is interrupted or its parent ends.
)";

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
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
        if (!std::filesystem::is_directory(argv[1]))
            throw std::runtime_error(std::string(argv[1]) + " is not a directory");
        Orvel::StandIn::Servers servers(argv[1], argv[2]);
        servers.WriteClientConfiguration(argv[3]);
        servers.war.PlayShortDay();

        int received = 0;
        sigwait(&stopSignals, &received);
        std::filesystem::remove(argv[3]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
