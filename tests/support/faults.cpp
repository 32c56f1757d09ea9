#include "tests/support/faults.h"

#include "app/boot/app_tasks_supervisor.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "view/overlays/tap_blocker.h"

#include <cerrno>
#include <chrono>
#include <gtest/gtest.h>
#include <signal.h>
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

std::optional<std::string> PlayAndKill(const std::function<void(const Tell&)>& play,
                                       const std::function<bool()>& isThere)
{
    int ends[2];
    if (pipe(ends) != 0)
        return std::nullopt;
    const pid_t parent = getpid();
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
    char c = 0;
    bool hasTold = false;
    // Until the copy tells or ends, with no limit of its own: a loaded machine takes its time to play the copy's road,
    // and a copy that hangs on it meets the case's limit.
    for (ssize_t got = 0; (got = read(ends[0], &c, 1)) != 0;) {
        if (got < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (c == '\0') {
            hasTold = true;
            break;
        }
        told += c;
    }
    close(ends[0]);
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
