#pragma once

#include "base/enum.h"
#include "base/ref.h"

#include <functional>
#include <map>

namespace Orvel {

class View;

/// A general view fills the screen, a popup floats over one, and a resident stays beside the stack.
NAMED_ENUM(ViewType, General, Resident, Popup);

/// Holds a view back until something other than its layers has loaded.
class IContentLoader {
public:
    virtual ~IContentLoader() = default;
    virtual void OnLoadStart(View& view) = 0;
    virtual bool HasLoaded(View& view) = 0;
    /// Just before the view enters.
    virtual void OnFinished(View& view) = 0;
};

struct IndexEntry {
    ViewType Type = ViewType::General;
    std::vector<std::string> LayerNames;
    /// Asked when there are no names.
    std::function<std::vector<std::string>(const View&)> LayerNamesGetter;
    std::function<Ref<IContentLoader>()> CreateContentLoader;
    /// The resident views that hide for this one.
    std::vector<std::string> HideViewNames;
    /// The view that it covers keeps its disappearing for later.
    bool IsDisableDisappearAnimation = false;
    /// Leaving it closes the global menu's lists, as leaving a popup otherwise does not.
    bool IsForceCloseInnerViewOnTransitionEnter = false;
    /// Leaving it fades the screen, as leaving a popup otherwise does not.
    bool IsForceTransitionScreenFadeFromPopup = false;
    bool IsForceStopMovieOnEnter = true;
    /// A popup that arrives with a fade and no blurred background.
    bool IsDisableBlur = false;
};

/// Every view of the client, by name.
namespace ViewIndex {

const std::map<std::string, IndexEntry, std::less<>>& Entries();

/// Null for a name that is not registered.
const IndexEntry* Find(std::string_view name);

} // namespace ViewIndex
} // namespace Orvel
