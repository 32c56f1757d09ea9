#pragma once

#include "engine/render/atlas_binding.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <set>

namespace Orvel {

/// The list of the atlases in bundles, which the content build writes.
struct SpriteAtlasPaths {
    std::vector<std::string> paths;
    FIELDS(paths)

    /// By file name. The first of a name wins.
    std::map<std::string, std::string> PathDict;

    void OnAfterDeserialize();
};

/// Answers the engine's requests for atlases, from the built-in resources or from bundles.
class SpriteAtlasLoader final : public Component {
public:
    /// A load has started, and none has ended since. Screens wait while it holds.
    bool HasLoading() const { return hasLoading; }

    /// Forgets the list of atlases.
    static void ClearCache();

    void OnWake() override;

private:
    void OnAtlasRequested(const std::string& tag, const AtlasBinding::Receiver& receiver);
    void EndLoading(const std::string& tag);
    Routine Load(std::string tag, AtlasBinding::Receiver receiver);

    /// The tags whose load is outstanding.
    std::set<std::string> loadingTags;
    bool hasLoading = false;
};

} // namespace Orvel
