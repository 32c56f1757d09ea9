/*
 * Runs the ranking view from two pieces of state: the display held by the layer and the tab held
 * by RankingTopTab. Left buttons, tab presses and page requests from the awards list change that
 * state, and UpdateAll then redraws the tab row, name, icon and list from it. The state has to be
 * written before UpdateAll, since the drawing methods read it and are not handed a display or tab.
 * ResetTabType moves the tab silently, while a press reports through onSelectedCallback. The
 * player's own cells and the guild's member count arrive separately, through TownBroker messages.
 */
#include "base/log.h"
#include "common/dialogs/members/member_dialog_properties.h"
#include "common/profile/change_difference_profile.h"
#include "common/thumbnails/guild_thumbnails.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/guild/guild.h"
#include "messages/guild_messages.h"
#include "messages/town_broker.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/player/home_entity.h"
#include "network/entities/player/player_entity.h"
#include "network/entity_repository.h"
#include "town/ranking/ranking_lists.h"
#include "town/ranking/ranking_my_data.h"
#include "town/ranking/ranking_stage_awards.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Ranking {
namespace {

/// The tab row of each display, and the tab shown.
class RankingTopTab final : public Component {
public:
    /// Without a tab, the display's first.
    void ResetTabType(DisplayType display, TabType tab)
    {
        if (tab == TabType::None)
            tab = DefaultTab(display);
        // Such a display has no tab row, so the tab is stored without asking GetTab, which would
        // log an error. The comparison relies on StageAwards having the highest value among the
        // displays with tabs.
        if (display == DisplayType::None || display > DisplayType::StageAwards) {
            TopTabType = tab;
            return;
        }
        if (const auto button = GetTab(display, tab)) {
            button->SetStateOn(true, true);
            if (const auto group = Group(display))
                group->UpdateSelectButton(button);
        }
        // The callback is not invoked here, so a caller that changes the tab this way has to
        // redraw the view itself. The tab is stored even when GetTab found no button for it.
        TopTabType = tab;
    }

    // Both arguments are needed because displays share tab types: DeckPower belongs to Personal
    // and Guild, Lesson to Produce and StageAwards. A pair without a button, such as Personal with
    // Point, is logged and gives an empty handle, which ResetTabType checks for.
    Handle<CommonPushButton> GetTab(DisplayType display, TabType tab) const
    {
        if (display == DisplayType::Personal && tab == TabType::DeckPower)
            return tabPersonalPowerButton;
        if (display == DisplayType::Personal && tab == TabType::Rank)
            return tabPersonalRankButton;
        if (display == DisplayType::Guild && tab == TabType::DeckPower)
            return tabGuildPowerButton;
        if (display == DisplayType::Guild && tab == TabType::Level)
            return tabGuildLevelButton;
        if (display == DisplayType::Guild && tab == TabType::Point)
            return tabGuildPointButton;
        if (display == DisplayType::Produce && tab == TabType::Stage)
            return tabProduceStageButton;
        if (display == DisplayType::Produce && tab == TabType::Lesson)
            return tabProduceLessonButton;
        if (display == DisplayType::StageAwards && tab == TabType::Boss)
            return tabStageAwardsBossButton;
        if (display == DisplayType::StageAwards && tab == TabType::Lesson)
            return tabStageAwardsLessonButton;
        LogError("Invalid tab\nDisplayType[{0}] : TabType[{1}]", ToString(display), ToString(tab));
        return {};
    }

    // The tab returned for a display must be one that GetTab knows for that display, otherwise
    // ResetTabType would log an error and select no button.
    static TabType DefaultTab(DisplayType display)
    {
        switch (display) {
        case DisplayType::Personal:
        case DisplayType::Guild: return TabType::DeckPower;
        case DisplayType::Produce: return TabType::Stage;
        case DisplayType::StageAwards: return TabType::Boss;
        default: return TabType::None;
        }
    }

    void OnWake() override
    {
        // The tab is captured by value, so it outlives this call. The display is not passed along:
        // DispTopTab activates just one row at a time, and the layer already knows which.
        const auto onTab = [this](const Handle<CommonPushButton>& button, TabType tab) {
            button->OnClickUp().Subscribe(this, [this, tab] { OnPushTabButton(tab); });
        };
        onTab(tabPersonalPowerButton, TabType::DeckPower);
        onTab(tabPersonalRankButton, TabType::Rank);
        onTab(tabGuildPowerButton, TabType::DeckPower);
        onTab(tabGuildLevelButton, TabType::Level);
        onTab(tabGuildPointButton, TabType::Point);
        onTab(tabProduceStageButton, TabType::Stage);
        onTab(tabProduceLessonButton, TabType::Lesson);
        onTab(tabStageAwardsBossButton, TabType::Boss);
        onTab(tabStageAwardsLessonButton, TabType::Lesson);
        // Both badges stay hidden until a StageAwardsBadgeMessage arrives; without a current
        // TownBroker nothing here turns them on.
        tabStageAwardsBossButtonBadge->SetActive(false);
        tabStageAwardsLessonButtonBadge->SetActive(false);
        if (TownBroker* town = TownBroker::Current())
            town->Receive<StageAwardsBadgeMessage>().Subscribe(this, [this](const StageAwardsBadgeMessage& message) {
                tabStageAwardsBossButtonBadge->SetActive(message.HasBossReward);
                tabStageAwardsLessonButtonBadge->SetActive(message.HasLessonReward);
            });
    }

    /// A tab picked by the player.
    void OnPushTabButton(TabType pushTab)
    {
        // The tab is stored before the callback runs, because the callback redraws the list
        // through SetupList, which reads TopTabType.
        TopTabType = pushTab;
        // The callback is empty until the layer assigns it in OnLayerEnter, and calling an empty
        // std::function throws.
        if (onSelectedCallback)
            onSelectedCallback();
    }

    std::function<void()> onSelectedCallback;
    TabType TopTabType = TabType::None;

private:
    // Gives an empty handle for a display without a tab row; ResetTabType tests the handle before
    // using it.
    Handle<CommonPushButtonGroup> Group(DisplayType display) const
    {
        return display == DisplayType::Personal      ? personalButtonGroup
               : display == DisplayType::Guild       ? guildButtonGroup
               : display == DisplayType::Produce     ? produceButtonGroup
               : display == DisplayType::StageAwards ? stageAwardsButtonGroup
                                                     : Handle<CommonPushButtonGroup>{};
    }

    Handle<CommonPushButton> tabPersonalPowerButton;
    Handle<CommonPushButton> tabPersonalRankButton;
    Handle<CommonPushButton> tabGuildPowerButton;
    Handle<CommonPushButton> tabGuildLevelButton;
    Handle<CommonPushButton> tabGuildPointButton;
    Handle<CommonPushButton> tabProduceStageButton;
    Handle<CommonPushButton> tabProduceLessonButton;
    Handle<CommonPushButtonGroup> personalButtonGroup;
    Handle<CommonPushButtonGroup> guildButtonGroup;
    Handle<CommonPushButtonGroup> produceButtonGroup;
    Handle<CommonPushButton> tabStageAwardsBossButton;
    Handle<CommonPushButton> tabStageAwardsLessonButton;
    Handle<EngineObject> tabStageAwardsBossButtonBadge;
    Handle<EngineObject> tabStageAwardsLessonButtonBadge;
    Handle<CommonPushButtonGroup> stageAwardsButtonGroup;
    FIELDS(tabPersonalPowerButton, tabPersonalRankButton, tabGuildPowerButton, tabGuildLevelButton, tabGuildPointButton,
           tabProduceStageButton, tabProduceLessonButton, personalButtonGroup, guildButtonGroup, produceButtonGroup,
           tabStageAwardsBossButton, tabStageAwardsLessonButton, tabStageAwardsBossButtonBadge,
           tabStageAwardsLessonButtonBadge, stageAwardsButtonGroup)
};

/// The world-group rankings: a display per kind, a tab row per display, the list, and the player's own standing.
class TownRankingLayer final : public ViewLayerOf<TownRankingProperties> {
    void OnWake() override
    {
        ViewLayerOf::OnWake();
        closeButton->OnClickUp().Subscribe(this, [this] { PopView(); });
        personalButton->OnClickUp().Subscribe(this, [this] { OnPushLeftButton(DisplayType::Personal); });
        guildButton->OnClickUp().Subscribe(this, [this] { OnPushLeftButton(DisplayType::Guild); });
        produceButton->OnClickUp().Subscribe(this, [this] { OnPushLeftButton(DisplayType::Produce); });
        stageAwardsButton->OnClickUp().Subscribe(this, [this] { OnPushLeftButton(DisplayType::StageAwards); });
        // The left button's badge starts from the notification kept in HomeEntity, so it can be
        // right before the first message comes in. A missing entity or notification counts as no
        // reward. One pending reward of either kind is enough, and the message handler below
        // applies the same rule.
        const auto home = EntityRepository::GetOrNull<HomeEntity>();
        const auto notification = home ? home->StageAwardsNotification : nullptr;
        stageAwardsButtonBadge->SetActive(notification &&
                                          (notification->has_stage_reward || notification->has_lesson_stage_reward));
        // The awards list can send the player to another display and tab. The display is written
        // first, since UpdateAll reads it, and ResetTabType must run before UpdateAll so that the
        // list is set up with the requested tab.
        rankingListStageAwards->OnPageAsked().Subscribe(this, [this](const RankingPage& page) {
            displayType = page.DisplayType;
            topTab->ResetTabType(page.DisplayType, page.TabType);
            UpdateAll(false);
        });
        if (TownBroker* town = TownBroker::Current()) {
            town->Receive<StageAwardsBadgeMessage>().Subscribe(this, [this](const StageAwardsBadgeMessage& message) {
                stageAwardsButtonBadge->SetActive(message.HasBossReward || message.HasLessonReward);
            });
            // The cells of the player's own standing are filled only by this message; UpdateAll
            // does not touch them.
            town->Receive<UpdateMyDataCellMessage>().Subscribe(
                this, [this](const UpdateMyDataCellMessage& message) { myDataCellList->Setup(message.Models); });
            town->Receive<UpdateMyGuildMessage>().Subscribe(
                this, [this](const UpdateMyGuildMessage& message) { UpdateMyGuildData(message.GuildData); });
        }
        // A change of guild can alter the name, the icon and the joined state together, so the
        // whole view is redrawn and not just the list.
        Broker::Receive<UpdateGuildEntityMessage>().Subscribe(this, [this] { UpdateAll(false); });
    }

    // Settles the starting display, which OnLayerEnter then uses to choose the tab, so this has to
    // run before it. Properties without a display open Personal.
    void InitializeOnce() override
    {
        const auto properties = GetProperties();
        displayType =
            properties->DisplayType() == DisplayType::None ? DisplayType::Personal : properties->DisplayType();
        // All stands unless the properties ask for a unit type and its number lies from 1 to 3.
        // For example, 2 is cast to the matching DisplayUnitType, while 0 or 5 leaves All.
        DisplayUnitType unitType = DisplayUnitType::All;
        if (properties->IsSelectUnitType) {
            const int type = ToInt(properties->UnitType());
            if (type >= 1 && type <= 3)
                unitType = static_cast<DisplayUnitType>(type);
        }
        if (displayType == DisplayType::Personal)
            rankingListPersonal->InitializeOnce(unitType);
        // Both lists write the same selectCharacterId, so a member chosen in the personal list
        // still applies after switching to Guild or Produce. Only the list is set up again,
        // because the tabs, name and icon do not depend on the member.
        for (const Stream<int>& chosen : {rankingListPersonal->OnMemberChosen(), rankingListGuild->OnMemberChosen()})
            chosen.Subscribe(this, [this](int character) {
                selectCharacterId = character;
                SetupList(false);
            });
        rankingListPersonal->OnMyProfileTapped().Subscribe(this, [this] {
            // The profile view reports back whether something was changed. Only then is a full
            // redraw done, which reads the player's name and icon again.
            Director().Push(ViewNames::TownMyProfile).OnResult(this, [this](const PopMyProfileProperties& profile) {
                if (profile.IsChanged)
                    UpdateAll(false);
            });
        });
    }

    void OnLayerEnter() override
    {
        const auto properties = GetProperties();
        // The member and the tab are both put in place before UpdateAll, because SetupList hands
        // them to the list. ResetTabType does not fire the callback, so entering draws the view
        // once.
        selectCharacterId = properties->CharacterID();
        topTab->ResetTabType(displayType, properties->TabType());
        // A tab press asks for the scroll position to be reset, as it shows a different list; the
        // first draw below does not.
        topTab->onSelectedCallback = [this] { UpdateAll(true); };
        UpdateAll(false);
    }

    // The view name and the result are ignored. The other displays are left as they were; a
    // changed profile reaches them through the OnResult handler set up in InitializeOnce.
    void OnLayerResumeFrom(const std::string& /*viewName*/, const Ref<Properties>& /*result*/) override
    {
        // This is how the awards re-sort and recount their badges once a reward's dialogs have closed.
        if (displayType == DisplayType::StageAwards)
            UpdateAll(false);
    }

    void OnPushLeftButton(DisplayType display)
    {
        displayType = display;
        // None selects the display's default tab, so the tab last used there is not remembered:
        // pressing Produce lands on Stage even if Lesson was shown before.
        topTab->ResetTabType(display, TabType::None);
        UpdateAll(true);
    }

    // Safe to repeat with unchanged state, since each step sets its objects from the current
    // display instead of toggling them.
    void UpdateAll(bool isResetScrollPosition)
    {
        DispTopTab();
        SetMyName();
        SetThumbnail();
        SetupList(isResetScrollPosition);
    }

    // Activates the list of the current display, hides the other three and hands it the current
    // tab. The scroll flag reaches only the awards list; the other lists take the chosen member
    // instead.
    void SetupList(bool isResetScrollPosition)
    {
        rankingListPersonal->SetActive(displayType == DisplayType::Personal);
        rankingListGuild->SetActive(displayType == DisplayType::Guild);
        rankingListProduce->SetActive(displayType == DisplayType::Produce);
        rankingListStageAwards->SetActive(displayType == DisplayType::StageAwards);
        // Hidden up front, so that a message left by an earlier failed setup disappears once a
        // display with a list is chosen.
        noneObject->SetActive(false);
        if (displayType == DisplayType::StageAwards)
            return rankingListStageAwards->Setup(topTab->TopTabType, isResetScrollPosition);
        if (displayType == DisplayType::Guild)
            return rankingListGuild->Setup(topTab->TopTabType, selectCharacterId);
        if (displayType == DisplayType::Personal)
            return rankingListPersonal->Setup(topTab->TopTabType, selectCharacterId);
        if (displayType == DisplayType::Produce)
            return rankingListProduce->Setup(topTab->TopTabType, selectCharacterId);
        // Reached only when the display matches none of the four lists, for example None; all
        // lists are inactive by then, and noneObject takes their place.
        LogError("Could not set up the ranking list\nDisplayType[{0}] : TabType[{1}]", ToString(displayType),
                 ToString(topTab->TopTabType));
        noneObject->SetActive(true);
    }

    void DispTopTab()
    {
        topTabPersonal->SetActive(displayType == DisplayType::Personal);
        topTabGuild->SetActive(displayType == DisplayType::Guild);
        topTabProduce->SetActive(displayType == DisplayType::Produce);
        topTabStageAwardsObject->SetActive(displayType == DisplayType::StageAwards);
        // The awards use their own root on the right, so exactly one of these two roots is active
        // at a time.
        rightListRoot->SetActive(displayType != DisplayType::StageAwards);
        rightListStageAwardsRoot->SetActive(displayType == DisplayType::StageAwards);
        // The selection follows displayType and not the press itself, so the left buttons also
        // match after a page request or an opening display taken from the properties. A display
        // outside these four leaves the selection as it was.
        if (displayType == DisplayType::Personal)
            tabButtonGroup->UpdateSelectButton(personalButton);
        else if (displayType == DisplayType::Guild)
            tabButtonGroup->UpdateSelectButton(guildButton);
        else if (displayType == DisplayType::Produce)
            tabButtonGroup->UpdateSelectButton(produceButton);
        else if (displayType == DisplayType::StageAwards)
            tabButtonGroup->UpdateSelectButton(stageAwardsButton);
    }

    /// The guild's name, or the player's own when the display is not the guilds'.
    void SetMyName()
    {
        const bool isGuild = displayType == DisplayType::Guild;
        myNameText->SetActive(!isGuild);
        guildNameText->SetActive(isGuild);
        // Only the visibility is set here. The numbers are written by UpdateMyGuildData when its
        // message arrives.
        guildNumberText->SetActive(isGuild);
        if (!isGuild) {
            // Both guild objects are switched off explicitly, because an earlier visit to the
            // Guild display leaves one of them active.
            guildRoot->SetActive(false);
            guildNone->SetActive(false);
            myNameText->SetText(EntityRepository::Get<PlayerEntity>()->Player->name);
            return;
        }
        const auto guild = EntityRepository::GetOrNull<GuildEntity>();
        // A missing guild entity is treated like a player without a guild, so guildNone is shown
        // in both cases.
        const bool isJoined = guild && guild->IsGuildJoined();
        guildRoot->SetActive(isJoined);
        guildNone->SetActive(!isJoined);
        // GuildInfo is preferred, and Guild supplies the name when it is null. SetThumbnail makes
        // the same choice for the icon; keep the two alike, or name and icon could come from
        // different sources.
        if (isJoined)
            guildNameText->SetText(guild->GuildInfo ? guild->GuildInfo->name : guild->Guild->name);
    }

    void SetThumbnail()
    {
        // Hidden first, so that the early return for a player without a guild leaves neither
        // thumbnail showing.
        guildThumbnail->SetActive(false);
        if (displayType != DisplayType::Guild) {
            profileThumbnail->SetActive(true);
            profileThumbnail->SetupMyIcon(GameMode::stage);
            profileThumbnail->SetupMyIconFrame();
            return;
        }
        profileThumbnail->SetActive(false);
        const auto guild = EntityRepository::GetOrNull<GuildEntity>();
        if (!guild || !guild->IsGuildJoined())
            return;
        guildThumbnail->SetActive(true);
        guildThumbnail->SetupIcon(guild->GuildInfo ? guild->GuildInfo->icon_id : guild->Guild->icon_id);
    }

    /// The member count beside the guild's name; a level below 1 means the player has no guild.
    void UpdateMyGuildData(const Ref<WorldGroupRankingGuild>& guildData)
    {
        if (!guildData || guildData->guild_level < 1)
            return;
        // With 12 members and a level row that allows 30, the text is formatted with 12 and 30; if
        // the level has no row, the maximum is given as 0.
        const auto level = Table<GuildLevelData>().FirstWhere(&GuildLevelData::Level, guildData->guild_level);
        guildNumberText->Format(guildData->current_member_number, level ? level->MaxMemberNumber : 0);
    }

    Handle<CommonPushButton> personalButton;
    Handle<CommonPushButton> guildButton;
    Handle<CommonPushButton> produceButton;
    Handle<CommonPushButtonGroup> tabButtonGroup;
    Handle<EngineObject> topTabPersonal;
    Handle<EngineObject> topTabGuild;
    Handle<RankingListGuild> rankingListGuild;
    Handle<EngineObject> guildRoot;
    Handle<EngineObject> guildNone;
    Handle<Text> guildNameText;
    Handle<UILocalizationText> guildNumberText;
    Handle<GuildThumbnail> guildThumbnail;
    Handle<EngineObject> topTabProduce;
    Handle<RankingTopTab> topTab;
    Handle<RankingListPersonal> rankingListPersonal;
    Handle<RankingListProduce> rankingListProduce;
    Handle<EngineObject> noneObject;
    Handle<RankingMyDataCellList> myDataCellList;
    Handle<Text> myNameText;
    Handle<ProfileThumbnail> profileThumbnail;
    Handle<CommonPushButton> closeButton;
    Handle<CommonPushButton> stageAwardsButton;
    Handle<EngineObject> stageAwardsButtonBadge;
    Handle<EngineObject> topTabStageAwardsObject;
    Handle<RankingListStageAwards> rankingListStageAwards;
    Handle<EngineObject> rightListRoot;
    Handle<EngineObject> rightListStageAwardsRoot;
    // Lists all the handles declared above. The display and the chosen member below are left out,
    // as the layer sets them itself while running.
    FIELDS(personalButton, guildButton, produceButton, tabButtonGroup, topTabPersonal, topTabGuild, topTabProduce,
           topTab, rankingListPersonal, rankingListGuild, rankingListProduce, guildRoot, guildNone, guildNameText,
           guildNumberText, guildThumbnail, noneObject, myDataCellList, myNameText, profileThumbnail, closeButton,
           stageAwardsButton, stageAwardsButtonBadge, topTabStageAwardsObject, rankingListStageAwards, rightListRoot,
           rightListStageAwardsRoot)

    DisplayType displayType = DisplayType::Personal;
    // Shared by the Personal, Guild and Produce lists. OnLayerEnter overwrites it from the
    // properties, and a choice in the personal or guild list replaces it later.
    int selectCharacterId = Constants::CharacterNotSelected;
};

REGISTER_COMPONENT(RankingTopTab);
REGISTER_COMPONENT(TownRankingLayer);

} // namespace
} // namespace Orvel::Ranking
