/*
 * Runs a request through the log, the first script that matches its path, any hold or delay, and
 * then the script's reply or the subclass's `Answer`. `Handle` does this for the listener, while
 * tests queue scripts and read the log from other threads. One mutex guards the log, the scripts
 * and the counters, and `woken` tells waiting requests of both `Release` and `Stop`.
 */
#include "tools/standin/scripted_server.h"

#include "tools/standin/https_listener.h"

#include <chrono>

namespace Orvel::StandIn {
namespace {

bool Matches(std::string_view pattern, std::string_view path)
{
    return pattern.ends_with('*') ? path.starts_with(pattern.substr(0, pattern.size() - 1)) : path == pattern;
}

} // namespace

ScriptedServer::ScriptedServer(Certificate certificate) : certificate(std::move(certificate)) {}

ScriptedServer::~ScriptedServer() = default;

void ScriptedServer::Start()
{
    if (listener)
        return;
    // Cleared before the listener exists, as a request handled while it is set gets no answer.
    stopping = false;
    listener = std::make_unique<HttpsListener>(
        certificate, port, [this](const Request& request, Reply& reply) { return Handle(request, reply); });
    port = listener->Port();
}

void ScriptedServer::Stop()
{
    {
        // Set under the lock, so that a request cannot check the flag, miss the notification and
        // then sleep on.
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    woken.notify_all();
    listener.reset();
}

void ScriptedServer::ScriptNext(std::string path, Script script, int times)
{
    const std::lock_guard lock(mutex);
    // A count of 0 would become -1 when the script is first taken, which is `Always`, and it would
    // never run out.
    if (times != 0)
        scripts.push_back({std::move(path), std::move(script), times});
}

void ScriptedServer::ReplyNext(std::string path, int status, std::string body, int times)
{
    ScriptNext(std::move(path), {.reply = Reply{status, std::move(body)}}, times);
}

void ScriptedServer::DelayNext(std::string path, double seconds, int times)
{
    ScriptNext(std::move(path), {.delaySeconds = seconds}, times);
}

void ScriptedServer::HoldNext(std::string path, int times)
{
    ScriptNext(std::move(path), {.hold = true}, times);
}

void ScriptedServer::CutNext(std::string path, int times)
{
    // The empty reply is never sent: it keeps `Answer` from being called, so that the request has
    // no effect.
    ScriptNext(std::move(path), {.reply = Reply{}, .delivery = Delivery::Nothing}, times);
}

void ScriptedServer::TruncateNext(std::string path, int times)
{
    ScriptNext(std::move(path), {.delivery = Delivery::HalfTheBody}, times);
}

void ScriptedServer::Release()
{
    const std::lock_guard lock(mutex);
    // A count and not a flag, so that a request held after this waits for the next release.
    ++releases;
    heldCount = 0;
    woken.notify_all();
}

int ScriptedServer::HeldCount() const
{
    const std::lock_guard lock(mutex);
    return heldCount;
}

void ScriptedServer::ClearScripts()
{
    const std::lock_guard lock(mutex);
    scripts.clear();
}

std::vector<Request> ScriptedServer::Requests(std::string_view path) const
{
    const std::lock_guard lock(mutex);
    std::vector<Request> found;
    for (const Request& request : requests) {
        if (Matches(path, request.path))
            found.push_back(request);
    }
    return found;
}

std::vector<std::string> ScriptedServer::RequestedPaths() const
{
    std::vector<std::string> paths;
    // `Requests` takes the mutex itself, so it must not be held here.
    for (const Request& request : Requests())
        paths.push_back(request.path);
    return paths;
}

Request ScriptedServer::LastRequest(std::string_view path) const
{
    const std::vector<Request> found = Requests(path);
    if (found.empty())
        throw std::runtime_error(fmt::format("Nothing has been sent to {}", path));
    return found.back();
}

void ScriptedServer::ClearRequests()
{
    const std::lock_guard lock(mutex);
    requests.clear();
}

std::vector<ScriptedServer::PendingScript>::iterator ScriptedServer::FindScript(std::string_view path)
{
    return std::find_if(scripts.begin(), scripts.end(),
                        [&](const PendingScript& each) { return Matches(each.path, path); });
}

Delivery ScriptedServer::PeekDelivery(std::string_view path)
{
    const auto pending = FindScript(path);
    return pending == scripts.end() ? Delivery::Whole : pending->script.delivery;
}

Script ScriptedServer::TakeScript(std::string_view path)
{
    const auto pending = FindScript(path);
    if (pending == scripts.end())
        return {};
    // Copied first, because erasing the entry ends the life of what `pending` points to.
    Script script = pending->script;
    if (pending->times != Always && --pending->times == 0)
        scripts.erase(pending);
    return script;
}

Delivery ScriptedServer::Handle(const Request& request, Reply& reply)
{
    std::unique_lock lock(mutex);
    // The client would send a cut request again on a new connection, and not see the cut. So it is closed unheard, and
    // the cut waits for the request to come again.
    if (request.reusesConnection && PeekDelivery(request.path) == Delivery::Nothing)
        return Delivery::Nothing;
    // Logged before any wait, so that a held request can already be seen in the log.
    requests.push_back(request);
    const Script script = TakeScript(request.path);
    if (script.hold) {
        ++heldCount;
        const int releasesBefore = releases;
        woken.wait(lock, [&] { return stopping || releases != releasesBefore; });
    }
    // `Release` does not shorten a delay; only stopping does.
    if (script.delaySeconds > 0)
        woken.wait_for(lock, std::chrono::duration<double>(script.delaySeconds), [this] { return stopping; });
    if (stopping) {
        heldCount = 0;
        return Delivery::Nothing;
    }
    // `Answer` runs without the lock, so that a slow one holds up no other request and may itself
    // call the public methods.
    lock.unlock();

    reply = script.reply ? *script.reply : Answer(request);
    AddCommonHeaders(reply);
    return script.delivery;
}

} // namespace Orvel::StandIn
