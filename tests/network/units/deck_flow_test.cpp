#include "masterdata/error_table.h"
#include "messages/unit_messages.h"
#include "network/api_request_task.h"
#include "network/apis/units/deck.h"
#include "tests/network/units/units_test.h"
#include "tests/support/session_flow.h"
#include "town/party/editable_deck.h"

namespace Orvel {
namespace {

using Ids = std::vector<int>;
constexpr const char* EditPath = "/api/deck/edit";
const Ids SampleMembers{202, 203, 204, 205, 206};

class DeckSessionFlow : public SessionFlow {
public:
    void SetUp() override
    {
        RefreshSession();
        SignInSamplePlayer();
        editor = New<EditableDeck>(CachedDecks()->GetDeck(1));
    }

    void SendEdits()
    {
        editor->RequestUpdate(this, [this](const Ref<IDeckEditResponse>& response) { answer = response; });
    }
    void RunQueue()
    {
        RunUntil([] { return !TaskQueue::Instance()->HasTasks() || TaskQueue::Instance()->HasFailureTask(); });
    }
    static Ids CachedMembers() { return UnitIdsOf(*CachedDecks()->GetDeck(1)->PlayerDeck()); }

    Ref<EditableDeck> editor;
    Ref<IDeckEditResponse> answer;
};

TEST_F(DeckSessionFlow, AnEditPostsOnlyTheDifferenceAndTheCacheWaitsForTheAnswer)
{
    const auto& updates = Record<UpdatedDeckMessage>();
    editor->SetSubUnit(3, 212, false);
    editor->SetMemoriaIds({3001, 3006, 3003, 3004});
    editor->Save();
    server.HoldNext(EditPath);
    SendEdits();
    RunUntil([&] { return server.HeldCount() == 1; });

    EXPECT_EQ(server.LastRequest(EditPath).body,
              R"({"update_decks":[{"deck_number":1,"name":"Daybreak",)"
              R"("player_deck_memorias":[{"deck_number":1,"memoria_id":3006,"slot_type":2}],"player_deck_skills":[],)"
              R"("player_deck_units":[{"deck_number":1,"position":3,"sub_unit_memoria_id":0,"unit_id":212}]}]})");
    EXPECT_EQ(CachedMembers(), SampleMembers);
    EXPECT_TRUE(updates.empty());
    EXPECT_FALSE(answer);

    server.Release();
    RunQueue();
    const Ids edited{202, 203, 212, 205, 206};
    EXPECT_TRUE(answer->IsUpdated);
    EXPECT_EQ(CachedMembers(), edited);
    EXPECT_EQ(updates.size(), 1u);
    EXPECT_FALSE(editor->IsUpdateRequired());

    // Later edits stay out of the record that the models are rebuilt from.
    editor->Clear();
    CachedDecks()->NotifyUpdate();
    EXPECT_EQ(CachedMembers(), edited);

    CachedDecks()->RequestDeckList(this, {}, true);
    RunQueue();
    EXPECT_EQ(CachedMembers(), edited) << "The server has another deck than the client";
}

TEST_F(DeckSessionFlow, AFailedEditChangesNothingUntilARetrySucceeds)
{
    editor->SetSubUnit(1, 212, false);
    server.ReplyNext(EditPath, 500, "{}");
    SendEdits();
    RunQueue();
    EXPECT_EQ(CachedMembers(), SampleMembers);
    EXPECT_TRUE(editor->IsSaveRequired());
    EXPECT_FALSE(answer);

    TaskQueue::Instance()->Retry();
    RunQueue();
    EXPECT_EQ(CachedMembers()[0], 212);
    EXPECT_EQ(server.Requests(EditPath).size(), 2u);
}

TEST_F(DeckSessionFlow, AnEditThatIsTakenBackSendsNothing)
{
    editor->SetSubUnit(1, 203, false);
    editor->SetSubUnit(1, 202, false);
    SendEdits();
    EXPECT_FALSE(answer->IsUpdated);
    EXPECT_FALSE(TaskQueue::Instance()->HasTasks());
}

TEST_F(DeckSessionFlow, TheServerHasTheLastWordOnTheName)
{
    editor->SetDeckName("Rude");
    server.ReplyNext(EditPath, 200, R"({"updated_deck_names": [{"deck_name": "****", "deck_number": 1}]})");
    SendEdits();
    RunQueue();
    EXPECT_EQ(editor->DeckName(), "****");
    EXPECT_EQ(CachedDecks()->GetDeck(1)->DeckName(), "****");
    EXPECT_FALSE(editor->IsUpdateRequired());
}

TEST_F(DeckSessionFlow, AnAllUnitDeckReachesTheCacheEvenIfItsScreenHasClosed)
{
    const auto cached = [] { return CachedDecks()->GetAllUnitDeck(AllUnitDeckType::gvg); };
    const EditableAllUnitDeck allUnits(New<AllUnitDeck>(cached()));
    allUnits.EditDeck()->SetSubUnitMemoria(202, 4002);
    EXPECT_EQ(allUnits.EditDeck()->SubUnits()[1]->SubUnitMemoriaId(), 4002);
    {
        const Lifetime screen;
        allUnits.RequestUpdate(screen, [](const auto&) { ADD_FAILURE() << "Called after its owner had gone"; });
    }
    allUnits.EditDeck()->AllRemoveSubUnitMemoria();
    EXPECT_EQ(CardIdsOf(*cached()), Ids{4001});

    RunQueue();
    EXPECT_EQ(server.LastRequest().body,
              R"({"update_deck":{"all_unit_deck_type":1,"player_deck_memorias":[],"player_deck_skills":[],)"
              R"("player_deck_units":[{"sub_unit_memoria_id":4002,"unit_id":202}]}})");
    EXPECT_EQ(CardIdsOf(*cached()), (Ids{4001, 4002}));
}

TEST_F(DeckSessionFlow, OnlyChangedAssignmentsAreSent)
{
    const auto assignments = EntityRepository::Get<DeckAssignmentEntity>();
    const auto& edits = Record<UpdatedDeckAssignmentEditMessage>();
    const DeckAssignmentList copy = assignments->CloneOrCopyDeckAssignmentsTo();
    GetByGameMode(copy, GameMode::boss)->deck_number = 3;
    assignments->RequestAssignmentsUpdate(copy, this, {});
    EXPECT_TRUE(assignments->IsDeckAssignment(GameMode::boss, 1));

    RunQueue();
    EXPECT_EQ(server.LastRequest().body, R"({"update_assignment_decks":[{"deck_number":3,"game_mode":2}]})");
    EXPECT_EQ(CachedDecks()->GetDeck(GameMode::boss)->DeckName(), "Bloom");
    EXPECT_EQ(edits.at(0).DeckNumbers, Ids{3});
}

TEST_F(DeckSessionFlow, ListsAreFetchedOnlyWhenTheyMayBeStale)
{
    int callbacks = 0;
    const auto requestsToRefresh = [&](int previousRank) {
        server.ClearRequests();
        CachedDecks()->RequestDeckList(this, [&] { ++callbacks; });
        CachedUnits()->RequestAllUnitDeckDefaultUnitsIfRequired(this, [&] { ++callbacks; });
        EntityRepository::Get<DeckAssignmentEntity>()->RequestApi(previousRank, 12, this, [&] { ++callbacks; });
        RunQueue();
        return server.Requests().size();
    };
    EXPECT_EQ(requestsToRefresh(1), 3u);
    EXPECT_EQ(requestsToRefresh(12), 0u);
    Clone(CachedUnits()->GetSubUnit(201))->ToUpdateEntity();
    EXPECT_EQ(requestsToRefresh(12), 2u);
    EXPECT_EQ(callbacks, 9);
}

TEST_F(DeckSessionFlow, AnErrorThatTheCallerHandlesLetsTheQueueGoOn)
{
    server.FailNext("/api/deck/list", 400, "Mine");
    int errors = 0;
    const auto refused =
        QueueRequest(DeckListRequest(), this, [](const auto&) { ADD_FAILURE(); }, [&](const auto&) { ++errors; });
    const auto next = QueueRequest(DeckAssignmentListRequest());
    RunQueue();
    EXPECT_EQ(refused->TaskProperty()->InquireMessage(), "Mine");
    EXPECT_EQ(TaskName(refused), "DeckListResponse");
    EXPECT_FALSE(next->IsDone());

    const auto error = New<ErrorData>();
    error->Logic = ErrorLogicType::UniqueHandle;
    Broker::Publish(ErrorMessageApiRequestTask{error});
    Broker::Publish(ErrorMessageApiRequestTask{error});
    RunQueue();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(next->Response()->assignment_decks.size(), 9u);
}

} // namespace
} // namespace Orvel
