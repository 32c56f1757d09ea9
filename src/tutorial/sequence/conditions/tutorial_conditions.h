#pragma once

#include "engine/scene/handle.h"
#include "engine/scene/lifetime.h"
#include "masterdata/units/unit_types.h"
#include "network/entities/guild/gvg_entity.h"
#include "town/lottery/gacha_properties.h"
#include "town/member/library/library_messages.h"
#include "town/member/member_top_properties.h"
#include "town/memoria/memoria_list_properties.h"
#include "tutorial/sequence/tutorial_sequence.h"

namespace Orvel {

class BattleList;
class PreparationList;
class SlideOutList;
class SwitchMenuButtons;

/// The kinds of start condition, as the sequence list names them.
NAMED_ENUM(ConditionType, TransitionView, PlayerRank, ShowResumeResult, MemoriaPossession, LoseBoss, SelectLibraryTab,
           GuildStatus, OtherTutorialCompleted, IsSubUnitSetToDeck, HasOpenableMemoriaFragment, OpenManagement,
           ShowGachaSceneType, CanFlowerStandEnhance, IsBackstageSlotAssigned, OpenLive, IsSelectSubUnitInMemberTop,
           IsMainUnitEquippedWithCustomizableWeapon, OpenCustomizableEquipmentDialog, GvgZemServerInternalStatus,
           IsOwnGvgMapTop, CanGvgEntryGuildRole, OpenGvgMemberSelect, SelectStatusTabInMemberTop,
           SelectTabInMemoriaList, GetEyecatchMovie);

// Some kinds share their names with other things of the game, such as a routine's wait, so the kinds have a namespace.
namespace SequenceKinds {

/// A condition that watches something, and lets go of it when it is cleaned up.
class WatchingCondition : public BaseCondition {
public:
    void Cleanup() override { subscriptions.DropAll(); }

protected:
    Lifetime subscriptions;
};

/// The top view is one of these.
class TransitionView final : public BaseCondition {
public:
    bool IsMeetCondition() override;

    std::vector<std::string> viewNames;
    FIELDS(viewNames)
};

class PlayerRank final : public BaseCondition {
public:
    bool IsMeetCondition() override;

    /// The least.
    int rank = 0;
    FIELDS(rank)
};

/// A single result pop-up is showing.
class ShowResumeResult final : public WatchingCondition {
public:
    bool IsMeetCondition() override { return isShow; }

protected:
    void Initialize() override;

private:
    bool isShow = false;
};

/// The least number of memoria.
class MemoriaPossession final : public BaseCondition {
public:
    bool IsMeetCondition() override;

    int possession = 0;
    FIELDS(possession)
};

/// The result of a lost boss battle is on the screen.
class LoseBoss final : public WatchingCondition {
public:
    bool IsMeetCondition() override { return isLose; }

protected:
    void Initialize() override;

private:
    bool isLose = false;
};

/// The library shows that tab.
class SelectLibraryTab final : public WatchingCondition {
public:
    bool IsMeetCondition() override { return isSelect; }

    LibraryTabType libraryTabType{};
    FIELDS(libraryTabType)

protected:
    void Initialize() override;

private:
    bool isSelect = false;
};

class GuildStatus final : public WatchingCondition {
public:
    bool IsMeetCondition() override;

    /// Whether the player must be in a guild, or out of one.
    bool isJoin = false;
    FIELDS(isJoin)

protected:
    void Initialize() override;
};

class OtherTutorialCompleted final : public BaseCondition {
public:
    bool IsMeetCondition() override;

    std::vector<TutorialAfterSignupType> tutorialTypes;
    FIELDS(tutorialTypes)
};

/// The produce deck has a member beside its main unit.
class IsSubUnitSetToDeck final : public BaseCondition {
public:
    bool IsMeetCondition() override;
};

/// There are enough fragments for a memoria that the player lacks.
class HasOpenableMemoriaFragment final : public BaseCondition {
public:
    bool IsMeetCondition() override;
};

/// A slide-out list of the global menu is open, with the side buttons out of the way.
class OpenSlideOutList : public WatchingCondition {
public:
    bool IsMeetCondition() override;

protected:
    virtual Handle<SlideOutList> FindList() = 0;
    /// Checks again when the list opens, and when the side buttons have slid away.
    template <class OpenMessage>
    void WatchOpening();

    Handle<SlideOutList> list;
    Handle<SwitchMenuButtons> switchMenu;
};

/// The preparation list is open.
class OpenManagement final : public OpenSlideOutList {
protected:
    void Initialize() override;
    Handle<SlideOutList> FindList() override;
};

/// The lottery shows that scene.
class ShowGachaSceneType final : public WatchingCondition {
public:
    bool IsMeetCondition() override { return isShow; }

    Lottery::GachaSceneType gachaSceneType{};
    FIELDS(gachaSceneType)

protected:
    void Initialize() override;

private:
    bool isShow = false;
};

/// The guild's flower stand can be raised today.
class CanFlowerStandEnhance final : public BaseCondition {
public:
    bool IsMeetCondition() override;
};

class IsBackstageSlotAssigned final : public BaseCondition {
public:
    bool IsMeetCondition() override;

    bool isSlotAssigned = false;
    FIELDS(isSlotAssigned)
};

/// The battle list is open.
class OpenLive final : public OpenSlideOutList {
protected:
    void Initialize() override;
    Handle<SlideOutList> FindList() override;
};

/// The member top shows one of the supporting members.
class IsSelectSubUnitInMemberTop final : public WatchingCondition {
public:
    bool IsMeetCondition() override;

protected:
    void Initialize() override;
};

/// The produce deck's main unit holds a weapon that can be customised.
class IsMainUnitEquippedWithCustomizableWeapon final : public BaseCondition {
public:
    bool IsMeetCondition() override;
};

/// The equipment dialog shows a piece of the player's that can be customised.
class OpenCustomizableEquipmentDialog final : public BaseCondition {
public:
    bool IsMeetCondition() override;
};

/// The guild war's server is in that phase.
class GvgZemServerInternalStatus final : public BaseCondition {
public:
    bool IsMeetCondition() override;

    GvgServerInternalStatus status{};
    FIELDS(status)
};

/// The guild war's map shows the player's own battle group, and has finished setting itself up.
class IsOwnGvgMapTop final : public WatchingCondition {
public:
    bool IsMeetCondition() override;

protected:
    void Initialize() override;
};

/// The player's role in her guild lets her send members to the war.
class CanGvgEntryGuildRole final : public BaseCondition {
public:
    bool IsMeetCondition() override;
};

/// The player has opened the member selection of a site of the guild war, and nothing has yet happened there that
/// would make the tutorial pointless.
class OpenGvgMemberSelect final : public BaseCondition {
public:
    bool IsMeetCondition() override { return isOpenGvgMemberSelect; }
    void Cleanup() override;

    void OnOpenMemberSelect(int siteId);
    /// The site changed hands, or the war moved on: the sequence is abandoned.
    void OnGvgZemAction();

protected:
    void Initialize() override;

private:
    bool isOpenGvgMemberSelect = false;
    /// Of the opening; it stays while the sequence is unfinished.
    Lifetime openSubscription;
    /// Of the site that was opened.
    Lifetime siteSubscriptions;
};

/// The member top shows that tab.
class SelectStatusTabInMemberTop final : public WatchingCondition {
public:
    bool IsMeetCondition() override;

    MemberTopTabType tabType{};
    FIELDS(tabType)

protected:
    void Initialize() override;
};

/// The memoria list shows that tab.
class SelectTabInMemoriaList final : public WatchingCondition {
public:
    bool IsMeetCondition() override;

    MemoriaListTabType tabType{};
    FIELDS(tabType)

protected:
    void Initialize() override;
};

/// The acquired-movie dialog shows a movie that plays between stages.
class GetEyecatchMovie final : public BaseCondition {
public:
    bool IsMeetCondition() override;
};

} // namespace SequenceKinds

} // namespace Orvel
