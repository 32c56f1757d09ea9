/*
 * Checks the lookups that turn a key into a text, path, setting, error or sound, and above all
 * what each does when the key is unknown. Localized texts fall back to an empty string with a
 * warning, whereas path templates and settings can throw. Error codes are read from the Error
 * table once data is loaded and matched as raw text before that. The language and the
 * MasterDataManager are shared by the whole process, so tests that depend on them set them first.
 * The last test runs through the enums to show that the sample data has a row for every key.
 */
#include "base/log.h"
#include "core/settings/locale.h"
#include "masterdata/battle_texts.h"
#include "masterdata/common_setting.h"
#include "masterdata/error_table.h"
#include "masterdata/localization_text.h"
#include "masterdata/master_data_manager.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/sounds.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"

namespace Orvel {
namespace {

TEST(LocalizationTexts, FollowTheLanguageAndNeverFail)
{
    LoadMasterData(R"(
        [Localization]
        Key   | japanese | english
        owned | {0:N0}個 | {0:N0} owned
        three | {2}      | {2}
        ratio | 0.0      | 0.0
    )");
    // The current locale is global. It is copied here and put back below so that later tests do
    // not inherit the language.
    const Locale before = Locale::Current;
    Locale::Current.ChangeLanguage(Locale::LanguageType::Japanese);
    EXPECT_EQ(LocalizationText::Format("owned", 1200), "1,200個");
    Locale::Current.ChangeLanguage(Locale::LanguageType::English);
    EXPECT_EQ(LocalizationText::Format("owned", 1200), "1,200 owned");
    Locale::Current = before;

    int warnings = 0;
    // Counts warnings only. The counter must outlive the listener, which holds it by reference.
    const LogListener listener(
        [&](LogSeverity severity, std::string_view) { warnings += severity == LogSeverity::Warning; });
    // Keys are case-sensitive, so "Owned" is unknown.
    EXPECT_EQ(LocalizationText::Format("Owned", 1), "");
    EXPECT_EQ(warnings, 1);
    // The template asks for a third argument and gets two. This costs the text but not the caller:
    // it gives an empty string and one more warning.
    EXPECT_EQ(LocalizationText::Format("three", 1, 2), "");
    EXPECT_EQ(warnings, 2);

    EXPECT_EQ(LocalizationText::NumberFormat("ratio"), "0.0");
    // An unknown format key falls back to a grouped whole number, so figures still show.
    EXPECT_EQ(LocalizationText::NumberFormat("unknown"), "#,0");
}

TEST(LocalizationTexts, ACountedWordFollowsItsCountInEveryTextOfTheSample)
{
    LoadSampleMasterData();
    int counted = 0;
    for (const LocalizationData& row : Table<LocalizationData>()) {
        // ":|" marks a word that changes with a count, and texts without it are skipped.
        const size_t at = row.english.find(":|");
        if (at == std::string::npos)
            continue;
        ++counted;
        // The same number goes into all six places, because the count may stand at any of them.
        // With 1 and then 2 the results must differ, and no '|' may be left over.
        const std::string one = LocalizationText::TryFormat(row.english, 1, 1, 1, 1, 1, 1);
        const std::string two = LocalizationText::TryFormat(row.english, 2, 2, 2, 2, 2, 2);
        EXPECT_NE(one, "") << row.english;
        EXPECT_NE(one, two) << row.english;
        EXPECT_EQ(one.find('|'), std::string::npos) << row.english << ": " << one;
    }
    EXPECT_GT(counted, 20);
    EXPECT_EQ(LocalizationText::Format("TownGuildGiftDialogLayer-ReceiveComplete", 1), "You received 1 gift");
    EXPECT_EQ(LocalizationText::Format("TownGameEventLiveResultLayer-ClearTurn", 4), "Cleared in 4 turns");
}

TEST(ResourcePathTemplates, AreFilledInOrThrow)
{
    LoadMasterData(R"(
        [ResourcePaths]
        Key            | Path
        EventTipsImage | Tips/{0:D3}_{1}
    )");
    EXPECT_EQ(ResourcePaths::Format(PathType::EventTipsImage, 5, "a"), "Tips/005_a");
    // A path type without a row gives an empty path. A row whose template wants more arguments
    // than it gets throws, unlike a localized text.
    EXPECT_EQ(ResourcePaths::Format(PathType::Still, 5), "");
    EXPECT_THROW(ResourcePaths::Format(PathType::EventTipsImage, 5), FormatError);
}

TEST(CommonSettings, TheFirstRowDecidesAndNoRowThrows)
{
    LoadMasterData(R"(
        [CommonSetting]
        Id | SettingType        | Value
        1  | create_guild_price | 300
        2  | create_guild_price | 500
    )");
    // Two rows share the type and the first one decides, so 300 and not 500.
    EXPECT_EQ(ToValue(CommonSettingType::create_guild_price), 300);
    EXPECT_THROW(ToValue(CommonSettingType::pvp_music_id), std::logic_error);
}

TEST(ErrorTable, NamesKnownCodesAndTakesTheRestForMaintenance)
{
    LoadMasterData(R"(
        [Error]
        Id | Name   | NameType
        1  | Full   | OrvelGuildFullGuildError
        2  | Full   | OrvelGuildGuildNotFoundError
        3  | Closed | QETHMAINTENANCE
        4  | Old    | OrvelVersionSettingNotFoundDlcVersionError
    )");
    using enum ErrorNameType;
    // The code "Full" appears twice and resolves to its first row. Row 2 can be reached by its
    // NameType only, as ToErrorData does below.
    EXPECT_EQ(ToErrorNameType("Full"), OrvelGuildFullGuildError);
    EXPECT_TRUE(MatchErrorNameType("Full", OrvelGuildFullGuildError));
    EXPECT_FALSE(MatchErrorNameType("Full", OrvelGuildGuildNotFoundError));
    EXPECT_EQ(ToErrorData(OrvelGuildGuildNotFoundError)->Id, 2);
    EXPECT_TRUE(IsMaintenanceError("Closed"));
    // With the table loaded only the codes in its Name column count, so the raw text that is
    // accepted before loading is refused here.
    EXPECT_FALSE(IsMaintenanceError("QETH.MAINTENANCE"));
    EXPECT_TRUE(IsNotFoundDlcVersionError("Old"));
    EXPECT_FALSE(IsNotFoundDlcVersionError("Closed"));

    const ExpectedErrors unknownCode("error code.\n=> full");
    // An unknown code is reported as maintenance, yet matching it against that very type is false:
    // the fallback must not pass for a real match. Each call logs the code, hence the count of 2.
    EXPECT_EQ(ToErrorNameType("full"), OrvelMaintenanceMaintenanceError);
    EXPECT_FALSE(MatchErrorNameType("full", OrvelMaintenanceMaintenanceError));
    EXPECT_EQ(unknownCode.Count(), 2u);
    const ExpectedErrors unknownName("NameType.\n=> OrvelGachaOutOfTermError");
    EXPECT_FALSE(ToErrorData(OrvelGachaOutOfTermError));
}

TEST(Lookups, AnswerBeforeTheMasterDataIsLoaded)
{
    // Replaces the shared manager with an empty one, since an earlier test may have left data in
    // it.
    MasterDataManager::Instance() = MasterDataManager();
    EXPECT_EQ(LocalizationText::Get("money"), "");
    // Without a table the code is searched for inside the message, so text around it does no harm.
    // "PvpMaintenanceError" must still not match.
    EXPECT_TRUE(IsMaintenanceError("x Orvel.Maintenance.MaintenanceError x"));
    EXPECT_TRUE(IsMaintenanceError("QETH.MAINTENANCE"));
    EXPECT_FALSE(IsMaintenanceError("Orvel.Maintenance.PvpMaintenanceError"));
    EXPECT_TRUE(IsNotFoundDlcVersionError("Orvel.VersionSetting.NotFoundDlcVersionError"));
    // Without a table every code is unknown, so even "Full" takes the maintenance fallback.
    EXPECT_EQ(ToErrorNameType("Full"), ErrorNameType::OrvelMaintenanceMaintenanceError);
    EXPECT_FALSE(ToErrorData(ErrorNameType::QETHMAINTENANCE));

    const ExpectedErrors missing("Missing MasterDataManager.");
    EXPECT_EQ(ResourcePaths::Get(PathType::Still), "");
}

TEST(Lookups, KeysKeepTheNumbersThatThePackStores)
{
    // These numbers are stored in data, so an enumerator added in the middle would silently shift
    // the meaning of all that follow it. Checks further down each enum catch that.
    EXPECT_EQ(ToInt(PathType::EventTipsImage), 110);
    EXPECT_EQ(ToInt(PathType::CenterSelectThumbnailSkin), 203);
    EXPECT_EQ(ToInt(SeType::ProduceResult), 57);
    EXPECT_EQ(ToInt(SeType::LRAvatarAppealMovieEnd), 123);
}

TEST(Lookups, TheSampleGameHasARowForEveryKey)
{
    LoadSampleMasterData();
    for (const auto type : EnumValues<PathType>())
        EXPECT_NE(ResourcePaths::Format(type, 1, 2, 3), "") << ToString(type);
    for (const auto type : EnumValues<CommonSettingType>())
        EXPECT_GT(ToValue(type), 0) << ToString(type);
    for (const auto type : EnumValues<ErrorNameType>())
        EXPECT_EQ(ToErrorNameType(ToErrorData(type)->Name), type);
    for (const auto type : EnumValues<SeType>())
        EXPECT_TRUE(Table<SoundSeData>().Find(type)) << ToString(type);
    for (const auto type : EnumValues<BgmType>())
        EXPECT_TRUE(Table<SoundBgmData>().Find(type)) << ToString(type);
    for (const auto type : EnumValues<EffectConditionType>())
        EXPECT_NE(ToText(type), "") << ToString(type);
    for (const auto type : EnumValues<BattleUnitStateResistancePenetrationParameterType>())
        EXPECT_NE(ToName(type), "") << ToString(type);
}

} // namespace
} // namespace Orvel
