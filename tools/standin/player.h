#pragma once

#include "base/json/json_value.h"
#include "base/time/date_time.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace Orvel::StandIn {

/// All that the server knows of one player: a copy of each JSON document under the answers' folder, made on first use.
///
/// A document is named by its file without ".json", such as "shared/coin". The answer to a path is the document of
/// that name, and to one that ends in "/" the "index" in that folder.
class Player {
public:
    explicit Player(std::filesystem::path documentDirectory) : directory(std::move(documentDirectory)) {}

    /// What she is kept as across restarts: each document that she has been answered from and that differs from its
    /// file, with the file's copy that she was answered from, and the notes. The content's version and the guild war's
    /// day are the server's, so the documents under "api/environment/" and the war's schedule are left out, and so are
    /// the sample's words (`IsSampleWording`). A document as its file gives it holds nothing that she did, and is read
    /// from the file again, as the sample has it then.
    std::string Saved() const;
    /// Takes up what `Saved` gave, in place of all that she holds. A kept document is what she changed of the file's
    /// copy that she was answered from, laid over the copy that the file gives now: what she left as it was follows the
    /// sample of today. One that is the sample's words, or comes out as its file now gives it, is read from the file
    /// again. Throws `std::runtime_error` for a text of another shape, and then holds what she held.
    void Restore(std::string_view saved);

    /// Makes her a new account, who has none of what she held: her documents are read again from the files, those
    /// of `BeginnerDocuments` first, and the notes are empty. The server's own documents stay.
    void StartNew();
    bool IsNew() const { return isNew; }
    /// The answers' folder.
    const std::filesystem::path& Directory() const { return directory; }

    bool Has(std::string_view name) const;
    /// This player's own copy, to change in place. Throws `std::runtime_error` when there is no such document.
    JsonValue& Document(std::string_view name);
    /// The same, read at `now`: the first time a document is taken, its marked times are fixed, as a whole document
    /// sent would fix them, so that a part of it sent alone gives the same times as the whole.
    JsonValue& Document(std::string_view name, DateTimeOffset now);
    /// Replaces a document, or adds one that has no file.
    void SetDocument(std::string_view name, JsonValue value);
    /// Takes the server's own documents, the same for everybody, as another player holds them now.
    void ShareServerDocuments(const Player& holder);

    /// A value as the client is to get it:
    /// - an object with a key "$ref" becomes the document that it names, with its other keys laid over that;
    /// - the text "$now", or one such as "$now+2h" or "$now-30d" (s, m, h or d), becomes that date; "$today", with
    ///   the same shifts, a change of day (`GameDayStart`): that of the day her first marked time was fixed, so that
    ///   "$today+1d" is the change of day after it.
    ///   In one of her documents, every marked time is fixed when the document is first read, past, present or to
    ///   come: her deadlines, and the times of what happened, of a start or of a join, stand where they were at every
    ///   later answer and after a restart. A handler that writes a time into her documents writes the instant itself.
    JsonValue Expand(const JsonValue& value, DateTimeOffset now);

    /// For what handlers must remember and no answer holds. Each feature keeps to a key of its own.
    JsonValue notes;

    /// The world of the character she plays now, as her player document says.
    int World();
    /// Puts away what she holds as her character of the world she plays now, with its notes, and takes up her
    /// character of `world`, or, where she has none there yet, becomes a new account (`StartNew`). The account's list
    /// of worlds stays as it was: it is the account's, not a character's.
    void SwitchWorld(int world);
    /// Whether a character of hers in `world` is put away.
    bool HasPutAway(int world) const;
    /// What each of her characters keeps under `key`: the one she plays now first, then those put away.
    std::vector<JsonValue> NotesOfEveryCharacter(std::string_view key) const;
    /// The worlds in which a character of hers is put away.
    std::vector<int> PutAwayWorlds() const;
    /// Each document that she holds in memory now, to change in place. Those not held are as their files give them.
    void ForEachDocument(const std::function<void(JsonValue&)>& visit);

    /// The folder, under the answers', of what a new account has otherwise than the sample player.
    static constexpr std::string_view BeginnerDocuments = "beginner";

private:
    JsonValue Expand(const JsonValue& value, DateTimeOffset now, int depth);
    /// Moves the present code receipts that an older build kept in each character's copy of the codes, this one's and
    /// those put away, onto the account's list of worlds, where a receipt is kept now. `bases` is what the save kept as
    /// the sample's copies that she was answered from, or null.
    void TakeUpOlderReceipts(const JsonValue* bases);
    /// The game's day that "$today" counts from: the day her first marked time was fixed, noted so that a document
    /// first read days later tells the same days as those read before it.
    DateTimeOffset MarkedDayStart(DateTimeOffset now);
    std::optional<std::filesystem::path> FileOf(const std::string& key) const;
    /// The document as its file gives it now; none when it has no file, or one that does not read.
    std::optional<JsonValue> SampleCopy(const std::string& name) const;

    std::filesystem::path directory;
    bool isNew = false;
    /// Her characters in the worlds she does not play now, each as `Saved` gives it, by the world's id.
    JsonValue otherWorlds = JsonValue::Object();
    std::map<std::string, JsonValue> documents;
    /// Of each document read from its file, the text that it was read as.
    std::map<std::string, std::string> asRead;
    /// The documents whose marked times have been fixed since they were read or restored.
    std::set<std::string> fixedDocuments;
};

/// The news and the texts of the information dialog: the sample's words, which no answer changes, told as the sample
/// has them at each start and never kept with a player.
bool IsSampleWording(std::string_view name);

/// The id of the sample's own player: the sample's files tell the game as that player sees it, so that their rows of
/// that player are the rows of whoever asks.
JsonValue SamplePlayerId(const Player& player);

/// A date as the server writes it.
std::string DateText(DateTimeOffset date);

/// The game's day changes at this hour, in the server's zone.
constexpr int DayChangeHour = 5;
/// The change of day that began the game's day of `now`.
DateTimeOffset GameDayStart(DateTimeOffset now);
/// The game's day of a reading of the server's clock: the date on which that day began.
DateTime GameDay(DateTime reading);
inline DateTime GameDay(DateTimeOffset now)
{
    return GameDay(now.DateTime());
}
/// The game's day as the handlers note it, "yyyy-MM-dd".
std::string GameDayText(DateTimeOffset now);
/// The Monday of a game day's week: the game's weeks begin at Monday's change of day.
DateTime WeekOfGameDay(DateTime gameDay);

} // namespace Orvel::StandIn
