/*
 * Answers the detail and step-bonus buttons of the lottery top by showing texts and tables that
 * are fetched once and then kept in the EntityRepository. The detail button builds a queue of
 * steps, at most a text fetch, a rate fetch and the opening of the dialog, and a fetch's answer
 * stores its result before it starts the next step. The dialog itself is filled from the
 * repository, not from the answers, so the storing has to come first. The step-bonus button needs
 * a single fetch and therefore uses no queue.
 */
#include "town/lottery/top/town_gacha_top_layer.h"

namespace Orvel::Lottery {

void TownGachaTopLayer::OnClickDetail()
{
    const auto group = SelectMenuGroup();
    if (!selectDetailModel || !group)
        return;
    const DetailModelBase& lottery = *selectDetailModel;
    const auto pickup = lottery.PickUpListModel ? lottery.PickUpListModel->SelectPickUpModel : nullptr;
    // The key names the rate table within the lottery: the step for a duplication lottery, the
    // selected pickup's lineup for the others. With a pickup of LineupId 12 the rates are looked
    // up, requested and stored under 12; with no pickup the key stays 0.
    int keyId = 0;
    if (const auto* duplication = dynamic_cast<const DuplicationGachaDetailModel*>(&lottery))
        keyId = duplication->StepId;
    else if (group->GachaType() != GachaType::duplication_gacha && pickup)
        keyId = pickup->LineupId;
    // Steps left behind by a tap whose fetch failed must not run for this one.
    requestDetailDialogTask.clear();
    // The steps capture copies of the ids, because they may run after the selected model has been
    // replaced or dropped by Refresh.
    const std::string bodyTextId = lottery.BodyTextId;
    const auto announcements = EntityRepository::GetOrNull<GachaAnnouncementEntity>();
    // An empty stored text counts as missing, so it is asked for again on the next tap.
    if (!announcements || announcements->Get(bodyTextId).empty())
        requestDetailDialogTask.push_back([this, bodyTextId] {
            AnnouncementGetTextRequest request;
            request.body_text_id = bodyTextId;
            QueueRequest(std::move(request), this, [this, bodyTextId](const Ref<AnnouncementGetTextResponse>& answer) {
                if (const auto held = EntityRepository::GetOrNull<GachaAnnouncementEntity>())
                    held->Add(bodyTextId, answer->body_text);
                else
                    EntityRepository::Set(New<GachaAnnouncementEntity>(bodyTextId, answer->body_text));
                RunNextDetailDialogStep();
            });
        });
    const auto rates = EntityRepository::GetOrNull<GachaRateEntity>();
    const int menuItemId = lottery.MenuItemId;
    // A group that hides its probabilities gets no rate step. For the others the step is queued
    // only when no table is held for this menu, lottery and key together, so a different step or
    // lineup of the same lottery causes its own fetch.
    if (!group->is_probability_hide && (!rates || rates->Get(GetProperties()->MenuId(), menuItemId, keyId).empty())) {
        requestDetailDialogTask.push_back([this, keyId, menuItemId, kind = group->GachaType()] {
            // The request types differ in the name of their key field. The requires test picks
            // step_id at compile time where the type has one and lineup_id otherwise, so one
            // lambda fills all four.
            const auto rateOf = [keyId, menuItemId]<class Request>(Request request) {
                if constexpr (requires { request.step_id; })
                    request.step_id = keyId;
                else
                    request.lineup_id = keyId;
                request.menu_item_id = menuItemId;
                return request;
            };
            switch (kind) {
            case GachaType::switching_gacha: return RequestRate(rateOf(GachaSwitchingGachaRateRequest{}), keyId);
            case GachaType::stepup_gacha: return RequestRate(rateOf(GachaStepupGachaRateRequest{}), keyId);
            case GachaType::rankup_gacha: return RequestRate(rateOf(GachaRankupGachaRateRequest{}), keyId);
            case GachaType::duplication_gacha: return RequestRate(rateOf(GachaDuplicationGachaRateRequest{}), keyId);
            default: break;
            }
        });
    }
    // Queued last and without a condition: when both texts are already held it is the only step,
    // and the dialog opens within the tap.
    requestDetailDialogTask.push_back([this, keyId] { OpenGachaDetailDialog(keyId); });
    RunNextDetailDialogStep();
}

void TownGachaTopLayer::RunNextDetailDialogStep()
{
    if (requestDetailDialogTask.empty())
        return;
    // The step is taken out of the queue before it runs. A step may come back here or cause the
    // queue to be cleared, and a function still stored in the deque would then be destroyed while
    // executing, or run twice.
    auto step = std::move(requestDetailDialogTask.front());
    requestDetailDialogTask.pop_front();
    step();
}

template <class Request>
void TownGachaTopLayer::RequestRate(Request request, int keyId)
{
    // Read before the request is moved from; the answer handler needs the id to store the table.
    const int menuItemId = request.menu_item_id;
    QueueRequest(std::move(request), this, [this, keyId, menuItemId](const auto& answer) {
        const int menuId = GetProperties()->MenuId();
        if (const auto held = EntityRepository::GetOrNull<GachaRateEntity>())
            held->Add(menuId, menuItemId, keyId, answer->html);
        else
            EntityRepository::Set(New<GachaRateEntity>(menuId, menuItemId, keyId, answer->html));
        RunNextDetailDialogStep();
    });
}

void TownGachaTopLayer::OpenGachaDetailDialog(int keyId)
{
    // The page may have gone while the fetches were under way, since Refresh sets the model to
    // null.
    if (!selectDetailModel)
        return;
    const auto announcements = EntityRepository::GetOrNull<GachaAnnouncementEntity>();
    const std::string announcement = announcements ? announcements->Get(selectDetailModel->BodyTextId) : "";
    const auto rates = EntityRepository::GetOrNull<GachaRateEntity>();
    const std::string rate =
        rates ? rates->Get(GetProperties()->MenuId(), selectDetailModel->MenuItemId, keyId) : std::string();
    const auto information = New<CommonInformationUseTabProperties>();
    information->SetDialogTitle(LocalizationText::Get(InformationDialogTitleKey));
    std::vector<std::string> titles{LocalizationText::Get(InformationDialogAnnouncementTitleKey)};
    std::vector<InformationType> types{InformationType::DirectBodyText};
    // Titles, types and contents are parallel lists, so the three pushes below belong together.
    // Without a rate text the dialog has the announcement tab alone; with one it has two entries
    // in each list.
    std::vector<std::string> contents{announcement};
    if (!rate.empty()) {
        titles.push_back(LocalizationText::Get(InformationDialogRateTitleKey));
        types.push_back(InformationType::DirectBodyText);
        contents.push_back(rate);
    }
    information->SetTabTitles(std::move(titles));
    information->SetTypes(std::move(types));
    information->SetContentValues(std::move(contents));
    Director().Push(ViewNames::CommonInformationComponent, information);
}

void TownGachaTopLayer::OnClickStepBonus()
{
    if (!selectDetailModel)
        return;
    const int menuItemId = selectDetailModel->MenuItemId;
    // A bonus table already held for this lottery is shown without a request.
    if (const auto held = EntityRepository::GetOrNull<StepupGachaEntity>())
        if (const auto bonus = held->GetOrNull(menuItemId))
            return PushStepupBonusDialog(*bonus);
    GachaStepupGachaBonusRequest request;
    request.menu_item_id = menuItemId;
    QueueRequest(std::move(request), this, [this, menuItemId](const Ref<GachaStepupGachaBonusResponse>& bonus) {
        // A table in which no step is a feature step ends in a toast and is not stored, so the
        // next tap asks the server again.
        if (!Any(bonus->bonus_list, [](const auto& step) { return step->is_feature_step; }))
            return ShowLocalizedToast(this, "TownGachaNotExistFeatureStepToast");
        auto held = EntityRepository::GetOrNull<StepupGachaEntity>();
        // The entity is created on first use and registered before the table is added; later
        // lotteries add to the same one under their own menu item id.
        if (!held) {
            held = New<StepupGachaEntity>();
            EntityRepository::Set(held);
        }
        held->Add(menuItemId, bonus);
        PushStepupBonusDialog(*bonus);
    });
}

// Serves both the held table and a fresh answer. The values are copied into the dialog's
// properties one by one, the loop and step counters just as the server sent them.
void TownGachaTopLayer::PushStepupBonusDialog(const GachaStepupGachaBonusResponse& bonus)
{
    const auto table = New<TownGachaStepBonusDialogProperties>();
    table->BonusList = bonus.bonus_list;
    table->CurrentLoop = bonus.current_loop;
    table->CurrentStepNumber = bonus.current_step_number;
    table->LoopLimit = bonus.loop_limit;
    table->MaxStepNumber = bonus.max_step_number;
    table->NextStepNumber = bonus.next_step_number;
    Director().Push(ViewNames::TownGachaStepBonusDialogLayer, table);
}

} // namespace Orvel::Lottery
