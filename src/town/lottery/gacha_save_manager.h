#pragma once

#include "base/json/fields.h"
#include "base/ref.h"
#include "engine/scene/component.h"

#include <string_view>
#include <vector>

namespace Orvel::Lottery {

/// The pickup chosen on each lottery page, per world, kept on the device across launches. The town's scene makes it;
/// reach it through the `ComponentLocator`.
class GachaSaveManager : public Component {
public:
    struct Lineup {
        int lineupGroupId = 0;
        /// The lineup chosen last in the group.
        int lineupId = 0;
        FIELDS(lineupGroupId, lineupId)

        void SetLineupId(int id) { lineupId = id; }
    };

    /// One page, by world, menu group and menu item.
    struct Info {
        int worldId = 0;
        int menuId = 0;
        int menuItemId = 0;
        int selectLineupGroupId = 0;
        std::vector<Ref<Lineup>> lineupList;
        FIELDS(worldId, menuId, menuItemId, selectLineupGroupId, lineupList)

        Ref<Lineup> SelectLineup() const;
        void SetLineupGroup(int lineupGroupId, int lineupId);
    };

    struct InfoList {
        std::vector<Ref<Info>> list;
        FIELDS(list)

        Ref<Info> GetInfo(int worldId, int menuId, int menuItemId) const;
        Ref<Info> AddInfo(int worldId, int menuId, int menuItemId);
        void Removes(int worldId, const std::vector<int>& keepMenuIds);
    };

    void OnWake() override { Load(); }

    static std::string_view StoredSettingsKey();
    static int WorldId();

    void Load();
    void Save() const;
    /// Records the choice in the current world and saves at once.
    void SaveLineup(int menuId, int menuItemId, int selectLineupGroupId, int lineupId);
    /// 0 for none.
    int GetSelectLineupId(int menuId, int menuItemId) const;
    /// 0 for none.
    int GetSelectLineupGroupId(int menuId, int menuItemId) const;
    /// Forgets the current world's pages of other menu groups, until the next save.
    void Remove(const std::vector<int>& keepMenuIds);

    const InfoList& List() const { return infoList; }

private:
    InfoList infoList;
};

} // namespace Orvel::Lottery
