#pragma once

#include "common/center_member/visual_menu_models.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component.h"

namespace Orvel {

class InfiniteGridScroll;
struct SwitchBgmData;

/// The medal that home music is exchanged for, and how many one piece costs.
int ExchangeBgmMedalId();
int ExchangeBgmPrice();

/// One row of the list of home music.
struct SelectBgmCellModel {
    explicit SelectBgmCellModel(Row<SwitchBgmData> switchBgm);

    /// Also looks again at what the player holds.
    void Update(bool isSelect);
    void RefreshBadge(bool isNew) { IsNew = isNew; }

    Row<SwitchBgmData> SwitchBgm;
    bool IsSelect = false;
    /// It is free, or has been exchanged for.
    bool HasBgm = false;
    bool IsShortage = false;
    bool IsNew = false;
};

/// The list of the music that the home can play.
class SelectBgmTop final : public Component {
public:
    void Initialize();
    /// Marks as new what has not been listed before.
    void Refresh();
    /// Lays the list out around the chosen row.
    void SetupScroll();
    /// Also makes it the chosen row.
    void PlayBgm(const SwitchBgmData& switchBgm);
    Possession GetPossession() const;
    /// The row of each cell that is tapped: one to play, or one to exchange for medals.
    Stream<Ref<SelectBgmCellModel>> OnBgmTapped() const;

private:
    Handle<InfiniteGridScroll> scroll;
    FIELDS(scroll)

    std::vector<Ref<SelectBgmCellModel>> selectBgmCellModels;
};

} // namespace Orvel
