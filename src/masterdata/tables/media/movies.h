#pragma once

#include "base/time/date_time.h"
#include "masterdata/row_interfaces.h"
#include "masterdata/table.h"

namespace Orvel {

NAMED_ENUM(MovieType, character = 1, center = 2, other = 3);

NAMED_ENUM(EyecatchType, Thanks = 1, Fight = 2, Waiting = 3, Challenge = 4, GoodJob = 5, Together = 6);

/// The mood of a short clip on the home screen, and the time of day at which it is preferred.
struct EyecatchData : MasterRow {
    static constexpr std::string_view TableName = "xls:///movie/*eyecatch.xlsx#Eyecatch";
    int Id = 0;
    Orvel::EyecatchType EyecatchType{};
    /// Dates as text, of which only the time counts; empty for no preference. The period may run past midnight.
    std::string TopPriorityTime;
    std::string LastPriorityTime;
    FIELDS(Id, EyecatchType, TopPriorityTime, LastPriorityTime)
};

/// A movie that the player collects.
struct MovieData : MasterRow, IMovie {
    static constexpr std::string_view TableName = "xls:///movie/*movie.xlsx#movie";
    int Id = 0;
    std::string Number;
    Orvel::MovieType MovieType{};
    /// The member whose archive lists it.
    int TargetId = 0;
    std::string Path;
    std::string ThumbnailId;
    std::string Name;
    std::string Description;
    DateTime StartAt;
    bool IsSettableHome = false;
    int EyecatchId = 0;
    FIELDS(Id, Number, MovieType, TargetId, Path, ThumbnailId, Name, Description, StartAt, IsSettableHome, EyecatchId)

    /// It has been released.
    bool IsValid() const;
    bool IsEyecatch() const { return EyecatchId != 0; }
    Row<EyecatchData> Eyecatch() const;

    int GetId() const override { return Id; }
    std::string GetPath() const override { return Path; }
    std::string GetNumber() const override { return Number; }
    std::string GetName() const override { return Name; }
    bool GetIsPreInstall() const override { return false; }
    std::optional<glm::vec2> GetAspectRatio() const override { return std::nullopt; }
    bool GetIsSettableHome() const override { return IsSettableHome; }
    std::string GetThumbnailPath() const override;

private:
    CachedRow<EyecatchData> eyecatch;
};

/// An explanatory movie of the tutorial review.
struct UsefulMovieData : MasterRow, IMovie {
    static constexpr std::string_view TableName = "xls:///useful_movie/*useful_movie.xlsx#ムービー";
    int Id = 0;
    int Order = 0;
    DateTime StartAt;
    std::string Title;
    std::string FilePath;
    std::string ThumbnailId;
    FIELDS(Id, Order, StartAt, Title, FilePath, ThumbnailId)

    /// It has been released.
    bool IsValid() const;

    int GetId() const override { return Id; }
    std::string GetPath() const override { return FilePath; }
    std::string GetNumber() const override { return {}; }
    std::string GetName() const override { return {}; }
    bool GetIsPreInstall() const override { return false; }
    std::optional<glm::vec2> GetAspectRatio() const override { return std::nullopt; }
    bool GetIsSettableHome() const override { return false; }
    std::string GetThumbnailPath() const override;
};

} // namespace Orvel
