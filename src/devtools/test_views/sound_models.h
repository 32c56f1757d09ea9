#pragma once

#include "engine/scene/handle.h"

namespace Orvel {
class SoundManager;
struct BattleMusicData;
struct SoundSeData;
struct SwitchBgmData;
struct VoiceData;
enum class SeType : int32_t;
} // namespace Orvel

namespace Orvel::Test {

/// One playable row of the sound test: a music, a sound effect or a member's line.
class ISoundModel : public Shared {
public:
    /// The label of its cell.
    virtual const std::string& Name() const = 0;
    /// What the screen shows of it once chosen.
    virtual const std::string& Text() const = 0;
    virtual void Play(const Handle<SoundManager>& manager) const = 0;

    bool IsSelect = false;
};

class BgmModel final : public ISoundModel {
public:
    explicit BgmModel(const SwitchBgmData& row);
    explicit BgmModel(const BattleMusicData& row);

    const std::string& Name() const override { return name; }
    const std::string& Text() const override { return text; }
    void Play(const Handle<SoundManager>& manager) const override;

private:
    std::string name;
    std::string text;
};

class SeModel final : public ISoundModel {
public:
    SeModel(SeType type, const SoundSeData& row);

    const std::string& Name() const override { return name; }
    const std::string& Text() const override { return text; }
    void Play(const Handle<SoundManager>& manager) const override;

private:
    std::string name;
    std::string text;
};

class VoiceModel final : public ISoundModel {
public:
    explicit VoiceModel(Ref<const VoiceData> row);

    const std::string& Name() const override;
    const std::string& Text() const override { return text; }
    void Play(const Handle<SoundManager>& manager) const override;

    const Ref<const VoiceData> Voice;

private:
    std::string text;
};

/// Every music, then every sound effect, then every member's line that the master data knows, in table order.
struct SoundModels {
    std::vector<Ref<ISoundModel>> Bgm;
    std::vector<Ref<ISoundModel>> Se;
    std::vector<Ref<VoiceModel>> Voice;

    static SoundModels FromMasterData();
    /// Of the members who have lines, each once, in the order first met.
    std::vector<int> CharacterIds() const;
    std::vector<Ref<ISoundModel>> VoicesOf(int characterId) const;
};

} // namespace Orvel::Test
