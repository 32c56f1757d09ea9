#include "tools/standin/handler.h"

namespace Orvel::StandIn {
namespace {

/// The texts that the information dialog asks for by id: the events' rules and rewards, then the lotteries'
/// descriptions. An id that neither names is answered with the file's.
JsonValue ReadText(Call& call)
{
    const std::string& id = call.body["body_text_id"].String();
    for (const std::string_view texts : {"shared/information/texts", "shared/lottery/texts"})
        if (const JsonValue* text = call.Document(texts).Find(id))
            return JsonValue::Object{{"body_text", *text}};
    return call.Answer();
}

const Routes informationRoutes{
    {"/api/announcement/get_text", ReadText},
};

} // namespace
} // namespace Orvel::StandIn
