/*
 * Drives the small read-outs of the header: clock, network and battery from two repeating timers,
 * the player's name, power and picture from messages, and the wallet's counters from calls by
 * their owner. The clock, the network icons and the battery level remember what they last showed
 * and stop early when it is unchanged. PlayerInfo hands the rank on to FooterPlayerRank, and
 * HeaderStatus steers HeaderBattery, which has no timer of its own.
 */
#include "town/menu/header_parts.h"

#include "base/containers/collections.h"
#include "base/text/format.h"
#include "common/menu/menu_wiring.h"
#include "common/thumbnails/pictures.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "masterdata/resource_paths.h"
#include "masterdata/text_utility.h"
#include "messages/archive_messages.h"
#include "messages/player_messages.h"
#include "messages/unit_messages.h"
#include "network/apis/pvp/pvp_ex_records.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "network/models/pvp_ex_utility.h"
#include "ui/loaders/ui_texture_loader.h"
#include "view/view_names.h"

namespace Orvel {

namespace {

// The pattern found under formatKey is set into a placeholder at run time: a pattern of N0 would
// make the format {0:N0}.
std::string Separated(int64_t number, std::string_view formatKey)
{
    return Format("{0:" + LocalizationText::NumberFormat(formatKey) + "}", number);
}

// Each part is clamped before it is scaled, so a colour outside 0 to 1 still gives two digits a
// channel. A part of 0.5 becomes 127.5, is rounded to 128 and is written as 80. Alpha is left out.
std::string ToHex(Color color)
{
    const auto byte = [](float part) { return std::lround(std::clamp(part, 0.0f, 1.0f) * 255); };
    return fmt::format("{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b));
}

/// The player's own name, rank, power and picture.
class PlayerInfo final : public Component {
public:
    void OnWake() override
    {
        MenuWiring::PushOnTap(this, playerProfileButton, ViewNames::TownMyProfile);
        MenuWiring::OnAny<UpdatePlayerEntityMessage, UpdatedUnitMessage>(this, [this] { UpdatePlayerStatus(); });
        // A new centre photo touches the picture alone, so the texts are not set again.
        MenuWiring::OnAny<UpdateCenterPhotoMessage>(this, [this] { SetupThumbnail(); });
    }
    void OnStart() override { UpdatePlayerStatus(); }

private:
    /// The rankings from this one down share a frame.
    static constexpr int LastFrameRanking = 4;

    void SetupThumbnail()
    {
        profileThumbnail->SetupMyIcon(GameMode::stage);
        profileThumbnail->SetupMyIconFrame();
    }

    // Needs a PlayerEntity with its Player filled in, as both are dereferenced at once. A missing
    // stage deck is allowed for and shows a power of 0.
    void UpdatePlayerStatus()
    {
        const PlayerPlayer& player = *EntityRepository::Get<PlayerEntity>()->Player;
        rank->OnUpdateView(player.rank);
        playerName->SetText(player.name);
        const Ref<Deck> deck = EntityRepository::Get<DeckEntity>()->GetDeck(GameMode::stage);
        totalPower->SetText(Separated(deck ? deck->TotalBattlePoint() : 0, numberSeparatorKey));
        SetupThumbnail();

        // The frame is shown only to a player found among the top ones. Ranking 2 loads frame 2,
        // while 4, 5 and 9 all load frame 4.
        const Ref<PvpExTopPlayer> top = PvpExUtility::FindTopPlayer(player.player_id, player.world_id);
        pvpExFrame->SetActive(top != nullptr);
        if (top)
            LoadIfChanged(pvpExFrame, ResourcePaths::Format(PathType::AwardLiveHomeFrame,
                                                            std::min(top->ranking, LastFrameRanking)));
    }

    Handle<Text> playerName;
    Handle<Text> totalPower;
    Handle<FooterPlayerRank> rank;
    Handle<ProfileThumbnail> profileThumbnail;
    Handle<CommonPushButton> playerProfileButton;
    Handle<UITextureLoader> pvpExFrame;
    std::string numberSeparatorKey = "number_separator";
    FIELDS(playerName, totalPower, rank, profileThumbnail, playerProfileButton, pvpExFrame, numberSeparatorKey)
};

/// Turns a mark about its upright axis, again and again.
class WatermarkAnimation final : public Component {
public:
    void OnStart() override
    {
        const Tween turn = Tweens::Rotate(this, watermark, {0, 360, 0}, duration, Tweens::Turn::Full);
        // The pause is part of the loop: with the defaults each round is 4 seconds of rest and 1.5
        // of turning.
        Sequence(this).AppendInterval(delay).Append(turn.SetEase(Ease::InOutQuad)).SetLoops(Tween::Endless);
    }

private:
    Handle<RectTransform> watermark;
    float duration = 1.5f;
    float delay = 4;
    FIELDS(watermark, duration, delay)
};

} // namespace

void HeaderBattery::UpdateView()
{
    // A negative reading counts as 0.
    const float level = std::max(Device::BatteryLevel(), 0.0f);
    // The exchange stores the new level and returns the old one, so the comparison also updates
    // the memory.
    if (level == std::exchange(batteryLevel, level))
        return;
    // The cast drops the fraction: 0.199 gives 19 and turns red, while 0.2 gives 20 and stays
    // green.
    const int percent = static_cast<int>(level * 100);
    batteryImage->SetFillAmount(level);
    batteryImage->SetColor(percent < RedLevelPercentage ? red : green);
    if (batteryText)
        batteryText->SetText(Format("{0}%", percent));
}

// Kept apart from UpdateView because the charger can come or go while the level stands still, and
// UpdateView would return early. A full battery shows the mark too.
void HeaderBattery::UpdateBatteryCharging()
{
    const BatteryStatus status = Device::Battery();
    chargingImage->SetActive(status == BatteryStatus::Charging || status == BatteryStatus::Full);
}

void HeaderStatus::OnWake()
{
    const auto updateClock = [this] {
        UpdateNetworkStatusView();
        UpdateTimeText();
    };
    const auto updateBattery = [this] {
        batteryStatus->UpdateView();
        batteryStatus->UpdateBatteryCharging();
    };
    // Both run once by hand, so that the strip is filled at once and does not wait for the first
    // ticks.
    updateClock();
    updateBattery();
    RunEvery(this, UpdateTimeTextTime, updateClock, TimeMode::Real);
    RunEvery(this, UpdateBatteryStatusTime, updateBattery, TimeMode::Real);
}

void HeaderStatus::UpdateNetworkStatusView()
{
    const NetworkReachability reachability = Device::Reachability();
    // The remembered value starts empty, and an empty optional equals no value, so the first call
    // gets past this and sets the icons.
    if (reachability == std::exchange(internetReachability, reachability))
        return;
    for (int i = 0; i < Count(networkStatusIcons); ++i)
        networkStatusIcons[i]->SetActive(i == static_cast<int>(reachability));
}

void HeaderStatus::UpdateTimeText()
{
    const DateTimeOffset now = ServerDateTime::Now();
    const std::string time = now.ToString(TimeFormat);
    // The timer asks every second, but the text holds only hours and minutes, so about 59 calls in
    // 60 end here.
    if (time == std::exchange(shownTime, time))
        return;
    timeText->SetText(time);
    if (timeTMP)
        timeTMP->SetText(time);

    // Midnight changes the minute as well, so the early return above cannot hide a new date. The
    // exchange comes before the test of dateTMP, which keeps currentDate right even in a layout
    // without a date text.
    const DateTime date = now.Date();
    if (date != std::exchange(currentDate, date) && dateTMP)
        dateTMP->SetText(TimeUtility::ToStringDate(date, true) + " " + TimeUtility::ToStringForDayOfWeekHead(date));
}

// Rank 7 is padded to 007: the two zeros stay outside the colour tag, the 7 goes inside, and one
// effect is shown. Rank 1234 has no padding and is coloured whole. A rank of 0 or less counts as
// having no digits, so it gets neither effects nor a tag.
void FooterPlayerRank::OnUpdateView(int rank)
{
    const std::string digits = rank > 0 ? std::to_string(rank) : "";
    for (size_t i = 0; i < effects.size(); ++i)
        effects[i]->SetActive(i < digits.size());

    std::string text = Format("{0:D3}", rank);
    if (!digits.empty())
        text =
            text.substr(0, text.size() - digits.size()) + Format("<color=#{0}>{1}</color>", ToHex(richTextColor), rank);
    rankText->SetText(text);
}

// Shows zero until the first amount arrives.
void PlayerWallet::OnWake()
{
    OnUpdateMoney(0, false);
    OnUpdateCoin(0, false);
}

void PlayerWallet::Count(const Handle<Text>& text, int64_t& current, int64_t target, bool isAnimated)
{
    const int64_t end = std::max<int64_t>(target, 0);
    // The counter is captured by reference and must outlive the tween; both callers pass a member
    // of this component. It is written at each step, so a later count starts from the number on
    // show.
    const auto show = [this, text, &current, end, distance = static_cast<double>(end - current)](float partLeft) {
        current = end - std::llround(distance * partLeft);
        text->SetText(Separated(current, numberSeparatorKey));
    };
    if (isAnimated)
        Tweens::Value(this, 1, 0, duration, show);
    else
        show(0);
}

REGISTER_COMPONENT(HeaderBattery);
REGISTER_COMPONENT(HeaderStatus);
REGISTER_COMPONENT(FooterPlayerRank);
REGISTER_COMPONENT(PlayerWallet);
REGISTER_COMPONENT(PlayerInfo);
REGISTER_COMPONENT(WatermarkAnimation);

} // namespace Orvel
