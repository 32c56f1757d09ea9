#include "base/json/json_value.h"
#include "devtools/aging/aging_sequence.h"
#include "engine/scene/scene.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"

#include <gmock/gmock.h>

namespace Orvel::Development::Aging::Sequence {
namespace {

using testing::ElementsAre;

/// A sequence player in the town, and the lines of its log that tell what it runs.
class AgingSequenceFlow : public GameFlow {
public:
    AgingSequenceFlow() : heard([this](LogSeverity, std::string_view line) { Hear(line); })
    {
        SetLogThreshold(LogSeverity::Info);
        game.StartInTown();
        const Handle<EngineObject> tools = EngineObject::Create("Aging");
        tools->MoveToScene(Scenes::Persistent());
        player = tools->AddComponent<AgingSequencePlayer>();
    }
    ~AgingSequenceFlow() override { SetLogThreshold(LogSeverity::Warning); }

    void Hear(std::string_view line)
    {
        if (line.starts_with("Play") || line.starts_with("<<< PlayEvent"))
            lines.emplace_back(line);
    }

    void PlayToTheEnd(Ref<AgingSequence> sequence)
    {
        ASSERT_TRUE(sequence);
        player->Play(sequence);
        game.Until([this] { return !player->IsPlaying(); }, "the sequence to end", 60);
    }

    LogListener heard;
    std::vector<std::string> lines;
    Handle<AgingSequencePlayer> player;
};

TEST_F(AgingSequenceFlow, AChainedSequenceStartsOnlyWhenTheListIsUsedUp)
{
    PlayToTheEnd(AgingSequence::Load("TownArchiveWalk"));
    EXPECT_THAT(lines,
                ElementsAre("Play AgingSequence >>> TownArchiveWalk", "PlayEvent[0] >>> Replay", "<<< PlayEvent[0]",
                            "PlayEvent[1] >>> Wait", "<<< PlayEvent[1]", "PlayEvent[2] >>> NextSequence",
                            "<<< PlayEvent[2]", "PlayEvent[3] >>> Wait", "<<< PlayEvent[3]",
                            "Play NextSequence >>> ArchiveTapAround", "PlayEvent[0] >>> RandomTap",
                            "PlayEvent[0] : Wait StartPointView[TownArchive]", "<<< PlayEvent[0]"));
    EXPECT_EQ(game.TopView(), ViewNames::TownArchive);
}

TEST_F(AgingSequenceFlow, ARecordThatThePlayerRefusesEndsTheRunInError)
{
    game.Open(ViewNames::TownArchive);
    const ExpectedErrors refused("[Aging] This replay must start with TownHome as the TopView");
    const ExpectedErrors stopped("An error happened, so the unattended run stops");
    PlayToTheEnd(AgingSequence::Load("TownArchiveWalk"));
    EXPECT_THAT(lines,
                ElementsAre("Play AgingSequence >>> TownArchiveWalk", "PlayEvent[0] >>> Replay", "<<< PlayEvent[0]"));
}

TEST_F(AgingSequenceFlow, StopEndsTheRunAndAnEmptySequenceEndsAtOnce)
{
    const auto waits = AgingSequence::FromJson("Waits", JsonValue::Parse(R"({"events":[
        {"type":"Wait","timer":5},
        {"type":"WaitTutorialStep","waitStep":"Start","startPointViewName":"TownHome"}]})"));
    player->Play(waits);
    game.Advance(1);
    EXPECT_TRUE(player->IsPlaying());
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());

    PlayToTheEnd(AgingSequence::FromJson("Nothing", JsonValue::Parse(R"({"events":[]})")));
    EXPECT_EQ(lines.back(), "Play AgingSequence >>> Nothing");
}

} // namespace
} // namespace Orvel::Development::Aging::Sequence
