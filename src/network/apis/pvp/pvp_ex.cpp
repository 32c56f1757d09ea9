/*
 * Applies the parsed PvP-Ex answers to PvpExEntity. Attacks and recoveries also pass on the
 * updated items and the achieved missions, and the bonus answer has its two dates parsed first.
 * Playback and ranking answers have no handler here, so their data stays in the response.
 */
#include "network/apis/pvp/pvp_ex.h"

#include "base/log.h"
#include "engine/reactive/broker.h"
#include "messages/pvp_messages.h"
#include "network/endpoint.h"
#include "network/entities/events/pvp_ex_entity.h"

namespace Orvel {
namespace {

/// Logs `failure` with the answer's name and the text when it does not parse.
DateTimeOffset BonusDate(fmt::format_string<std::string, const std::string&> failure, const std::string& text)
{
    const std::optional<DateTimeOffset> date = TryParseServerDate(text);
    // A bad date is logged and replaced by a default one, so the rest of the answer is still
    // applied.
    if (!date)
        LogError(failure, TypeName(typeid(PvpExBonusUnitResponse)), text);
    return date.value_or(DateTimeOffset());
}

} // namespace

REGISTER_ENDPOINT(PvpExRequest);
REGISTER_ENDPOINT(PvpExBattleRequest);
REGISTER_ENDPOINT(PvpExBonusUnitRequest);
REGISTER_ENDPOINT(PvpExChallengeCountRecoverRequest);
REGISTER_ENDPOINT(PvpExHistoryRequest);
REGISTER_ENDPOINT(PvpExHistoryPlaybackRequest);
REGISTER_ENDPOINT(PvpExRankingRequest);

void PvpExResponse::OnAfterDeserialize()
{
    EntityRepository::Get<PvpExEntity>()->Update(*this);
}

void PvpExBattleResponse::OnAfterDeserialize()
{
    EntityRepository::Get<PvpExEntity>()->Update(*this);
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

void PvpExBonusUnitResponse::OnAfterDeserialize()
{
    // The first placeholder takes the answer's type name and the second the text. Both dates must
    // be set before Update, which is given the whole response.
    StartDateTime = BonusDate("{0} bonus_start_date:{1}のParseに失敗しました。", bonus_start_date);
    EndDateTime = BonusDate("{0} bonus_end_date:{1}のParseに失敗しました。", bonus_end_date);
    EntityRepository::Get<PvpExEntity>()->Update(*this);
}

void PvpExChallengeCountRecoverResponse::OnAfterDeserialize()
{
    EntityRepository::Get<PvpExEntity>()->Update(*this);
    ToItemsUpdateEntity(updated_items);
    Broker::Publish(AddChallengeCountMessage{});
    ToInstantMissionEntity(achieved_missions);
}

void PvpExHistoryResponse::OnAfterDeserialize()
{
    const Ref<PvpExEntity> pvpEx = EntityRepository::Get<PvpExEntity>();
    // Only the player's own figures go to the entity; the list of past battles stays in the
    // response.
    pvpEx->UpdateRanking(my_ranking);
    pvpEx->UpdatePoint(my_point);
    pvpEx->UpdateComboCount(my_combo_count);
}

} // namespace Orvel
