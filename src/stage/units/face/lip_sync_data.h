#pragma once

#include "base/ref.h"
#include "engine/scene/component.h"
#include "masterdata/path_type.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

/// One moment of a mouth track. U and E are folded into I and O, which with A are the faces' only vowel shapes.
class LipSyncFrameData {
public:
    static constexpr float Ratio = 1.25f;
    static constexpr float WeightI = 0.8f;
    static constexpr float WeightO = 0.5f;
    static constexpr float MaxValue = 1.0f;

    LipSyncFrameData(int32_t milliSecond, float width, float height, float tongue, float a, float i, float u, float e,
                     float o, float volume);

    int32_t MilliSecond() const { return milliSecond; }
    float Width() const { return width; }
    float Height() const { return height; }
    float Tongue() const { return tongue; }
    float A() const { return a; }
    float I() const { return i; }
    float U() const { return u; }
    float E() const { return e; }
    float O() const { return o; }
    float Volume() const { return volume; }

    /// No vowel is open.
    bool IsIgnoreFrame() const;
    std::string ToString() const;

private:
    int32_t milliSecond;
    float width;
    float height;
    float tongue;
    float a;
    float i;
    float u;
    float e;
    float o;
    float volume;
};

/// The frames of one stage position, in ascending time.
class LipSyncPartData {
public:
    /// Rebuilds the frames from CSV text of eleven fields a line; other lines, "//" comments and empty ones are
    /// skipped.
    LipSyncPartData& Parse(std::string_view csv, bool ignoreSilentFrame);

    bool IsValid() const { return !dataList.empty(); }
    const std::vector<LipSyncFrameData>& DataList() const { return dataList; }

    /// The first frame at or after `milliSecond`: the frame count when there is none.
    size_t LipSyncIndexByTime(int32_t milliSecond) const;
    /// That frame, or the last one past the end. Ask `IsValid` first.
    const LipSyncFrameData& LipSyncDataByTime(int32_t milliSecond) const;

private:
    std::vector<LipSyncFrameData> dataList;
};

struct LipSyncPositionData {
    LipSyncPositionData(int32_t positionIndex, LipSyncPartData partData)
        : positionIndex(positionIndex), lipSyncPartData(std::move(partData))
    {
    }
    bool IsValid() const { return lipSyncPartData.IsValid(); }

    int32_t positionIndex;
    LipSyncPartData lipSyncPartData;
};

/// The mouth of every position for one song or voice line.
struct LipSyncData {
    explicit LipSyncData(std::vector<LipSyncPositionData> positionData) : LipSyncPositionData(std::move(positionData))
    {
    }
    std::vector<Orvel::LipSyncPositionData> LipSyncPositionData;
};

/// A mouth table as it is stored: CSV frames of every stage position. A line "[N]" starts those of position N; before
/// any such line, the first field of each frame is its position.
struct LipSyncDataAsset {
    static Ref<LipSyncDataAsset> Decode(std::string_view bytes);
    std::vector<Orvel::LipSyncPositionData> LipSyncPositionData;
};

namespace LipSyncDataLoader {

/// The table of that name under the path type's template. `onComplete` gets none when there is none.
void Load(std::string animationName, PathType pathType, std::function<void(Ref<LipSyncData>)> onComplete);

} // namespace LipSyncDataLoader

class SoundManager;

/// Sends the vowels of the frame at a sound's playback position to every position's face, each frame.
class LipSyncPlayerBase : public Component {
public:
    static constexpr int32_t InvalidChannel = -1;
    static constexpr int32_t InvalidNumber = -1;

    /// `loopMilliseconds` is the length at which the song on the channel starts over, which it counts on through: its
    /// mouths then start over with it. 0 for a sound that plays once.
    void Play(int32_t channel, Ref<Orvel::LipSyncData> data, int64_t loopMilliseconds = 0);
    /// Lets go of the song's table too: a player outlives its stage, and would keep the last song's until the next.
    void Stop()
    {
        lipSyncChannel = InvalidChannel;
        lipSyncData = nullptr;
        loopMilliseconds = 0;
    }

    const Ref<Orvel::LipSyncData>& LipSyncData() const { return lipSyncData; }
    int32_t LipSyncChannel() const { return lipSyncChannel; }
    int32_t ManualTime() const { return manualTime; }
    void SetManualTime(int32_t milliSecond) { manualTime = milliSecond; }
    Handle<Orvel::SoundManager> SoundManager() const { return soundManager; }

    void OnEnable() override;
    void OnUpdate() override;

protected:
    virtual bool IsPlaying(int32_t channel) const = 0;
    virtual int64_t PositionTime(int32_t channel) const = 0;
    virtual bool IsShout() const = 0;

    void SendMessage(int32_t milliSecond, bool shout) const;

    Ref<Orvel::LipSyncData> lipSyncData;
    int32_t lipSyncChannel = InvalidChannel;
    int32_t manualTime = InvalidNumber;
    int64_t loopMilliseconds = 0;
    Handle<Orvel::SoundManager> soundManager;
    FIELDS(manualTime)
};

/// Follows the song on a music channel, with shouted mouths.
class LipSyncVocalPlayer final : public LipSyncPlayerBase {
protected:
    bool IsPlaying(int32_t channel) const override;
    int64_t PositionTime(int32_t channel) const override;
    bool IsShout() const override { return true; }
};

/// Follows a spoken line on a voice channel.
class LipSyncVoicePlayer final : public LipSyncPlayerBase {
protected:
    bool IsPlaying(int32_t channel) const override;
    int64_t PositionTime(int32_t channel) const override;
    bool IsShout() const override { return false; }
};

} // namespace Orvel
