// What the lesson dialog reports to the server, its uses as they are drawn and its breakthroughs, and how their
// answers reach the cache, also once the dialog has gone.

#include "base/log.h"
#include "common/toast/toast.h"
#include "engine/reactive/broker.h"
#include "engine/routine/routine.h"
#include "masterdata/units/voice.h"
#include "messages/unit_messages.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/units/constants.h"
#include "network/apis/units/unit_growth.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/entity_repository.h"
#include "sound/voice_playback.h"
#include "town/member/awakening/awakening_properties.h"
#include "town/member/lesson/lesson_dialog_layer.h"
#include "town/member/lesson/lesson_models.h"
#include "town/member/lesson/lesson_widgets.h"
#include "view/view_names.h"

namespace Orvel::Lesson {

namespace {

bool IsEmptyUnit(const Ref<UnitPlayerSubUnit>& unit)
{
    return !unit || !unit->character || unit->UnitId() == UnitConstants::EmptyUnitId;
}

/// Puts what the server answered to a lesson report into the cache. Without a unit only her points changed, which the
/// device drew itself.
void ApplyToCache(const UnitLessonExecutionResponse& response, UnitPlayerSubUnit& cached, int lessonPoint,
                  int totalLessonPoint, bool isParameterBox)
{
    if (IsEmptyUnit(response.updated_unit)) {
        cached.character->lesson_point = lessonPoint;
        cached.character->total_lesson_point = totalLessonPoint;
        return;
    }
    if (isParameterBox)
        UpdateWithParameterBox(response.updated_unit);
    else
        response.updated_unit->ToUpdateEntity();
}

/// For an answer that comes once the dialog has gone: the member screen below shows what it put into the cache.
void ApplyWithoutDialog(const UnitLessonExecutionResponse& response, int unitId, int lessonPoint, int totalLessonPoint)
{
    const Ref<UnitPlayerSubUnit> cached = EntityRepository::Get<PlayerUnitEntity>()->GetSubUnitOrNull(unitId);
    if (!cached)
        return;
    ApplyToCache(response, *cached, lessonPoint, totalLessonPoint, false);
    Broker::Publish(UpdatedUnitMessage{});
}

} // namespace

std::vector<Ref<UnitLessonExecutionInfo>> TownMemberLessonDialogLayer::PendingReports()
{
    std::vector<Ref<UnitLessonExecutionInfo>> reports;
    for (auto& [id, model] : executionModels) {
        const LessonInfoModel& info = model.GetLessonInfo();
        if (info.ExecutionCount <= 0)
            continue;
        const auto report = New<UnitLessonExecutionInfo>();
        report->item_id = info.ItemId;
        report->execution_count = info.ExecutionCount;
        report->add_point = info.AddLessonPoint;
        report->seed.assign(info.Seed.begin(), info.Seed.end());
        reports.push_back(report);
    }
    return reports;
}

void TownMemberLessonDialogLayer::RequestExecution(std::optional<LessonBatchResultModel> batchResultModel)
{
    if (isRequesting) {
        LogWarning("A request was sent before the answer came");
        return;
    }
    UnitLessonExecutionRequest request;
    request.unit_id = GetProperties()->SubUnitId();
    request.lesson_execution_infos = PendingReports();
    // A batch that found nothing to spend has nothing to tell.
    if (request.lesson_execution_infos.empty())
        return;
    isRequesting = true;
    RunRoutine(this, BlockTouchForCoolDown());
    // No use is made while a report is under way, so these are still the points when its answer comes.
    const int unitId = request.unit_id;
    const int lessonPoint = lessonUnit->LessonPoint();
    const int totalLessonPoint = lessonUnit->TotalLessonPoint;
    const Handle<TownMemberLessonDialogLayer> self(this);
    const auto task = APIRequestTask::ToTask(std::move(request), true);
    AddToTaskQueue(task->OnResponse(Forever,
                                    [self, batchResultModel, unitId, lessonPoint,
                                     totalLessonPoint](const Ref<UnitLessonExecutionResponse>& response) {
                                        TownMemberLessonDialogLayer* layer = self.Get();
                                        if (!layer || layer->isClosed)
                                            ApplyWithoutDialog(*response, unitId, lessonPoint, totalLessonPoint);
                                        else if (batchResultModel)
                                            RunRoutine(layer, layer->ShowBatchResult(response, *batchResultModel));
                                        else
                                            layer->OnResponseLessonExecution(*response);
                                    })
                       // The supervisor's Back drops the request unanswered: later taps and the closing report go on.
                       ->OnGivenUp(this, [this] { isRequesting = false; }));
}

Routine TownMemberLessonDialogLayer::BlockTouchForCoolDown()
{
    BlockTouch();
    co_await WaitSeconds(requestCoolDownSeconds);
    UnblockTouch();
}

void TownMemberLessonDialogLayer::OnResponseLessonExecution(const UnitLessonExecutionResponse& response)
{
    const bool isEmpty = IsEmptyUnit(response.updated_unit);
    ApplyToCache(response, *unit, lessonUnit->LessonPoint(), lessonUnit->TotalLessonPoint, IsStarLevelUp());
    if (!isEmpty)
        Broker::Publish(UpdatedUnitMessage{});
    Setup(response.lesson_seeds);
    isRequesting = false;
}

Routine TownMemberLessonDialogLayer::ShowBatchResult(Ref<UnitLessonExecutionResponse> response,
                                                     LessonBatchResultModel model)
{
    shownBatchResponse = response;
    RefreshUI();
    ApplyDisplayMode(IsEmptyUnit(response->updated_unit) ? *unit : *response->updated_unit);
    batchResultOverlay->SetActive(true);
    batchResultToast->RequestDisplay(std::move(model));
    co_await WaitWhile([this] { return !batchResultToast->IsStandby(); });
    batchResultOverlay->SetActive(false);
    shownBatchResponse = {};
    OnResponseLessonExecution(*response);
}

void TownMemberLessonDialogLayer::Breakthrough()
{
    if (!isBreakthroughSufficient) {
        ShowLocalizedToast(this, insufficientLocalization);
        return;
    }
    if (isRequesting)
        return;
    isRequesting = true;
    UnitBreakthroughRequest request;
    request.unit_id = GetProperties()->SubUnitId();
    request.current_breakthrough_count = lessonUnit->Breakthrough;
    request.use_items = useItems;
    const auto task = APIRequestTask::ToTask(std::move(request), true);
    AddToTaskQueue(task->OnResponse(this,
                                    [this](const Ref<UnitBreakthroughResponse>& response) {
                                        updatedUnit = response->updated_unit;
                                        OpenAwakeningLayer();
                                        PlayVoice(VoicePlayType::MemberTopLessonBreakthrough, unit->CharacterId());
                                        isRequesting = false;
                                    })
                       ->OnGivenUp(this, [this] { isRequesting = false; }));
}

void TownMemberLessonDialogLayer::OnClose()
{
    if (isClosed)
        return;
    isClosed = true;
    PopOwnView(exitProperties);
    Broker::Publish(ActiveWalletBar{});
    if (shownBatchResponse && lessonUnit)
        ApplyWithoutDialog(*shownBatchResponse, GetProperties()->SubUnitId(), lessonUnit->LessonPoint(),
                           lessonUnit->TotalLessonPoint);
    // Uses already under way went out with that report, whose answer reaches the cache all the same.
    if (isRequesting || !lessonUnit)
        return;
    UnitLessonExecutionRequest request;
    request.unit_id = GetProperties()->SubUnitId();
    request.lesson_execution_infos = PendingReports();
    if (request.lesson_execution_infos.empty())
        return;
    // The answer outlives this dialog, which is gone by then; it is the member screen that shows it.
    const int unitId = request.unit_id;
    const int lessonPoint = lessonUnit->LessonPoint();
    const int totalLessonPoint = lessonUnit->TotalLessonPoint;
    QueueRequest(std::move(request), Forever,
                 [unitId, lessonPoint, totalLessonPoint](const Ref<UnitLessonExecutionResponse>& response) {
                     ApplyWithoutDialog(*response, unitId, lessonPoint, totalLessonPoint);
                 });
}

} // namespace Orvel::Lesson
