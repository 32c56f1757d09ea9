/*
 * Registers the character tables and answers what depends on a member's dates. Birth and
 * graduation dates are stored without an offset and are moved to the server's time zone before
 * they are compared with a moment.
 */
#include "masterdata/units/character.h"

#include "base/containers/collections.h"
#include "core/system/server_date_time.h"
#include "masterdata/localization_text.h"
#include "masterdata/table_registry.h"
#include "masterdata/units/avatar.h"

namespace Orvel {

MASTER_TABLE(Character);
MASTER_TABLE(CenterSelectCharacterName);
MASTER_TABLE(CharacterRank);
MASTER_TABLE(CharacterRankCondition);
MASTER_TABLE(CharacterRankMessage);
MASTER_TABLE(CharacterRankReward);
MASTER_TABLE(CharacterRankSkill);
MASTER_TABLE(CharacterRankSkillEffect);
MASTER_TABLE(AvatarOutGameMotion);
MASTER_TABLE(DeckMaxPosition);

DateTimeOffset CharacterData::MoveToServerTimeBirthdate() const
{
    return ServerDateTime::MoveToServerTimeZone(Birthdate);
}

DateTimeOffset CharacterData::MoveToServerTimeGraduate() const
{
    return ServerDateTime::MoveToServerTimeZone(GraduateDate);
}

bool CharacterData::IsJoin() const
{
    return ServerDateTime::IsValidEndAt(GraduateDate);
}

bool CharacterData::IsBrowse(DateTimeOffset playerStartAt) const
{
    // Without a graduation date everyone may browse. Otherwise the player must have started
    // strictly before it.
    return DateTimeUtils::IsDefault(GraduateDate) || playerStartAt < MoveToServerTimeGraduate();
}

DateTimeOffset CharacterData::GraduateAtForSort() const
{
    // Current members get the maximum date, so in ascending order they follow those who have
    // graduated.
    return IsJoin() ? DateTimeOffset::MaxValue() : MoveToServerTimeGraduate();
}

bool CharacterData::IsOpenArchive() const
{
    return ServerDateTime::IsValidStartAt(OpenArchiveAt);
}

bool CharacterData::IsOpenMainUnit() const
{
    return ServerDateTime::IsValidStartAt(OpenMainUnitAt);
}

bool CharacterData::IsValid() const
{
    // One released sub unit avatar is enough; main unit avatars do not count.
    return Any(Table<SubUnitAvatarData>(), [this](const SubUnitAvatarData& avatar) {
        const auto wearer = avatar.Character();
        return wearer && wearer->Id == Id && avatar.IsValid();
    });
}

std::string CharacterData::GetGenerationName() const
{
    // Generation 3 gives the key "CharacterGeneration-3", but OgFlag overrides the number.
    return LocalizationText::Get(OgFlag ? "CharacterGeneration-1000" : Format("CharacterGeneration-{0}", Generation));
}

bool CharacterData::IsBirthDay(DateTimeOffset currentDate) const
{
    const DateTimeOffset birthdate = MoveToServerTimeBirthdate();
    // The year is ignored. currentDate is not converted, so it should already be in server time.
    return currentDate.Month() == birthdate.Month() && currentDate.Day() == birthdate.Day();
}

bool AvatarOutGameMotionData::IsValid() const
{
    return ServerDateTime::IsValidStartAt(StartAt);
}

} // namespace Orvel
