#include "town/lottery/top/town_gacha_top_layer.h"

namespace Orvel::Lottery {

void TownGachaTopLayer::OnClickDetail()
{
    const auto group = SelectMenuGroup();
    if (!selectDetailModel || !group)
        return;
    const DetailModelBase& lottery = *selectDetailModel;
    const auto pickup = lottery.PickUpListModel ? lottery.PickUpListModel->SelectPickUpModel : nullptr;
    int keyId = 0;
    if (const auto* duplication = dynamic_cast<const DuplicationGachaDetailModel*>(&lottery))
        keyId = duplication->StepId;
    else if (group->GachaType() != GachaType::duplication_gacha && pickup)
        keyId = pickup->LineupId;
    const bool needsText = [&] {
        const auto announcements = EntityRepository::GetOrNull<GachaAnnouncementEntity>();
        return !announcements || announcements->Get(lottery.BodyTextId).empty();
    }();
    const bool needsRate = [&] {
        const auto rates = EntityRepository::GetOrNull<GachaRateEntity>();
        return !group->is_probability_hide &&
               (!rates || rates->Get(GetProperties()->MenuId(), lottery.MenuItemId, keyId).empty());
    }();
    // A fetch left behind by a tap whose request failed must not open its dialog for this one.
    detailFetch.Stop();
    detailFetch = StartRoutine(
        FetchAndOpenDetail(keyId, lottery.MenuItemId, lottery.BodyTextId, needsText, needsRate, group->GachaType()));
}

Routine TownGachaTopLayer::FetchAndOpenDetail(int keyId, int menuItemId, std::string bodyTextId, bool needsText,
                                              bool needsRate, GachaType kind)
{
    const auto rateOf = [keyId, menuItemId]<class Request>(Request request) {
        if constexpr (requires { request.step_id; })
            request.step_id = keyId;
        else
            request.lineup_id = keyId;
        request.menu_item_id = menuItemId;
        return request;
    };
    try {
        if (needsText) {
            AnnouncementGetTextRequest request;
            request.body_text_id = bodyTextId;
            const auto answer = co_await AwaitResponse(this, std::move(request));
            if (const auto held = EntityRepository::GetOrNull<GachaAnnouncementEntity>())
                held->Add(bodyTextId, answer->body_text);
            else
                EntityRepository::Set(New<GachaAnnouncementEntity>(bodyTextId, answer->body_text));
        }
        if (needsRate) {
            switch (kind) {
            case GachaType::switching_gacha: co_await FetchRate(rateOf(GachaSwitchingGachaRateRequest{}), keyId); break;
            case GachaType::stepup_gacha: co_await FetchRate(rateOf(GachaStepupGachaRateRequest{}), keyId); break;
            case GachaType::rankup_gacha: co_await FetchRate(rateOf(GachaRankupGachaRateRequest{}), keyId); break;
            case GachaType::duplication_gacha:
                co_await FetchRate(rateOf(GachaDuplicationGachaRateRequest{}), keyId);
                break;
            default: co_return; // no rates to show for another kind
            }
        }
    } catch (const RequestFailed&) {
        co_return; // the supervisor has told the player; the dialog stays shut
    }
    OpenGachaDetailDialog(keyId);
}

template <class Request>
Routine TownGachaTopLayer::FetchRate(Request request, int keyId)
{
    const int menuItemId = request.menu_item_id;
    const auto answer = co_await AwaitResponse(this, std::move(request));
    const int menuId = GetProperties()->MenuId();
    if (const auto held = EntityRepository::GetOrNull<GachaRateEntity>())
        held->Add(menuId, menuItemId, keyId, answer->html);
    else
        EntityRepository::Set(New<GachaRateEntity>(menuId, menuItemId, keyId, answer->html));
}

void TownGachaTopLayer::OpenGachaDetailDialog(int keyId)
{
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
    if (const auto held = EntityRepository::GetOrNull<StepupGachaEntity>())
        if (const auto bonus = held->GetOrNull(menuItemId))
            return PushStepupBonusDialog(*bonus);
    GachaStepupGachaBonusRequest request;
    request.menu_item_id = menuItemId;
    QueueRequest(std::move(request), this, [this, menuItemId](const Ref<GachaStepupGachaBonusResponse>& bonus) {
        if (!Any(bonus->bonus_list, [](const auto& step) { return step->is_feature_step; }))
            return ShowLocalizedToast(this, "TownGachaNotExistFeatureStepToast");
        auto held = EntityRepository::GetOrNull<StepupGachaEntity>();
        if (!held) {
            held = New<StepupGachaEntity>();
            EntityRepository::Set(held);
        }
        held->Add(menuItemId, bonus);
        PushStepupBonusDialog(*bonus);
    });
}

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
