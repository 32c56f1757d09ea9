#pragma once

#include "town/menu/slide_out_list.h"

namespace Orvel {

class BattleButtonGvg;
class BattleButtonPvp;
class BattleButtonPvpEx;
class BattleButtonRaid;
class CommonPushButton;
class TamsuWebParts;

/// What the live tab opens: the ways into the competitive modes, each as the server says that it stands now.
class BattleList final : public SlideOutList {
public:
    void OnWake() override;

private:
    void OnOpened() override;
    void OnClickClose() override;
    void Refresh();

    Handle<CommonPushButton> bonusButton;
    Handle<BattleButtonPvp> pvp;
    Handle<BattleButtonPvpEx> pvpEx;
    Handle<BattleButtonRaid> raid;
    Handle<BattleButtonGvg> gvg;
    Handle<TamsuWebParts> guildRaidParts;
    FIELDS_WITH_BASE(SlideOutList, bonusButton, pvp, pvpEx, raid, gvg, guildRaidParts)
};

} // namespace Orvel
