/*
 * Declares the buttons that the two side columns copy or set up. Those that run for a time derive
 * from one base, which owns the end time, the remaining text and the badge, and leaves the tap to
 * the derived class. A column hands a record to Setup, which may be called repeatedly on the same
 * button with other records. The button therefore keeps just enough to find its subject again,
 * mostly an id, and looks up the rest when needed. The button for won prizes stands apart, with no
 * end time of its own.
 */
#pragma once

#include "base/time/date_time.h"
#include "engine/scene/component.h"
#include "masterdata/guild/present_party.h"
#include "network/apis/rewards/mission_records.h"
#include "network/entities/shop/limited_shop_entities.h"

namespace Orvel {

class CommonPushButton;
class Text;
class UITextureLoader;
struct DailyChargeBonusExOpenedCampaign;
struct DailyChargeBonusOpenedCampaign;

/// A side button for something that runs for a time. It says how long is left, and hides itself when that is over.
class SometimesLeftButtonBase : public Component {
public:
    DateTimeOffset EndAt() const { return endAt; }
    /// Until the next set-up.
    void Hide();

    void OnWake() override;

protected:
    // Call this from Setup once the derived class has stored its id or record. It does not make
    // the button visible if the end has already passed.
    void Show(bool isNew, DateTimeOffset until);
    bool IsSetUp() const { return isSetUp; }
    void UpdateRemainingText();
    void UpdateBadge(bool isBadge);
    void LoadIcon(const std::string& rawPath);
    virtual void OnClickButton() = 0;

    Handle<CommonPushButton> button;
    Handle<Text> remainingTime;
    Handle<EngineObject> badge;
    // LoadIcon uses this without a check, so a button that calls it needs the loader set.
    // MissionPassButton has its own pictures and does not call it.
    OptionalHandle<UITextureLoader> icon;
    FIELDS(button, remainingTime, badge, icon)

private:
    DateTimeOffset endAt;
    // Tells a button that was hidden on purpose, or not yet filled, from one whose time has merely
    // run out.
    bool isSetUp = false;
};

class SevenDaysChallengeButton final : public SometimesLeftButtonBase {
public:
    void Setup(const Ref<MissionListOpenedCampaign>& campaign);
    // Compared, together with EndAt, with the records of the column to tell whether the button can
    // be left as it is.
    int ScheduleId() const { return currentScheduleId; }

    void OnWake() override;

private:
    void OnClickButton() override;

    int currentScheduleId = 0;
};

class MissionPickupButton final : public SometimesLeftButtonBase {
public:
    void Setup(const Ref<MissionListPickup>& pickup);
    int ScheduleId() const { return currentScheduleId; }

    void OnWake() override;

private:
    void OnClickButton() override;

    int currentScheduleId = 0;
};

class MissionPassButton final : public SometimesLeftButtonBase {
public:
    // Ties a picture inside the button to the campaign type it is shown for.
    struct IconInfo {
        Handle<EngineObject> icon;
        MissionPassCampaignType type{};
        FIELDS(icon, type)
    };

    void Setup(const Ref<MissionPassCampaignBadge>& campaign);

private:
    void OnClickButton() override;

    std::vector<IconInfo> icons;
    // Lists just the field this class adds; the base is named so that its own fields are included.
    FIELDS_WITH_BASE(SometimesLeftButtonBase, icons)

    int campaignId = 0;
};

class DailyChargeBonusButton final : public SometimesLeftButtonBase {
public:
    void Setup(const Ref<DailyChargeBonusOpenedCampaign>& campaign);

    void OnWake() override;

private:
    void OnClickButton() override;

    int currentCampaignId = 0;
};

class DailyChargeBonusExButton final : public SometimesLeftButtonBase {
public:
    void Setup(const Ref<DailyChargeBonusExOpenedCampaign>& campaign);

    void OnWake() override;

private:
    void OnClickButton() override;

    int currentCampaignId = 0;
};

class BonusShopButton final : public SometimesLeftButtonBase {
public:
    void Setup(const Ref<BonusShopEntity::ShopModel>& shop);

private:
    void OnClickButton() override;

    int shopId = 0;
};

class SpecialMemberShopButton final : public SometimesLeftButtonBase {
public:
    void Setup(const Ref<SpecialMemberShopEntity::Group>& group);

    void OnWake() override;

private:
    void OnClickButton() override;
    bool IsBadgeOn() const;

    int groupId = 0;
};

/// Stands for the open box lottery that ends first.
class LimitedGachaButton final : public SometimesLeftButtonBase {
public:
    // Takes no record, unlike the others: it finds its lottery in the entity repository, and can
    // be called at any time.
    void Setup();

    void OnWake() override;

private:
    void OnClickButton() override;

    int nearLimitedGachaId = 0;
};

class PresentPartyButton final : public SometimesLeftButtonBase {
public:
    void Setup(Row<PresentPartyData> party);

    void OnWake() override;

private:
    void OnClickButton() override;
    void AskForMember();
    /// Says so, when it is.
    bool IsOver();

    // Kept whole and not as an id, since the term, the presents and the end time are read from it
    // again later. It is null when no party is open.
    Row<PresentPartyData> presentParty;
};

/// Leads to the prizes of a draw that the player has won.
class SometimesCampaignWinnerButton final : public Component {
public:
    void Setup(const std::string& uniqueId);

    void OnWake() override;

private:
    void OnClick();

    Handle<CommonPushButton> winnerButton;
    Handle<EngineObject> winnerBadge;
    FIELDS(winnerButton, winnerBadge)

    std::string currentUniqueId;
};

} // namespace Orvel
