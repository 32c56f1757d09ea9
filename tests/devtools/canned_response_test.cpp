#include "base/io/files.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "devtools/canned/dummy_request_task.h"
#include "engine/layout/asset_source.h"
#include "network/apis/agreement.h"
#include "network/entities/player/player_entity.h"
#include "tests/support/api_test.h"
#include "tests/support/content.h"
#include "tests/support/expected_errors.h"

namespace Orvel {
namespace {

using namespace Orvel::Canned;

class CannedResponseTest : public ApiTest {
public:
    CannedResponseTest()
    {
        Resources::SetDirectory(content.Path());
        UseBuiltInContentOnly();
        SignInSamplePlayer();
    }

    TemporaryDirectory content;
};

TEST_F(CannedResponseTest, AFileFillsTheEntityAndAMissingOneIsRetried)
{
    const auto task = DummyRequestTask<AgreementSignRequest>::ToDummyTask(AgreementSignRequest(), "Dummy/sign");
    int answered = 0;
    task->OnResponse([&](const Ref<AgreementSignResponse>& response) { answered = response->agreement_id; });
    {
        const ExpectedErrors missing("読み込み失敗:Dummy/sign");
        const ExpectedErrors unloaded("load failed");
        task->Execute();
        ASSERT_TRUE(StepUntil([&] { return task->IsDone(); }));
    }
    EXPECT_EQ(task->TaskResult(), TaskResult::Failure);

    // The first line is a note, even when it looks like an answer.
    ReplaceFile(content / "Dummy/sign.txt", "{\"agreement_id\": 1}\n{\"agreement_id\": 7, \"privacy_policy_id\": 3}");
    task->Retry();
    ASSERT_TRUE(StepUntil([&] { return task->IsDone(); }));
    ASSERT_EQ(task->TaskResult(), TaskResult::Success);
    EXPECT_EQ(EntityRepository::Get<PlayerEntity>()->AgreementId, 7);
    task->OnSuccess();
    EXPECT_EQ(answered, 7);
}

} // namespace
} // namespace Orvel
