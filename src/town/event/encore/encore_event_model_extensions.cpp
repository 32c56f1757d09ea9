/*
 * Opens encore dialogs from the run's models by packing their values into a properties object and
 * pushing the view with it. The rival information may need a server request first; its answer is
 * kept on the quest, and the push reads it from there.
 */
#include "town/event/encore/encore_event_model_extensions.h"

#include "network/api_request_task.h"
#include "network/models/encore_event_model.h"
#include "town/event/encore/encore_event_properties.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

void EncoreEventModelExtensions::ShowRewardDialog(const EncoreEventModel& model)
{
    const auto arguments = New<EncoreEventRewardProperties>();
    arguments->SetEncoreEventId(model.EncoreEventId());
    arguments->SetDifficulty(model.SelectedDifficulty);
    arguments->SetClearedQuestIds(model.ClearedQuestIds);
    arguments->SetIsShowOnlySelectedDifficulty(true);
    ViewDirector::Current().Push(ViewNames::TownGameEventEncoreEventRewardDialog, arguments);
}

namespace {

// Expects `EnemyDetail` to be filled, so both callers make sure of that first.
void PushRivalInformation(const EncoreEventMapQuestModel& quest)
{
    const auto arguments = New<EncoreEventRivalInformationProperties>();
    arguments->SetEncoreEventQuestId(quest.Quest->Id);
    arguments->Response = quest.EnemyDetail;
    ViewDirector::Current().Push(ViewNames::TownGameEventEncoreEventRivalInformation, arguments);
}

} // namespace

void EncoreEventModelExtensions::RequestAndPushRivalInformation(Owner owner, const EncoreEventModel& model,
                                                                const Ref<EncoreEventMapQuestModel>& quest,
                                                                std::function<void(const Row<ErrorData>&)> onError)
{
    // With a stored answer the view is pushed at once, and neither the request nor `onError` is
    // used.
    if (quest->EnemyDetail)
        return PushRivalInformation(*quest);
    GameEventEncoreEventEnemyDetailRequest request;
    request.encore_event_id = model.EncoreEventId();
    request.quest_id = quest->Quest->Id;
    // The success handler holds its own reference to the quest, which keeps it alive until the
    // answer comes. A failure goes to `onError` and stores nothing here.
    QueueRequest(
        std::move(request), owner,
        [quest](const Ref<GameEventEncoreEventEnemyDetailResponse>& answer) {
            // Stored before the push, which reads the answer from the quest.
            quest->EnemyDetail = answer;
            PushRivalInformation(*quest);
        },
        std::move(onError));
}

} // namespace Orvel
