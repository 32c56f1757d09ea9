/*
 * Shows the panel of a lost battle with a tip picked from the master data, and a button that opens
 * the view the tip points to. `Prepare` may run first, to begin loading the picture; `Play` then
 * starts the base animation, picks the tip again, records it in `FailedTipsSave` and decides
 * whether the button shows. Both go through `ChooseTip`, so they agree as long as the record and
 * the player's progress stay the same in between. `failedTips` carries the choice to the picture
 * loader and to the button's handler.
 */
#include "town/battle/result/result_failed_tips_effect.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "common/arguments/mission_dialog_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/sound_types.h"
#include "network/apis/player/player_records.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/produce_entity.h"
#include "sound/se_playback.h"
#include "town/battle/failed_tips_save.h"
#include "ui/loaders/ui_texture_loader.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::Battle {
namespace {

using Tip = Row<BattleFailedTipsData>;
using Transition = BattleFailedTipsTransitionType;

bool IsShownIn(BattleFailedTipsDisplayType type, GameMode mode)
{
    using enum BattleFailedTipsDisplayType;
    return type == all || (type == boss && mode == GameMode::boss) || (type == lesson && mode == GameMode::lesson) ||
           (type == raid && mode == GameMode::raid) || (type == pvp && IsPvp(mode));
}

// The player's rank must be at least the tip's, and its stage, if it names one, must be no further
// than the furthest cleared. With a tip of rank 10, rank 9 fails and rank 10 passes. A stage that
// the table does not have counts as not reached.
bool IsReached(const Tip& tip)
{
    if (tip->Rank > EntityRepository::Get<PlayerEntity>()->Player->rank)
        return false;
    if (tip->StageId == ProduceStageBase::EmptyStageId)
        return true;
    const auto stage = Table<ProduceStageData>().FirstOrDefault(tip->StageId);
    return stage && stage->Number <= EntityRepository::Get<ProduceEntity>()->ClearedMaxStageNumber;
}

// Three steps, within the tips for this mode: the unseen, reached tip with the lowest ID; else the
// first seen one with an ID above `lastId`; else the first seen one. With 2, 5 and 9 seen, in that
// table order, and nothing new, 9 follows 5 and 2 follows 9. The result is empty when nothing is
// seen or reached.
Tip ChooseTip(GameMode mode, const std::vector<int>& seenIds, int lastId)
{
    const auto candidates = Table<BattleFailedTipsData>().Where(
        [&](const auto& tip) { return IsShownIn(tip.BattleFailedTipsDisplayType, mode); });
    const auto isSeen = [&](const Tip& tip) { return Contains(seenIds, tip->Id); };
    if (const Tip fresh = MinBy(Where(candidates, [&](const Tip& tip) { return !isSeen(tip) && IsReached(tip); }),
                                &BattleFailedTipsData::Id))
        return fresh;
    // Seen tips are not checked against the player's progress again.
    if (const Tip next = FirstOrDefault(candidates, [&](const Tip& tip) { return isSeen(tip) && tip->Id > lastId; }))
        return next;
    return FirstOrDefault(candidates, isSeen);
}

// "12" gives 12. An empty parameter gives 0 without a word, as a tip need not name a menu; text
// that is no number also gives 0, but is logged.
int LotteryMenuId(const std::string& parameter)
{
    const auto id = TryParseInt(parameter);
    if (!id && !parameter.empty())
        LogError("The lottery destination ID is not valid. ID {}", parameter);
    return id.value_or(0);
}

} // namespace

REGISTER_COMPONENT(ResultFailedTipsEffect);

void ResultFailedTipsEffect::OnWake()
{
    transitionButton->OnClickUp().Subscribe(this, [this] { FollowTip(); });
    ResultEffectBase::OnWake();
}

void ResultFailedTipsEffect::Prepare(GameMode gameMode)
{
    FailedTipsSave save;
    const auto& record = save.TargetDisplayedTips();
    failedTips = ChooseTip(gameMode, record.TipsIds(), record.CurrentTipsId());
    if (failedTips)
        LoadTipPicture();
}

void ResultFailedTipsEffect::Play(GameMode gameMode, const VoiceCharacter& voiceCharacter, int avatarId)
{
    PlaySe(SeType::FailedCharacterResult);
    ResultEffectBase::Play(false, gameMode, voiceCharacter);
    ShowTip(gameMode);
    // Must come after `ShowTip`, which sets `failedTips`. `FollowTip` reads the tip without
    // checking it, and relies on the button being hidden when there is none.
    transitionButton->SetActive(failedTips && failedTips->BattleFailedTipsTransitionType != Transition::none &&
                                (gameMode == GameMode::boss || gameMode == GameMode::lesson));
    if (avatarId != 0)
        avatarTexture->LoadAssetBundle(ResourcePaths::Format(PathType::BattleFailedAvatar, avatarId));
}

void ResultFailedTipsEffect::ShowTip(GameMode gameMode)
{
    FailedTipsSave save;
    auto& record = save.TargetDisplayedTips();
    failedTips = ChooseTip(gameMode, record.TipsIds(), record.CurrentTipsId());
    if (!failedTips) {
        LogError("Could not read FailedTips.");
        return;
    }
    LoadTipPicture();
    // Recorded at the time of showing, so the next loss takes this tip as seen and goes on from
    // its ID.
    record.Setup(failedTips->Id);
    save.Save();
}

void ResultFailedTipsEffect::LoadTipPicture()
{
    // A load of the same path that neither runs nor has finished is asked for again.
    std::string path = ResourcePaths::Format(PathType::TutorialTipsImage, failedTips->ResourceId);
    // The picture that `Prepare` asked for is there, or on its way.
    if (path == tipsTexture->CurrentCallPath() && (tipsTexture->HasLoading() || tipsTexture->IsFinished()))
        return;
    tipsTexture->LoadAssetBundle(std::move(path));
}

void ResultFailedTipsEffect::FollowTip()
{
    ViewDirector& director = ViewDirector::Current();
    const auto arguments = New<Properties>();
    switch (failedTips->BattleFailedTipsTransitionType) {
    case Transition::inventory: return director.Replace(ViewNames::TownInventory);
    case Transition::mission: {
        const auto mission = New<TownMissionDialogProperties>();
        mission->SetIsFromBattle(true);
        return director.Replace(ViewNames::TownMissionDialog, mission);
    }
    case Transition::gacha:
        arguments->Set("KeyMenuId", LotteryMenuId(failedTips->TransitionParameter));
        return director.Replace(ViewNames::TownGachaTop, arguments);
    case Transition::memoria: return director.Replace(ViewNames::TownMemoriaList);
    case Transition::member: return director.Replace(ViewNames::TownMember);
    default: LogError("Transition type {0} is not supported.", ToString(failedTips->BattleFailedTipsTransitionType));
    }
}

} // namespace Orvel::Battle
