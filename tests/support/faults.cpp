#include "tests/support/faults.h"

#include "app/boot/app_tasks_supervisor.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/net/http.h"
#include "view/overlays/tap_blocker.h"

#include <cerrno>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Orvel {
namespace {

/// Where a new token is fetched.
constexpr const char* TokenRenewalPath = "/ruz/access_token";
constexpr int ChosenSortType = 2;

} // namespace

void Arm(StandIn::ApiServer& server, std::string_view path, Fault fault, int times, int after)
{
    const bool isScripted = fault != Fault::ExpiredToken && fault != Fault::RenewalCut;
    if (isScripted && after > 0)
        server.ScriptNext(std::string(path), {}, after);
    switch (fault) {
    case Fault::ServerError: server.ReplyNext(std::string(path), 500, "", times); break;
    case Fault::Cut: server.CutNext(std::string(path), times); break;
    case Fault::AnswerCut: server.TruncateNext(std::string(path), times); break;
    case Fault::Malformed: server.ReplyNext(std::string(path), 200, R"({"player": {"name": )", times); break;
    case Fault::ExpiredToken: server.ExpireTokensAt(std::string(path), after); break;
    case Fault::RenewalCut:
        server.ExpireTokensAt(std::string(path), after);
        server.CutNext(TokenRenewalPath);
        break;
    }
}

bool Overcome(GameDriver& game, Fault fault, int times)
{
    if (fault == Fault::ExpiredToken)
        return false;
    if (fault == Fault::RenewalCut) {
        game.Until([&] { return game.Shows(SessionFailedText); }, SessionFailedText);
        game.Settle();
        EXPECT_FALSE(game.Shows("Retry"));
        game.Tap("To title");
        game.UntilView(ViewNames::TitleTop);
        EXPECT_FALSE(IsTapBlocked());
        return true;
    }
    for (int failure = 1; failure <= times; ++failure) {
        const char* expected = failure <= AppTasksSupervisor::RetryMaxCount ? RetryText : GiveUpText;
        game.Until([&] { return game.Shows(expected); }, expected);
        game.Settle();
        if (failure <= AppTasksSupervisor::RetryMaxCount) {
            game.Tap("Retry");
            continue;
        }
        EXPECT_FALSE(game.Shows("Retry"));
        game.Tap("To title");
        game.UntilView(ViewNames::TitleTop);
        EXPECT_FALSE(IsTapBlocked());
        return true;
    }
    return false;
}

bool ShowsFailure(const GameDriver& game)
{
    return game.Shows(RetryText) || game.Shows(GiveUpText) || game.Shows(SessionFailedText);
}

std::string NameOf(Fault fault)
{
    switch (fault) {
    case Fault::ServerError: return "ServerError";
    case Fault::Cut: return "Cut";
    case Fault::AnswerCut: return "AnswerCut";
    case Fault::Malformed: return "Malformed";
    case Fault::ExpiredToken: return "ExpiredToken";
    case Fault::RenewalCut: return "RenewalCut";
    }
    return "";
}

namespace {

/// The processor time that a process has had, in clock ticks, or -1 when it is gone.
long long ProcessorTicks(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(file, text);
    const size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos)
        return -1;
    // After the name: the state is the third field, the user and system times the fourteenth and fifteenth.
    std::istringstream fields(text.substr(nameEnd + 1));
    std::string field;
    long long ticks = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number)
        if (number >= 14)
            ticks += std::stoll(field);
    return ticks;
}

enum class Copy { Told, Ended, Stuck };

/// How long a copy may have no processor time at all before it counts as stuck.
constexpr auto StuckFor = std::chrono::seconds(15);

} // namespace

std::optional<std::string> PlayAndKill(const std::function<void(const Tell&)>& play,
                                       const std::function<bool()>& isThere)
{
    // The copy has none of this process's threads but has their locks as they stand, and a lock that another thread
    // held at the fork (the TLS library takes one as a thread starts or ends, and the stand-ins' threads come and go)
    // is held in the copy for ever. The library's own thread is let finish its pass first; a copy that gets no
    // processor time at all for a while is stuck on such a lock before it has done anything, and is forked again.
    for (int attempt = 1;; ++attempt) {
        int ends[2];
        if (pipe(ends) != 0)
            return std::nullopt;
        const pid_t parent = getpid();
        Http::WaitForActivity(0);
        const pid_t child = fork();
        if (child < 0)
            return std::nullopt;
        if (child == 0) {
            // The copy goes with this process, however it ends: ctest's limit on the case bounds them both.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent)
                _exit(1);
            close(ends[0]);
            try {
                play([&](std::string_view told) {
                    const std::string message = std::string(told) + '\0';
                    if (write(ends[1], message.data(), message.size()) != static_cast<ssize_t>(message.size()))
                        _exit(1);
                });
            } catch (...) {
            }
            _exit(1);
        }
        close(ends[1]);
        std::string told;
        Copy copy = Copy::Ended;
        long long ticks = ProcessorTicks(child);
        auto lastProgress = std::chrono::steady_clock::now();
        // Until the copy tells or ends, with no limit of its own: a loaded machine takes its time to play the copy's
        // road, and a copy that hangs on it meets the case's limit.
        for (;;) {
            pollfd readable{.fd = ends[0], .events = POLLIN, .revents = 0};
            const int ready = poll(&readable, 1, 1000);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready == 0) {
                const long long now = ProcessorTicks(child);
                if (now != ticks) {
                    ticks = now;
                    lastProgress = std::chrono::steady_clock::now();
                } else if (std::chrono::steady_clock::now() - lastProgress > StuckFor) {
                    copy = Copy::Stuck;
                    break;
                }
                continue;
            }
            char c = 0;
            const ssize_t got = ready > 0 ? read(ends[0], &c, 1) : -1;
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            if (c == '\0') {
                copy = Copy::Told;
                break;
            }
            told += c;
        }
        close(ends[0]);
        if (copy == Copy::Stuck && attempt < 3) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            continue;
        }
        const bool hasTold = copy == Copy::Told;
        // In real time: the copy's requests reach this process's stand-ins.
        for (int wait = 0; hasTold && wait < 400 && !isThere(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const bool isKilledThere = hasTold && isThere();
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "The copy ended before it was killed";
        return isKilledThere ? std::optional(told) : std::nullopt;
    }
}

void ChooseSortAndFilter()
{
    const auto lists = ComponentLocator::Get<SortFilterDataManager>();
    const auto sort = lists->GetSortData(std::string(ViewNames::TownMember), true, 0);
    sort->SetSortType(ChosenSortType);
    sort->SetIsAscending(false);
    lists->SaveSortData(sort);
    const auto filter = lists->GetFilterData(std::string(ViewNames::TownInventory));
    filter->Infos() = {New<FilterInfo>(1, std::vector<int>{1})};
    lists->SaveFilterData(filter);
}

bool HasChosenSortAndFilter()
{
    const auto lists = ComponentLocator::Get<SortFilterDataManager>();
    const auto sort = lists->GetSortData(std::string(ViewNames::TownMember), true, 0);
    return sort->SortType() == ChosenSortType && !sort->IsAscending() &&
           lists->GetFilterData(std::string(ViewNames::TownInventory))->UseFilter();
}

bool IsTapBlocked()
{
    const auto blocker = ComponentLocator::GetOrNull<TapBlocker>();
    return blocker && blocker->IsCatching();
}

} // namespace Orvel
