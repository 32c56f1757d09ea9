#pragma once

#include "base/time/date_time.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace Orvel {

class Image;
class Picture;
class Texture;

/// Shows a picture from a web address, and keeps it on the device under the first six characters of its file name,
/// which the server makes a year and a month. A picture with a shorter name is shown but not kept.
class InstantUrlImageLoader final : public Component {
public:
    /// How many months before the current one a sweep spares.
    static constexpr int KeepCacheMonthCount = 2;

    /// Calls back once the picture is shown or its download has failed. An address that is not http or https, or whose
    /// file name is not plain, is logged and ignored.
    void Get(const std::string& url, Owner owner = Forever, std::function<void()> finishCallback = {});
    void CleanSprite();

    /// Whether `Get` would take the address.
    static bool CanLoad(const std::string& url);
    static bool HasCache(const std::string& url);
    static void ClearCache();
    /// Deletes the pictures of older months.
    static void ClearDateCache(DateTimeOffset currentDate);

    void OnDestroy() override { CleanSprite(); }

private:
    /// It outlives the loader, to save the file.
    static Routine Download(Handle<InstantUrlImageLoader> loader, std::string url,
                            std::function<void()> finishCallback);
    void Show(const std::string& url, const Ref<Texture>& texture);

    Handle<Image> image;
    FIELDS(image)

    RoutineHandle currentEnumerator;
    std::string currentLoadedUrl;
};

} // namespace Orvel
