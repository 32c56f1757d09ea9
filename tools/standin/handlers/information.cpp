#include "base/containers/collections.h"
#include "tools/standin/announcements.h"
#include "tools/standin/clear_rewards.h"

namespace Orvel::StandIn {
namespace {

/// The ids of the news that she has opened, in her notes.
constexpr std::string_view ReadNote = "announcements_read";

bool HasRead(const Call& call, const JsonValue& id)
{
    const JsonValue* read = call.player.notes.Find(ReadNote);
    return read && read->IsArray() && Contains(read->Items(), id);
}

/// The news in full, which she has now read.
JsonValue ReadAnnouncement(Call& call)
{
    const JsonValue& id = call.body["announcement_id"];
    const JsonValue* text = call.Document("shared/announcement_texts").Find(std::to_string(id.Int()));
    if (!text)
        throw Refusal{"Orvel.Announcement.AnnouncementNotFoundError"};
    if (!HasRead(call, id)) {
        JsonValue& read = call.player.notes[ReadNote];
        if (!read.IsArray())
            read = JsonValue::Array{};
        read.Items().push_back(id.Int());
    }
    return JsonValue::Object{{"announcement_text", *text}};
}

/// Takes the mark off each entry of a list that she has read, by the key that holds its id.
void MarkRead(const Call& call, JsonValue& list, std::string_view idKey)
{
    if (!list.IsArray())
        return;
    for (JsonValue& entry : list.Items())
        if (entry.IsObject() && entry.Find(idKey) && HasRead(call, entry[idKey]))
            entry["has_notification"] = false;
}

JsonValue TopWithTheReadMarked(Call& call)
{
    JsonValue answer = call.Answer();
    MarkReadAnnouncements(call, answer);
    return answer;
}

/// The texts that the information dialog asks for by id: the events' rules and rewards, then the lotteries'
/// descriptions. An id that neither names is answered with the file's. What a clear pays is written at her raid level.
JsonValue ReadText(Call& call)
{
    const std::string& id = call.body["body_text_id"].String();
    for (const std::string_view texts : {"shared/information/texts", "shared/lottery/texts"})
        if (const JsonValue* text = call.Document(texts).Find(id))
            return JsonValue::Object{{"body_text", WithEveryClearFigures(call, text->String())}};
    return call.Answer();
}

const Routes informationRoutes{
    {"/api/announcement/get_text", ReadText},
    {"/api/announcement/get_announcement_text", ReadAnnouncement},
    {"/api/announcement/top", TopWithTheReadMarked},
    {"/api/announcement/top/list", TopWithTheReadMarked},
};

} // namespace

void MarkReadAnnouncements(Call& call, JsonValue& answer)
{
    if (!answer.IsObject())
        return;
    if (answer.Find("announcement_banners"))
        MarkRead(call, answer["announcement_banners"], "announcement_id");
    if (!answer.Find("announcements") || !answer["announcements"].IsObject())
        return;
    JsonValue& lists = answer["announcements"];
    // A page of one tag holds its entries itself; the top and the sign-in hold a list for each tag.
    if (lists.Find("announcements"))
        return MarkRead(call, lists["announcements"], "id");
    for (auto& [tag, list] : lists.Members())
        if (list.IsObject() && list.Find("announcements"))
            MarkRead(call, list["announcements"], "id");
}
} // namespace Orvel::StandIn
