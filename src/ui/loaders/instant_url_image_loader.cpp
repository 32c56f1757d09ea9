/*
 * Shows the picture at a web address, taking it from the nearest place that has it. `Get` tries
 * the sprite already shown, a short list of textures in memory, the file on disk and then the
 * network. Whatever disk or network yields goes through `RememberTexture` into that list before
 * `Show` puts it up. The list is one static shared by the loaders, whereas the running download
 * and the address shown belong to one loader.
 */
#include "ui/loaders/instant_url_image_loader.h"

#include "base/io/files.h"
#include "base/io/url.h"
#include "base/log.h"
#include "content/index/content_paths.h"
#include "content/index/disk_cache.h"
#include "core/objects/reboot_hook.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/net/http.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/services/application.h"
#include "engine/services/workers.h"
#include "engine/ui/graphics/image.h"

namespace Orvel {
namespace {

namespace fs = std::filesystem;

constexpr size_t MonthNameLength = 6;
/// A carousel comes back to the same few pictures every few seconds, and decoding one afresh each time stalls a frame.
constexpr size_t RecentTextureCount = 8;

/// The pictures shown last, the newest at the back.
std::vector<std::pair<std::string, Ref<Texture>>>& RecentTextures()
{
    static std::vector<std::pair<std::string, Ref<Texture>>> recent;
    return recent;
}

const RebootHook forgetRecentTextures([] { RecentTextures().clear(); });

Ref<Texture> TakeRecent(const std::string& url)
{
    auto& recent = RecentTextures();
    const auto found = std::ranges::find(recent, url, &std::pair<std::string, Ref<Texture>>::first);
    if (found == recent.end())
        return nullptr;
    // Moves the entry to the back and keeps the order of the rest: taking a from [a, b, c] leaves
    // [b, c, a]. The front is thus the picture unused for longest, which `RememberTexture` drops.
    std::rotate(found, found + 1, recent.end());
    return recent.back().second;
}

/// The texture keeps the file rather than its pixels once drawn, and a software renderer's copy only while it is shown:
/// the recent pictures, banners of a screen's width, cost little more than their files.
Ref<Texture> RememberTexture(const std::string& url, Ref<Texture> texture)
{
    texture->name = url;
    auto& recent = RecentTextures();
    // One entry per address: a second would take up a place, and `TakeRecent` would find the older
    // texture first.
    std::erase_if(recent, [&](const auto& entry) { return entry.first == url; });
    recent.emplace_back(url, texture);
    if (recent.size() > RecentTextureCount)
        recent.erase(recent.begin());
    return texture;
}

Ref<Texture> Decode(std::string_view file)
{
    return Texture::Decode(file, {.hasMipmaps = false});
}

fs::path CacheRoot()
{
    return Application::DataDirectory() / "InstantUrlImages";
}

bool IsAllowed(std::string_view url)
{
    return IsWebUrl(url) && ContentPaths::IsPlainName(ContentPaths::FileNameOf(url));
}

/// Makes its directory. Nothing for an address that is not kept.
std::optional<fs::path> CachePath(std::string_view url)
{
    const std::string_view name = ContentPaths::FileNameOf(url);
    // The first six characters name the directory and the whole name the file: "202403_sale.png"
    // goes to "202403/202403_sale.png".
    if (!IsAllowed(url) || name.size() < MonthNameLength)
        return std::nullopt;
    const fs::path month = CacheRoot() / name.substr(0, MonthNameLength);
    std::error_code ignored; // Saving reports it.
    fs::create_directories(month, ignored);
    return month / name;
}

/// Logs why there is none.
Ref<Texture> TextureOf(const HttpExchange& request)
{
    Ref<Texture> texture = request.IsError() ? nullptr : Decode(request.Body());
    if (!texture) {
        LogError("InstantUrlImageLoader Error => {}\n{}: {}", request.Request().url,
                 request.IsError() ? request.Error() : "Not a picture", request.Body());
    }
    return texture;
}

} // namespace

REGISTER_COMPONENT(InstantUrlImageLoader);

void InstantUrlImageLoader::Get(const std::string& url, Owner owner, std::function<void()> finishCallback)
{
    if (!IsAllowed(url))
        return LogError("InstantUrlImageLoader: the URL is invalid \nurl: {}", url);
    const std::function<void()> finish = owner.Guard([callback = std::move(finishCallback)] {
        if (callback)
            callback();
    });
    // `Show` sets this address and `CleanSprite` empties it, so a match means that the picture is
    // already up. One still downloading does not match, and its download starts afresh.
    if (url == currentLoadedUrl)
        return finish();

    // An earlier download left running would put its picture over this one when it ended. Once
    // stopped, it does not call back either.
    currentEnumerator.Stop();
    CleanSprite();
    if (const Ref<Texture> recent = TakeRecent(url)) {
        Show(url, recent);
        return finish();
    }
    // A file that does not decode gives null, and the download below then takes over.
    if (const Ref<Texture> cached = HasCache(url) ? Decode(ReadFile(*CachePath(url))) : nullptr) {
        Show(url, RememberTexture(url, cached));
        return finish();
    }
    currentEnumerator = CoroutineRunner::Run(Download(this, url, finish));
}

void InstantUrlImageLoader::CleanSprite()
{
    currentLoadedUrl.clear();
    if (image)
        image->SetSprite(nullptr);
}

bool InstantUrlImageLoader::CanLoad(const std::string& url)
{
    return IsAllowed(url);
}

bool InstantUrlImageLoader::HasCache(const std::string& url)
{
    const std::optional<fs::path> path = CachePath(url);
    return path && DiskCache::Exists(*path);
}

void InstantUrlImageLoader::ClearCache()
{
    // Without this, `TakeRecent` would go on serving pictures whose files are gone.
    RecentTextures().clear();
    fs::remove_all(CacheRoot());
}

void InstantUrlImageLoader::ClearDateCache(DateTimeOffset currentDate)
{
    // Iterating over a directory that does not exist throws.
    if (!fs::exists(CacheRoot()))
        return;
    std::set<fs::path> kept;
    // Both ends count: with two months to keep, March 2024 spares 202403, 202402 and 202401. The
    // format must match the prefix that `CachePath` cuts from a file name. Directories of other
    // names go, later months included.
    for (int age = 0; age <= KeepCacheMonthCount; ++age) {
        const DateTimeOffset month = currentDate.AddMonths(-age);
        kept.insert(fmt::format("{:04}{:02}", month.Year(), month.Month()));
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(CacheRoot())) {
        if (entry.is_directory() && !kept.contains(entry.path().filename()))
            fs::remove_all(entry.path());
    }
}

Routine InstantUrlImageLoader::Download(Handle<InstantUrlImageLoader> loader, std::string url,
                                        std::function<void()> finishCallback)
{
    // Stopping this routine aborts the request.
    const Lifetime transfer;
    const Ref<HttpExchange> request = Http::Send(transfer, {.url = url});
    co_await request;

    if (const Ref<Texture> texture = TextureOf(*request)) {
        // Encoding a banner takes longer than a frame.
        if (const std::optional<fs::path> path = CachePath(url))
            RunOnWorker([path = *path, kept = texture->ReadPixels()] { ReplaceFile(path, kept.EncodePng()); });
        // The loader may have gone during the download; the file is still saved, but the texture
        // is neither remembered nor shown.
        if (loader)
            loader->Show(url, RememberTexture(url, texture));
    }
    // Reached after a failure too, which `TextureOf` has logged.
    finishCallback();
}

void InstantUrlImageLoader::Show(const std::string& url, const Ref<Texture>& texture)
{
    // Set even without an image, so that a repeated `Get` still returns early.
    currentLoadedUrl = url;
    if (!image)
        return;
    const auto sprite = New<Sprite>(texture);
    sprite->pivot = Vector2(0);
    image->SetSprite(sprite);
    image->SetNativeSize();
}

} // namespace Orvel
