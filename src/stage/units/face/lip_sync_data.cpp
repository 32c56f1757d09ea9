/*
 * Turns stored mouth tables into lists of frames for each stage position, and publishes the vowels
 * that match a sound's playback time. Decode groups the lines by position and Parse turns each
 * group into frames; the loader hands the decoded lists to its callback as a LipSyncData. Play
 * stores such data with a channel, and OnUpdate then polls that channel, works out a time in the
 * table and passes it to SendMessage, which looks up a frame for each position. The two player
 * classes differ in which sound queries they make and in the shout flag.
 */
#include "stage/units/face/lip_sync_data.h"

#include "base/log.h"
#include "base/numbers/numeric.h"
#include "base/text/format.h"
#include "base/text/text.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "core/objects/component_locator.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/resource_paths.h"
#include "sound/sound_manager.h"
#include "stage/units/avatar/avatar_context.h"
#include "stage/units/face/facial_messages.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Orvel {
namespace {

// Field 0 is the position, field 1 the time in milliseconds, and fields 2 to 10 the nine float
// values.
constexpr size_t FieldCount = 11;

std::optional<LipSyncFrameData> ParseFrame(std::string_view line)
{
    const std::vector<std::string> fields = Split(line, ',');
    // The exact count is checked before any indexing below. Field 0 is not read here, because
    // Decode has already sorted the line by position.
    if (fields.size() != FieldCount)
        return std::nullopt;
    const auto number = [&](size_t index) { return TryParseUtils::ParseToFloat(fields[index]); };
    return LipSyncFrameData(ParseInt(fields[1]), number(2), number(3), number(4), number(5), number(6), number(7),
                            number(8), number(9), number(10));
}

} // namespace

LipSyncFrameData::LipSyncFrameData(int32_t milliSecond, float width, float height, float tongue, float a, float i,
                                   float u, float e, float o, float volume)
    : milliSecond(milliSecond),
      width(width),
      height(height),
      tongue(tongue),
      a(a),
      i(std::min(MaxValue, Ratio * (i + e * WeightI))),
      u(u),
      e(e),
      o(std::min(MaxValue, Ratio * (o + e * WeightO + u * WeightO))),
      volume(volume)
{
}

bool LipSyncFrameData::IsIgnoreFrame() const
{
    return std::ceil(a) == 0 && std::ceil(i) == 0 && std::ceil(u) == 0 && std::ceil(e) == 0 && std::ceil(o) == 0;
}

std::string LipSyncFrameData::ToString() const
{
    return Format("Ms:{0} Width:{1} Height:{2} Tongue:{3} A:{4} I:{5} U:{6} E:{7} O:{8} Vol:{9}", milliSecond, width,
                  height, tongue, a, i, u, e, o, volume);
}

LipSyncPartData& LipSyncPartData::Parse(std::string_view csv, bool ignoreSilentFrame)
{
    // Clearing first lets one object be parsed again without keeping its old frames.
    dataList.clear();
    for (const std::string& rawLine : Split(csv, '\n')) {
        std::string_view line = rawLine;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.empty() || line.starts_with("//"))
            continue;
        // Frames stay in the order of the text and are not sorted, so the text has to list them by
        // ascending time for the binary search in LipSyncIndexByTime.
        const auto frame = ParseFrame(line);
        if (frame && !(ignoreSilentFrame && frame->IsIgnoreFrame()))
            dataList.push_back(*frame);
    }
    return *this;
}

size_t LipSyncPartData::LipSyncIndexByTime(int32_t milliSecond) const
{
    // With frames at 0, 33 and 66, time 40 gives index 2, time 66 also gives 2, and time 70 gives
    // 3, which equals the frame count.
    const auto found = std::partition_point(dataList.begin(), dataList.end(), [&](const LipSyncFrameData& frame) {
        return frame.MilliSecond() < milliSecond;
    });
    return static_cast<size_t>(found - dataList.begin());
}

const LipSyncFrameData& LipSyncPartData::LipSyncDataByTime(int32_t milliSecond) const
{
    const size_t index = LipSyncIndexByTime(milliSecond);
    // On an empty list back() has no element to return, which is why SendMessage checks IsValid
    // first. The reference points into dataList and does not outlive a new Parse.
    return index < dataList.size() ? dataList[index] : dataList.back();
}

Ref<LipSyncDataAsset> LipSyncDataAsset::Decode(std::string_view bytes)
{
    // The lines of each position, in the order in which the positions first come.
    std::vector<std::pair<int32_t, std::string>> byPosition;
    std::unordered_map<int32_t, size_t> slotOfPosition;
    std::optional<int32_t> section;
    for (const std::string& line : Split(bytes, '\n')) {
        // The trimmed copy serves to recognise a header; the untrimmed line is what gets stored,
        // and Parse removes its carriage return.
        const std::string trimmed = Trim(line);
        if (trimmed.size() > 2 && trimmed.front() == '[' && trimmed.back() == ']') {
            section = TryParseInt(std::string_view(trimmed).substr(1, trimmed.size() - 2));
            continue;
        }
        // A section number wins over the line's first field: "2,0,..." belongs to position 2
        // before any header, but to position 1 under "[1]". Inside a section, comments and blank
        // lines are collected too and dropped later by Parse.
        const size_t comma = line.find(',');
        const auto position = section ? section
                              : comma == std::string::npos || line.starts_with("//")
                                  ? std::nullopt
                                  : TryParseInt(std::string_view(line).substr(0, comma));
        if (!position)
            continue;
        // Looked up, not searched, so that a table with a position on each line still reads in one pass.
        const auto [slot, isNew] = slotOfPosition.try_emplace(*position, byPosition.size());
        // The map has just recorded the list's old size as this position's slot, so the entry must
        // be appended now for that index to be valid. Positions 3, 1, 3 get slots 0, 1, 0.
        if (isNew)
            byPosition.emplace_back(*position, std::string());
        std::string& lines = byPosition[slot->second].second;
        lines += line;
        lines += '\n';
    }
    const auto asset = New<LipSyncDataAsset>();
    // A position whose lines all drop out still gets an entry, with an empty part that SendMessage
    // skips.
    for (const auto& [position, lines] : byPosition)
        asset->LipSyncPositionData.emplace_back(position, LipSyncPartData().Parse(lines, true));
    return asset;
}

namespace {

// The parameters are taken by value because the coroutine can outlive the call that started it.
// Each path through it ends in one call of onComplete, with null when there is no table.
Routine LoadAsync(std::string animationName, PathType pathType, std::function<void(Ref<LipSyncData>)> onComplete)
{
    const std::string path = ResourcePaths::Format(pathType, animationName);
    Ref<LipSyncDataAsset> asset;
    // An empty path skips the load and leaves the asset null, so it ends in the error branch
    // below.
    if (!path.empty()) {
        const auto load = AssetBundleSpawner::LoadAsync<LipSyncDataAsset>(path);
        co_await load;
        if (load->IsError)
            co_return onComplete(nullptr);
        asset = load->Result;
    }
    LogInfo("loaded:{} LipSyncDataAsset.", animationName);
    if (!asset) {
        LogError("LipSyncData LoadAsyncResult is null!");
        co_return onComplete(nullptr);
    }
    // The position list is copied, so the data handed out does not depend on the asset staying
    // loaded.
    onComplete(New<LipSyncData>(asset->LipSyncPositionData));
}

} // namespace

void LipSyncDataLoader::Load(std::string animationName, PathType pathType,
                             std::function<void(Ref<LipSyncData>)> onComplete)
{
    CoroutineRunner::Run(LoadAsync(std::move(animationName), pathType, std::move(onComplete)));
}

REGISTER_COMPONENT(LipSyncVocalPlayer);
REGISTER_COMPONENT(LipSyncVoicePlayer);

void LipSyncPlayerBase::Play(int32_t channel, Ref<Orvel::LipSyncData> data, int64_t loopLength)
{
    lipSyncChannel = channel;
    lipSyncData = std::move(data);
    loopMilliseconds = std::max<int64_t>(loopLength, 0);
    // A player made at boot may have been enabled before the sound manager was there.
    if (!soundManager)
        soundManager = ComponentLocator::GetOrNull<Orvel::SoundManager>();
}

void LipSyncPlayerBase::OnEnable()
{
    soundManager = ComponentLocator::GetOrNull<Orvel::SoundManager>();
}

void LipSyncPlayerBase::OnUpdate()
{
    // Manual time applies while no sound is playing on the channel; a playing sound overrides it.
    // The manager is tested before IsPlaying because the subclasses dereference it unchecked.
    int32_t position = manualTime < 0 ? InvalidNumber : manualTime;
    if (lipSyncChannel >= 0 && soundManager && IsPlaying(lipSyncChannel)) {
        // A song that loops counts on past its end, where its table has none: the table starts over as the song does.
        const int64_t played = std::max<int64_t>(PositionTime(lipSyncChannel), 0);
        // With a loop of 90000 ms, a played time of 95000 reads the table at 5000. The cap keeps a
        // very long unlooped time within int32_t.
        position = static_cast<int32_t>(
            std::min<int64_t>(loopMilliseconds > 0 ? played % loopMilliseconds : played, INT32_MAX));
    }
    SendMessage(position, IsShout());
}

void LipSyncPlayerBase::SendMessage(int32_t milliSecond, bool shout) const
{
    // Time 0 is dropped along with InvalidNumber, so nothing is sent at the very start of a sound
    // or loop.
    if (milliSecond < 1 || !lipSyncData)
        return;
    for (const auto& entry : lipSyncData->LipSyncPositionData) {
        if (!entry.IsValid())
            continue;
        // Past the last frame this keeps returning that last frame, so its vowels go on being sent
        // while the sound plays.
        const LipSyncFrameData& frame = entry.lipSyncPartData.LipSyncDataByTime(milliSecond);
        if (!frame.IsIgnoreFrame())
            AvatarContext::Broker().Publish(
                MouthBlendMessage{entry.positionIndex, frame.A(), frame.I(), frame.O(), shout, shout, shout});
    }
}

bool LipSyncVocalPlayer::IsPlaying(int32_t channel) const
{
    return soundManager->IsBGMPlaying(channel);
}

int64_t LipSyncVocalPlayer::PositionTime(int32_t channel) const
{
    return soundManager->GetBGMSequencePositionTime(channel);
}

bool LipSyncVoicePlayer::IsPlaying(int32_t channel) const
{
    return soundManager->IsVoicePlaying(channel);
}

int64_t LipSyncVoicePlayer::PositionTime(int32_t channel) const
{
    return soundManager->GetVoiceSequencePositionTime(channel);
}

} // namespace Orvel
