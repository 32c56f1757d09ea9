/*
 * Shows both sides of a finished battle, each in a UnitList of its own. On the first appearance
 * one UnitActivity is worked out from the battle's log and handed to both lists. SideOf picks a
 * side's outcome, rank and deck from the same result, and ShowLeft and ShowRight decide whether
 * that side is set up as the signed-in player, another player or a computer opponent.
 */
#include "common/dialogs/terms_dialog.h"
#include "common/live_result/live_result_properties.h"
#include "common/live_result/unit_list.h"
#include "engine/scene/component_registry.h"
#include "masterdata/localization_text.h"
#include "network/apis/other_player_profile.h"
#include "network/entities/player/player_entity.h"
#include "view/view_layer.h"

namespace Orvel {

using LiveResultDetail::UnitList;

/// What each unit of both sides did in a finished battle.
class CommonLiveResultDetailLayer final : public ViewLayerOf<CommonLiveResultDetailProperties> {
    void InitializeOnce() override
    {
        closeButton->OnClickUp().Subscribe(this, [this] { PopView(); });
        infoButton->OnClickUp().Subscribe(this, [] {
            TermsUtility::PushTermsDialog("CommonLiveResultDetailLayer-DialogTitle", {},
                                          LocalizationText::Get("CommonLiveResultDetailLayer-DialogMessage"));
        });
    }

    void OnLayerAppearOnce() override
    {
        // A local is enough: the cells keep a Ref to each unit's totals, which outlives the
        // UnitActivity itself.
        const UnitActivity activity(*GetProperties()->BattleResult()->RealtimeBattleResult());
        ShowLeft(activity);
        ShowRight(activity);
    }

    /// The log tells the outcome as the viewer sees it, whichever deck was theirs.
    UnitList::Side SideOf(bool isLeft) const
    {
        const Ref<IBattleResult> battle = GetProperties()->BattleResult();
        const Ref<BattleBattleResult> result = battle->RealtimeBattleResult();
        // With IsDefenseLeft false, the left gives true == false and takes the attacker's deck,
        // while the right gives false == false and takes the defender's. The outcome does not go
        // through this flag.
        const bool isDefense = isLeft == GetProperties()->IsDefenseLeft();
        return {
            .GameMode = battle->GameMode(),
            .IsPvpEx = IsBattleForPvpEx(battle),
            .IsWin = isLeft == result->IsWin(),
            .PlayerName = isLeft ? GetProperties()->OverrideLeftPlayerName() : GetProperties()->RightPlayerName(),
            .PlayerRank = isDefense ? result->defense_player_rank : result->attack_player_rank,
            .Deck = isDefense ? result->defense_unit_deck : result->attack_unit_deck,
        };
    }

    void ShowLeft(const UnitActivity& activity)
    {
        const Ref<PlayerEntity> player = EntityRepository::Get<PlayerEntity>();
        const Ref<IOtherPlayerProfile> profile = GetProperties()->OverrideLeftPlayerProfile();
        UnitList::Side side = SideOf(true);
        if (side.PlayerName.empty())
            side.PlayerName = player->Player->name;
        // The profile's rank takes the place of the one in the battle result.
        if (profile)
            side.PlayerRank = profile->Rank();

        // An override may still be the signed-in player's own profile, so player and world are
        // both compared before the side is shown as someone else's.
        if (profile && !player->IsMyself(profile->PlayerId(), profile->WorldId()))
            leftUnitList->SetupForOtherPlayer(side, activity, profile);
        else
            leftUnitList->SetupForSelfPlayer(side, activity);
    }

    void ShowRight(const UnitActivity& activity)
    {
        // A missing profile is what marks a computer opponent.
        if (const Ref<IOtherPlayerProfile> profile = GetProperties()->RightPlayerProfile())
            rightUnitList->SetupForOtherPlayer(SideOf(false), activity, profile);
        else
            rightUnitList->SetupForNpcPlayer(SideOf(false), activity, GetProperties()->OverrideThumbnailInfo());
    }

    Handle<CommonPushButton> closeButton, infoButton;
    Handle<UnitList> leftUnitList, rightUnitList;
    FIELDS(closeButton, infoButton, leftUnitList, rightUnitList)
};

REGISTER_COMPONENT(CommonLiveResultDetailLayer);

} // namespace Orvel
