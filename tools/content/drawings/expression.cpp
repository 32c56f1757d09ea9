/*
 * Works out the expressions in a drawing's text: Substitute replaces each pair of braces with a
 * value, and IsTrue judges one expression. Evaluate first tries the whole expression as a
 * variable's name, then hands it to an Evaluator, a recursive-descent parser that computes as it
 * reads and keeps the unread part in rest. Values pass between the steps as text, so operators and
 * functions turn them into numbers or colours and back.
 */
#include "tools/content/drawings/expression.h"

#include "base/colour.h"
#include "base/text/text.h"
#include "tools/content/content_error.h"

#include <charconv>
#include <cmath>
#include <numbers>

namespace Orvel {
namespace {

using Expression::ToNumber;
using Arguments = std::vector<std::string>;

// The whole text must be a number: from_chars takes neither leading spaces nor a plus sign, and a
// remainder, as in "12px", gives nothing.
std::optional<double> AsNumber(std::string_view text)
{
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

std::string FromNumber(double number)
{
    if (!std::isfinite(number))
        throw ContentError("the result is not a number");
    // Each result keeps four decimals, so 1/3 becomes 0.3333 and 1/3*3 gives 0.9999. Adding 0.0
    // turns a negative zero into a plain one; as "-0" it would count as true.
    return fmt::format("{}", std::round(number * 1e4) / 1e4 + 0.0);
}

std::string FromTruth(bool truth)
{
    return truth ? "1" : "0";
}

// Compares text, not numbers: a computed zero prints as "0" and is false, while a written "0.0" is
// true.
bool ToTruth(std::string_view value)
{
    return !value.empty() && value != "0" && value != "false";
}

// Rounds the quotient down, unlike std::fmod, so Modulo(-1, 5) is -1 - 5 * -1 = 4. A zero divisor
// gives NaN, which FromNumber refuses.
double Modulo(double value, double divisor)
{
    return value - divisor * std::floor(value / divisor);
}

double Radians(std::string_view degrees)
{
    return ToNumber(degrees) * std::numbers::pi / 180;
}

std::string Mix(std::string_view from, std::string_view to, std::string_view amount)
{
    const auto toColor = [](std::string_view text) {
        if (const std::optional<Color> color = ParseHtmlColor(text))
            return *color;
        throw ContentError(fmt::format("\"{}\" is not a colour", text));
    };
    return "#" + ToHtmlStringRGB(Lerp(toColor(from), toColor(to), static_cast<float>(ToNumber(amount))));
}

/// From 0 up to 1, and the same on every machine.
std::string Noise(const Arguments& seeds)
{
    uint64_t state = 0;
    for (const std::string& seed : seeds) {
        // The comma ends each seed, so that (1, 23) and (12, 3) feed different bytes. Adding 1
        // lets a zero byte count too, and unsigned arithmetic wraps by definition.
        for (const unsigned char byte : seed + ',') {
            state = (state + byte + 1) * 0x9E3779B97F4A7C15;
            state ^= state >> 29;
        }
    }
    // The highest value, 0.9999, has just the four decimals that FromNumber keeps, so it is never
    // rounded up to 1.
    return FromNumber(static_cast<double>(state % 10000) / 10000);
}

std::string Pick(const Arguments& arguments)
{
    // Choices count from 1 and wrap round: of three, index 4 gives 3 mod 3 = 0, the first, and
    // index 0 gives -1 mod 3 = 2, the last. The minimum of two arguments in the table keeps the
    // divisor at 1 or more.
    const double index = Modulo(std::floor(ToNumber(arguments[0])) - 1, static_cast<double>(arguments.size() - 1));
    return arguments[1 + static_cast<size_t>(index)];
}

struct Function {
    // Evaluator::Call tests this first, so a function may index that many arguments unchecked.
    // Further ones are let through.
    size_t leastArguments;
    std::string (*call)(const Arguments&);
};

// Arguments arrive already worked out, so the branch that "if" does not choose must be valid too.
// "letter" counts from 1: letter('abc', 2) takes one unit at offset 1, the b.
const std::map<std::string_view, Function> Functions{
    {"floor", {1, [](const Arguments& a) { return FromNumber(std::floor(ToNumber(a[0]))); }}},
    {"abs", {1, [](const Arguments& a) { return FromNumber(std::abs(ToNumber(a[0]))); }}},
    {"min", {2, [](const Arguments& a) { return FromNumber(std::min(ToNumber(a[0]), ToNumber(a[1]))); }}},
    {"max", {2, [](const Arguments& a) { return FromNumber(std::max(ToNumber(a[0]), ToNumber(a[1]))); }}},
    {"sin", {1, [](const Arguments& a) { return FromNumber(std::sin(Radians(a[0]))); }}},
    {"cos", {1, [](const Arguments& a) { return FromNumber(std::cos(Radians(a[0]))); }}},
    {"noise", {1, &Noise}},
    {"pick", {2, &Pick}},
    {"if", {3, [](const Arguments& a) { return ToTruth(a[0]) ? a[1] : a[2]; }}},
    {"mix", {3, [](const Arguments& a) { return Mix(a[0], a[1], a[2]); }}},
    {"lighten", {2, [](const Arguments& a) { return Mix(a[0], "#FFF", a[1]); }}},
    {"darken", {2, [](const Arguments& a) { return Mix(a[0], "#000", a[1]); }}},
    {"upper", {1, [](const Arguments& a) { return ToUpper(a[0]); }}},
    {"length", {1, [](const Arguments& a) { return FromNumber(Utf16Length(a[0])); }}},
    {"letter", {2, [](const Arguments& a) { return Utf16Substring(a[0], static_cast<int>(ToNumber(a[1])) - 1, 1); }}},
    {"pad", {2, [](const Arguments& a) { return PadLeft(a[0], static_cast<int>(ToNumber(a[1])), '0'); }}},
};

using Operand = const std::string&;

// A higher precedence binds tighter. Both operands are worked out before apply runs, so "and" and
// "or" do not skip their right side.
struct Operator {
    std::string_view token;
    int precedence;
    std::string (*apply)(Operand, Operand);
};

// Equal as text or as numbers, so 1.0 equals 1. Without the test that a is a number, "red" would
// equal "blue", as neither is one.
bool AreEqual(Operand a, Operand b)
{
    return a == b || (AsNumber(a) && AsNumber(a) == AsNumber(b));
}

/// A token comes before any shorter one that it begins with.
const Operator Operators[] = {
    {"or ", 1, [](Operand a, Operand b) { return FromTruth(ToTruth(a) || ToTruth(b)); }},
    {"and ", 2, [](Operand a, Operand b) { return FromTruth(ToTruth(a) && ToTruth(b)); }},
    {"==", 3, [](Operand a, Operand b) { return FromTruth(AreEqual(a, b)); }},
    {"!=", 3, [](Operand a, Operand b) { return FromTruth(!AreEqual(a, b)); }},
    {"<=", 3, [](Operand a, Operand b) { return FromTruth(ToNumber(a) <= ToNumber(b)); }},
    {">=", 3, [](Operand a, Operand b) { return FromTruth(ToNumber(a) >= ToNumber(b)); }},
    {"<", 3, [](Operand a, Operand b) { return FromTruth(ToNumber(a) < ToNumber(b)); }},
    {">", 3, [](Operand a, Operand b) { return FromTruth(ToNumber(a) > ToNumber(b)); }},
    {"+", 4, [](Operand a, Operand b) { return FromNumber(ToNumber(a) + ToNumber(b)); }},
    {"-", 4, [](Operand a, Operand b) { return FromNumber(ToNumber(a) - ToNumber(b)); }},
    {"*", 5, [](Operand a, Operand b) { return FromNumber(ToNumber(a) * ToNumber(b)); }},
    {"/", 5, [](Operand a, Operand b) { return FromNumber(ToNumber(a) / ToNumber(b)); }},
    {"%", 5, [](Operand a, Operand b) { return FromNumber(Modulo(ToNumber(a), ToNumber(b))); }},
};

class Evaluator {
public:
    Evaluator(std::string_view text, const Scope& scope) : rest(text), scope(scope) {}

    std::string Whole()
    {
        std::string value = Binary(1);
        if (!IsBlank(rest))
            throw ContentError(fmt::format("\"{}\" is left over", rest));
        return value;
    }

private:
    // The right side takes only operators that bind tighter, so equal ones group from the left: in
    // 7 - 2 - 1 the first minus calls Binary(5), which stops after 2, and the loop goes on with 5
    // - 1 = 4. In 1 + 2 * 3 the same Binary(5) takes the product first.
    std::string Binary(int lowestPrecedence)
    {
        std::string value = Primary();
        while (const Operator* next = AcceptOperator(lowestPrecedence))
            value = next->apply(value, Binary(next->precedence + 1));
        return value;
    }

    // The first match in table order wins. An operator below the wanted precedence stays in rest
    // for an outer Binary to take.
    const Operator* AcceptOperator(int lowestPrecedence)
    {
        if (rest.empty())
            return nullptr;
        for (const Operator& candidate : Operators) {
            if (candidate.precedence >= lowestPrecedence && Accept(candidate.token))
                return &candidate;
        }
        return nullptr;
    }

    std::string Primary()
    {
        // A sign applies to the next primary alone, so -2 * 3 is (-2) * 3.
        if (Accept("-"))
            return FromNumber(-ToNumber(Primary()));
        if (Accept("!"))
            return FromTruth(!ToTruth(Primary()));
        if (Accept("("))
            return Before(")", Binary(1));
        // The text runs to the next quote, and there is no escape for one inside. If none follows,
        // min turns npos into the remaining length and Before reports the fault.
        if (Accept("'"))
            return Before("'", Take(std::min(rest.find('\''), rest.size())));

        const auto isInWord = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.' || c == '#'; };
        const std::string word = Take(std::find_if_not(rest.begin(), rest.end(), isInWord) - rest.begin());
        if (Accept("("))
            return Call(word);
        // A variable wins over a number or colour that is spelt the same.
        if (const std::string* value = scope.Find(word))
            return *value;
        if (!word.starts_with('#') && !AsNumber(word))
            throw ContentError(fmt::format("there is no variable \"{}\"", word));
        return word;
    }

    // The opening parenthesis is already taken. At least one argument is parsed, even where the
    // closing one follows at once.
    std::string Call(const std::string& name)
    {
        Arguments arguments{Binary(1)};
        while (Accept(","))
            arguments.push_back(Binary(1));
        const auto function = Functions.find(name);
        if (function == Functions.end() || arguments.size() < function->second.leastArguments)
            throw ContentError(fmt::format("there is no function {} of {} arguments", name, arguments.size()));
        return Before(")", function->second.call(arguments));
    }

    // The value is an argument, so it has been parsed, and rest moved past it, before the closing
    // token is looked for.
    std::string Before(std::string_view closing, std::string value)
    {
        if (!Accept(closing))
            throw ContentError(fmt::format("a {} is missing before \"{}\"", closing, rest));
        return value;
    }

    // Drops leading spaces even when the token is not there, so a word read after a failed call
    // starts at once.
    bool Accept(std::string_view token)
    {
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
        if (!rest.starts_with(token))
            return false;
        rest.remove_prefix(token.size());
        return true;
    }

    // The exchange moves rest on and returns the old view, whose first part is copied. A length
    // beyond the end would make substr throw.
    std::string Take(size_t length) { return std::string(std::exchange(rest, rest.substr(length)).substr(0, length)); }

    std::string_view rest;
    const Scope& scope;
};

// The lookup lets a name that the parser would split, such as "a-b", work when it stands alone.
std::string Evaluate(std::string_view expression, const Scope& scope)
{
    const std::string* variable = scope.Find(expression);
    return variable ? *variable : Evaluator(expression, scope).Whole();
}

} // namespace

// An inner variable hides an outer one of the same name. Outer scopes are held by pointer and must
// still exist.
const std::string* Scope::Find(std::string_view name) const
{
    const auto found = variables.find(name);
    if (found != variables.end())
        return &found->second;
    return outer ? outer->Find(name) : nullptr;
}

std::string Expression::Substitute(std::string_view text, const Scope& scope)
{
    std::string result;
    // Each turn drops what it has dealt with: where a is 2, "x{a+1}y" gives x, then 3, then y.
    // Values are not searched for braces again, and an expression ends at the first closing brace,
    // even one inside quotes.
    for (size_t open = 0; (open = text.find('{')) != std::string_view::npos;) {
        const size_t close = text.find('}', open);
        if (close == std::string_view::npos)
            throw ContentError("a } is missing");
        result.append(text.substr(0, open)).append(Evaluate(text.substr(open + 1, close - open - 1), scope));
        text.remove_prefix(close + 1);
    }
    return result.append(text);
}

bool Expression::IsTrue(std::string_view expression, const Scope& scope)
{
    return ToTruth(Evaluate(expression, scope));
}

double Expression::ToNumber(std::string_view text)
{
    if (const std::optional<double> number = AsNumber(text))
        return *number;
    throw ContentError(fmt::format("\"{}\" is not a number", text));
}

} // namespace Orvel
