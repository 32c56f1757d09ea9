/*
 * Turns rows of the master data into playable models with a ready-made description, and starts
 * each through the sound manager handed to Play. FromMasterData fills three lists, and the voice
 * list can then be narrowed to one character with CharacterIds and VoicesOf. Music and effect
 * models copy the strings they need, while a voice model holds on to its row and reads the cue and
 * the character from it when played.
 */
#include "devtools/test_views/sound_models.h"

#include "base/containers/collections.h"
#include "base/time/date_time.h"
#include "masterdata/table.h"
#include "masterdata/tables/media/music.h"
#include "masterdata/tables/media/sound_types.h"
#include "masterdata/tables/media/sounds.h"
#include "masterdata/units/voice.h"
#include "masterdata/units/voice_extensions.h"
#include "sound/sound_manager.h"
#include "sound/sound_manager_extensions.h"

namespace Orvel::Test {
namespace {

/// A row's date in the usual form; nothing for one that the row leaves unset, which would read as year 1.
std::string SoundRowDate(DateTime date)
{
    return DateTimeUtils::IsDefault(date) ? std::string() : date.ToString();
}

} // namespace

// A date left unset prints as nothing, so a row without an end closes with its start, "~" and an
// empty line.
BgmModel::BgmModel(const SwitchBgmData& row)
    : name(row.FileName),
      text(fmt::format("SwitchBgm.Id[{0}]\n{1}\n{2}~\n{3}", row.Id, row.FileName, SoundRowDate(row.StartAt),
                       SoundRowDate(row.EndAt)))
{
}

BgmModel::BgmModel(const BattleMusicData& row)
    : name(row.SoundName),
      text(fmt::format("BattleMusic.Id[{0}]\n{1}\n{2}\n{3}~", row.Id, row.SoundName, row.Title,
                       SoundRowDate(row.StartAt)))
{
}

void BgmModel::Play(const Handle<SoundManager>& manager) const
{
    PlayBGMFromResource(manager, name, 0, 0, 0, 0.5f, 0.5f, 0, 0, false);
}

SeModel::SeModel(SeType type, const SoundSeData& row)
    : name(row.Name), text(fmt::format("{0}\nSeType[{1}]", row.Name, type))
{
}

void SeModel::Play(const Handle<SoundManager>& manager) const
{
    manager->PlaySE(name, SoundManager::AnyChannel, 0, false);
}

// Voice is declared before text in the class and so is initialised first. The text has to read
// Voice, because row has already been moved from.
VoiceModel::VoiceModel(Ref<const VoiceData> row)
    : Voice(std::move(row)),
      text(fmt::format("Voice.Id[{0}]\n{1}\n{2}\n{3}", Voice->Id, Voice->Number, Voice->CueName,
                       SoundRowDate(Voice->StartAt)))
{
}

const std::string& VoiceModel::Name() const
{
    return Voice->CueName;
}

void VoiceModel::Play(const Handle<SoundManager>& manager) const
{
    manager->PlayVoice(GetCharacterVoiceFileName(Voice->TargetId), Voice->CueName, SoundManager::AnyChannel, 0);
}

SoundModels SoundModels::FromMasterData()
{
    SoundModels models;
    for (const SwitchBgmData& row : Table<SwitchBgmData>())
        models.Bgm.push_back(New<BgmModel>(row));
    for (const BattleMusicData& row : Table<BattleMusicData>())
        models.Bgm.push_back(New<BgmModel>(row));
    // Walks the enum rather than the table, so effects come in enum order and a type without a row
    // is skipped.
    for (const SeType type : EnumValues<SeType>()) {
        if (const Row<SoundSeData> row = Table<SoundSeData>().Find(type))
            models.Se.push_back(New<SeModel>(type, *row));
    }
    for (const Ref<const VoiceData>& row : Table<VoiceData>().Where(&VoiceData::VoiceType, VoiceType::character))
        models.Voice.push_back(New<VoiceModel>(row));
    return models;
}

std::vector<int> SoundModels::CharacterIds() const
{
    std::vector<int> ids;
    // Targets 5, 3, 5 give the ids 5, 3.
    for (const Ref<VoiceModel>& voice : Voice) {
        if (!Contains(ids, voice->Voice->TargetId))
            ids.push_back(voice->Voice->TargetId);
    }
    return ids;
}

std::vector<Ref<ISoundModel>> SoundModels::VoicesOf(int characterId) const
{
    // The models are shared with the Voice list, so IsSelect set through one list shows in the
    // other. An id without lines gives an empty list.
    std::vector<Ref<ISoundModel>> shown;
    for (const Ref<VoiceModel>& voice : Voice) {
        if (voice->Voice->TargetId == characterId)
            shown.push_back(voice);
    }
    return shown;
}

} // namespace Orvel::Test
