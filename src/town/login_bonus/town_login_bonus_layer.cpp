/*
 * Steps through the sign-in bonuses by switching six top widgets on and off inside one layer. A
 * sequence names the current bonus, `Setup` shows the matching top, and that top's request to go
 * on advances the sequence and runs `Setup` again, or closes the layer after the last one. When
 * opened to redisplay a campaign, the layer creates no sequence, shows the given model and pops on
 * the first request. Two kinds of pop-up are asked to hold back from initialisation until the
 * layer exits.
 */
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "messages/suppress_messages.h"
#include "sound/sound_manager.h"
#include "town/login_bonus/login_bonus_compensation.h"
#include "town/login_bonus/login_bonus_properties.h"
#include "town/login_bonus/login_bonus_sequence.h"
#include "town/login_bonus/login_bonus_tops.h"
#include "view/view_layer.h"

namespace Orvel::LoginBonus {

namespace {

/// Shows the bonuses granted at this sign-in, one after another, and closes after the last. Pushed with a
/// `RedisplayCampaignLoginBonusProperties`, shows that one campaign again instead.
class TownLoginBonusLayer final : public ViewLayer {
    void InitializeOnce() override;
    void OnLayerExit() override { SuppressPopUps(false); }

    // Sends one flag in both messages with this layer as the publisher. `InitializeOnce` passes
    // true and `OnLayerExit` false, so the two calls have to stay paired.
    void SuppressPopUps(bool isSuppress);
    void Setup();
    void ShowCampaign(ShowLoginBonusType type, const Ref<ICampaignLoginBonusModel>& model, bool isClose,
                      bool isSkipAnimation);
    void RedisplayCampaignLoginBonus(const Ref<ICampaignLoginBonusModel>& model);
    void PlayLoginBonusVoice(const Ref<ICampaignLoginBonusModel>& item);
    void NextLoginBonus();
    void Close();

    Handle<LotteryLoginBonusTop> lotteryLoginBonusTop;
    Handle<MonthlyLoginBonusTop> monthlyLoginBonusTop;
    Handle<VipLoginBonusTop> vipLoginBonusTop;
    Handle<MultiDayCampaignTop> multiDayCampaignTop;
    Handle<OneDayCampaignTop> oneDayCampaignTop;
    Handle<StillLoginBonusTop> stillLoginBonusTop;
    FIELDS(lotteryLoginBonusTop, monthlyLoginBonusTop, vipLoginBonusTop, multiDayCampaignTop, oneDayCampaignTop,
           stillLoginBonusTop)

    std::optional<LoginBonusSequence> sequence;
};

void TownLoginBonusLayer::InitializeOnce()
{
    SuppressPopUps(true);
    // Subscribed before the first top is set up, which may itself ask to go on.
    const Handle<LoginBonusTop> tops[] = {lotteryLoginBonusTop, monthlyLoginBonusTop, vipLoginBonusTop,
                                          multiDayCampaignTop,  oneDayCampaignTop,    stillLoginBonusTop};
    // Null unless the layer was pushed with the redisplay properties, and this alone decides
    // between the two modes.
    const auto redisplay = ViewProperties().As<RedisplayCampaignLoginBonusProperties>();
    for (const Handle<LoginBonusTop>& top : tops)
        top->OnNextRequested().Subscribe(this, [this, isRedisplay = static_cast<bool>(redisplay)] {
            // A request that arrives while the layer is inactive is dropped, so it neither
            // advances the sequence nor pops a view.
            if (!IsActiveInHierarchy())
                return;
            // `sequence` is empty in this mode, so `NextLoginBonus`, which dereferences it, must
            // not be reached. The login bonus step is not finished again either.
            if (isRedisplay)
                Director().Pop();
            else
                NextLoginBonus();
        });
    if (redisplay)
        return RedisplayCampaignLoginBonus(redisplay->Model);
    // Has to exist before `Setup`, which reads the current bonus from it.
    sequence.emplace(EntityRepository::Get<LoginBonusEntity>());
    monthlyLoginBonusTop->OnCompensate().Subscribe(
        this, [this](int rewardId) { ConfirmCompensation(this, MonthlyLoginBonusType::normal, rewardId); });
    Setup();
}

void TownLoginBonusLayer::SuppressPopUps(bool isSuppress)
{
    Broker::Publish(ResumeResultSuppressMessage{{this, isSuppress}});
    Broker::Publish(PlayerRankUpSuppressMessage{{this, isSuppress}});
}

void TownLoginBonusLayer::Setup()
{
    const ShowLoginBonusType type = sequence->CurrentShowLoginBonusType();
    lotteryLoginBonusTop->SetActive(type == ShowLoginBonusType::Lottely);
    monthlyLoginBonusTop->SetActive(type == ShowLoginBonusType::Monthly);
    vipLoginBonusTop->SetActive(type == ShowLoginBonusType::Vip);
    const auto item = sequence->CurrentCampaignLoginBonus();
    // True on the last bonus, which lets the top present its button as closing rather than going
    // on.
    const bool isClose = !sequence->HasNextLoginBonus();
    // Called for every type, since it also hides the campaign top that the previous bonus may have
    // left active.
    ShowCampaign(type, item, isClose, false);
    switch (type) {
    // An empty sequence closes the layer at once and returns before a voice is chosen.
    case ShowLoginBonusType::None: return Close();
    case ShowLoginBonusType::Lottely: lotteryLoginBonusTop->Setup(item, isClose); break;
    case ShowLoginBonusType::Monthly: monthlyLoginBonusTop->Setup(); break;
    case ShowLoginBonusType::Vip: vipLoginBonusTop->Setup(); break;
    default: break;
    }
    PlayLoginBonusVoice(item);
}

/// Shows the campaign top of that type, if it is one, with the item, and hides the other two.
void TownLoginBonusLayer::ShowCampaign(ShowLoginBonusType type, const Ref<ICampaignLoginBonusModel>& model,
                                       bool isClose, bool isSkipAnimation)
{
    oneDayCampaignTop->SetActive(type == ShowLoginBonusType::OneDayCampaign);
    multiDayCampaignTop->SetActive(type == ShowLoginBonusType::MultiDayCampaign);
    stillLoginBonusTop->SetActive(type == ShowLoginBonusType::Still);
    // The tops are already switched by now, so a null model still hides the ones that do not
    // match.
    if (!model)
        return;
    switch (type) {
    case ShowLoginBonusType::OneDayCampaign: oneDayCampaignTop->Setup(model, isClose, isSkipAnimation); break;
    case ShowLoginBonusType::MultiDayCampaign: multiDayCampaignTop->Setup(model, isClose, isSkipAnimation); break;
    case ShowLoginBonusType::Still: stillLoginBonusTop->Setup(model, isClose, isSkipAnimation); break;
    default: break;
    }
}

void TownLoginBonusLayer::RedisplayCampaignLoginBonus(const Ref<ICampaignLoginBonusModel>& model)
{
    // `ShowCampaign` switches the campaign tops only, so these three are hidden here.
    lotteryLoginBonusTop->SetActive(false);
    monthlyLoginBonusTop->SetActive(false);
    vipLoginBonusTop->SetActive(false);
    ShowCampaign(CampaignTopOf(*model->LoginBonus()), model, true, true);
    // Without an item, the voice is chosen from the entity's current step alone.
    PlayLoginBonusVoice(nullptr);
}

void TownLoginBonusLayer::PlayLoginBonusVoice(const Ref<ICampaignLoginBonusModel>& item)
{
    const auto voice = ChooseLoginVoice(EntityRepository::Get<LoginBonusEntity>()->CurrentStep, item);
    if (!voice)
        return;
    const auto sound = ComponentLocator::Get<SoundManager>();
    // Stopped only once a new voice is found. When none is chosen, the voice already playing goes
    // on.
    sound->StopVoice(SoundManager::AllChannels, 0.5f);
    sound->PlayVoice(voice->file, voice->cueName);
}

void TownLoginBonusLayer::NextLoginBonus()
{
    // `Next` both advances and reports whether a bonus is left, so it must be called once per
    // request.
    if (sequence->Next())
        Setup();
    else
        Close();
}

void TownLoginBonusLayer::Close()
{
    EntityRepository::Get<LoginBonusEntity>()->FinishStep();
    Director().Pop();
}

REGISTER_COMPONENT(TownLoginBonusLayer);

} // namespace
} // namespace Orvel::LoginBonus
