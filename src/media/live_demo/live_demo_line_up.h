#pragma once

#include "masterdata/table.h"
#include "media/information/live_demo_cast.h"
#include "stage/dance/dance_scene_info.h"

namespace Orvel {

struct BattleMusicData;
struct EventLiveDemoData;

/// Decides who dances a live demo, in which costume and hair, and where: a fixed cast set in the scene, the player's
/// deck, or the member group of the event live demo's row, which may also dress everybody alike and fill the stage.
class LiveDemoLineUp {
public:
    using AvatarCostumeInfo = DanceSceneCreateInfo::AvatarCostumeInfo;

    /// `eventLiveDemo` may be empty: the song alone was asked for.
    LiveDemoLineUp(Row<EventLiveDemoData> eventLiveDemo, Row<BattleMusicData> battleMusic,
                   std::vector<CustomLoadAvatarInfo> customLoadAvatars, bool isUseEventDeck);

    /// A fixed cast is set for the current event live demo.
    bool IsEnabledCustomLoadMode() const;
    /// The deck decides, and not the member group.
    bool IsDeckSource() const;

    /// `deckMembers` is asked for only when the deck dances: its avatar, costume and hair ids in position order.
    std::vector<AvatarCostumeInfo>
    CreateAvatarCostumeInfo(const std::function<std::vector<AvatarCostumeInfo>()>& deckMembers = DeckMembers);
    void OverrideMemberSetting();
    std::vector<AvatarCostumeInfo> CreateCustomAvatarCostumeInfo();
    /// Has the stage's boards of the cast show the avatars that the scene names.
    void PublishCustomAvatarBoard();

    /// Those of the front team of the raid deck, or of the stage deck while raids are locked, who are not empty.
    static std::vector<AvatarCostumeInfo> DeckMembers();

    /// Members placed from the deck or the group. The custom mode leaves it at 0.
    int MemberLength() const { return memberLength; }
    const std::vector<int>& OverrideAvatars() const { return overrideAvatars; }
    const std::vector<int>& OverrideCostumes() const { return overrideCostumes; }
    const std::vector<int>& OverrideAvatarHairs() const { return overrideAvatarHairs; }

private:
    const CustomLoadAvatarInfo* CurrentCustomLoad() const;
    int OverrideCostumeId() const;
    void ClearOverrides();

    Row<EventLiveDemoData> currentEventLiveDemo;
    Row<BattleMusicData> currentBattleMusic;
    std::vector<CustomLoadAvatarInfo> customLoadAvatars;
    bool isUseEventDeck = false;

    std::vector<int> overrideAvatars;
    std::vector<int> overrideCostumes;
    std::vector<int> overrideAvatarHairs;
    int memberLength = 0;
};

} // namespace Orvel
