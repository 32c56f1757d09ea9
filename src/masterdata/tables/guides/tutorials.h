#pragma once

#include "base/time/date_time.h"
#include "masterdata/cards/equipment_types.h"
#include "masterdata/row_interfaces.h"
#include "masterdata/table.h"
#include "masterdata/tables/guides/tutorial_types.h"
#include "masterdata/units/unit_types.h"

namespace Orvel {

/// A step of the first-run tutorial. The rows are in the order of the steps.
struct TutorialStepData : MasterRow {
    static constexpr std::string_view TableName = "xls:///tutorial/*tutorial.xlsx#初回チュートリアルステップ";
    int Id = 0;
    TutorialStepType StepType{};
    /// A tutorial that was broken off may resume here, by opening `ReturnPointViewName`.
    bool IsReturnPoint = false;
    bool IsBackgroundDownload = false;
    /// The canned answer that stands in for the server's at this step.
    std::string PlayerInitializeFileName;
    std::string ReturnPointViewName;
    FIELDS(Id, StepType, IsReturnPoint, IsBackgroundDownload, PlayerInitializeFileName, ReturnPointViewName)
};

struct TutorialLogPassingPointData : MasterRow {
    static constexpr std::string_view TableName = "xls:///tutorial/tutorial_log.xlsx#チュートリアル通過判定ポイント";
    int Id = 0;
    TutorialLogPassingPointType PassingPointType{};
    FIELDS(Id, PassingPointType)
};

/// The attribution event to report when the player chooses a member as the first center.
struct CenterSelectData : MasterRow {
    static constexpr std::string_view TableName = "xls:///attribution.xlsx#センター選択";
    int Id = 0;
    std::string Token;
    std::string Name;
    int CharacterId = 0;
    FIELDS(Id, Token, Name, CharacterId)
};

/// An item that the player holds during the first-run tutorial.
struct InitialItemsData : MasterRow {
    static constexpr std::string_view TableName = "xls:///tutorial/*tutorial.xlsx#初期付与アイテム";
    int Id = 0;
    int ItemId = 0;
    Orvel::ItemType ItemType{};
    int Quantity = 0;
    int SetNumber = 0;
    FIELDS(Id, ItemId, ItemType, Quantity, SetNumber)
};

/// A piece of equipment that the player holds during the first-run tutorial.
struct InitialEquipmentsData : MasterRow {
    static constexpr std::string_view TableName = "xls:///tutorial/*tutorial.xlsx#初期付与装備";
    int Id = 0;
    Orvel::UnitType UnitType{};
    int EquipmentId = 0;
    EquipmentGradeType GradeType{};
    FIELDS(Id, UnitType, EquipmentId, GradeType)
};

struct TutorialAdvData : MasterRow {
    static constexpr std::string_view TableName = "xls:///tutorial/*tutorial.xlsx#チュートリアルAdv";
    int Id = 0;
    TutorialAdvType AdvType{};
    std::string FileName;
    FIELDS(Id, AdvType, FileName)
};

/// The tutorial of one feature, which runs only within its period.
struct TutorialAfterSignupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///tutorial/*tutorial.xlsx#ユーザー作成後のチュートリアル";
    int Id = 0;
    TutorialAfterSignupType AfterSignupType{};
    DateTime StartAt;
    DateTime EndAt;
    FIELDS(Id, AfterSignupType, StartAt, EndAt)

    bool IsWithinPeriod() const;
};

/// A line of the guide.
struct TutorialMessageData : MasterRow {
    static constexpr std::string_view TableName = "xls:///tutorial/*tutorial.xlsx#チュートリアルメッセージ";
    int Id = 0;
    TutorialMessageType MessageType{};
    /// Its window is at the top of the screen, not the bottom.
    bool IsTop = false;
    std::string Message;
    FIELDS(Id, MessageType, IsTop, Message)
};

struct TutorialDialogData : MasterRow {
    static constexpr std::string_view TableName = "xls:///tutorial/*tutorial.xlsx#チュートリアルダイアログ";
    int Id = 0;
    TutorialDialogType DialogType{};
    std::string Title;
    std::string Text;
    FIELDS(Id, DialogType, Title, Text)
};

struct TutorialTipsData : MasterRow {
    static constexpr std::string_view TableName = "xls:///tutorial/*tutorial.xlsx#チュートリアルTips";
    int Id = 0;
    int Order = 0;
    /// The feature tutorial it belongs to, or 0.
    int TutorialId = 0;
    /// It belongs to the first-run tutorial.
    bool IsBeforeSignup = false;
    TutorialTipsType TipsType{};
    std::string Title;
    FIELDS(Id, Order, TutorialId, IsBeforeSignup, TipsType, Title)

    Row<TutorialAfterSignupData> TutorialAfterSignup() const;

private:
    CachedRow<TutorialAfterSignupData> tutorialAfterSignup;
};

struct TutorialTipsPageData : MasterRow, ITipsPage {
    static constexpr std::string_view TableName = "xls:///tutorial/*tutorial.xlsx#チュートリアルTipsページ";
    int Id = 0;
    int TipsId = 0;
    int Page = 0;
    int ResourceId = 0;
    FIELDS(Id, TipsId, Page, ResourceId)

    std::string GetResourcePath() const override;
    bool GetIsRawAssets() const override { return false; }
};

struct TutorialMovieData : MasterRow, IMovie {
    static constexpr std::string_view TableName = "xls:///tutorial/*tutorial.xlsx#チュートリアルムービー";
    int Id = 0;
    int Order = 0;
    /// The feature tutorial it belongs to, or 0.
    int TutorialId = 0;
    bool IsPreInstall = false;
    /// It belongs to the first-run tutorial.
    bool IsBeforeSignup = false;
    TutorialMovieType MovieType{};
    std::string Title;
    std::string FilePath;
    std::string ThumbnailId;
    FIELDS(Id, Order, TutorialId, IsPreInstall, IsBeforeSignup, MovieType, Title, FilePath, ThumbnailId)

    Row<TutorialAfterSignupData> TutorialAfterSignup() const;

    int GetId() const override { return Id; }
    std::string GetPath() const override { return FilePath; }
    std::string GetNumber() const override { return {}; }
    std::string GetName() const override { return {}; }
    bool GetIsPreInstall() const override { return IsPreInstall; }
    std::optional<glm::vec2> GetAspectRatio() const override { return std::nullopt; }
    bool GetIsSettableHome() const override { return false; }
    std::string GetThumbnailPath() const override;

private:
    CachedRow<TutorialAfterSignupData> tutorialAfterSignup;
};

struct TutorialMoviePath {
    std::string path;
    bool isPreInstall = false;
};

/// Empty, after an error in the log, for a scene that the pack lacks.
std::string ResourcePath(TutorialAdvType type);

/// Empty, after an error in the log, for a movie that the pack lacks.
TutorialMoviePath ToPathInfo(TutorialMovieType type);
std::string ToPath(TutorialMovieType type);

} // namespace Orvel
