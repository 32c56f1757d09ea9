#include "base/enum.h"

#include <algorithm>
#include <charconv>
#include <strings.h>

namespace Orvel {
namespace {

std::string_view WithoutSpaces(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string_view MemberName(std::string_view identifier)
{
    identifier = WithoutSpaces(identifier);
    return identifier.ends_with('_') ? identifier.substr(0, identifier.size() - 1) : identifier;
}

std::optional<int32_t> Number(std::string_view text, int base)
{
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

} // namespace

EnumTable::EnumTable(std::string_view enumeratorList)
{
    int32_t next = 0;
    while (!WithoutSpaces(enumeratorList).empty()) {
        const std::string_view enumerator = enumeratorList.substr(0, enumeratorList.find(','));
        enumeratorList.remove_prefix(std::min(enumerator.size() + 1, enumeratorList.size()));

        const size_t equals = enumerator.find('=');
        if (equals != std::string_view::npos)
            next = Evaluate(enumerator.substr(equals + 1));
        members.push_back({MemberName(enumerator.substr(0, equals)), next++});
    }
}

int32_t EnumTable::Evaluate(std::string_view expression) const
{
    if (const size_t bar = expression.find('|'); bar != std::string_view::npos)
        return Evaluate(expression.substr(0, bar)) | Evaluate(expression.substr(bar + 1));
    if (const size_t shift = expression.find("<<"); shift != std::string_view::npos)
        return Evaluate(expression.substr(0, shift)) << Evaluate(expression.substr(shift + 2));

    const std::string_view term = MemberName(expression);
    if (const auto value = term.starts_with("0x") ? Number(term.substr(2), 16) : Parse(term))
        return *value;
    throw std::logic_error(fmt::format("NAMED_ENUM cannot work out the value \"{}\"", term));
}

const EnumTable::Member* EnumTable::Find(int32_t value) const
{
    const auto found = std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.value == value; });
    return found == members.end() ? nullptr : &*found;
}

std::string EnumTable::NameOf(int32_t value) const
{
    const Member* member = Find(value);
    return member ? std::string(member->name) : std::to_string(value);
}

std::optional<int32_t> EnumTable::Parse(std::string_view text, bool ignoreCase) const
{
    text = WithoutSpaces(text);
    for (const auto& [name, value] : members) {
        if (name == text ||
            (ignoreCase && name.size() == text.size() && strncasecmp(name.data(), text.data(), name.size()) == 0))
            return value;
    }
    return Number(text, 10);
}

} // namespace Orvel
