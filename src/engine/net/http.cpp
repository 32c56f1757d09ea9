#include "engine/net/http.h"

#include "base/io/url.h"
#include "base/numbers/numeric.h"
#include "base/text/text.h"
#include "engine/scene/engine.h"
#include "engine/services/config_file.h"

#include <curl/curl.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace Orvel {
namespace {

constexpr long MaxRedirects = 10;
constexpr long ConnectTimeoutSeconds = 30;
constexpr long ReceiveBufferSize = 256 * 1024;
/// Idle connections kept for later requests: as many as the downloads run at once at the most, and the game's servers.
/// The library's own limit is four for each transfer running when one ends, so after a burst of downloads each lone
/// request would close one, its host's or another's, and a later request would pay a handshake again.
constexpr long KeptConnections = 32;

const ConfigKey<std::filesystem::path> CaFile("ca_file", std::filesystem::path());

template <auto Free>
struct FreeWith {
    void operator()(auto* pointer) const { Free(pointer); }
};

template <class T, auto Free>
using CurlPointer = std::unique_ptr<T, FreeWith<Free>>;

bool IsToken(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
    });
}

/// Made for the first request. Transfers are declared after it, so that they go before it does.
CurlPointer<CURLM, curl_multi_cleanup> multi;
std::vector<std::shared_ptr<HttpTransfer>> transfers;

void RunLibrary();

/// The library runs on a thread of its own, a pass for each frame, because one TLS handshake takes milliseconds. Until
/// a pass has ended, nothing else may touch `multi` or a transfer that has started. One thread serves every pass: a
/// thread started for each costs more than the pass itself does while transfers are in flight.
class LibraryThread {
public:
    ~LibraryThread()
    {
        {
            const std::scoped_lock lock(mutex);
            isStopping = true;
        }
        changed.notify_all();
        thread.join();
    }

    void StartPass()
    {
        {
            const std::scoped_lock lock(mutex);
            isPassRunning = true;
        }
        changed.notify_all();
    }

    bool IsPassRunning()
    {
        const std::scoped_lock lock(mutex);
        return isPassRunning;
    }

    void WaitForPass()
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return !isPassRunning; });
    }

private:
    void Serve()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return isPassRunning || isStopping; });
            if (isStopping)
                return;
            lock.unlock();
            RunLibrary();
            lock.lock();
            isPassRunning = false;
            changed.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool isPassRunning = false;
    bool isStopping = false;
    std::thread thread{&LibraryThread::Serve, this};
};

/// Made for the first pass, and made again in a forked process, which has none of its parent's threads. The parent's
/// is left alone there: stopping it would wait for a thread that is not in this process.
std::unique_ptr<LibraryThread> library;
pid_t libraryProcess = 0;

bool HasLibraryThread()
{
    return library && libraryProcess == getpid();
}

LibraryThread& Library()
{
    if (library && !HasLibraryThread())
        static_cast<void>(library.release());
    if (!library) {
        library = std::make_unique<LibraryThread>();
        libraryProcess = getpid();
    }
    return *library;
}

bool IsLoopback(const std::string& url)
{
    const CurlPointer<CURLU, curl_url_cleanup> parsed(curl_url());
    char* text = nullptr;
    curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0);
    curl_url_get(parsed.get(), CURLUPART_HOST, &text, 0);
    const std::string host = text ? text : "";
    curl_free(text);
    return host == "localhost" || host.ends_with(".localhost") || host == "127.0.0.1" || host == "[::1]";
}

/// The scheme, host and port: which server a request goes to.
std::string_view OriginOf(std::string_view url)
{
    const size_t authority = url.find("://");
    if (authority == std::string_view::npos)
        return url;
    return url.substr(0, url.find_first_of("/?#", authority + 3));
}

} // namespace

/// The library's side of an exchange. What arrives is only gathered while the library runs, and handed on afterwards,
/// so that the game's code is free to send and abort from its callbacks.
class HttpTransfer {
public:
    HttpTransfer(Owner owner, Ref<HttpExchange> exchange) : exchange(exchange)
    {
        exchange->subscription = owner.OnGone();
        const HttpRequest& request = exchange->request;
        if (!IsWebUrl(request.url) || !IsToken(request.method)) {
            result = CURLE_URL_MALFORMAT;
            return;
        }
        ConfigureConnection(request);
        ConfigureMessage(request);
    }

    bool HasStarted() const { return hasStarted; }
    const HttpRequest& Request() const { return exchange->request; }

    /// Whether a frame's loading phase has let it go, so that it leaves as soon as it may.
    bool IsReleased() const { return isReleased; }
    void Release() { isReleased = true; }

    void Start()
    {
        if (!IsOver() && !std::exchange(hasStarted, true) && curl_multi_add_handle(multi.get(), easy.get()) != CURLM_OK)
            result = CURLE_FAILED_INIT;
    }

    ~HttpTransfer()
    {
        curl_multi_remove_handle(multi.get(), easy.get());
        exchange->subscription.Dispose();
    }

    static void NoteFinished(const CURLMsg& message)
    {
        HttpTransfer* transfer = nullptr;
        curl_easy_getinfo(message.easy_handle, CURLINFO_PRIVATE, &transfer);
        transfer->result = message.data.result;
    }

    bool IsAborted() const { return !exchange->subscription.IsActive(); }
    bool IsOver() const { return result || IsAborted(); }

    void DeliverBody()
    {
        const auto length = Info<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T);
        if (length > 0)
            exchange->SetProgress(static_cast<float>(Info<curl_off_t>(CURLINFO_SIZE_DOWNLOAD_T)) / length);
        if (!exchange->request.bodyHandler || (received.empty() && result != CURLE_OK))
            return;
        try {
            FeedHandler(*exchange->request.bodyHandler, length);
        } catch (const std::exception& failure) {
            result = CURLE_WRITE_ERROR;
            errorText = failure.what();
        }
    }

    void Finish()
    {
        if (IsAborted()) {
            exchange->error = "Request aborted";
        } else if (result != CURLE_OK) {
            exchange->error = errorText.empty() ? curl_easy_strerror(*result) : errorText;
        } else {
            exchange->statusCode = static_cast<int>(Info<long>(CURLINFO_RESPONSE_CODE));
            exchange->body = std::move(received);
            if (exchange->IsHttpError())
                exchange->error = fmt::format("HTTP {}", exchange->statusCode);
            ReadResponseHeaders();
        }
        exchange->Complete();
    }

private:
    template <class T>
    void Set(CURLoption option, T value)
    {
        curl_easy_setopt(easy.get(), option, value);
    }

    template <class T>
    T Info(CURLINFO what) const
    {
        T value{};
        curl_easy_getinfo(easy.get(), what, &value);
        return value;
    }

    static size_t Gather(char* data, size_t, size_t size, void* transfer)
    {
        static_cast<HttpTransfer*>(transfer)->received.append(data, size);
        return size;
    }

    void ConfigureConnection(const HttpRequest& request)
    {
        Set(CURLOPT_PRIVATE, this);
        Set(CURLOPT_URL, request.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_REDIR_PROTOCOLS_STR, ToLower(request.url).starts_with("https") ? "https" : "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, MaxRedirects);
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
        Set(CURLOPT_TIMEOUT_MS, static_cast<long>(CeilToLong(request.timeoutSeconds * 1000)));
        Set(CURLOPT_BUFFERSIZE, ReceiveBufferSize);
        Set(CURLOPT_WRITEFUNCTION, &Gather);
        Set(CURLOPT_WRITEDATA, this);
        if (const std::filesystem::path authorities = CaFile.Get(); !authorities.empty()) {
            Set(CURLOPT_CAINFO, authorities.c_str());
            Set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
        }
        if (IsLoopback(request.url))
            Set(CURLOPT_PROXY, "");
    }

    void ConfigureMessage(const HttpRequest& request)
    {
        if (request.method == "POST" || !request.body.empty()) {
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            Set(CURLOPT_POSTFIELDS, request.body.data());
        }
        if (request.method != "POST")
            Set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (request.method == "HEAD")
            Set(CURLOPT_NOBODY, 1L);

        // To the library, "Name:" drops one of its own headers and "Name;" sends one that is empty.
        headerLines.reset(curl_slist_append(nullptr, "Expect:"));
        for (const auto& [name, value] : request.headers)
            curl_slist_append(headerLines.get(), (value.empty() ? name + ";" : name + ": " + value).c_str());
        Set(CURLOPT_HTTPHEADER, headerLines.get());
    }

    /// Any of these calls may abort the exchange.
    void FeedHandler(HttpBodyHandler& handler, curl_off_t length)
    {
        if (!IsAborted() && length >= 0 && !std::exchange(lengthAnnounced, true))
            handler.ReceiveContentLengthHeader(length);
        if (!IsAborted() && !received.empty() && !handler.ReceiveData(received))
            result = CURLE_WRITE_ERROR;
        received.clear();
        if (!IsAborted() && result == CURLE_OK)
            handler.CompleteContent();
    }

    void ReadResponseHeaders()
    {
        constexpr int LastResponse = -1;
        for (curl_header* header = nullptr;
             (header = curl_easy_nextheader(easy.get(), CURLH_HEADER, LastResponse, header));)
            exchange->responseHeaders.fields.emplace_back(header->name, Trim(header->value));
    }

    Ref<HttpExchange> exchange;
    CurlPointer<curl_slist, curl_slist_free_all> headerLines;
    CurlPointer<CURL, curl_easy_cleanup> easy{curl_easy_init()};
    std::string received;
    std::optional<CURLcode> result;
    std::string errorText;
    bool hasStarted = false;
    bool isReleased = false;
    bool lengthAnnounced = false;
};

namespace {

std::function<void(const HttpRequest&)> sendListener;
bool sendsInTurn = false;

/// Unless requests go in turn, always; else once every request sent before it to the same server is over.
bool IsTurnOf(const HttpTransfer& transfer)
{
    if (!sendsInTurn)
        return true;
    const std::string_view origin = OriginOf(transfer.Request().url);
    for (const auto& earlier : transfers) {
        if (earlier.get() == &transfer)
            return true;
        if (!earlier->IsOver() && OriginOf(earlier->Request().url) == origin)
            return false;
    }
    return true;
}

/// Starts what has been let go and whose turn it is. Only while no pass runs.
void StartReleased()
{
    for (const auto& transfer : transfers) {
        if (!transfer->IsReleased() || transfer->HasStarted() || !IsTurnOf(*transfer))
            continue;
        if (sendListener && !transfer->IsOver())
            sendListener(transfer->Request());
        transfer->Start();
    }
}

void FinishTransfersThatAreOver()
{
    for (const auto& transfer : std::vector(transfers)) {
        if (transfer->IsOver()) {
            std::erase(transfers, transfer);
            transfer->Finish();
        }
    }
}

void RunLibrary()
{
    int count = 0;
    curl_multi_perform(multi.get(), &count);
    while (const CURLMsg* message = curl_multi_info_read(multi.get(), &count))
        HttpTransfer::NoteFinished(*message);
}

void WaitForPass()
{
    if (HasLibraryThread())
        library->WaitForPass();
}

void Poll()
{
    const bool isPassRunning = HasLibraryThread() && library->IsPassRunning();
    if (isPassRunning && std::none_of(transfers.begin(), transfers.end(), std::mem_fn(&HttpTransfer::IsAborted)))
        return;
    WaitForPass();

    for (const auto& transfer : std::vector(transfers))
        transfer->DeliverBody();
    FinishTransfersThatAreOver();

    // Only now, so that a request that was aborted before it left is never sent.
    for (const auto& transfer : transfers)
        transfer->Release();
    StartReleased();
    if (!transfers.empty())
        Library().StartPass();
}

const FrameHook poll(FramePhase::Loading, &Poll);
const ShutdownHook dropTransfers([] {
    WaitForPass();
    transfers.clear();
    multi.reset();
});

} // namespace

void HttpHeaders::Set(std::string_view name, std::string_view value)
{
    if (!IsToken(name))
        throw std::invalid_argument("A header's name is malformed.");
    if (std::any_of(value.begin(), value.end(), [](unsigned char c) { return std::iscntrl(c) && c != '\t'; }))
        throw std::invalid_argument(fmt::format("The header {} holds a control character.", name));
    std::erase_if(fields, [&](const auto& field) { return EqualsIgnoreCase(field.first, name); });
    fields.emplace_back(name, value);
}

std::optional<std::string> HttpHeaders::Get(std::string_view name) const
{
    for (const auto& [fieldName, value] : fields) {
        if (EqualsIgnoreCase(fieldName, name))
            return value;
    }
    return std::nullopt;
}

Ref<HttpExchange> Http::Send(Owner owner, HttpRequest request)
{
    const auto exchange = New<HttpExchange>(std::move(request));
    if (!multi) {
        multi.reset(curl_multi_init());
        curl_multi_setopt(multi.get(), CURLMOPT_MAXCONNECTS, KeptConnections);
    }
    transfers.push_back(std::make_shared<HttpTransfer>(owner, exchange));
    return exchange;
}

Ref<HttpExchange> Http::Send(Owner owner, HttpRequest request, std::function<void(const HttpExchange&)> onDone)
{
    const auto exchange = Send(owner, std::move(request));
    exchange->OnCompleted(owner, [finished = exchange.Get(), onDone = std::move(onDone)] { onDone(*finished); });
    return exchange;
}

int Http::InFlightCount()
{
    return static_cast<int>(transfers.size());
}

void Http::SetSendListener(std::function<void(const HttpRequest&)> listener)
{
    sendListener = std::move(listener);
}

void Http::SendInTurn(bool inTurn)
{
    sendsInTurn = inTurn;
}

void Http::WaitForActivity(int maxMilliseconds)
{
    WaitForPass();
    const auto isWaiting = [](const auto& transfer) { return transfer->HasStarted() && !transfer->IsOver(); };
    if (!transfers.empty() && std::all_of(transfers.begin(), transfers.end(), isWaiting))
        curl_multi_poll(multi.get(), nullptr, 0, maxMilliseconds, nullptr);
}

bool Http::WaitUntilOver(int maxMilliseconds)
{
    WaitForPass();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMilliseconds);
    const auto isWaiting = [](const auto& transfer) { return transfer->HasStarted() && !transfer->IsOver(); };
    // No pass runs until the next frame starts one: the library is this thread's meanwhile.
    for (StartReleased(); std::any_of(transfers.begin(), transfers.end(), isWaiting); StartReleased()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return false;
        curl_multi_poll(multi.get(), nullptr, 0, static_cast<int>(std::min<int64_t>(left, 50)), nullptr);
        RunLibrary();
    }
    return true;
}

} // namespace Orvel
