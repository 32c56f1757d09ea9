/*
 * Picks and plays background music as views change. A transition leads to `SetupBgm`, which finds
 * the file for the view and hands it to `Play`; `SetupBgmForFileName` skips the choice and goes to
 * `Play` directly. Both do nothing until the master data is loaded, or while the music is
 * suppressed. `Play` remembers what is current and where the common music was left, so that it can
 * go on from there.
 */
#include "view/bgm_switcher.h"

#include "base/containers/collections.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/master_data_manager.h"
#include "masterdata/tables/media/sounds.h"
#include "messages/application_messages.h"
#include "network/entities/player/player_collections.h"
#include "sound/sound_manager_extensions.h"
#include "view/view.h"
#include "view/view_index.h"
#include "view/view_messages.h"

namespace Orvel {
namespace {

/// The title asks for its music itself, when it is ready for it.
constexpr std::string_view TitleViewName = "TitleTop";
constexpr std::array<std::string_view, 7> ViewsWithOwnMusic = {
    "TownProduce",        "Battle", "TutorialProduce", "TutorialBattle", "TownGvgMap", "TownGvgBattleStatus",
    "CommonLiveDemoScene"};
constexpr float FadeSeconds = 0.5f;

/// The view's row whose period it is, or else its row with no period. Empty when it has neither.
Row<SwitchBgmData> RowForView(std::string_view viewName)
{
    const auto rows = Table<SwitchBgmData>().Where([&](const SwitchBgmData& row) { return row.ViewName == viewName; });
    // Rows with a period come first, so that a seasonal one beats the view's standing row. If two
    // periods overlap, the first row found wins.
    for (const auto& row : rows) {
        if (BgmSwitcher::IsInLimited(row->StartAt, row->EndAt))
            return row;
    }
    for (const auto& row : rows) {
        // A default `DateTime` means that a bound is unset. A row whose period has passed is not a
        // fallback.
        if (row->StartAt == DateTime() && row->EndAt == DateTime())
            return row;
    }
    return nullptr;
}

Row<SwitchBgmData> ChosenHomeBgm()
{
    const auto homePhoto = EntityRepository::GetOrNull<PlayerHomePhotoEntity>();
    const auto setting = homePhoto ? homePhoto->Setting() : nullptr;
    return setting ? setting->GetCurrentSwitchBgm() : nullptr;
}

} // namespace

REGISTER_COMPONENT(BgmSwitcher);

void BgmSwitcher::OnWake()
{
    GetObject()->KeepAcrossScenes();
    Broker::Receive<TransitionEnter>().Subscribe(this, [this](const TransitionEnter& enter) {
        const IndexEntry* entry = enter.ToView ? enter.ToView->GetIndexEntry() : nullptr;
        // Views of another type leave the music as it is.
        if (entry && entry->Type == ViewType::General && enter.ToView->Name() != TitleViewName)
            SetupBgm(enter.ToView->Name());
    });
    Broker::Receive<SuppressHomeBgm>().Subscribe(this, [this](const SuppressHomeBgm& message) {
        // Set before the call below, which reads it through `CanSwitch`: a message that suppresses
        // and asks to play at once starts nothing.
        isSuppressHomeBgm = message.IsSuppress;
        if (message.IsPlayImmediately)
            SetupBgm(DefaultViewName);
    });
    // The next request then looks up the common row again.
    Broker::Receive<PreparationRebootMessage>().Subscribe(this, [this] { isInitialized = false; });
}

bool BgmSwitcher::IsInLimited(DateTime startAt, DateTime endAt)
{
    const bool hasStart = startAt != DateTime();
    const bool hasEnd = endAt != DateTime();
    const DateTimeOffset now = ServerDateTime::Now();
    // Both bounds are inclusive. With only an end set, any time up to that end is inside; with
    // neither set the answer is false, which is why `RowForView` looks for such rows separately.
    return (hasStart || hasEnd) && (!hasStart || ServerDateTime::MoveToServerTimeZone(startAt) <= now) &&
           (!hasEnd || now <= ServerDateTime::MoveToServerTimeZone(endAt));
}

bool BgmSwitcher::CanSwitch() const
{
    return MasterDataHelper::LoadedDataAllOrNull() && !isSuppressHomeBgm;
}

void BgmSwitcher::InitializeIfNeeded()
{
    // Marked as done even if no row is found, so the lookup runs once until the next reboot
    // message.
    if (std::exchange(isInitialized, true))
        return;
    if (const auto row = RowForView(DefaultViewName))
        commonBgm = row->FileName;
}

std::string BgmSwitcher::SetupBgm(std::string_view viewName)
{
    if (!CanSwitch())
        return {};
    InitializeIfNeeded();
    // Nothing is played or stopped for these, and `currentBgm` keeps its value.
    if (Contains(ViewsWithOwnMusic, viewName))
        return {};
    // Read on each call, so a new choice of the player's is heard at the next request.
    if (const auto chosen = ChosenHomeBgm())
        commonBgm = chosen->FileName;
    // The common row was already read by `InitializeIfNeeded`; looking it up again here would
    // override the player's choice.
    const auto own = viewName == DefaultViewName ? nullptr : RowForView(viewName);
    return Play(own ? own->FileName : commonBgm);
}

std::string BgmSwitcher::SetupBgmForFileName(const std::string& fileName)
{
    if (!CanSwitch())
        return {};
    InitializeIfNeeded();
    return Play(fileName);
}

std::string BgmSwitcher::Play(const std::string& fileName)
{
    const auto manager = ComponentLocator::Get<SoundManager>();
    // The position has to be read before the new music starts. It comes in milliseconds: 42500 is
    // kept as 42.5 seconds, and a negative one as 0.
    if (currentBgm != fileName && currentBgm == commonBgm)
        commonBgmPlayTime = static_cast<float>(std::max<int64_t>(manager->GetBGMSequencePositionTime(), 0)) / 1000;
    // Music other than the common starts from its beginning.
    const float startTime = fileName == commonBgm ? commonBgmPlayTime : 0;
    // An empty name starts nothing, but is still recorded as current.
    if (!fileName.empty())
        PlayBGMFromResource(manager, fileName, 0, 0, 0, FadeSeconds, FadeSeconds, startTime);
    return currentBgm = fileName;
}

} // namespace Orvel
