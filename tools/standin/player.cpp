#include "tools/standin/player.h"

#include "base/io/files.h"
#include "base/json/json.h"
#include "base/numbers/numeric.h"
#include "base/text/text.h"
#include "tools/standin/served_files.h"

#include <algorithm>
#include <cstdlib>

namespace Orvel::StandIn {
namespace {

constexpr std::string_view ReferenceKey = "$ref";
/// Beside a `$ref`: the key that each key of the documents referred to takes here, or null to leave it out.
constexpr std::string_view ReferenceKeysKey = "$keys";
/// The account's characters in each world, which every character of hers shares.
constexpr std::string_view AccountWorlds = "/api/player/unsigned/world_list";
constexpr std::string_view NowMarker = "$now";
constexpr std::string_view TodayMarker = "$today";
constexpr int MaxReferenceDepth = 16;
/// The server's own, the same for everybody and told anew by each start: the content's version, the guild war's
/// day, which the war keeps with its own state, and the friends and last log-ins of the sample's people.
bool IsServerDocument(std::string_view name)
{
    return name.starts_with("api/environment/") || name == "shared/guild/gvg_schedule" ||
           name == "shared/friend_figures";
}

/// Whether a document is kept with a player: the server's own and the sample's words are told anew by each start.
bool IsKept(std::string_view name)
{
    return !IsServerDocument(name) && !IsSampleWording(name);
}

std::string DocumentName(std::string_view name)
{
    return TrimStart(name, "/") + (name.ends_with('/') ? "index" : "");
}

/// Takes "+2h" and the like, or nothing.
TimeSpan ParseShift(std::string_view text)
{
    if (text.empty())
        return {};
    const int count = ParseInt(text.substr(0, text.size() - 1));
    switch (text.back()) {
    case 's': return TimeSpan::FromSeconds(count);
    case 'm': return TimeSpan::FromMinutes(count);
    case 'h': return TimeSpan::FromHours(count);
    case 'd': return TimeSpan::FromDays(count);
    default: throw std::runtime_error(fmt::format("\"{}{}\" does not end in s, m, h or d", NowMarker, text));
    }
}

/// The date that a text such as "$now+2h" or "$today+1d" stands for, or none for any other text. "$today" counts
/// from `dayStart`, the start of the game's day of `now` unless given.
std::optional<DateTimeOffset> MarkedDate(std::string_view text, DateTimeOffset now,
                                         std::optional<DateTimeOffset> dayStart = std::nullopt)
{
    if (text.starts_with(TodayMarker))
        return dayStart.value_or(GameDayStart(now)) + ParseShift(text.substr(TodayMarker.size()));
    if (text.starts_with(NowMarker))
        return now + ParseShift(text.substr(NowMarker.size()));
    return std::nullopt;
}

/// Whether the text gives a time from the moment it is read, such as "$now", "$now-5h" or "$today+1d".
bool IsMarkedTime(std::string_view text)
{
    return text.starts_with(TodayMarker) || text.starts_with(NowMarker);
}

/// A time that a document gives from the moment it is read is a fixed instant from then on, whether it is to come or
/// past: a deadline must not move on with the clock, nor the time of something that happened, a start or a join, and
/// each must stay where it was after a restart. "$today" counts from `dayStart`, one day for all her documents, so
/// that two answers that tell one time agree whichever was read first.
void FixMarkedTimes(JsonValue& value, DateTimeOffset now, DateTimeOffset dayStart)
{
    if (value.IsString() && IsMarkedTime(value.String())) {
        value = DateText(*MarkedDate(value.String(), now, dayStart));
    } else if (value.IsArray()) {
        for (JsonValue& item : value.Items())
            FixMarkedTimes(item, now, dayStart);
    } else if (value.IsObject()) {
        for (auto& [key, member] : value.Members())
            FixMarkedTimes(member, now, dayStart);
    }
}

constexpr const char* DeadlineDayNote = "deadline_day";

/// Writes each time of a sample's copy that counts from "$today" as the day that her documents count from makes it,
/// as her copy holds it once read: a deadline that she left as the sample gave it then tells the same date, and takes
/// the sample's new one when the sample changes it. A time from "$now" depends on the moment it was read, and stays.
void FixDayMarks(JsonValue& value, DateTimeOffset dayStart)
{
    if (value.IsString() && value.String().starts_with(TodayMarker)) {
        value = DateText(*MarkedDate(value.String(), dayStart, dayStart));
    } else if (value.IsArray()) {
        for (JsonValue& item : value.Items())
            FixDayMarks(item, dayStart);
    } else if (value.IsObject()) {
        for (auto& [key, member] : value.Members())
            FixDayMarks(member, dayStart);
    }
}

JsonValue MergeKept(const JsonValue& base, const JsonValue& mine, const JsonValue& theirs);

/// The key that names each record of three lists alike: "id", or else a key ending in "_id", that every record of
/// each list has as a number or a text of its own. None when the lists hold anything else.
std::optional<std::string> RecordKey(std::initializer_list<const JsonValue*> lists)
{
    std::vector<std::string> candidates;
    for (const JsonValue* list : lists) {
        if (list->Items().empty())
            continue;
        const JsonValue& first = list->Items().front();
        if (!first.IsObject())
            return std::nullopt;
        if (first.Find("id"))
            candidates.emplace_back("id");
        for (const auto& [key, member] : first.Members()) {
            if (key != "id" && key.ends_with("_id"))
                candidates.push_back(key);
        }
        break;
    }
    for (const std::string& key : candidates) {
        const bool isKey = std::ranges::all_of(lists, [&](const JsonValue* list) {
            std::set<std::string> seen;
            return std::ranges::all_of(list->Items(), [&](const JsonValue& record) {
                const JsonValue* name = record.IsObject() ? record.Find(key) : nullptr;
                return name && (name->IsNumber() || name->IsString()) && seen.insert(name->ToJson()).second;
            });
        });
        if (isKey)
            return key;
    }
    return std::nullopt;
}

const JsonValue* RecordNamed(const JsonValue& list, const std::string& key, const JsonValue& name)
{
    const auto found = std::ranges::find_if(list.Items(), [&](const JsonValue& record) { return record[key] == name; });
    return found == list.Items().end() ? nullptr : &*found;
}

JsonValue MergeKeptObjects(const JsonValue& base, const JsonValue& mine, const JsonValue& theirs)
{
    JsonValue merged = JsonValue::Object();
    for (const auto& [key, member] : mine.Members()) {
        const JsonValue* was = base.Find(key);
        const JsonValue* now = theirs.Find(key);
        if (was && now)
            merged[key] = MergeKept(*was, member, *now);
        else if (!was || member != *was)
            merged[key] = member;
    }
    for (const auto& [key, member] : theirs.Members()) {
        if (!mine.Find(key) && !base.Find(key))
            merged[key] = member;
    }
    return merged;
}

JsonValue MergeKeptLists(const JsonValue& base, const JsonValue& mine, const JsonValue& theirs)
{
    if (const std::optional<std::string> key = RecordKey({&base, &mine, &theirs})) {
        JsonValue::Array merged;
        for (const JsonValue& record : mine.Items()) {
            const JsonValue* was = RecordNamed(base, *key, record[*key]);
            const JsonValue* now = RecordNamed(theirs, *key, record[*key]);
            if (was && now)
                merged.push_back(MergeKept(*was, record, *now));
            else if (!was || record != *was)
                merged.push_back(record);
        }
        for (const JsonValue& record : theirs.Items()) {
            if (!RecordNamed(base, *key, record[*key]) && !RecordNamed(mine, *key, record[*key]))
                merged.push_back(record);
        }
        return merged;
    }
    const size_t count = mine.Items().size();
    if (base.Items().size() != count || theirs.Items().size() != count)
        return mine;
    JsonValue::Array merged;
    for (size_t at = 0; at < count; ++at)
        merged.push_back(MergeKept(base.At(at), mine.At(at), theirs.At(at)));
    return merged;
}

/// A document that she changed, brought to the sample of today: `base` is the sample's copy that she was answered
/// from, `mine` hers as she left it and `theirs` the sample's copy now. What she changed stays hers; what she left as
/// the sample had it is the sample's now, and so are the keys and records that the sample added since. A record is
/// told by its key (`RecordKey`), or else by its place in a list that kept its length.
JsonValue MergeKept(const JsonValue& base, const JsonValue& mine, const JsonValue& theirs)
{
    if (mine == base)
        return theirs;
    if (theirs == base)
        return mine;
    if (base.IsObject() && mine.IsObject() && theirs.IsObject())
        return MergeKeptObjects(base, mine, theirs);
    if (base.IsArray() && mine.IsArray() && theirs.IsArray())
        return MergeKeptLists(base, mine, theirs);
    return mine;
}

/// The box lotteries, whose schedule is the sample's and whose boxes and draws are hers.
constexpr std::string_view BoxLotteries = "shared/lottery/boxes";

/// A box of a lottery kept by a build whose sample gave it no end takes up the end that the sample gives it now, as a
/// fresh player's copy has it, fixed to her deadline day as her other deadlines are; what she drew stays hers. A box
/// that has an end keeps it, as a deadline stands where it was first told.
void TakeUpBoxLotteryEnds(JsonValue& boxes, const JsonValue& sample, std::optional<DateTimeOffset> dayStart)
{
    const JsonValue* kept = boxes.IsObject() ? boxes.Find("boxes") : nullptr;
    const JsonValue* given = sample.IsObject() ? sample.Find("boxes") : nullptr;
    if (!kept || !kept->IsArray() || !given || !given->IsArray())
        return;
    for (JsonValue& box : boxes["boxes"].Items()) {
        const JsonValue* end = box.IsObject() ? box.Find("end_at") : nullptr;
        const JsonValue* own = box.IsObject() && box.Find("limited_gacha_id")
                                   ? given->FindItem("limited_gacha_id", box["limited_gacha_id"])
                                   : nullptr;
        if (!own || (end && !end->IsNull() && !(end->IsString() && end->String().empty())))
            continue;
        JsonValue sampleEnd = own->IsObject() && own->Find("end_at") ? *own->Find("end_at") : JsonValue("");
        if (dayStart)
            FixDayMarks(sampleEnd, *dayStart);
        box["end_at"] = std::move(sampleEnd);
    }
}

/// The memoria slot types that every party holds a slot of, empty where she put no memoria.
constexpr int PartySlotTypes = 4;

/// Brings what an older build kept to the shape that this one keeps, with what she owns as it was: a party saved before
/// parties held their memoria slots takes up an empty slot of each type that it lacks.
void UpgradeKept(std::map<std::string, JsonValue>& documents)
{
    const auto parties = documents.find("shared/units/decks");
    if (parties == documents.end() || !parties->second.IsArray())
        return;
    for (JsonValue& party : parties->second.Items()) {
        if (!party.IsObject() || !party["deck_number"].IsNumber())
            continue;
        JsonValue& slots = party["player_deck_memorias"];
        if (!slots.IsArray())
            slots = JsonValue::Array{};
        bool isAdded = false;
        for (int type = 1; type <= PartySlotTypes; ++type)
            if (!slots.FindItem("slot_type", JsonValue(type))) {
                slots.Items().push_back(
                    JsonValue::Object{{"deck_number", party["deck_number"]}, {"memoria_id", 0}, {"slot_type", type}});
                isAdded = true;
            }
        if (isAdded)
            std::ranges::sort(slots.Items(), {}, [](const JsonValue& slot) { return slot["slot_type"].Int(); });
    }
}

/// The present codes that she took, kept by the account on its list of worlds since a code became each account's once
/// in each world; an older build kept them in each character's copy of the codes, under each code's
/// "received_world_ids", beside receipts that the sample's copy listed and nobody took.
constexpr std::string_view PresentCodes = "shared/serials/codes";
constexpr std::string_view ReceivedCodes = "received_serial_codes";
constexpr std::string_view OlderReceipts = "received_world_ids";
/// The receipts that the sample's copy of the codes listed in the builds that kept receipts there, by campaign: those
/// of a save that kept no sample's copy beside hers.
const std::map<int, std::vector<int>> OlderSampleReceipts{{1, {2}}};

/// The worlds that a character's copy of one code lists as received there that the sample's copy that she was answered
/// from (`base`, or null where the save kept none) did not list: the receipts that she took.
std::vector<int> ReceiptsTaken(const JsonValue& code, const JsonValue* base)
{
    std::vector<int> sample;
    if (const JsonValue* copy = base ? base->Find("codes") : nullptr; copy && copy->IsArray()) {
        if (const JsonValue* was = copy->FindItem("campaign_id", code["campaign_id"]))
            if (const JsonValue* listed = was->Find(OlderReceipts); listed && listed->IsArray())
                for (const JsonValue& world : listed->Items())
                    sample.push_back(world.Int());
    } else if (!base) {
        if (const auto listed = OlderSampleReceipts.find(code["campaign_id"].Int());
            listed != OlderSampleReceipts.end())
            sample = listed->second;
    }
    std::vector<int> taken;
    for (const JsonValue& world : code[OlderReceipts].Items())
        if (world.IsNumber() && std::ranges::find(sample, world.Int()) == sample.end())
            taken.push_back(world.Int());
    return taken;
}

/// Moves the receipts that a character's copy of the codes keeps, as an older build kept them, onto the account's
/// list (`received`), once each, and leaves the copy without them.
void MoveOlderReceipts(JsonValue& codes, const JsonValue* base, JsonValue& received)
{
    if (!codes.IsObject() || !codes.Find("codes") || !codes["codes"].IsArray())
        return;
    for (JsonValue& code : codes["codes"].Items()) {
        if (!code.IsObject() || !code.Find(OlderReceipts))
            continue;
        if (code[OlderReceipts].IsArray())
            for (const int world : ReceiptsTaken(code, base)) {
                JsonValue receipt = JsonValue::Object{
                    {"campaign_id", code["campaign_id"]}, {"serial_code", code["serial_code"]}, {"world_id", world}};
                if (std::ranges::find(received.Items(), receipt) == received.Items().end())
                    received.Items().push_back(std::move(receipt));
            }
        code.Remove(OlderReceipts);
    }
}

/// Lists the account's receipts (`received`) in a character's copy of the codes as an older build reads them: under
/// each code that her account took, the worlds in which it took it. Answers whether any code lists one.
bool ListReceiptsAsOlderBuildsRead(JsonValue& codes, const JsonValue& received)
{
    if (!codes.IsObject() || !codes.Find("codes") || !codes["codes"].IsArray() || !received.IsArray())
        return false;
    bool isListed = false;
    for (JsonValue& code : codes["codes"].Items()) {
        if (!code.IsObject())
            continue;
        JsonValue::Array worlds;
        for (const JsonValue& receipt : received.Items())
            if (receipt.IsObject() && receipt["campaign_id"] == std::as_const(code)["campaign_id"] &&
                receipt["serial_code"] == std::as_const(code)["serial_code"])
                worlds.push_back(receipt["world_id"]);
        if (worlds.empty())
            continue;
        code[OlderReceipts] = std::move(worlds);
        isListed = true;
    }
    return isListed;
}

} // namespace

JsonValue SamplePlayerId(const Player& player)
{
    return Player(player.Directory()).Document("shared/player")["player_id"];
}

bool IsSampleWording(std::string_view name)
{
    return name.starts_with("shared/announcement") || name == "shared/information/texts" ||
           name == "shared/lottery/texts";
}

std::string DateText(DateTimeOffset date)
{
    return DateTimeUtils::ToISOString(date);
}

DateTimeOffset GameDayStart(DateTimeOffset now)
{
    return {GameDay(now).AddHours(DayChangeHour), now.Offset()};
}

DateTime GameDay(DateTime reading)
{
    return reading.AddHours(-DayChangeHour).Date();
}

std::string GameDayText(DateTimeOffset now)
{
    return GameDay(now).ToString("yyyy-MM-dd");
}

DateTime WeekOfGameDay(DateTime gameDay)
{
    return gameDay.AddDays(-((static_cast<int>(gameDay.DayOfWeek()) + 6) % 7));
}

std::optional<std::filesystem::path> Player::FileOf(const std::string& key) const
{
    if (isNew) {
        if (auto file = FileInside(directory, fmt::format("{}/{}.json", BeginnerDocuments, key)))
            return file;
    }
    return FileInside(directory, key + ".json");
}

void Player::StartNew()
{
    std::erase_if(documents, [](const auto& document) { return !IsServerDocument(document.first); });
    std::erase_if(asRead, [](const auto& read) { return !IsServerDocument(read.first); });
    notes = {};
    isNew = true;
    fixedDocuments.clear();
}

bool Player::Has(std::string_view name) const
{
    const std::string key = DocumentName(name);
    if (documents.contains(key))
        return true;
    return FileOf(key).has_value();
}

JsonValue& Player::Document(std::string_view name)
{
    const std::string key = DocumentName(name);
    if (const auto found = documents.find(key); found != documents.end())
        return found->second;

    const std::optional<std::filesystem::path> file = FileOf(key);
    if (!file)
        throw std::runtime_error(fmt::format("There is no document {}.json", key));
    try {
        JsonValue read = JsonValue::Parse(ReadFile(*file));
        asRead.insert_or_assign(key, read.ToJson());
        return documents.emplace(key, std::move(read)).first->second;
    } catch (const JsonError& error) {
        throw std::runtime_error(fmt::format("{}.json: {}", key, error.what()));
    }
}

void Player::ShareServerDocuments(const Player& holder)
{
    for (const auto& [name, document] : holder.documents) {
        if (IsServerDocument(name)) {
            documents.insert_or_assign(name, document);
            fixedDocuments.insert(name);
        }
    }
}

JsonValue& Player::Document(std::string_view name, DateTimeOffset now)
{
    JsonValue& document = Document(name);
    if (fixedDocuments.insert(DocumentName(name)).second)
        FixMarkedTimes(document, now, MarkedDayStart(now));
    return document;
}

DateTimeOffset Player::MarkedDayStart(DateTimeOffset now)
{
    if (notes.IsObject()) {
        if (const JsonValue* noted = notes.Find(DeadlineDayNote); noted && noted->IsString()) {
            if (const auto day = DateTimeOffset::TryParse(noted->String()))
                return *day;
        }
    }
    const DateTimeOffset start = GameDayStart(now);
    notes[DeadlineDayNote] = DateText(start);
    return start;
}

std::string Player::Saved() const
{
    // Written out piece by piece: the documents are many, and are not copied for it.
    std::string text = "{\"documents\":{";
    // Beside each, the sample's copy that she was answered from, so that a later start tells what she changed.
    std::string bases = "\"read_as\":{";
    bool isFirst = true;
    bool isFirstBase = true;
    const auto add = [&](const std::string& name, const std::string& kept, const std::string* base) {
        if (!std::exchange(isFirst, false))
            text += ',';
        text += JsonValue(name).ToJson() + ':' + kept;
        if (base) {
            if (!std::exchange(isFirstBase, false))
                bases += ',';
            bases += JsonValue(name).ToJson() + ':' + *base;
        }
    };
    // The account keeps the present codes that she took; an older build reads them from each character's copy of the
    // codes, where they are listed too, so that a save that it reads and writes keeps them seen and kept alike.
    const std::string codes(PresentCodes);
    const auto worlds = documents.find(DocumentName(AccountWorlds));
    const JsonValue* received = worlds != documents.end() ? worlds->second.Find(ReceivedCodes) : nullptr;
    const auto listReceipts = [&](const JsonValue* copy) -> std::optional<JsonValue> {
        std::optional<JsonValue> listed = copy ? std::optional<JsonValue>(*copy) : SampleCopy(codes);
        if (!received || !listed || !ListReceiptsAsOlderBuildsRead(*listed, *received))
            return std::nullopt;
        return listed;
    };
    const auto own = documents.find(codes);
    const std::optional<JsonValue> ownListed = listReceipts(own != documents.end() ? &own->second : nullptr);
    for (const auto& [name, document] : documents) {
        if (!IsKept(name) || (ownListed && name == codes))
            continue;
        std::string kept = document.ToJson();
        const auto read = asRead.find(name);
        if (read != asRead.end() && read->second == kept)
            continue;
        add(name, kept, read != asRead.end() ? &read->second : nullptr);
    }
    if (ownListed) {
        const auto read = asRead.find(codes);
        const std::optional<JsonValue> sample = read == asRead.end() ? SampleCopy(codes) : std::nullopt;
        const std::string base = read != asRead.end() ? read->second : sample ? sample->ToJson() : "";
        add(codes, ownListed->ToJson(), base.empty() ? nullptr : &base);
    }
    // The characters put away are written as they are, but for the same list.
    JsonValue others;
    if (received) {
        others = otherWorlds;
        for (auto& [world, character] : others.Members()) {
            if (!character.IsObject() || !character.Find("documents") || !character["documents"].IsObject())
                continue;
            JsonValue& kept = character["documents"];
            std::optional<JsonValue> listed = listReceipts(kept.Find(codes));
            if (!listed)
                continue;
            kept[codes] = std::move(*listed);
            if (!character.Find("read_as") || !character["read_as"].IsObject())
                character["read_as"] = JsonValue::Object();
            if (!character["read_as"].Find(codes))
                if (const std::optional<JsonValue> sample = SampleCopy(codes))
                    character["read_as"][codes] = *sample;
        }
    }
    return text + "}," + bases + "},\"notes\":" + notes.ToJson() + ",\"is_new\":" + (isNew ? "true" : "false") +
           ",\"other_worlds\":" + (received ? others : otherWorlds).ToJson() + '}';
}

void Player::Restore(std::string_view saved)
{
    JsonValue record;
    try {
        record = JsonValue::Parse(saved);
    } catch (const JsonError& error) {
        throw std::runtime_error(error.what());
    }
    const JsonValue* kept = record.IsObject() ? record.Find("documents") : nullptr;
    if (!kept || !kept->IsObject())
        throw std::runtime_error("it holds no documents");
    const JsonValue* flag = record.Find("is_new");
    isNew = flag && *flag == JsonValue(true);
    const JsonValue* bases = record.Find("read_as");
    const JsonValue* keptNotes = record.Find("notes");
    const JsonValue* notedDay = keptNotes && keptNotes->IsObject() ? keptNotes->Find(DeadlineDayNote) : nullptr;
    const std::optional<DateTimeOffset> dayStart =
        notedDay && notedDay->IsString() ? DateTimeOffset::TryParse(notedDay->String()) : std::nullopt;
    std::map<std::string, JsonValue> restored;
    std::map<std::string, std::string> restoredAsRead;
    for (const auto& [name, document] : kept->Members()) {
        if (!IsKept(name))
            continue;
        const std::optional<JsonValue> sample = SampleCopy(name);
        if (!sample) {
            restored.emplace(name, document);
            continue;
        }
        // A state kept before the sample's copies were kept with it holds no base: all of it stays hers.
        const JsonValue* base = bases && bases->IsObject() ? bases->Find(name) : nullptr;
        if (!base) {
            if (document != *sample) {
                restored.emplace(name, document);
                restoredAsRead.emplace(name, sample->ToJson());
            }
            continue;
        }
        JsonValue was = *base;
        JsonValue now = *sample;
        if (dayStart) {
            FixDayMarks(was, *dayStart);
            FixDayMarks(now, *dayStart);
        }
        JsonValue hers = MergeKept(was, document, now);
        if (hers == now)
            continue;
        restored.emplace(name, std::move(hers));
        restoredAsRead.emplace(name, sample->ToJson());
    }
    UpgradeKept(restored);
    if (const auto boxes = restored.find(std::string(BoxLotteries)); boxes != restored.end())
        if (const std::optional<JsonValue> sample = SampleCopy(boxes->first))
            TakeUpBoxLotteryEnds(boxes->second, *sample, dayStart);
    for (auto& [name, document] : documents) {
        if (IsServerDocument(name))
            restored.insert_or_assign(name, std::move(document));
    }
    documents = std::move(restored);
    std::erase_if(asRead, [](const auto& read) { return !IsServerDocument(read.first); });
    asRead.merge(restoredAsRead);
    fixedDocuments.clear();
    notes = record["notes"];
    const JsonValue* others = record.Find("other_worlds");
    otherWorlds = others && others->IsObject() ? *others : JsonValue::Object();
    TakeUpOlderReceipts(bases);
}

void Player::TakeUpOlderReceipts(const JsonValue* bases)
{
    // Each character's copy that holds receipts: hers now, and those of the characters put away, as they were saved.
    std::vector<std::pair<JsonValue*, const JsonValue*>> copies;
    const std::string codes(PresentCodes);
    if (const auto own = documents.find(codes); own != documents.end())
        copies.emplace_back(&own->second, bases && bases->IsObject() ? bases->Find(codes) : nullptr);
    for (auto& [world, character] : otherWorlds.Members()) {
        if (!character.IsObject() || !character.Find("documents") || !character["documents"].IsObject())
            continue;
        JsonValue& kept = character["documents"];
        if (!kept.Find(codes))
            continue;
        const JsonValue* keptBases = character.Find("read_as");
        copies.emplace_back(&kept[codes], keptBases && keptBases->IsObject() ? keptBases->Find(codes) : nullptr);
    }
    const bool isHeld = std::ranges::any_of(copies, [](const auto& copy) {
        const JsonValue* list = copy.first->IsObject() ? copy.first->Find("codes") : nullptr;
        return list && list->IsArray() &&
               std::ranges::any_of(list->Items(), [](const JsonValue& code) { return code.Find(OlderReceipts); });
    });
    if (!isHeld)
        return;
    JsonValue& worlds = Document(AccountWorlds);
    if (!worlds.Find(ReceivedCodes) || !worlds[ReceivedCodes].IsArray())
        worlds[ReceivedCodes] = JsonValue::Array{};
    for (const auto& [copy, base] : copies)
        MoveOlderReceipts(*copy, base, worlds[ReceivedCodes]);
}

int Player::World()
{
    return Document("shared/player")["world_id"].Int();
}

bool Player::HasPutAway(int world) const
{
    return otherWorlds.Find(std::to_string(world)) != nullptr;
}

std::vector<int> Player::PutAwayWorlds() const
{
    std::vector<int> worlds;
    for (const auto& [world, kept] : otherWorlds.Members())
        worlds.push_back(std::atoi(world.c_str()));
    return worlds;
}

void Player::SwitchWorld(int world)
{
    const int current = World();
    if (current == world)
        return;
    const JsonValue worlds = Document(AccountWorlds);
    JsonValue others = std::exchange(otherWorlds, JsonValue::Object());
    others[std::to_string(current)] = JsonValue::Parse(Saved());
    const std::string key = std::to_string(world);
    if (const JsonValue* kept = others.Find(key)) {
        Restore(kept->ToJson());
        others.Remove(key);
    } else {
        StartNew();
    }
    otherWorlds = std::move(others);
    SetDocument(AccountWorlds, worlds);
}

std::vector<JsonValue> Player::NotesOfEveryCharacter(std::string_view key) const
{
    std::vector<JsonValue> found;
    if (const JsonValue* own = notes.IsObject() ? notes.Find(key) : nullptr)
        found.push_back(*own);
    for (const auto& [world, character] : otherWorlds.Members()) {
        const JsonValue* kept = character.IsObject() ? character.Find("notes") : nullptr;
        if (const JsonValue* note = kept && kept->IsObject() ? kept->Find(key) : nullptr)
            found.push_back(*note);
    }
    return found;
}

void Player::ForEachDocument(const std::function<void(JsonValue&)>& visit)
{
    for (auto& [name, document] : documents)
        visit(document);
}

std::optional<JsonValue> Player::SampleCopy(const std::string& name) const
{
    const std::optional<std::filesystem::path> file = FileOf(name);
    if (!file)
        return std::nullopt;
    try {
        return JsonValue::Parse(ReadFile(*file));
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

void Player::SetDocument(std::string_view name, JsonValue value)
{
    const std::string key = DocumentName(name);
    documents[key] = std::move(value);
    fixedDocuments.erase(key);
}

JsonValue Player::Expand(const JsonValue& value, DateTimeOffset now)
{
    for (auto& [name, document] : documents) {
        if (&document == &value)
            FixMarkedTimes(document, now, MarkedDayStart(now));
    }
    return Expand(value, now, 0);
}

JsonValue Player::Expand(const JsonValue& value, DateTimeOffset now, int depth)
{
    if (value.IsString() && IsMarkedTime(value.String()))
        return DateText(*MarkedDate(value.String(), now, MarkedDayStart(now)));
    if (value.IsArray()) {
        JsonValue::Array items;
        for (const JsonValue& item : value.Items())
            items.push_back(Expand(item, now, depth));
        return items;
    }
    if (!value.IsObject())
        return value;

    JsonValue expanded = JsonValue::Object();
    if (const JsonValue* reference = value.Find(ReferenceKey)) {
        const JsonValue* keys = value.Find(ReferenceKeysKey);
        for (const JsonValue& name : reference->IsArray() ? reference->Items() : JsonValue::Array{*reference}) {
            if (depth == MaxReferenceDepth)
                throw std::runtime_error(fmt::format("{}.json refers to itself", name.String()));
            JsonValue& stored = Document(name.String());
            FixMarkedTimes(stored, now, MarkedDayStart(now));
            JsonValue document = Expand(stored, now, depth + 1);
            if (!document.IsObject())
                return document;
            for (auto& [key, member] : document.Members()) {
                const JsonValue* renamed = keys && keys->IsObject() ? keys->Find(key) : nullptr;
                if (!renamed)
                    expanded[key] = std::move(member);
                else if (renamed->IsString())
                    expanded[renamed->String()] = std::move(member);
            }
        }
    }
    for (const auto& [key, member] : value.Members()) {
        if (key != ReferenceKey && key != ReferenceKeysKey)
            expanded[key] = Expand(member, now, depth);
    }
    return expanded;
}

} // namespace Orvel::StandIn
