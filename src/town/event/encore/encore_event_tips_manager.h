#pragma once

#include "base/json/fields.h"
#include "engine/scene/component.h"

namespace Orvel {

enum class RaidEncoreEventTipsType : int32_t;

/// Opens each set of the encore's tips by itself the first time the player meets it, and on demand from a tips
/// button. A set counts as read once its last page has been shown, in each world.
class EncoreEventTipsManager : public Component {
public:
    struct ViewEncoreEventTips {
        std::vector<int> viewedTypes;
        FIELDS(viewedTypes)

        bool Contains(RaidEncoreEventTipsType type) const;
        /// False when it was there already.
        bool TryAdd(RaidEncoreEventTipsType type);
    };

    void OpenEventTipsIfNeeded(RaidEncoreEventTipsType tipsType, bool isFromTipsButton);
    void Load();
    void Save() const;
    void OnLastTipsPage();

    const ViewEncoreEventTips& ViewTips() const { return viewTips; }

    void OnWake() override { Load(); }

private:
    ViewEncoreEventTips viewTips;
    RaidEncoreEventTipsType tipsType{};
};

} // namespace Orvel
