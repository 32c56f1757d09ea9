#pragma once

#include "view/view_layer.h"

#include <array>
#include <functional>

namespace Orvel {
class CommonPushButton;
}

namespace Orvel::Town::Presenters {
class DevViewsShortcutButton;
}

namespace Orvel::Town::ViewLayers {

/// The developers' list of test screens and of game screens that are hard to reach. A shortcut with a test movie
/// fetches it first, after a confirmation that gives its size.
class DevViewsShortcutLayer final : public ViewLayer {
public:
    struct Shortcut {
        std::string_view ViewName;
        std::string_view Title;
        std::string_view RawAssetPath;
    };
    static const std::array<Shortcut, 22> Views;

    void ConfirmDownload(std::string path, std::function<void(const std::string&)> onReady);
    void StartDownload();
    void TransitionView(std::string_view viewName, const std::string& path);

protected:
    void InitializeOnce() override;

private:
    Handle<Presenters::DevViewsShortcutButton> shortcutTemplate;
    Handle<CommonPushButton> closeButton;
    FIELDS(shortcutTemplate, closeButton)

    std::function<void(const std::string&)> onDownloaded;
    std::string rawAssetPath;
    bool isDownloading = false;
};

} // namespace Orvel::Town::ViewLayers
