/*
 * Runs the slide-out list of lesser functions, a set of shortcuts to some of them, and a header
 * button that can slide away. Most buttons push a view by name, while the official site and the
 * way back to the title ask for confirmation first. The list opens and closes on
 * OpenOtherListMessage. The list and the shortcuts share the two functions that bind the badges,
 * so the same rules light both.
 */
#include "common/dialogs/common_dialog_properties.h"
#include "common/menu/menu_wiring.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "core/settings/environment.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/services/application.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/localization_text.h"
#include "messages/application_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/home_messages.h"
#include "messages/player_messages.h"
#include "network/apis/rewards/login_bonus_messages.h"
#include "network/entities/player/home_entity.h"
#include "network/entities/rewards/login_bonus_entity.h"
#include "town/menu/slide_out_list.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

namespace {

// Starts unlit and follows the HomeEntity from the next update on. If there is no entity at that
// moment, the badge keeps its state. The handle is captured by value, so the handler does not lean
// on the caller's reference.
void BindFriendBadge(Owner owner, const Handle<EngineObject>& badge)
{
    badge->SetActive(false);
    MenuWiring::OnAny<UpdateHomeEntity>(owner, [badge] {
        if (const auto home = EntityRepository::GetOrNull<HomeEntity>())
            badge->SetActive(home->HasFriendNotification());
    });
}

// Unlike the friend badge, this one is worked out at once as well as on each message, and a
// missing entity puts it out.
void BindLoginBonusBadge(Owner owner, const Handle<EngineObject>& badge)
{
    const auto update = [badge] {
        const auto bonus = EntityRepository::GetOrNull<LoginBonusEntity>();
        badge->SetActive(bonus && bonus->IsGlobalMenuBadgeOn());
    };
    update();
    MenuWiring::OnAny<PlayerVipLevelUpMessage, CompensatedMessage, UpdateGlobalMenuLoginBonusBadgeMessage>(owner,
                                                                                                           update);
}

// Holds what the two confirmations have in common; a caller adds its own settings to the box
// before pushing it.
Ref<CommonDialogProperties> Confirmation(std::string_view titleKey, std::string_view messageKey)
{
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(LocalizationText::Get(titleKey));
    box->SetMessage(LocalizationText::Get(messageKey));
    box->SetBackButton(LocalizationText::Get("dialog_button_cancel"));
    box->SetPrimaryButton(LocalizationText::Get("dialog_button_ok"));
    box->SetIsMountDialog(true);
    return box;
}

/// The functions that have no button of their own on the home screen.
class OtherList final : public SlideOutList {
public:
    void OnWake() override
    {
        // This override hides the base's OnWake, so the base's own set-up has to be called by
        // hand.
        SlideOutList::OnWake();
        MenuWiring::PushOnTap(this, friendButton, ViewNames::TownFriendDialog);
        MenuWiring::PushOnTap(this, loginBonusButton, ViewNames::TownMonthlyLoginBonusListDialog);
        MenuWiring::PushOnTap(this, optionButton, ViewNames::TownHomeMenuOption);
        MenuWiring::PushOnTap(this, dataTransferButton, ViewNames::CommonIdPasswordRegisterDialog);
        MenuWiring::PushOnTap(this, contactButton, ViewNames::CommonContactDialog);
        MenuWiring::PushOnTap(this, coinButton, ViewNames::TownHomeMenuCoin);
        MenuWiring::PushOnTap(this, noteButton, ViewNames::TownHomeMenuNote);
        // The subscription is bound to Forever, not to the list, so the answer still counts if the
        // list goes away while the dialog is open. That works because the handler captures
        // nothing.
        MenuWiring::OnTap(this, officialSiteButton, [] {
            ViewDirector::Current()
                .Push(ViewNames::CommonDialog, Confirmation("OpenOfficialWebsite-Title", "OpenOfficialWebsite-Message"))
                .OnResult(Forever, [](const PopCommonDialogProperties& answer) {
                    // Any other answer, cancel included, opens nothing.
                    if (answer.ClickButtonType() == ViewButtonType::Primary)
                        Application::OpenUrl(Environment::RealRewardBaseUrl());
                });
        });
        MenuWiring::OnTap(this, titleBackButton, [] {
            // It stays open on the way to the title.
            const auto box = Confirmation("BackToTitle-Title", "BackToTitle-Message");
            box->SetIsLockOpened(true);
            // The site's dialog answers through its result, but this box is not closed by its
            // button, so the press itself is listened to. The handler is in place before the push,
            // so no press can be missed.
            box->OnPressed().Subscribe(Forever, [](ViewButtonType button) {
                if (button == ViewButtonType::Primary)
                    Broker::Publish(ResetApplicationMessage{});
            });
            ViewDirector::Current().Push(ViewNames::CommonDialog, box);
        });

        BindFriendBadge(this, friendBadge);
        BindLoginBonusBadge(this, loginBonusBadge);
        Broker::Receive<OpenOtherListMessage>().Subscribe(
            this, [this](const OpenOtherListMessage& message) { SetOpen(message.IsOpen); });
    }

private:
    // Publishes instead of calling SetOpen, so that other listeners to the message learn of the
    // closing too; the subscription made in OnWake then closes the list.
    void OnClickClose() override { Broker::Publish(OpenOtherListMessage{false}); }

    Handle<CommonPushButton> friendButton;
    Handle<CommonPushButton> loginBonusButton;
    Handle<CommonPushButton> optionButton;
    Handle<CommonPushButton> dataTransferButton;
    Handle<CommonPushButton> officialSiteButton;
    Handle<CommonPushButton> contactButton;
    Handle<CommonPushButton> coinButton;
    Handle<CommonPushButton> noteButton;
    Handle<CommonPushButton> titleBackButton;
    Handle<EngineObject> friendBadge;
    Handle<EngineObject> loginBonusBadge;
    // The base is named so that its fields are taken in along with these.
    FIELDS_WITH_BASE(SlideOutList, friendButton, loginBonusButton, optionButton, dataTransferButton, officialSiteButton,
                     contactButton, coinButton, noteButton, titleBackButton, friendBadge, loginBonusBadge)
};

/// Shortcuts to some of the same, for a layout that has the room for them.
class GeneralButtons final : public Component {
public:
    void OnWake() override
    {
        MenuWiring::PushOnTap(this, friend_, ViewNames::TownFriendDialog);
        MenuWiring::PushOnTap(this, loginBonus, ViewNames::TownMonthlyLoginBonusListDialog);
        MenuWiring::PushOnTap(this, ranking, ViewNames::TownRanking);
        MenuWiring::PushOnTap(this, options, ViewNames::TownHomeMenuOption);
        MenuWiring::PushOnTap(this, others, ViewNames::TownHomeMenuOthers);
        BindFriendBadge(this, friendBadge);
        BindLoginBonusBadge(this, loginBonusBadge);
    }

    // Plays only on a change: off to on runs the animation backwards, on to off runs it forwards,
    // and a repeated call with the same value does nothing, so a motion under way is not started
    // again.
    void DoSwitch(bool isOn, bool isDefault)
    {
        // Stored before the branches, so a default switch is remembered too: after DoSwitch(true,
        // true), a DoSwitch(false, false) counts as a change and plays forwards.
        const bool wasOn = std::exchange(isCurrentOn, isOn);
        // The default case plays no motion; it has the animation jump to its end after 0.1 seconds
        // of real time.
        if (isDefault)
            RunAfter(this, DefaultDelaySeconds, [this] { generalButtonAnimation->Complete(); }, TimeMode::Real);
        else if (isOn && !wasOn)
            generalButtonAnimation->PlayBackwards();
        else if (!isOn && wasOn)
            generalButtonAnimation->PlayForward();
    }

private:
    static constexpr double DefaultDelaySeconds = 0.1;

    Handle<TweenAnimation> generalButtonAnimation;
    // The underscore is needed because friend is a C++ keyword.
    Handle<CommonPushButton> friend_;
    Handle<CommonPushButton> loginBonus;
    Handle<CommonPushButton> ranking;
    Handle<CommonPushButton> options;
    Handle<CommonPushButton> others;
    Handle<EngineObject> friendBadge;
    Handle<EngineObject> loginBonusBadge;
    FIELDS(generalButtonAnimation, friend_, loginBonus, ranking, options, others, friendBadge, loginBonusBadge)

    bool isCurrentOn = false;
};

/// A menu button that a layout can slide away and back.
class RightHeaderMenu final : public Component {
public:
    // Hands out the button so that the tap can be wired from outside; this class gives it no
    // action.
    Handle<CommonPushButton> MenuButton() const { return menuButton; }
    // Forwards hides and backwards shows, the same sense as in GeneralButtons, so the animation
    // has to be laid out with the button in view at its start.
    void PlayHideAnimation() { tweenerMenu->PlayForward(); }
    void PlayShowAnimation() { tweenerMenu->PlayBackwards(); }

    void OnWake() override { menuBadge->SetActive(false); }

private:
    Handle<TweenAnimation> tweenerMenu;
    Handle<CommonPushButton> menuButton;
    Handle<EngineObject> menuBadge;
    FIELDS(tweenerMenu, menuButton, menuBadge)
};

REGISTER_COMPONENT(OtherList);
REGISTER_COMPONENT(GeneralButtons);
REGISTER_COMPONENT(RightHeaderMenu);
REGISTER_METHOD(RightHeaderMenu, PlayHideAnimation);
REGISTER_METHOD(RightHeaderMenu, PlayShowAnimation);

} // namespace

} // namespace Orvel
