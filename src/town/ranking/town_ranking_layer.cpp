#include "base/log.h"
#include "common/dialogs/members/member_dialog_properties.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "messages/town_broker.h"
#include "network/entities/player/player_entity.h"
#include "network/entity_repository.h"
#include "town/profile/change_difference_profile.h"
#include "town/ranking/ranking_list_personal.h"
#include "town/ranking/ranking_my_data.h"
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
        if (display == DisplayType::None || display > DisplayType::StageAwards) {
            TopTabType = tab;
            return;
        }
        if (const auto button = GetTab(display, tab)) {
            button->SetStateOn(true, true);
            if (const auto group = Group(display))
                group->UpdateSelectButton(button);
        }
        TopTabType = tab;
    }

    Handle<CommonPushButton> GetTab(DisplayType display, TabType tab) const
    {
        if (display == DisplayType::Personal && tab == TabType::DeckPower)
            return tabPersonalPowerButton;
        if (display == DisplayType::Personal && tab == TabType::Rank)
            return tabPersonalRankButton;
        if (display == DisplayType::Produce && tab == TabType::Stage)
            return tabProduceStageButton;
        if (display == DisplayType::Produce && tab == TabType::Lesson)
            return tabProduceLessonButton;
        LogError("不正なタブです\nDisplayType[{}] : TabType[{}]", ToString(display), ToString(tab));
        return {};
    }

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
        const auto onTab = [this](const Handle<CommonPushButton>& button, TabType tab) {
            button->OnClickUp().Subscribe(this, [this, tab] {
                TopTabType = tab;
                if (onSelectedCallback)
                    onSelectedCallback();
            });
        };
        onTab(tabPersonalPowerButton, TabType::DeckPower);
        onTab(tabPersonalRankButton, TabType::Rank);
        onTab(tabProduceStageButton, TabType::Stage);
        onTab(tabProduceLessonButton, TabType::Lesson);
    }

    std::function<void()> onSelectedCallback;
    TabType TopTabType = TabType::None;

private:
    Handle<CommonPushButtonGroup> Group(DisplayType display) const
    {
        return display == DisplayType::Personal  ? personalButtonGroup
               : display == DisplayType::Produce ? produceButtonGroup
                                                 : Handle<CommonPushButtonGroup>{};
    }

    Handle<CommonPushButton> tabPersonalPowerButton;
    Handle<CommonPushButton> tabPersonalRankButton;
    Handle<CommonPushButton> tabProduceStageButton;
    Handle<CommonPushButton> tabProduceLessonButton;
    Handle<CommonPushButtonGroup> personalButtonGroup;
    Handle<CommonPushButtonGroup> produceButtonGroup;
    FIELDS(tabPersonalPowerButton, tabPersonalRankButton, tabProduceStageButton, tabProduceLessonButton,
           personalButtonGroup, produceButtonGroup)
};

/// The world-group rankings: a display per kind, a tab row per display, the list, and the player's own standing.
class TownRankingLayer final : public ViewLayerOf<TownRankingProperties> {
    void OnWake() override
    {
        ViewLayerOf::OnWake();
        closeButton->OnClickUp().Subscribe(this, [this] { PopView(); });
        personalButton->OnClickUp().Subscribe(this, [this] { OnPushLeftButton(DisplayType::Personal); });
        produceButton->OnClickUp().Subscribe(this, [this] { OnPushLeftButton(DisplayType::Produce); });
        if (TownBroker* town = TownBroker::Current())
            town->Receive<UpdateMyDataCellMessage>().Subscribe(
                this, [this](const UpdateMyDataCellMessage& message) { myDataCellList->Setup(message.Models); });
    }

    void InitializeOnce() override
    {
        const auto properties = GetProperties();
        displayType =
            properties->DisplayType() == DisplayType::None ? DisplayType::Personal : properties->DisplayType();
        DisplayUnitType unitType = DisplayUnitType::All;
        if (properties->IsSelectUnitType) {
            const int type = ToInt(properties->UnitType());
            if (type >= 1 && type <= 3)
                unitType = static_cast<DisplayUnitType>(type);
        }
        if (displayType == DisplayType::Personal)
            rankingListPersonal->InitializeOnce(unitType);
    }

    void OnLayerEnter() override
    {
        const auto properties = GetProperties();
        selectCharacterId = properties->CharacterID();
        topTab->ResetTabType(displayType, properties->TabType());
        topTab->onSelectedCallback = [this] { UpdateAll(true); };
        UpdateAll(false);
    }

    void OnLayerResumeFrom(const std::string& /*viewName*/, const Ref<Properties>& result) override
    {
        if (!result)
            return;
        if (const auto picked = result.As<CommonMemberSelectDialogExitProperties>()) {
            selectCharacterId = picked->IsAllSelect() ? Constants::CharacterNotSelected : picked->SelectCharacterId();
            SetupList(false);
            return;
        }
        if (const auto profile = result.As<PopMyProfileProperties>(); profile && profile->IsChanged)
            UpdateAll(false);
    }

    void OnPushLeftButton(DisplayType display)
    {
        displayType = display;
        topTab->ResetTabType(display, TabType::None);
        UpdateAll(true);
    }

    void UpdateAll(bool isResetScrollPosition)
    {
        DispTopTab();
        SetMyName();
        SetThumbnail();
        SetupList(isResetScrollPosition);
    }

    void SetupList(bool /*isResetScrollPosition*/)
    {
        rankingListPersonal->SetActive(displayType == DisplayType::Personal);
        rankingListProduce->SetActive(displayType == DisplayType::Produce);
        noneObject->SetActive(false);
        if (displayType == DisplayType::Personal)
            return rankingListPersonal->Setup(topTab->TopTabType, selectCharacterId);
        if (displayType == DisplayType::Produce)
            return rankingListProduce->Setup(topTab->TopTabType, selectCharacterId);
        LogError("ランキングリストの初期化失敗\nDisplayType[{}] : TabType[{}]", ToString(displayType),
                 ToString(topTab->TopTabType));
        noneObject->SetActive(true);
    }

    void DispTopTab()
    {
        topTabPersonal->SetActive(displayType == DisplayType::Personal);
        topTabProduce->SetActive(displayType == DisplayType::Produce);
        if (displayType == DisplayType::Personal)
            tabButtonGroup->UpdateSelectButton(personalButton);
        else if (displayType == DisplayType::Produce)
            tabButtonGroup->UpdateSelectButton(produceButton);
    }

    void SetMyName() { myNameText->SetText(EntityRepository::Get<PlayerEntity>()->Player->name); }

    void SetThumbnail()
    {
        profileThumbnail->SetupMyIcon(GameMode::stage);
        profileThumbnail->SetupMyIconFrame();
    }

    Handle<CommonPushButton> personalButton;
    Handle<CommonPushButton> produceButton;
    Handle<CommonPushButtonGroup> tabButtonGroup;
    Handle<EngineObject> topTabPersonal;
    Handle<EngineObject> topTabProduce;
    Handle<RankingTopTab> topTab;
    Handle<RankingListPersonal> rankingListPersonal;
    Handle<RankingListProduce> rankingListProduce;
    Handle<EngineObject> noneObject;
    Handle<RankingMyDataCellList> myDataCellList;
    Handle<Text> myNameText;
    Handle<ProfileThumbnail> profileThumbnail;
    Handle<CommonPushButton> closeButton;
    FIELDS(personalButton, produceButton, tabButtonGroup, topTabPersonal, topTabProduce, topTab, rankingListPersonal,
           rankingListProduce, noneObject, myDataCellList, myNameText, profileThumbnail, closeButton)

    DisplayType displayType = DisplayType::Personal;
    int selectCharacterId = Constants::CharacterNotSelected;
};

REGISTER_COMPONENT(RankingTopTab);
REGISTER_COMPONENT(TownRankingLayer);

} // namespace
} // namespace Orvel::Ranking
