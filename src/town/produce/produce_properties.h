/*
 * Declares the keyed argument and result bags for views around the produce screen. Code that opens
 * a view fills a bag through its setters and pushes the view with it, as the stage cells do for
 * the NPC list and the stage details.
 */
#pragma once

#include "masterdata/events/game_mode.h"
#include "town/produce/produce_screen_messages.h"
#include "view/properties.h"

#include <vector>

namespace Orvel {

// Only declared here, which is enough for a list of references; code that reads a friend's fields
// needs the full type.
struct FriendFriend;

using FriendList = std::vector<Ref<FriendFriend>>;

class TownProduceProperties : public Properties {
public:
    /// Opens the schedule, on its lessons.
    BAG_ENTRY(bool, IsOpenLesson, "KeyIsOpenLesson")
};

class TownProduceStageDetailDialogProperties : public Properties {
public:
    BAG_ENTRY(int, StageId, "KeyStageId")
};

class TownProduceNpcListDialogProperties : public Properties {
public:
    BAG_ENTRY(int, NpcDeckId, "KeyNpcDeckId")
};

class TownProduceFriendListDialogProperties : public Properties {
public:
    BAG_ENTRY(Orvel::GameMode, GameMode, "KeyGameMode")
    /// In the order to show.
    BAG_ENTRY(FriendList, Friends, "KeyFriends")
};

class PopTownProduceFriendListDialogProperties : public Properties {
public:
    BAG_ENTRY(bool, IsRemovedPlayer, "KeyIsRemovedPlayer")
};

class TownProduceLiveSkipDialogProperties : public Properties {
public:
    /// `Boss` or `Lesson`.
    BAG_ENTRY(Orvel::ProduceType, ProduceType, "KeyProduceType")
};

// `SkipCount` is a plain member with a default, unlike the keyed entries of the other bags, so a
// result that nobody fills in already reads as backing out.
class PopTownProduceLiveSkipDialogProperties : public Properties {
public:
    /// 0 when the player backed out.
    int SkipCount = 0;
};

} // namespace Orvel
