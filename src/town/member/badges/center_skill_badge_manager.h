#pragma once

#include "engine/scene/component.h"

#include <cstdint>
#include <vector>

namespace Orvel {

/// Remembers which opened skills of the player's centre she has seen, on this device and for every world alike. The
/// locator has it.
class CenterSkillBadgeManager final : public Component {
public:
    class CenterSkillBadge {
    public:
        bool Contains(int64_t battleSkillId) const;
        void Add(int64_t battleSkillId) { viewedOpenSkillIds.push_back(battleSkillId); }

        std::vector<int64_t> viewedOpenSkillIds;
        FIELDS(viewedOpenSkillIds)
    };

    /// Some open skill of the centre has not been seen.
    bool AnyBadge() const;
    bool Contains(int64_t battleSkillId) const { return badge.Contains(battleSkillId); }
    /// Every open skill of the centre is seen now.
    void MarkAsViewedAndSave();
    void DeleteBadgeInfos();

    void Load();
    void Save() const;
    void OnWake() override { Load(); }

private:
    CenterSkillBadge badge;
};

} // namespace Orvel
