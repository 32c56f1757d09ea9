#include "common/dialogs/common_dialog_properties.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/guild/group_links.h"
#include "messages/guild_messages.h"
#include "network/entities/guild/group_links_entity.h"
#include "town/guild/grouplinks/group_links_cells.h"
#include "town/guild/grouplinks/group_links_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::GroupLinks {
namespace {

/// One board in detail, on two pages: its frames and the tiers of its skill.
class TownGroupLinksDetailDialogLayer final : public ViewLayerOf<TownGroupLinksDetailDialogProperties> {
    void InitializeOnce() override
    {
        Broker::Receive<UpdateGroupLinksEntity>().Subscribe(this, [this] { isResumeRefresh = true; });
        groupLinks = EntityRepository::Get<GroupLinksEntity>()->GetGroupLinksCache(GetProperties()->GroupLinksId());
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(popCommonDialogProperties); });
        // Raised for every page at each layout, so both pages are set up each time.
        dialog->OnTabChanged().Subscribe(this, [this](int tabIndex, bool /*isShown*/) { OnClickTab(tabIndex); });
        dialog->CurrentParameters().startTabIndex = ToInt(GetProperties()->DetailTab());
        dialog->Open();
    }

    void OnClickTab(int tabIndex)
    {
        if (tabIndex == ToInt(GroupLinksDetailTab::SkillList))
            skillListTab->Setup(*groupLinks);
        else
            cardListTab->Setup(*groupLinks);
    }

    void RefreshUI()
    {
        groupLinks = EntityRepository::Get<GroupLinksEntity>()->GetGroupLinksCache(GetProperties()->GroupLinksId());
        cardListTab->Setup(*groupLinks);
        if (!EntityRepository::Get<GroupLinksEntity>()->GroupLinksEffectInfo.empty())
            Director().Push(ViewNames::TownGroupLinksEffect);
    }

    void OnLayerResumeFrom(const std::string& /*viewName*/, const Ref<Properties>& /*result*/) override
    {
        isRefreshedOnResume = std::exchange(isResumeRefresh, false);
        if (isRefreshedOnResume)
            RefreshUI();
    }

    /// One refresh serves both: the effects it opens must not be pushed twice.
    void OnRefreshRequested() override
    {
        popCommonDialogProperties->SetIsRefresh(true);
        if (!std::exchange(isRefreshedOnResume, false))
            RefreshUI();
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<DetailCardListTab> cardListTab;
    Handle<DetailSkillListTab> skillListTab;
    FIELDS(dialog, cardListTab, skillListTab)

    Ref<const GroupLinksCache> groupLinks;
    bool isResumeRefresh = false;
    bool isRefreshedOnResume = false;
    /// Handed down on closing, so that the screen below refreshes too when a dialog above asked it to.
    Ref<PopCommonDialogProperties> popCommonDialogProperties = New<PopCommonDialogProperties>();
};

/// Every board whose skill is in effect, as it stood when the dialog opened.
class TownGroupLinksSkillDialogLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        const auto boards = EntityRepository::Get<GroupLinksEntity>();
        for (const auto& board : Table<GroupLinksData>().All()) {
            if (!board->IsValid())
                continue;
            const auto cache = boards->GetGroupLinksCache(board->Id);
            if (cache->CurrentActivationSkill.IsValid())
                skillCellModels.push_back(
                    {cache->GroupLinksName, cache->CurrentActivationSkill, cache->TotalFrameSetCardLevel()});
        }
        emptyListAlert->SetActive(skillCellModels.empty());
        scroll->Initialize();
        scroll->Bind<GroupLinksSkillCell>(skillCellModels);
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->Open();
    }

    Handle<EngineObject> emptyListAlert;
    Handle<InfiniteGridScroll> scroll;
    Handle<CommonUniqueDialog> dialog;
    FIELDS(emptyListAlert, scroll, dialog)

    std::vector<GroupLinksSkillCellModel> skillCellModels;
};

REGISTER_COMPONENT(TownGroupLinksDetailDialogLayer);
REGISTER_COMPONENT(TownGroupLinksSkillDialogLayer);

} // namespace
} // namespace Orvel::GroupLinks
