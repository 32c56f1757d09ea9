// The forms that ARCHITECTURE.md and the READMEs give for a few things that the code does again and again, held as the
// Layers test holds the layers: each rule reads `src/` and fails on the old form, outside a shrink-only list of the
// places that still use it. The lists name a file and what it does there, never a line, so that unrelated edits leave
// them alone; a place that is converted must leave its list too, or the test fails until its line is deleted.
//
//   resume_casts.txt          an answer cast inside `OnLayerResumeFrom` or `OnFinishResumeAnimationFrom`, an
//                             `OnResume` handed the answer, a lambda that hears `LayerResumeFrom`, or a function of
//                             the same file that one of them hands the answer to: the screen that asked hears its
//                             answer through `OnResult` on the push instead.
//   cell_updates.txt          `OnCellUpdated().Subscribe` outside `ui/scroll/`: a list binds its cells with
//                             `InfiniteGridScroll::Bind<Cell>`.
//   component_creates.txt     `ComponentLocator::Create<` outside `app/`: a service is made by its owner and found
//                             with `Get`; only the first users that `src/core/README.md` names make theirs.
//   part_tap_messages.txt     a tap carried on a broker from a screen's own part to that screen: a type, whatever
//                             its name ends in, whose name has the word Click, Tap, Hold, Select or Selection (or
//                             Clicked, Tapped, Held, Selected), or speaks of a cell or a thumbnail but not of its
//                             start (Initialize, Ready...), and does not begin with one of a change of state (Open,
//                             Close, Update, Set, Clear...), that a file of a feature folder ("title", "tutorial" or
//                             "town/<feature>") publishes, by value or as a value it declares, on whichever broker,
//                             and a file of the same folder, that one or another, receives.
//                             A cell reports its tap on its own stream (`OnCellTapped`, `ReportTap`, a widget's
//                             event), which the screen that owns it hears without the broker.
//                             A shared widget or cell (`common/`, `ui/`) that publishes such a message, heard in a
//                             feature folder or by another shared part, does the same: the screen or the list that
//                             shows it subscribes to its stream. So does a part of a feature that publishes a message,
//                             whatever its name, where it answers the press of a button, a choice on a toggle, a
//                             slider, a button group or a tabbed frame, a swipe, a page turned, a carousel snapped or
//                             the end of a field's editing, heard in its own folder. A type parameter of a template
//                             (`ChangeMessage{}`, `Receive<SlotClick>`) stands for each type that the template's
//                             header and source hand it.
//   closure_queues.txt        a `std::deque`, `std::queue` or `std::list` of `std::function` (or of a name given to
//                             one) outside `engine/`: steps that wait for answers are one routine that awaits each.
//   message_callbacks.txt     a `std::function` in a `*_messages.h`: a message carries what happened, and whoever
//                             must act hears it, or a message that answers it, on the broker or its own stream.
//   property_callbacks.txt    a `std::function` in a `*_properties.h`: whoever opens a view hears its answer by
//                             `OnResult` on the push, or, while the view stays open, on a stream of its arguments.
//   member_timers.txt         a `Lifetime` member of a component that owns a timer or a frame hook (`RunAfter`,
//                             `RunAfterSeen`, `RunEvery`, `RunAfterFrames`, `RunNextFrame`, `RunAt`, `EveryFrame`)
//                             and that no `OnDestroy` (or `OnDisable`) of its header or source drops. Timers run
//                             whatever becomes of their owner, and the member goes only with the object, at the end
//                             of the frame: one that is destroyed in the middle of a frame, as a scene's are when it
//                             is unloaded, would have its timers call back later in that frame, over what went with it.
//
// Reseeding: after a merge has brought in new places, `tests/build/seed_lists.sh` rewrites these eight lists and the
// Layers test's two lists of the features (not its upward_includes.txt, which stays empty) from the tree as it stands,
// keeping each list's leading comment, runs the tests again and prints each list's length. It is
// `ORVEL_RESEED_LISTS=1 ./test '^(Idioms|Layers):'` and a check. Only do this to take in a merge; a list otherwise only
// shrinks, by hand, as code is converted.

#include "base/io/files.h"
#include "base/text/text.h"
#include "tests/build/source_lists.h"
#include "tests/support/directories.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <set>

namespace Orvel {
namespace {

size_t SkipBlanks(std::string_view text, size_t at)
{
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    return at;
}

/// The offset just past the bracket that closes the one at `open`, or npos.
size_t PastClosing(std::string_view text, size_t open, char opening, char closing)
{
    int depth = 0;
    for (size_t at = open; at < text.size(); ++at) {
        if (text[at] == opening)
            ++depth;
        else if (text[at] == closing && --depth == 0)
            return at + 1;
    }
    return std::string_view::npos;
}

/// Each offset at which `word` stands in `code` as a whole word (or, where it ends in a bracket, starts one).
std::vector<size_t> WordsAt(std::string_view code, std::string_view word)
{
    std::vector<size_t> found;
    const bool endsInWord = IsWord(word.back());
    for (size_t at = code.find(word); at != std::string_view::npos; at = code.find(word, at + 1)) {
        if (at > 0 && IsWord(code[at - 1]))
            continue;
        if (endsInWord && at + word.size() < code.size() && IsWord(code[at + word.size()]))
            continue;
        found.push_back(at);
    }
    return found;
}

/// The template argument that starts just past `open` (the offset of '<'), blanks removed.
std::string TemplateArgument(std::string_view code, size_t open)
{
    const size_t end = PastClosing(code, open, '<', '>');
    if (end == std::string_view::npos)
        return {};
    std::string argument;
    for (char c : code.substr(open + 1, end - open - 2))
        if (!std::isspace(static_cast<unsigned char>(c)))
            argument += c;
    return argument;
}

std::string Unqualified(std::string_view name)
{
    const size_t colons = name.rfind("::");
    return std::string(colons == std::string_view::npos ? name : name.substr(colons + 2));
}

/// The identifier, qualified or not, that starts at `at`.
std::string_view QualifiedName(std::string_view code, size_t at)
{
    size_t end = at;
    while (end < code.size() && (IsWord(code[end]) || code.compare(end, 2, "::") == 0))
        end += code[end] == ':' ? 2 : 1;
    return code.substr(at, end - at);
}

// Answers cast in a resume body.

/// Where each function whose name speaks of a resume from another view starts: the hooks `OnLayerResumeFrom` and
/// `OnFinishResumeAnimationFrom`, the helpers that a hook hands its answer to, as `OnResumeFrom` of a model or
/// `OnLayerResumeFromForBatch` of one mode of a screen, and an `OnResume` that a screen's part is handed the answer in.
std::map<size_t, std::string> ResumeFunctionsAt(const std::string& code)
{
    std::map<size_t, std::string> functions;
    for (std::string_view part : {"ResumeFrom", "ResumeAnimationFrom"}) {
        for (size_t at = code.find(part); at != std::string::npos; at = code.find(part, at + 1)) {
            size_t start = at;
            while (start > 0 && IsWord(code[start - 1]))
                --start;
            size_t end = at + part.size();
            while (end < code.size() && IsWord(code[end]))
                ++end;
            functions.emplace(start, code.substr(start, end - start));
        }
    }
    for (size_t at : WordsAt(code, "OnResume"))
        functions.emplace(at, "OnResume");
    return functions;
}

/// A function's parameters, as type and name (empty for one that is unnamed or taken by value, which no cast reads),
/// and its body.
struct Definition {
    std::vector<std::pair<std::string_view, std::string>> parameters;
    std::string_view body;
};

/// The definition whose parameter list opens at `open`, or none where no body follows it (a declaration or a call).
std::optional<Definition> DefinitionAt(std::string_view code, size_t open)
{
    if (open >= code.size() || code[open] != '(')
        return std::nullopt;
    const size_t close = PastClosing(code, open, '(', ')');
    if (close == std::string_view::npos)
        return std::nullopt;
    // Only qualifiers stand between the parameters and the body.
    size_t brace = close;
    while (brace < code.size() && (std::isspace(static_cast<unsigned char>(code[brace])) || IsWord(code[brace])))
        ++brace;
    if (brace >= code.size() || code[brace] != '{')
        return std::nullopt;
    const size_t past = PastClosing(code, brace, '{', '}');
    Definition definition{{}, code.substr(brace, past == std::string_view::npos ? past : past - brace)};

    const std::string_view parameters = code.substr(open + 1, close - open - 2);
    int depth = 0;
    size_t from = 0;
    for (size_t at = 0; at <= parameters.size(); ++at) {
        const char c = at < parameters.size() ? parameters[at] : ',';
        if (c == '<' || c == '(' || c == '{')
            ++depth;
        else if (c == '>' || c == ')' || c == '}')
            --depth;
        if (c != ',' || depth > 0)
            continue;
        const std::string_view parameter = parameters.substr(from, at - from);
        from = at + 1;
        size_t nameEnd = parameter.size();
        while (nameEnd > 0 && std::isspace(static_cast<unsigned char>(parameter[nameEnd - 1])))
            --nameEnd;
        size_t nameStart = nameEnd;
        while (nameStart > 0 && IsWord(parameter[nameStart - 1]))
            --nameStart;
        const size_t before = parameter.substr(0, nameStart).find_last_not_of(" \t\n");
        const bool isNamed = nameStart < nameEnd && before != std::string_view::npos &&
                             (parameter[before] == '&' || parameter[before] == '*' || parameter[before] == '>');
        definition.parameters.emplace_back(parameter.substr(0, isNamed ? nameStart : nameEnd),
                                           isNamed ? std::string(parameter.substr(nameStart, nameEnd - nameStart))
                                                   : std::string());
    }
    if (definition.parameters.size() == 1 &&
        definition.parameters[0].first.find_first_not_of(" \t\n") == std::string_view::npos)
        definition.parameters.clear();
    return definition;
}

/// The answer that a parameter holds: the parameter itself, or the `Properties` of a `LayerResumeFrom` message.
std::string AnswerIn(const std::pair<std::string_view, std::string>& parameter)
{
    if (parameter.second.empty() || WordsAt(parameter.first, "LayerResumeFrom").empty())
        return parameter.second;
    return parameter.second + ".Properties";
}

/// The types that `body` casts `answer` to.
std::vector<std::string> CastsOf(std::string_view body, const std::string& answer)
{
    std::vector<std::string> types;
    // `answer.As<T>()` and `answer->As<T>()`.
    for (size_t cast : WordsAt(body, "As<")) {
        size_t before = cast;
        while (before > 0 && std::isspace(static_cast<unsigned char>(body[before - 1])))
            --before;
        if (before >= 1 && body[before - 1] == '.')
            before -= 1;
        else if (before >= 2 && body.compare(before - 2, 2, "->") == 0)
            before -= 2;
        else
            continue;
        while (before > 0 && std::isspace(static_cast<unsigned char>(body[before - 1])))
            --before;
        if (before >= answer.size() && body.compare(before - answer.size(), answer.size(), answer) == 0 &&
            (before == answer.size() || !IsWord(body[before - answer.size() - 1])))
            types.push_back(TemplateArgument(body, cast + 2));
    }
    // `PropertiesAs<T>(answer)` and the casts of the language, `dynamic_pointer_cast<T>(answer)`.
    for (std::string_view caster :
         {"PropertiesAs<", "dynamic_cast<", "dynamic_pointer_cast<", "static_cast<", "static_pointer_cast<"}) {
        for (size_t cast : WordsAt(body, caster)) {
            const size_t angle = cast + caster.size() - 1;
            const size_t past = PastClosing(body, angle, '<', '>');
            if (past == std::string_view::npos)
                continue;
            const size_t paren = SkipBlanks(body, past);
            if (paren >= body.size() || body[paren] != '(')
                continue;
            const size_t argument = SkipBlanks(body, paren + 1);
            if (QualifiedName(body, argument) == answer)
                types.push_back(TemplateArgument(body, angle));
        }
    }
    return types;
}

/// The functions that `body` calls with `answer` as an argument, each with the place of that argument.
std::vector<std::pair<std::string, size_t>> CallsHandingOn(std::string_view body, const std::string& answer)
{
    std::vector<std::pair<std::string, size_t>> calls;
    for (size_t at = 1; at < body.size(); ++at) {
        if (body[at] != '(' || !IsWord(body[at - 1]))
            continue;
        size_t start = at;
        while (start > 0 && (IsWord(body[start - 1]) || body[start - 1] == ':'))
            --start;
        const size_t close = PastClosing(body, at, '(', ')');
        if (close == std::string_view::npos)
            continue;
        const std::string_view arguments = body.substr(at + 1, close - at - 2);
        int depth = 0;
        size_t from = 0, index = 0;
        for (size_t c = 0; c <= arguments.size(); ++c) {
            const char ch = c < arguments.size() ? arguments[c] : ',';
            if (ch == '<' || ch == '(' || ch == '{' || ch == '[')
                ++depth;
            else if (ch == '>' || ch == ')' || ch == '}' || ch == ']')
                --depth;
            if (ch != ',' || depth > 0)
                continue;
            const size_t first = SkipBlanks(arguments, from);
            if (first < c && QualifiedName(arguments, first) == answer &&
                SkipBlanks(arguments, first + answer.size()) == c)
                calls.emplace_back(Unqualified(body.substr(start, at - start)), index);
            from = c + 1;
            ++index;
        }
    }
    return calls;
}

/// Every cast of the answer inside the body of a resume hook (or a handler of `LayerResumeFrom`), or of a function of
/// the same file that it hands the answer to, as "file: Function -> Type". The answer is the hook's last parameter, or
/// the `Properties` of a `LayerResumeFrom` message.
Findings ResumeCasts(const std::vector<SourceFile>& files = SourceFiles())
{
    Findings found;
    for (const SourceFile& file : files) {
        if (file.text.find("Resume") == std::string::npos)
            continue;
        const std::string code = CodeOnly(file.text);
        struct Body {
            std::string function;
            std::string answer;
            std::string_view body;
        };
        std::vector<Body> bodies;
        std::set<std::string> hooks;
        for (const auto& [at, hookName] : ResumeFunctionsAt(code)) {
            const std::optional<Definition> definition = DefinitionAt(code, SkipBlanks(code, at + hookName.size()));
            if (!definition || definition->parameters.empty())
                continue;
            hooks.insert(hookName);
            if (std::string answer = AnswerIn(definition->parameters.back()); !answer.empty())
                bodies.push_back({hookName, std::move(answer), definition->body});
        }
        // A lambda that hears the message.
        for (size_t at : WordsAt(code, "LayerResumeFrom")) {
            const size_t open = std::string_view(code).substr(0, at).rfind('(');
            const size_t bracket = open == std::string_view::npos
                                       ? open
                                       : std::string_view(code).substr(0, open).find_last_not_of(" \t\n");
            if (bracket == std::string_view::npos || code[bracket] != ']')
                continue;
            const std::optional<Definition> definition = DefinitionAt(code, open);
            if (!definition || definition->parameters.size() != 1)
                continue;
            if (std::string answer = AnswerIn(definition->parameters[0]); answer.ends_with(".Properties"))
                bodies.push_back({"LayerResumeFrom handler", std::move(answer), definition->body});
        }

        auto record = [&](const std::string& function, const std::vector<std::string>& types) {
            for (const std::string& type : types)
                ++found[file.path + ": " + function + " -> " + type];
        };
        for (const Body& resume : bodies) {
            record(resume.function, CastsOf(resume.body, resume.answer));
            for (const auto& [helper, index] : CallsHandingOn(resume.body, resume.answer)) {
                if (hooks.contains(helper))
                    continue;
                for (size_t at : WordsAt(code, helper)) {
                    const std::optional<Definition> definition =
                        DefinitionAt(code, SkipBlanks(code, at + helper.size()));
                    if (definition && index < definition->parameters.size() &&
                        !definition->parameters[index].second.empty())
                        record(helper, CastsOf(definition->body, definition->parameters[index].second));
                }
            }
        }
    }
    return found;
}

TEST(Idioms, NoScreenCastsTheAnswerItResumesFrom)
{
    const Findings found = ResumeCasts();
    std::set<std::string> bodies;
    for (const auto& [entry, count] : found)
        bodies.insert(entry.substr(0, entry.find(" -> ")));
    std::cout << found.size() << " kinds of cast in " << bodies.size() << " resume bodies\n";
    ExpectWithinList("resume_casts.txt", found,
                     "casts the answer in a resume hook; hear it with OnResult on the push that asks (view/README.md)");
}

// Cells wired by hand.

/// Every subscription to a list's cell updates outside `ui/scroll/`, as "file: receiver.OnCellUpdated()".
Findings CellUpdateSubscriptions(const std::vector<SourceFile>& files = SourceFiles())
{
    Findings found;
    constexpr std::string_view call = "OnCellUpdated()";
    for (const SourceFile& file : files) {
        if (file.path.starts_with("ui/scroll/") || file.text.find(call) == std::string::npos)
            continue;
        const std::string code = CodeOnly(file.text);
        for (size_t at : WordsAt(code, "OnCellUpdated")) {
            if (code.compare(at, call.size(), call) != 0)
                continue;
            const size_t dot = SkipBlanks(code, at + call.size());
            if (code.compare(dot, 1, ".") != 0 || code.compare(SkipBlanks(code, dot + 1), 9, "Subscribe") != 0)
                continue;
            // The expression that the call is made on: names, calls and member accesses, read backwards.
            size_t start = at;
            for (;;) {
                if (start >= 1 && code[start - 1] == '.')
                    start -= 1;
                else if (start >= 2 && (code.compare(start - 2, 2, "->") == 0 || code.compare(start - 2, 2, "::") == 0))
                    start -= 2;
                else
                    break;
                while (start > 0 && (code[start - 1] == ')' || code[start - 1] == ']')) {
                    const char closing = code[start - 1];
                    const char opening = closing == ')' ? '(' : '[';
                    int depth = 0;
                    do {
                        --start;
                        depth += code[start] == closing ? 1 : code[start] == opening ? -1 : 0;
                    } while (start > 0 && depth > 0);
                }
                while (start > 0 && IsWord(code[start - 1]))
                    --start;
            }
            std::string expression;
            for (char c : std::string_view(code).substr(start, at + call.size() - start))
                if (!std::isspace(static_cast<unsigned char>(c)))
                    expression += c;
            ++found[file.path + ": " + expression];
        }
    }
    return found;
}

TEST(Idioms, ListsBindTheirCells)
{
    ExpectWithinList("cell_updates.txt", CellUpdateSubscriptions(),
                     "wires a list's cells by hand; use InfiniteGridScroll::Bind<Cell> (ui/scroll/)");
}

// Services made where they are used.

/// The services that `src/core/README.md` lets their first user make: the names in backticks on the row of its table
/// that begins "their first user".
std::set<std::string> FirstUsersMake()
{
    std::set<std::string> names;
    for (const std::string& line : Split(ReadFile(SourceDirectory() / "src/core/README.md"), '\n')) {
        if (!line.starts_with("| their first user"))
            continue;
        const std::vector<std::string> pieces = Split(line, '`');
        for (size_t index = 1; index < pieces.size(); index += 2)
            names.insert(pieces[index]);
    }
    return names;
}

/// Every `ComponentLocator::Create<T>` outside `app/` of a service that no first user makes, as "file: Create<T>".
Findings CreatesOutsideTheOwners(const std::vector<SourceFile>& files = SourceFiles())
{
    Findings found;
    const std::set<std::string> allowed = FirstUsersMake();
    EXPECT_TRUE(allowed.contains("ViewLayerQueue")) << "src/core/README.md no longer names the first users' services";
    constexpr std::string_view create = "ComponentLocator::Create<";
    for (const SourceFile& file : files) {
        if (file.path.starts_with("app/") || file.text.find(create) == std::string::npos)
            continue;
        const std::string code = CodeOnly(file.text);
        for (size_t at : WordsAt(code, create)) {
            const std::string type = TemplateArgument(code, at + create.size() - 1);
            if (!allowed.contains(Unqualified(type)))
                ++found[file.path + ": Create<" + type + ">"];
        }
    }
    return found;
}

TEST(Idioms, ServicesAreMadeByTheirOwners)
{
    ExpectWithinList("component_creates.txt", CreatesOutsideTheOwners(),
                     "makes a service where it uses it; Get what its owner made (core/README.md)");
}

// Taps carried over the broker.

/// The words of a type's name, each beginning with its capital: "Raid", "Result", "Thumbnail"...
std::vector<std::string_view> NameWords(std::string_view name)
{
    std::vector<std::string_view> words;
    for (size_t start = 0; start < name.size();) {
        size_t end = start + 1;
        while (end < name.size() && !std::isupper(static_cast<unsigned char>(name[end])))
            ++end;
        words.push_back(name.substr(start, end - start));
        start = end;
    }
    return words;
}

/// The first words of a name that names a change of state or an order (Open, Close, Closed, Update, Set, Clear), as in
/// `OpenMemberSelectMessage` or `SetTapBlockMessage`: such a message is no tap, whatever else its name says.
bool BeginsWithAState(const std::vector<std::string_view>& words)
{
    static const std::set<std::string_view> states = {"Open", "Close", "Closed", "Update", "Set", "Clear"};
    return words.empty() || states.contains(words.front());
}

/// Whether a message type's name says that it carries a tap: one of its words is Click, Clicked, Tap, Tapped, Hold,
/// Held, Select, Selected or Selection, and it does not begin with a change of state (`BeginsWithAState`).
bool NamesATap(std::string_view name)
{
    static const std::set<std::string_view> taps = {"Click", "Clicked", "Tap",      "Tapped",   "Hold",
                                                    "Held",  "Select",  "Selected", "Selection"};
    const std::vector<std::string_view> words = NameWords(name);
    return !BeginsWithAState(words) &&
           std::ranges::any_of(words, [](std::string_view word) { return taps.contains(word); });
}

/// Whether one of the words of a type's name is Cell or Thumbnail, as in `MemoriaThumbnailCellMessage` or
/// `MemoriaSlotThumbnailMessage`: what a list's cell or a thumbnail says when it is tapped. Not a name that begins with
/// a change of state (`BeginsWithAState`), nor one with a word of the part's own start (Initialize, Initialized,
/// Ready, Loaded), as in `RaidResultThumbnailInitializeMessage`: a part that tells its screen it has started, to be
/// handed what it shows, tells of no touch of the player's.
bool NamesACell(std::string_view name)
{
    static const std::set<std::string_view> starts = {"Initialize", "Initialized", "Ready", "Loaded"};
    const std::vector<std::string_view> words = NameWords(name);
    if (BeginsWithAState(words) ||
        std::ranges::any_of(words, [](std::string_view word) { return starts.contains(word); }))
        return false;
    return std::ranges::any_of(words, [](std::string_view word) { return word == "Cell" || word == "Thumbnail"; });
}

/// The shared widgets and cells that screens of every feature show: `common/` and `ui/`.
bool IsSharedPart(std::string_view path)
{
    return path.starts_with("common/") || path.starts_with("ui/");
}

/// The type of the value named `name` that `code` declares, as in `const Type name{...}`, `Type name = ...` or
/// `auto name = Type{...}`, or "" where it declares none.
std::string DeclaredType(std::string_view code, std::string_view name)
{
    for (size_t at : WordsAt(code, name)) {
        const size_t after = SkipBlanks(code, at + name.size());
        if (after >= code.size() || (code[after] != '{' && code[after] != '=' && code[after] != '('))
            continue;
        size_t end = at;
        while (end > 0 && std::isspace(static_cast<unsigned char>(code[end - 1])))
            --end;
        size_t start = end;
        while (start > 0 && (IsWord(code[start - 1]) || code[start - 1] == ':'))
            --start;
        const std::string type = Unqualified(code.substr(start, end - start));
        if (type.empty() || std::isdigit(static_cast<unsigned char>(type[0])) || type == "return" || type == "const")
            continue;
        if (type != "auto")
            return type;
        if (code[after] == '=') {
            const std::string_view made = QualifiedName(code, SkipBlanks(code, after + 1));
            if (!made.empty())
                return Unqualified(made);
        }
    }
    return {};
}

/// The offset past the word at `at` and the blanks after it.
size_t PastWord(std::string_view code, size_t at)
{
    while (at < code.size() && IsWord(code[at]))
        ++at;
    return SkipBlanks(code, at);
}

/// Each message type that `code[begin, end)` publishes: `Publish...(Type{...})`, `Publish...(Type(...))`,
/// `Publish...<Type>(...)` and `Publish...(value)` of a value that `code` declares.
std::vector<std::string> PublishedTypes(const std::string& code, size_t begin, size_t end)
{
    std::vector<std::string> types;
    for (size_t at = code.find("Publish", begin); at < end; at = code.find("Publish", at + 1)) {
        if (at > 0 && IsWord(code[at - 1]))
            continue;
        const size_t next = PastWord(code, at);
        if (next < code.size() && code[next] == '<') {
            types.push_back(Unqualified(TemplateArgument(code, next)));
        } else if (next < code.size() && code[next] == '(') {
            const size_t start = SkipBlanks(code, next + 1);
            const std::string_view name = QualifiedName(code, start);
            const size_t after = SkipBlanks(code, start + name.size());
            if (name.empty() || after >= code.size())
                continue;
            if (code[after] == '{' || code[after] == '(')
                types.push_back(Unqualified(name));
            else if (code[after] == ')')
                if (const std::string type = DeclaredType(code, name); !type.empty())
                    types.push_back(type);
        }
    }
    return types;
}

/// Where `code` answers the press of a button: each handler subscribed to a click (`OnClickUp().Subscribe(...)`,
/// `OnClick().Subscribe(...)`), and the body of each member named for a press (`Part::OnClickRecommend() {...}`,
/// `Part::OnTapped() {...}`); and where it answers what the player does to a widget: each handler subscribed to a
/// toggle's, a slider's, a button group's or a tabbed frame's choice (`OnValueChanged`, `OnUpdateSelectButton`,
/// `OnTabChanged`), a swipe (`OnSwipeLeft`...), a page turned or a carousel snapped (`OnPageChange`, `OnSnapped`) or a
/// field's end of editing (`OnEndEdit`), as [begin, end) offsets. A member named for a choice is not one:
/// `OnSelect(id)` is as often called by the screen.
std::vector<std::pair<size_t, size_t>> PressHandlersIn(const std::string& code)
{
    std::vector<std::pair<size_t, size_t>> handlers;
    for (std::string_view press : {"OnClick", "OnTap", "OnValueChanged", "OnUpdateSelectButton", "OnTabChanged",
                                   "OnSwipe", "OnPageChange", "OnSnapped", "OnEndEdit"}) {
        const bool isAPress = press == "OnClick" || press == "OnTap";
        for (size_t at = code.find(press); at != std::string::npos; at = code.find(press, at + 1)) {
            if (at > 0 && IsWord(code[at - 1]))
                continue;
            const size_t next = PastWord(code, at);
            if (next >= code.size() || code[next] != '(')
                continue;
            const size_t parameters = PastClosing(code, next, '(', ')');
            if (parameters == std::string::npos)
                continue;
            size_t after = SkipBlanks(code, parameters);
            if (code.compare(after, 10, ".Subscribe") == 0) {
                const size_t open = SkipBlanks(code, after + 10);
                if (open < code.size() && code[open] == '(')
                    handlers.emplace_back(open, PastClosing(code, open, '(', ')'));
                continue;
            }
            // A member's definition: `Part::OnClick...(...) const {`, not a call nor a declaration.
            if (!isAPress || at < 2 || code.compare(at - 2, 2, "::") != 0)
                continue;
            if (code.compare(after, 5, "const") == 0)
                after = SkipBlanks(code, after + 5);
            if (after < code.size() && code[after] == '{')
                handlers.emplace_back(after, PastClosing(code, after, '{', '}'));
        }
    }
    return handlers;
}

/// The arguments of the template argument list that opens at `open` (the offset of '<'), each without blanks.
std::vector<std::string> TemplateArguments(std::string_view code, size_t open)
{
    const std::string list = TemplateArgument(code, open);
    std::vector<std::string> arguments(1);
    int depth = 0;
    for (char c : list) {
        depth += c == '<' || c == '(' || c == '{' ? 1 : c == '>' || c == ')' || c == '}' ? -1 : 0;
        if (c == ',' && depth == 0)
            arguments.emplace_back();
        else
            arguments.back() += c;
    }
    return arguments;
}

/// The arguments of the list in brackets that opens at `open`, split at its own commas, blanks kept.
std::vector<std::string_view> CallArguments(std::string_view code, size_t open)
{
    const size_t end = PastClosing(code, open, code[open], code[open] == '(' ? ')' : '>');
    std::vector<std::string_view> arguments;
    if (end == std::string_view::npos)
        return arguments;
    int depth = 0;
    size_t start = open + 1;
    for (size_t at = open + 1; at + 1 < end; ++at) {
        const char c = code[at];
        depth += c == '<' || c == '(' || c == '{' || c == '['   ? 1
                 : c == '>' || c == ')' || c == '}' || c == ']' ? -1
                                                                : 0;
        if (c == ',' && depth == 0) {
            arguments.push_back(code.substr(start, at - start));
            start = at + 1;
        }
    }
    arguments.push_back(code.substr(start, end - 1 - start));
    return arguments;
}

/// The type that a declared parameter names, as `Type` of `const Type& name` or `Ns::Type* name`, or "" where it is
/// no declaration (a call's `value`).
std::string ParameterType(std::string_view parameter)
{
    size_t at = SkipBlanks(parameter, 0);
    if (parameter.compare(at, 5, "const") == 0 && at + 5 < parameter.size() && !IsWord(parameter[at + 5]))
        at = SkipBlanks(parameter, at + 5);
    const std::string_view type = QualifiedName(parameter, at);
    const size_t after = SkipBlanks(parameter, at + type.size());
    if (type.empty() || after >= parameter.size())
        return {};
    return Unqualified(type);
}

/// What each type parameter of the templates of one header and its source stands for where they are used there: for
/// `template <class Status, class Message> class Tab` (or `void Tab<Status, Message>::OnWake()`, or a member template
/// `void Slot::Listen()`), each type handed in its place to `Tab<...>` or `Listen<...>` in those files, as
/// `public Tab<GroupStatus, GroupChangeMessage>` or `Listen<ClickSlotMessage>()`. Where a function template takes a
/// member function (`void On(void (Layer::*handler)(const Message&))`), its parameter stands as well for the type of
/// the same parameter of each member handed to it there, as `const HeldMessage&` of `void Layer::ShowInFull(const
/// HeldMessage& held)` for `On(&Layer::ShowInFull)`. A part that publishes or receives `Message{}` then publishes or
/// receives each of them.
std::map<std::string, std::set<std::string>> TemplateParametersIn(const std::vector<std::string_view>& unit)
{
    std::map<std::string, std::pair<std::string, size_t>> parameters; // name -> template, place
    std::map<std::string, std::pair<std::string, size_t>> deduced;    // name -> function, place in its member's
    for (std::string_view code : unit) {
        for (size_t at : WordsAt(code, "template")) {
            const size_t open = SkipBlanks(code, at + 8);
            if (open >= code.size() || code[open] != '<')
                continue;
            const size_t close = PastClosing(code, open, '<', '>');
            if (close == std::string_view::npos)
                continue;
            // The template's name: the one of the head that takes the parameters (`Tab<Status, Message>::OnWake`),
            // else the class's or the function's own.
            const std::vector<std::string> names = TemplateArguments(code, open);
            const size_t end = code.find_first_of("({;", close);
            if (end == std::string_view::npos)
                continue;
            const std::string_view head = code.substr(close, end - close);
            std::vector<std::pair<std::string_view, bool>> words; // each word, and whether a '<' follows it
            for (size_t word = 0; word < head.size();) {
                if (!IsWord(head[word])) {
                    ++word;
                    continue;
                }
                size_t past = word;
                while (past < head.size() && IsWord(head[past]))
                    ++past;
                const size_t next = SkipBlanks(head, past);
                words.emplace_back(head.substr(word, past - word), next < head.size() && head[next] == '<');
                word = past;
            }
            if (words.empty())
                continue;
            std::string_view name = words.back().first;
            if ((words[0].first == "class" || words[0].first == "struct") && words.size() > 1)
                name = words[1].first;
            else if (const auto taking = std::ranges::find_if(words, [](const auto& word) { return word.second; });
                     taking != words.end())
                name = taking->first;
            std::vector<std::string> own;
            for (size_t place = 0; place < names.size(); ++place) {
                const std::string& parameter = names[place];
                for (std::string_view kind : {"class", "typename"})
                    if (parameter.starts_with(kind) && parameter.size() > kind.size()) {
                        own.push_back(parameter.substr(kind.size(), parameter.find('=') - kind.size()));
                        parameters[own.back()] = {std::string(name), place};
                    }
            }
            // A member function among the function's parameters: `(Layer::*handler)(const Message&)`.
            if (code[end] != '(')
                continue;
            const std::string_view list = code.substr(end, PastClosing(code, end, '(', ')') - end);
            for (size_t pointer = list.find("::*"); pointer != std::string_view::npos;
                 pointer = list.find("::*", pointer + 3)) {
                size_t open = PastWord(list, SkipBlanks(list, pointer + 3));
                if (open >= list.size() || list[open] != ')')
                    continue;
                open = SkipBlanks(list, open + 1);
                if (open >= list.size() || list[open] != '(')
                    continue;
                const std::vector<std::string_view> taken = CallArguments(list, open);
                for (size_t place = 0; place < taken.size(); ++place)
                    for (const std::string& parameter : own)
                        if (!WordsAt(taken[place], parameter).empty())
                            deduced[parameter] = {std::string(name), place};
            }
        }
    }
    std::map<std::string, std::set<std::string>> standsFor;
    for (const auto& [parameter, use] : parameters) {
        const auto& [name, place] = use;
        for (std::string_view code : unit) {
            for (size_t at : WordsAt(code, name)) {
                const size_t open = at + name.size();
                if (open >= code.size() || code[open] != '<')
                    continue;
                const std::vector<std::string> arguments = TemplateArguments(code, open);
                if (place < arguments.size() && !parameters.contains(arguments[place]) && !arguments[place].empty())
                    standsFor[parameter].insert(Unqualified(arguments[place]));
            }
        }
    }
    for (const auto& [parameter, use] : deduced) {
        const auto& [name, place] = use;
        std::set<std::string> members; // each handed as `name(&Layer::Member)`
        for (std::string_view code : unit)
            for (size_t at : WordsAt(code, name)) {
                const size_t open = SkipBlanks(code, at + name.size());
                if (open >= code.size() || code[open] != '(')
                    continue;
                const size_t member = SkipBlanks(code, open + 1);
                if (member < code.size() && code[member] == '&')
                    members.insert(Unqualified(QualifiedName(code, SkipBlanks(code, member + 1))));
            }
        for (const std::string& member : members)
            for (std::string_view code : unit)
                for (size_t at : WordsAt(code, member)) {
                    const size_t open = at + member.size();
                    if (open >= code.size() || code[open] != '(')
                        continue;
                    const std::vector<std::string_view> taken = CallArguments(code, open);
                    if (place < taken.size())
                        if (const std::string type = ParameterType(taken[place]);
                            !type.empty() && !parameters.contains(type))
                            standsFor[parameter].insert(type);
                }
    }
    return standsFor;
}

/// Every message type whose name says it carries a tap or speaks of a cell or a thumbnail, published in a feature
/// folder and received in one, the same or another, or published by a shared widget or cell (`common/`, `ui/`) and
/// received in a feature folder or by another shared part; and every message type of whatever name that a shared
/// part publishes where it answers the press of a button or a choice on a widget (`PressHandlersIn`) and a feature
/// folder receives, or that a feature's part publishes there and its own folder receives, a template's type parameter
/// standing for each type that its header and source hand it (`TemplateParametersIn`): as "the
/// file that defines it: Type". The type is any struct or class, whatever its name ends in; it may be published by
/// value (`Publish(Type{...})`), as a template argument, as a value that the same file declares (`const Type
/// click{...}; ... Publish(click)`), or made in a part and handed to a helper (`publish(Type{model})`), on whichever
/// broker: the global one, the town's, or one that a helper hands out. It is received by `Receive<Type>` or by a
/// helper of the screen's own whose name has Receive or begins with While (`WhileActive<Type>`). A command that the
/// client's own layers beneath the features give as well (`app/`, `view/`), as closing the global menu's lists when
/// an error box comes up, is heard by every part that shows its state; a feature's press that gives it too is one
/// more sender of that command, not a tap carried to the screen that owns the part.
Findings TapsOverTheBroker(const std::vector<SourceFile>& files = SourceFiles())
{
    std::map<std::string, std::string> definedIn;
    std::map<std::string, std::string> anyDefinedIn;
    std::map<std::string, std::set<std::string>> publishedIn;
    std::map<std::string, std::set<std::string>> receivedIn;
    std::set<std::string> pressedInASharedPart;
    std::map<std::string, std::set<std::string>> pressedInAFeature;
    std::set<std::string> commandsOfTheClient;
    std::vector<std::pair<const SourceFile*, std::string>> parts;
    std::vector<std::string> codes;
    std::map<std::string, std::vector<std::string_view>> units; // a header and its source, by their path's stem
    codes.reserve(files.size());
    for (const SourceFile& file : files)
        codes.push_back(CodeOnly(file.text));
    for (size_t index = 0; index < files.size(); ++index)
        units[files[index].path.substr(0, files[index].path.rfind('.'))].push_back(codes[index]);
    std::map<std::string, std::map<std::string, std::set<std::string>>> parametersOf;
    for (const auto& [stem, unit] : units)
        parametersOf[stem] = TemplateParametersIn(unit);
    for (size_t index = 0; index < files.size(); ++index) {
        const SourceFile& file = files[index];
        const std::string& code = codes[index];
        const auto& parameters = parametersOf[file.path.substr(0, file.path.rfind('.'))];
        // A type parameter of the unit's templates stands for each type handed in its place.
        const auto types = [&](std::vector<std::string> named) {
            std::vector<std::string> all;
            for (std::string& type : named) {
                if (const auto standsFor = parameters.find(type); standsFor != parameters.end())
                    all.insert(all.end(), standsFor->second.begin(), standsFor->second.end());
                else
                    all.push_back(std::move(type));
            }
            return all;
        };
        for (std::string_view kind : {"struct", "class"}) {
            for (size_t at : WordsAt(code, kind)) {
                const size_t start = SkipBlanks(code, at + kind.size());
                const std::string_view name = QualifiedName(code, start);
                size_t next = SkipBlanks(code, start + name.size());
                if (code.compare(next, 5, "final") == 0)
                    next = SkipBlanks(code, next + 5);
                if (name.empty() || next >= code.size() || (code[next] != '{' && code[next] != ':'))
                    continue;
                anyDefinedIn.emplace(Unqualified(name), file.path);
                if (NamesATap(name) || NamesACell(name))
                    definedIn.emplace(std::string(name), file.path);
            }
        }
        if (FeatureFolder(file.path).empty() && !IsSharedPart(file.path)) {
            for (const std::string& type : PublishedTypes(code, 0, code.size()))
                commandsOfTheClient.insert(type);
            continue;
        }
        for (const std::string& type : types(PublishedTypes(code, 0, code.size())))
            publishedIn[type].insert(file.path);
        for (const auto& [begin, end] : PressHandlersIn(code))
            for (const std::string& type : types(PublishedTypes(code, begin, end))) {
                if (IsSharedPart(file.path))
                    pressedInASharedPart.insert(type);
                else
                    pressedInAFeature[type].insert(FeatureFolder(file.path));
            }
        for (size_t at = code.find('<'); at != std::string::npos; at = code.find('<', at + 1)) {
            size_t start = at;
            while (start > 0 && IsWord(code[start - 1]))
                --start;
            const std::string_view receiver = std::string_view(code).substr(start, at - start);
            if (receiver.find("Receive") != std::string_view::npos || receiver.starts_with("While"))
                for (const std::string& type : types({Unqualified(TemplateArgument(code, at))}))
                    receivedIn[type].insert(file.path);
        }
        parts.push_back({&file, code});
    }
    // A value of such a type made in a part counts as published there, whatever helper hands it to a broker
    // (`publish(PartySelectThumbnailMessage{model})`): `Type{...}` or `Type(...)`, but for its own definition.
    for (const auto& [file, code] : parts) {
        for (const auto& [type, definition] : definedIn) {
            const std::string name = Unqualified(type);
            for (size_t at : WordsAt(code, name)) {
                const size_t next = SkipBlanks(code, at + name.size());
                size_t before = at;
                while (before > 0 && std::isspace(static_cast<unsigned char>(code[before - 1])))
                    --before;
                // Its own constructors, declared or defined, and its head.
                const bool startsAStatement =
                    before == 0 || std::string_view("{;}").find(code[before - 1]) != std::string_view::npos;
                const bool isDefinition = (before > 0 && (code[before - 1] == ':' || code[before - 1] == '~')) ||
                                          (before >= 6 && code.compare(before - 6, 6, "struct") == 0) ||
                                          (before >= 5 && code.compare(before - 5, 5, "class") == 0) ||
                                          (startsAStatement && next < code.size() && code[next] == '(');
                if (next < code.size() && (code[next] == '{' || code[next] == '(') && !isDefinition) {
                    publishedIn[name].insert(file->path);
                    break;
                }
            }
        }
    }

    Findings found;
    for (const auto& [type, definition] : definedIn) {
        std::set<std::string> publishers;
        bool isFromASharedPart = false;
        for (const std::string& publisher : publishedIn[Unqualified(type)]) {
            if (IsSharedPart(publisher))
                isFromASharedPart = true;
            else
                publishers.insert(FeatureFolder(publisher));
        }
        for (const std::string& receiver : receivedIn[Unqualified(type)]) {
            const std::string folder = FeatureFolder(receiver);
            if ((isFromASharedPart && (!folder.empty() || IsSharedPart(receiver))) ||
                (!folder.empty() && !publishers.empty())) {
                found[definition + ": " + type] = 1;
                break;
            }
        }
    }
    for (const std::string& type : pressedInASharedPart) {
        const auto definition = anyDefinedIn.find(type);
        if (definition != anyDefinedIn.end() && std::ranges::any_of(receivedIn[type], [](const std::string& receiver) {
                return !FeatureFolder(receiver).empty();
            }))
            found[definition->second + ": " + type] = 1;
    }
    for (const auto& [type, folders] : pressedInAFeature) {
        if (commandsOfTheClient.contains(type))
            continue;
        const auto definition = anyDefinedIn.find(type);
        if (definition != anyDefinedIn.end() && std::ranges::any_of(receivedIn[type], [&](const std::string& receiver) {
                return folders.contains(FeatureFolder(receiver));
            }))
            found[definition->second + ": " + type] = 1;
    }
    return found;
}

TEST(Idioms, PartsReportTheirTapsOnTheirOwnStreams)
{
    ExpectWithinList("part_tap_messages.txt", TapsOverTheBroker(),
                     "carries a part's tap over the broker to a screen; let the part report it on its own stream "
                     "(OnCellTapped, ReportTap, OnCellAction)");
}

// Timers owned by a component's members.

/// Every `Lifetime` member of a class with a base, a component in practice, that its header or source hands to a timer
/// or a frame hook as its owner (`RunEvery(&ticks, ...)`, `MenuWiring::RunAt(ticks, ...)`), where no `OnDestroy` of
/// the two drops it (`ticks.DropAll()`), nor an `OnDisable`, which a component that goes is given first while it runs:
/// as "the file that declares it: member".
Findings TimersOwnedByMembers(const std::vector<SourceFile>& files = SourceFiles())
{
    // A header and its source, by their path without the extension.
    std::map<std::string, std::vector<const SourceFile*>> units;
    for (const SourceFile& file : files)
        units[file.path.substr(0, file.path.rfind('.'))].push_back(&file);

    Findings found;
    for (const auto& [stem, members] : units) {
        std::string unit;
        std::vector<std::pair<std::string, std::string>> declared; // file, member
        for (const SourceFile* file : members) {
            const std::string code = CodeOnly(file->text);
            unit += code + "\n";
            for (size_t at : WordsAt(code, "Lifetime")) {
                size_t name = SkipBlanks(code, at + 8);
                size_t end = name;
                while (end < code.size() && IsWord(code[end]))
                    ++end;
                if (end == name || SkipBlanks(code, end) >= code.size() || code[SkipBlanks(code, end)] != ';')
                    continue;
                // A member: the class or struct that it stands in, the nearest open brace before it, has a base.
                size_t open = at;
                for (int depth = 0; open-- > 0;) {
                    if (code[open] == '}')
                        ++depth;
                    else if (code[open] == '{' && depth-- == 0)
                        break;
                }
                if (open == std::string::npos)
                    continue;
                const size_t headStart = code.find_last_of(";{}", open - 1) + 1;
                const std::string_view heading = std::string_view(code).substr(headStart, open - headStart);
                const bool isClass = !WordsAt(heading, "class").empty() || !WordsAt(heading, "struct").empty();
                bool hasBase = false;
                for (size_t colon = heading.find(':'); isClass && colon != std::string_view::npos;
                     colon = heading.find(':', colon + 1)) {
                    if (heading.compare(colon, 2, "::") == 0)
                        ++colon;
                    else
                        hasBase = true;
                }
                if (hasBase)
                    declared.emplace_back(file->path, code.substr(name, end - name));
            }
        }
        for (const auto& [path, member] : declared) {
            bool ownsATimer = false;
            for (std::string_view timer :
                 {"RunAfter", "RunAfterSeen", "RunEvery", "RunAfterFrames", "RunNextFrame", "RunAt", "EveryFrame"})
                for (size_t at : WordsAt(unit, timer)) {
                    const size_t open = SkipBlanks(unit, at + timer.size());
                    if (open >= unit.size() || unit[open] != '(')
                        continue;
                    size_t first = SkipBlanks(unit, open + 1);
                    if (first < unit.size() && unit[first] == '&')
                        first = SkipBlanks(unit, first + 1);
                    const size_t after = SkipBlanks(unit, first + member.size());
                    if (unit.compare(first, member.size(), member) == 0 && after < unit.size() && unit[after] == ',' &&
                        !IsWord(unit[first + member.size()]))
                        ownsATimer = true;
                }
            if (!ownsATimer)
                continue;
            bool isDropped = false;
            for (std::string_view hook : {"OnDestroy", "OnDisable"})
                for (size_t at : WordsAt(unit, hook)) {
                    const std::optional<Definition> definition = DefinitionAt(unit, SkipBlanks(unit, at + hook.size()));
                    if (definition && definition->body.find(member + ".DropAll()") != std::string_view::npos)
                        isDropped = true;
                }
            if (!isDropped)
                ++found[path + ": " + member];
        }
    }
    return found;
}

TEST(Idioms, ComponentsDropTheirMembersTimersAsTheyGo)
{
    ExpectWithinList("member_timers.txt", TimersOwnedByMembers(),
                     "owns a timer by a member Lifetime that the component's OnDestroy does not drop; drop it there "
                     "(town/menu/gvg_time_notice.cpp)");
}

// Steps queued as closures.

/// Every queue of closures outside `engine/`, whose workers queue their jobs: a `std::deque`, `std::queue` or
/// `std::list` of `std::function`, or of a name that the same file gives one, as "file: container<element>".
Findings ClosureQueues(const std::vector<SourceFile>& files = SourceFiles())
{
    Findings found;
    for (const SourceFile& file : files) {
        if (file.path.starts_with("engine/") || file.text.find("std::function") == std::string::npos)
            continue;
        const std::string code = CodeOnly(file.text);
        std::set<std::string> closures = {"std::function"};
        for (size_t at : WordsAt(code, "using")) {
            const size_t name = SkipBlanks(code, at + 5);
            const std::string_view alias = QualifiedName(code, name);
            const size_t equals = SkipBlanks(code, name + alias.size());
            if (!alias.empty() && equals < code.size() && code[equals] == '=' &&
                code.compare(SkipBlanks(code, equals + 1), 14, "std::function<") == 0)
                closures.insert(std::string(alias));
        }
        for (std::string_view container : {"std::deque<", "std::queue<", "std::list<"}) {
            for (size_t at : WordsAt(code, container)) {
                const std::string element = TemplateArgument(code, at + container.size() - 1);
                const std::string head = element.substr(0, element.find('<'));
                if (closures.contains(head))
                    ++found[file.path + ": " + std::string(container) + element + ">"];
            }
        }
    }
    return found;
}

TEST(Idioms, StepsAreNoQueueOfClosures)
{
    ExpectWithinList("closure_queues.txt", ClosureQueues(),
                     "queues steps as closures; write them as one routine that awaits each answer (core/README.md)");
}

// Close handlers that pop whatever is on top.

/// Every handler of a dialog frame's close (`OnClosed`, `OnClosedDialog`) that pops the top view, by a director's
/// `Pop` or by `PopView`, as "file: the stream". A frame can close late, under a view that an answer opened meanwhile.
Findings ClosesThatPopTheTop(const std::vector<SourceFile>& files = SourceFiles())
{
    Findings found;
    for (const SourceFile& file : files) {
        if (file.text.find("OnClosed") == std::string::npos)
            continue;
        const std::string code = CodeOnly(file.text);
        for (std::string_view stream : {"OnClosed", "OnClosedDialog"}) {
            for (size_t at : WordsAt(code, stream)) {
                size_t next = at + stream.size();
                if (code.compare(next, 2, "()") == 0)
                    next += 2;
                if (code.compare(next, 11, ".Subscribe(") != 0)
                    continue;
                const size_t open = next + 10;
                const size_t past = PastClosing(code, open, '(', ')');
                const std::string_view handler = std::string_view(code).substr(open, past - open);
                if (handler.find(".Pop(") != std::string_view::npos || !WordsAt(handler, "PopView").empty())
                    ++found[file.path + ": " + std::string(stream)];
            }
        }
    }
    return found;
}

TEST(Idioms, AClosingFramePopsItsOwnView)
{
    const std::vector<SourceFile> dialogs = {
        {"town/shop/shop_dialogs.cpp", R"src(
dialog->OnClosed().Subscribe(this, [this] { Director().Pop(result); });
dialog->OnClosedDialog.Subscribe(this, [this] { PopView(); });
dialog->OnClosed().Subscribe(this, [this] { PopOwnView(result); });
// dialog->OnClosed().Subscribe(this, [this] { PopView(); });
)src"},
    };
    EXPECT_EQ(ClosesThatPopTheTop(dialogs), (Findings{
                                                {"town/shop/shop_dialogs.cpp: OnClosed", 1},
                                                {"town/shop/shop_dialogs.cpp: OnClosedDialog", 1},
                                            }));
    EXPECT_EQ(ClosesThatPopTheTop(), Findings{})
        << "a frame's close handler pops the top view; pop its own with PopOwnView, which waits under a view that an "
           "answer opened over it (view/view_layer.h)";
}

// Callbacks carried by messages and by views' arguments.

/// Every `std::function` in a header whose name ends in `suffix`, as "file: the name declared with it".
Findings CallbacksIn(std::string_view suffix, const std::vector<SourceFile>& files = SourceFiles())
{
    Findings found;
    constexpr std::string_view function = "std::function<";
    for (const SourceFile& file : files) {
        if (!file.path.ends_with(suffix) || file.text.find(function) == std::string::npos)
            continue;
        const std::string code = CodeOnly(file.text);
        for (size_t at : WordsAt(code, function)) {
            const size_t past = PastClosing(code, at + function.size() - 1, '<', '>');
            const size_t name = past == std::string::npos ? past : SkipBlanks(code, past);
            size_t end = name;
            while (end < code.size() && IsWord(code[end]))
                ++end;
            ++found[file.path + ": " + (end == name ? "std::function" : code.substr(name, end - name))];
        }
    }
    return found;
}

TEST(Idioms, MessagesCarryNoCallbacks)
{
    ExpectWithinList("message_callbacks.txt", CallbacksIn("_messages.h"),
                     "carries a callback in a message; let whoever acts hear it, or a message that answers it, on the "
                     "broker or its own stream");
}

TEST(Idioms, ArgumentsCarryNoCallbacks)
{
    ExpectWithinList("property_callbacks.txt", CallbacksIn("_properties.h"),
                     "carries a callback in a view's arguments; hear the answer with OnResult on the push, or what "
                     "happens while the view stays open on a stream of its arguments (view/README.md)");
}

// The rules themselves, on small sources: each finds its old form, however it is written, and not the new one, a
// comment or a string.

TEST(Idioms, RulesFindTheOldFormsOnly)
{
    const std::vector<SourceFile> screens = {
        {"town/shop/shop_layer.cpp", R"src(
void ShopLayer::OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result)
{
    if (const auto box = result.As<PopCommonDialogProperties>())
        Leave(); // result.As<NotACast>()
    const auto other = PropertiesAs<PopCoinProperties>(result);
    OnLayerResumeFrom(viewName, result);
    const char* text = "result->As<NotACast>()";
}
void ShopLayer::OnFinishResumeAnimationFrom(const std::string&, const Ref<Properties>& answer)
{
    answer->As<PopBoxProperties>();
}
void OnLayerResumeFrom(const std::string&, const Ref<Properties>&) override
{
    wallet.As<Wallet>();
}
void Setup()
{
    result.As<Outside>();
}
)src"},
        {"town/shop/shop_cells.cpp", R"src(
struct ClickShopCellMessage {
    int index;
};
struct OpenShopSelectMessage {};
struct ShopBannerDetailMessage {
    int id;
};
void ShopBanner::OnClickDetail() { TownBroker::Current()->Publish(ShopBannerDetailMessage{id}); }
void ShopCell::Wire() {
    button->OnClickUp().Subscribe(this, [this] { Broker::Publish(ClickShopCellMessage{index}); });
    scroll->Settings().OnCellUpdated().Subscribe(this, [](auto cell) {});
    pages[0]->OnCellUpdated()
        .Subscribe(this, [](auto cell) {});
    Broker::Publish(OpenShopSelectMessage{});
    const auto badges = ComponentLocator::Create<ShopBadgeManager>();
    const auto queue = ComponentLocator::Create<ViewLayerQueue>();
}
)src"},
        {"town/shop/shop_top_layer.cpp", R"src(
void ShopTopLayer::InitializeOnce() {
    town->Receive<ClickShopCellMessage>().Subscribe(this, [this](const auto& click) { Open(click.index); });
    town->Receive<OpenShopSelectMessage>().Subscribe(this, [this] { Open(0); });
    town->Receive<ShopBannerDetailMessage>().Subscribe(this, [this](const auto& banner) { Open(banner.id); });
}
)src"},
        {"town/party/party_layer.cpp", R"src(
void PartyLayer::OnLayerResumeFromForBatch(const Ref<Properties>& result)
{
    if (const auto sorted = result.As<ListDialogAnswer>())
        Refill();
}
void ConfirmModel::OnResumeFrom(const std::string& viewName, const Ref<Properties>& properties)
{
    PropertiesAs<TownMemoriaExitProperties>(properties);
}
void ErrorHandler::OnLayerResumeFrom(const LayerResumeFrom& message)
{
    if (message.Properties.As<PopCommonDialogProperties>() || message.As<NotTheAnswer>())
        Leave();
}
void HomeEvents::ResumeFrom(std::string_view viewName)
{
    result.As<Outside>();
}
)src"},
        {"town/deck/deck_layer.cpp", R"src(
bool TellsOfAChange(const Ref<Properties>& result)
{
    return result.As<SkillExitProperties>() != nullptr;
}
void Setup(const std::string& viewName, const Ref<Properties>& result)
{
    result.As<NotHandedOn>();
}
void DeckLayer::OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result)
{
    if (TellsOfAChange(result))
        Setup(viewName, deck);
}
void ProduceLayer::OnResume(const std::string& viewName, const Ref<Properties>& result)
{
    if (const auto skip = result.As<PopSkipProperties>())
        Skip(*skip);
}
void ProduceView::OnResume()
{
    deck.As<NotAnAnswer>();
}
void Movie::Play()
{
    Broker::Receive<LayerResumeFrom>().Subscribe(this, [this](const LayerResumeFrom& resume) {
        if (resume.Properties.As<PopDownloadProperties>())
            Finish();
    });
    Broker::Receive<ViewExit>().Subscribe(this, [this](const ViewExit& exit) { exit.Properties.As<NotTheAnswer>(); });
}
)src"},
        {"town/home/home_layer.cpp", "void Home() { Broker::Receive<ClickShopCellMessage>(); }"},
        {"common/thumbnails/card_thumbnails.cpp", R"src(
struct CardThumbnailCellMessage {};
struct CardRecellMessage {};
struct UpdateCardCellMessage {};
void CardThumbnail::OnWake() {
    button->OnClickUp().Subscribe(this, [] { TownBroker::PublishIfInTown(CardThumbnailCellMessage{}); });
    Broker::Publish(CardRecellMessage{});
    Broker::Publish(UpdateCardCellMessage{});
}
)src"},
        {"common/thumbnails/card_set.cpp", R"src(
struct CardAutoPickMessage {};
struct CardShownMessage { int Id = 0; };
struct CardTooltipMessage {};
struct CardRefreshedMessage {};
void CardSet::OnWake() {
    autoButton->OnClickUp().Subscribe(this, [] { TownBroker::PublishIfInTown(CardAutoPickMessage{}); });
    tipButton->OnClickUp().Subscribe(this, [] { Broker::Publish(CardTooltipMessage{}); });
    Broker::Publish(CardRefreshedMessage{});
}
void CardSet::OnClickShow() const { Broker::Publish(CardShownMessage{id}); }
)src"},
        {"common/widgets/tooltip.cpp", "void Tooltip::OnWake() { Broker::Receive<CardTooltipMessage>(); }"},
        {"town/party/party_cards.cpp", R"src(
void PartyCards::Wire() {
    WhileActive<CardThumbnailCellMessage>([this](const auto& card) { Open(card); });
    Broker::Receive<CardRecellMessage>();
    Broker::Receive<UpdateCardCellMessage>();
    WhileActive<CardAutoPickMessage>([this] { Pick(); });
    Broker::Receive<CardShownMessage>();
    Broker::Receive<CardRefreshedMessage>();
}
)src"},
        {"town/memoria/arcanum_cells.cpp", R"src(
struct ArcanumIconClickMessage { int Id = 0; };
void ArcanumIcon::OnClick() const { TownBroker::PublishIfInTown(ArcanumIconClickMessage{id}); }
)src"},
        {"town/member/library_layer.cpp", R"src(
void LibraryLayer::InitializeOnce() {
    town->Receive<ArcanumIconClickMessage>().Subscribe(this, [this](const auto& click) { Open(click.Id); });
}
)src"},
        {"common/widgets/boards/board.cpp", R"src(
struct BoardCardHoldOnceMessage { int Id = 0; };
struct BoardThumbnailEffectMessage { int Id = 0; };
struct BoardThumbnailTap { int Id = 0; };
struct BoardTurnLeft {};
void BoardCard::OnWake() {
    swipes->OnSwipeLeft().Subscribe(this, [] { Broker::Publish(BoardTurnLeft{}); });
    const BoardCardHoldOnceMessage held{id};
    holdButton->OnHoldOnce().Subscribe(this, [held] { TownBroker::PublishIfInTown(held); });
    const BoardThumbnailTap tap{id};
    button->OnClickUp().Subscribe(this, [this, tap] { tapped.Publish(tap); });
    Broker::Receive<BoardThumbnailEffectMessage>().Subscribe(this, [this] { Play(); });
}
)src"},
        {"common/widgets/lists/picker.cpp", R"src(
struct PickerSelectionChangeMessage {};
struct PickerSlotThumbnailMessage { int Slot = 0; };
void PickerCell::SetIsOn(bool isOn) { TownBroker::PublishIfInTown(PickerSelectionChangeMessage{}); }
void PickerSlot::OnWake() { button->OnClickUp().Subscribe(this, [] { Broker::Publish(PickerSlotThumbnailMessage{}); }); }
void Picker::OnWake() { town->Receive<PickerSelectionChangeMessage>().Subscribe(this, [this] { Refresh(); }); }
)src"},
        {"town/guild/board_layer.cpp", R"src(
void BoardLayer::InitializeOnce() {
    TownBroker::Current()->Receive<BoardCardHoldOnceMessage>().Subscribe(this, [this](const auto& held) {});
    Broker::Receive<BoardTurnLeft>().Subscribe(this, [this] { Turn(); });
    Broker::Publish(BoardThumbnailEffectMessage{card});
    town->Receive<PickerSlotThumbnailMessage>().Subscribe(this, [this](const auto& slot) {});
}
)src"},
        {"town/friend/friend_layer.cpp", R"src(
class FriendCellClick {
public:
    int Button = 0;
};
MessageBroker& Broker() { return TownBroker::CurrentOrGlobal(); }
void FriendCell::OnClickAction() { Broker().Publish(FriendCellClick{button}); }
void FriendMenu::OnWake() { Broker().Receive<FriendCellClick>().Subscribe(this, [this](const auto& click) {}); }
struct FriendThumbnailHeld {
    FriendThumbnailHeld(int id) : Id(id) {}
    int Id = 0;
};
FriendThumbnailHeld::FriendThumbnailHeld(int id) : Id(id) {}
void FriendThumbnail::OnWake()
{
    const auto publish = [](auto message) { TownBroker::PublishIfInTown(message); };
    button->OnHoldOnce().Subscribe(this, [publish] { publish(FriendThumbnailHeld{1}); });
}
void FriendMenu::OnEnable() { WhileActive<FriendThumbnailHeld>([this](const auto& held) {}); }
struct FriendThumbnailInitializeMessage { Handle<FriendThumbnail> Thumbnail; };
void FriendThumbnail::OnStart() { Broker().Publish(FriendThumbnailInitializeMessage{this}); }
void FriendMenu::InitializeOnce()
{
    Broker().Receive<FriendThumbnailInitializeMessage>().Subscribe(this, [this](const auto& started) {});
}
)src"},
        {"town/album/album_cells.cpp", R"src(
struct AlbumPhotoHeld { int Id = 0; };
struct AlbumRefreshMessage {};
void AlbumCell::OnWake()
{
    holdButton->OnHoldOnce().Subscribe(this, [this] { TownBroker::PublishIfInTown(AlbumPhotoHeld{id}); });
    TownBroker::PublishIfInTown(AlbumRefreshMessage{});
}
)src"},
        {"town/album/album_layer.cpp", R"src(
class AlbumLayer final : public ViewLayer {
    template <class Message>
    void On(void (AlbumLayer::* handler)(const Message&));
    void ShowInFull(const Orvel::AlbumPhotoHeld& held);
    void Refill(const AlbumRefreshMessage&);
};
template <class Message>
void AlbumLayer::On(void (AlbumLayer::*handler)(const Message&))
{
    TownBroker::Current()->Receive<Message>().Subscribe(this, [this, handler](const Message& message) {
        (this->*handler)(message);
    });
}
void AlbumLayer::InitializeOnce()
{
    On(&AlbumLayer::ShowInFull);
    On(&AlbumLayer::Refill);
    ShowInFull(shown);
}
)src"},
        {"town/raid/raid_tabs.h", R"src(
struct GroupTabChange {};
struct RaidRoundChange { int Round = 0; };
struct RaidSortChange {};
struct RaidBadgeMessage {};
struct RaidSlotTap { int Index = 0; };
template <class Status, class ChangeMessage>
class RaidTab : public Component {
    void OnWake() override;
};
class GroupTab final : public RaidTab<GroupStatus, GroupTabChange> {};
)src"},
        {"town/raid/raid_tabs.cpp", R"src(
template <class Status, class ChangeMessage>
void RaidTab<Status, ChangeMessage>::OnWake()
{
    group->OnUpdateSelectButton().Subscribe(this, [](const auto&) { TownBroker::PublishIfInTown(ChangeMessage{}); });
}
template <class Click>
void RaidSlot::Listen()
{
    button->OnClickUp().Subscribe(this, [this] { TownBroker::PublishIfInTown(Click{{index}}); });
}
void RaidSlot::OnWake() { Listen<RaidSlotTap>(); }
void RaidRounds::OnWake()
{
    rounds->OnUpdateSelectButton().Subscribe(this, [](auto button) { Broker::Publish(RaidRoundChange{button->Index}); });
    sortToggle->OnValueChanged().Subscribe(this, [](bool isOn) { Broker::Publish(RaidSortChange{}); });
}
void RaidRounds::OnSelect(int id) { Broker::Publish(RaidBadgeMessage{}); }
)src"},
        {"town/raid/raid_layer.cpp", R"src(
template <class Tap>
void RaidLayer::Hear() { town->Receive<Tap>().Subscribe(this, [this] { Open(); }); }
void RaidLayer::InitializeOnce()
{
    Hear<RaidSlotTap>();
    town->Receive<GroupTabChange>().Subscribe(this, [this] { Refill(); });
    town->Receive<RaidRoundChange>().Subscribe(this, [this] { Refill(); });
    Broker::Receive<RaidSortChange>().Subscribe(this, [this] { Refill(); });
    Broker::Receive<RaidBadgeMessage>().Subscribe(this, [this] { Refill(); });
}
)src"},
        {"messages/drawer_messages.h", R"src(
struct OpenDrawerMessage { bool IsOpen = false; };
struct DrawerRefreshMessage {};
)src"},
        {"app/boot/error_boxes.cpp",
         "void ErrorBoxes::Show() { Broker::Publish(OpenDrawerMessage{.IsOpen = false}); }"},
        {"town/menu/drawer.cpp", R"src(
void Drawer::OnClickClose() { Broker::Publish(OpenDrawerMessage{false}); }
void Drawer::OnClickRefresh() { Broker::Publish(DrawerRefreshMessage{}); }
void Drawer::OnWake()
{
    Broker::Receive<OpenDrawerMessage>().Subscribe(this, [this](const auto& open) { SetOpen(open.IsOpen); });
    Broker::Receive<DrawerRefreshMessage>().Subscribe(this, [this] { Refresh(); });
}
)src"},
        {"town/shop/shop_panes.h", R"src(
class ShopPane final : public Component {
    void OnDestroy() override;
    struct Row {
        int count = 0;
    };
    Handle<Text> remaining;
    Lifetime ticks;
    Lifetime tweens;
    Lifetime idle;
};
class ShopHook {
    Lifetime lifetime;
};
)src"},
        {"town/shop/shop_panes.cpp", R"src(
void ShopPane::Start()
{
    RunEvery(&ticks, 1, [this] { remaining->Set(Left()); });
    MenuWiring::RunAt(tweens, endAt, [this] { Close(); });
    const Lifetime waiting;
    RunAfter(waiting, 1, [] {});
    RunNextFrame(idle, [this] { Close(); });
}
void ShopPane::OnDestroy() { tweens.DropAll(); }
void ShopPane::OnDisable() { idle.DropAll(); }
ShopHook::ShopHook() { EveryFrame(lifetime, FramePhase::Update, [] {}); }
)src"},
        {"town/produce/produce_layer.h", R"src(
using Step = std::function<void()>;
std::deque<Step> steps;
std::queue<std::function<void(int)>> answers;
std::vector<std::function<void()>> listeners;
std::deque<Handle<Step>> handles;
)src"},
        {"engine/services/workers.cpp", "using Action = std::function<void()>; std::deque<Action> jobs;"},
        {"ui/scroll/infinite_grid_scroll.cpp", "settings.OnCellUpdated().Subscribe(this, bind);"},
        {"app/boot/bootstrap_director.cpp", "ComponentLocator::Create<ShopBadgeManager>();"},
        {"messages/shop_messages.h", R"src(
/// Says std::function<void()> Nothing here.
struct ShopClosedMessage {
    std::function<void(int)> OnClosed;
    const char* text = "std::function<void()> NotAMember";
};
)src"},
        {"town/shop/shop_model.h", "struct ShopModel { std::function<void()> onChange; };"},
        {"town/shop/shop_properties.h", R"src(
class ShopProperties : public Properties {
public:
    using Action = std::function<void()>;
    std::function<int(const Item&)> count;
};
)src"},
    }; // namespace
    EXPECT_EQ(ResumeCasts(screens),
              (Findings{
                  {"town/shop/shop_layer.cpp: OnFinishResumeAnimationFrom -> PopBoxProperties", 1},
                  {"town/shop/shop_layer.cpp: OnLayerResumeFrom -> PopCoinProperties", 1},
                  {"town/shop/shop_layer.cpp: OnLayerResumeFrom -> PopCommonDialogProperties", 1},
                  {"town/party/party_layer.cpp: OnLayerResumeFromForBatch -> ListDialogAnswer", 1},
                  {"town/party/party_layer.cpp: OnResumeFrom -> TownMemoriaExitProperties", 1},
                  {"town/party/party_layer.cpp: OnLayerResumeFrom -> PopCommonDialogProperties", 1},
                  {"town/deck/deck_layer.cpp: TellsOfAChange -> SkillExitProperties", 1},
                  {"town/deck/deck_layer.cpp: OnResume -> PopSkipProperties", 1},
                  {"town/deck/deck_layer.cpp: LayerResumeFrom handler -> PopDownloadProperties", 1},
              }));
    EXPECT_EQ(CellUpdateSubscriptions(screens), (Findings{
                                                    {"town/shop/shop_cells.cpp: pages[0]->OnCellUpdated()", 1},
                                                    {"town/shop/shop_cells.cpp: scroll->Settings().OnCellUpdated()", 1},
                                                }));
    EXPECT_EQ(CreatesOutsideTheOwners(screens), (Findings{{"town/shop/shop_cells.cpp: Create<ShopBadgeManager>", 1}}));
    EXPECT_EQ(TapsOverTheBroker(screens), (Findings{
                                              {"common/thumbnails/card_set.cpp: CardAutoPickMessage", 1},
                                              {"common/thumbnails/card_set.cpp: CardShownMessage", 1},
                                              {"common/thumbnails/card_thumbnails.cpp: CardThumbnailCellMessage", 1},
                                              {"common/widgets/boards/board.cpp: BoardCardHoldOnceMessage", 1},
                                              {"common/widgets/boards/board.cpp: BoardTurnLeft", 1},
                                              {"common/widgets/lists/picker.cpp: PickerSelectionChangeMessage", 1},
                                              {"common/widgets/lists/picker.cpp: PickerSlotThumbnailMessage", 1},
                                              {"messages/drawer_messages.h: DrawerRefreshMessage", 1},
                                              {"town/album/album_cells.cpp: AlbumPhotoHeld", 1},
                                              {"town/friend/friend_layer.cpp: FriendCellClick", 1},
                                              {"town/friend/friend_layer.cpp: FriendThumbnailHeld", 1},
                                              {"town/memoria/arcanum_cells.cpp: ArcanumIconClickMessage", 1},
                                              {"town/raid/raid_tabs.h: GroupTabChange", 1},
                                              {"town/raid/raid_tabs.h: RaidRoundChange", 1},
                                              {"town/raid/raid_tabs.h: RaidSlotTap", 1},
                                              {"town/raid/raid_tabs.h: RaidSortChange", 1},
                                              {"town/shop/shop_cells.cpp: ClickShopCellMessage", 1},
                                              {"town/shop/shop_cells.cpp: ShopBannerDetailMessage", 1},
                                          }));
    EXPECT_EQ(TimersOwnedByMembers(screens), (Findings{{"town/shop/shop_panes.h: ticks", 1}}));
    EXPECT_EQ(ClosureQueues(screens), (Findings{
                                          {"town/produce/produce_layer.h: std::deque<Step>", 1},
                                          {"town/produce/produce_layer.h: std::queue<std::function<void(int)>>", 1},
                                      }));
    EXPECT_EQ(CallbacksIn("_messages.h", screens), (Findings{{"messages/shop_messages.h: OnClosed", 1}}));
    EXPECT_EQ(CallbacksIn("_properties.h", screens), (Findings{
                                                         {"town/shop/shop_properties.h: count", 1},
                                                         {"town/shop/shop_properties.h: std::function", 1},
                                                     }));
} // namespace Orvel

} // namespace
} // namespace Orvel
