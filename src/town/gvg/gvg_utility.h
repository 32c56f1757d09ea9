#pragma once

#include "engine/scene/component.h"
#include "engine/scene/lifetime.h"
#include "view/properties.h"

#include <functional>
#include <string>
#include <vector>

namespace Orvel {
class GvgEntity;
}

namespace Orvel::GvgUtility {

/// The war as the player's guild stands in it, which the war's screens open only once it is known.
GvgEntity& War();

/// The id of the war's current season, or 0 while none is known.
int CurrentSeasonId();

/// What a screen of one site gives back to the map when it closed because the site changed hands.
struct PopAutoCloseProperties : Properties {
    BAG_ENTRY(int, UpdateOwnerSiteId, "UpdateOwnerSiteIdKey")
};

/// Handed to a site screen's close callback: whether the site changed hands, or only the phase moved on.
class AutoClose {
public:
    bool IsUpdateOwner() const { return isUpdateOwner; }
    void SetUpdateOwner(bool isUpdate) { isUpdateOwner = isUpdate; }

private:
    bool isUpdateOwner = false;
};

/// How long a site screen stays, taps blocked, once its site changed hands, before it closes.
inline constexpr float AutoCloseWaitSeconds = 2.0f;

/// The music of the war's phases outside the conquest, whose own is the season's. The town's layout names it.
class WarMusic final : public Component {
public:
    const std::string& DefaultBgmName() const { return defaultBgmName; }
    const std::string& DeclareWarBgmName() const { return declareWarBgmName; }

private:
    std::string defaultBgmName;
    std::string declareWarBgmName;
    FIELDS(defaultBgmName, declareWarBgmName)
};

/// The music of the war's phase, from `startTime` seconds. Between two phases the music that plays goes on.
void PlayBgm(float startTime);

/// The characters who may speak for the player: the roster's on the own battle group's map, else the player's sub
/// units' and the center's, once each.
std::vector<int> GetVoiceAllCharacterIds();

/// Closes a screen of one site when the site changes hands, is fixed, its overview arrives, or the phase reaches the
/// night or the declarations: the owner's cases wait `AutoCloseWaitSeconds` first, taps blocked. With `isChangeBgm`,
/// other phases play their music. Only an active `component` reacts. Ends when the component goes or this is disposed.
Subscription CommonSubscribe(Handle<Component> component, int siteId, std::function<void(const AutoClose&)> onClose,
                             bool isChangeBgm);

/// Asks the server about the guild, then shows it in the guild war's guild detail dialog.
void OnGuildDetail(int guildId);

} // namespace Orvel::GvgUtility
