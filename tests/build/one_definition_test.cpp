/*
 * Finds classes that two files under `src/` define by the same qualified name. `Code` first blanks
 * the text that could hold misleading braces or keywords, `Tokens` cuts the rest into words and
 * punctuation, and `DefinedClasses` walks the tokens with a stack of open scopes to build the
 * names. One test pins that scan on small sources; the other runs it over the tree and maps each
 * name to the files that define it.
 */
#include "base/io/files.h"
#include "tests/build/source_lists.h"
#include "tests/support/directories.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace Orvel {
namespace {

bool IsWordStart(char c)
{
    // `std::isalpha` is undefined for negative values other than EOF, which a non-ASCII byte can
    // be where `char` is signed.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

/// The source with its comments, literals and preprocessor lines blanked, so that what is left is declarations.
std::string Code(std::string_view source)
{
    std::string code;
    code.reserve(source.size());
    size_t i = 0;
    const auto skipTo = [&](std::string_view end, size_t from) {
        const size_t found = source.find(end, from);
        i = found == std::string_view::npos ? source.size() : found + end.size();
    };
    while (i < source.size()) {
        const char c = source[i];
        const bool afterWord = i > 0 && IsWord(source[i - 1]);
        if (source.substr(i, 2) == "//") {
            skipTo("\n", i);
            // Puts back the newline that was skipped with the comment, since the `#` check below
            // needs it to see that a directive starts its line.
            code += '\n';
        } else if (source.substr(i, 2) == "/*") {
            skipTo("*/", i + 2);
            code += ' ';
        } else if (c == 'R' && !afterWord && source.substr(i + 1, 1) == "\"") {
            const size_t open = source.find('(', i);
            // The delimiter is part of the end mark: `R"x(` closes only at `)x"`, so plain quotes
            // inside do not end the literal.
            const std::string end = ")" + std::string(source.substr(i + 2, open - i - 2)) + "\"";
            skipTo(end, open);
            code += "\"\"";
        } else if (c == '"' || (c == '\'' && !afterWord)) {
            // A `'` right after a word character, as in `1'000`, separates digits and does not get
            // here. A backslash takes the next character with it, so `\"` does not close the
            // string.
            size_t j = i + 1;
            while (j < source.size() && source[j] != c)
                j += source[j] == '\\' ? 2 : 1;
            i = j + 1;
            // Only blanks may stand before the `#` on its line. While `code` holds no newline and
            // nothing but blanks, both sides are npos and the test still holds.
            code += "\"\"";
        } else if (c == '#' && code.find_last_not_of(" \t") == (code.empty() ? std::string::npos : code.rfind('\n'))) {
            // A directive runs to the first line end that no backslash continues.
            size_t end = i;
            while ((end = source.find('\n', end)) != std::string_view::npos && source[end - 1] == '\\')
                ++end;
            // Stops on the newline, not past it, so that it is copied next and a directive on the
            // following line is recognised too.
            i = end == std::string_view::npos ? source.size() : end;
        } else {
            code += c;
            ++i;
        }
    }
    return code;
}

std::vector<std::string> Tokens(const std::string& code)
{
    std::vector<std::string> tokens;
    for (size_t i = 0; i < code.size();) {
        if (std::isspace(static_cast<unsigned char>(code[i]))) {
            ++i;
        } else if (IsWordStart(code[i])) {
            const size_t start = i;
            while (i < code.size() && IsWord(code[i]))
                ++i;
            tokens.push_back(code.substr(start, i - start));
        } else if (code.compare(i, 2, "::") == 0) {
            tokens.emplace_back("::");
            i += 2;
        } else {
            // `>>` becomes two `>` tokens, so nested template arguments close one level at a time.
            tokens.emplace_back(1, code[i++]);
        }
    }
    return tokens;
}

/// The classes, structs and unions that a source defines (with a body or a base), by qualified name. Those in a
/// `namespace { }` or a function's body are left out, since no other file can name them.
std::vector<std::string> DefinedClasses(std::string_view source)
{
    const std::vector<std::string> tokens = Tokens(Code(source));
    const auto isName = [&](size_t i) { return i < tokens.size() && IsWordStart(tokens[i][0]); };
    const auto is = [&](size_t i, std::string_view token) { return i < tokens.size() && tokens[i] == token; };
    // Past the bracket that closes the one at `i`.
    const auto skipBalanced = [&](size_t i, std::string_view open, std::string_view close) {
        // For `[[nodiscard]]` the depth runs 1, 2, 1, 0. A `;` or `{` met first ends the scan on
        // that token, so an unclosed `<` cannot swallow the rest of the file.
        for (int depth = 0; i < tokens.size(); ++i) {
            if (tokens[i] == open)
                ++depth;
            else if (tokens[i] == close && --depth == 0)
                return i + 1;
            else if (tokens[i] == ";" || tokens[i] == "{")
                return i;
        }
        return i;
    };

    struct Scope {
        std::string name;
        bool isHidden;
    };
    // Holds one entry for each open brace, so that a `}` drops the scope it closes.
    std::vector<Scope> scopes;
    // The class whose header has been read but whose `{` is still to come.
    std::optional<std::string> classBody;
    std::vector<std::string> defined;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        if (token == "namespace") {
            std::string name;
            size_t j = i + 1;
            for (; isName(j) || is(j, "::"); ++j)
                if (tokens[j] != "inline")
                    name += tokens[j];
            if (is(j, "{")) {
                scopes.push_back({name, name.empty()});
                // The loop moves on past this brace; otherwise it would be pushed again, as a
                // hidden scope.
                i = j;
            }
        } else if ((token == "class" || token == "struct" || token == "union") && !(i > 0 && is(i - 1, "enum"))) {
            size_t j = i + 1;
            while (is(j, "["))
                j = skipBalanced(j, "[", "]");
            std::string name;
            // A word before the name, such as an export macro, gives way to the name.
            while (isName(j) && tokens[j] != "final") {
                name = tokens[j++];
                for (; is(j, "::") && isName(j + 1); j += 2)
                    name += "::" + tokens[j + 1];
                if (is(j, "<")) {
                    const size_t end = skipBalanced(j, "<", ">");
                    // The arguments stay in the name, so specialisations for different types count
                    // as different classes.
                    for (; j < end; ++j)
                        name += tokens[j];
                }
                if (is(j, "final"))
                    ++j;
            }
            // Forward declarations, `friend class D;`, template parameters and `struct H* h` end
            // here, as neither a body nor a base follows the name.
            if (name.empty() || !(is(j, "{") || is(j, ":")))
                continue;
            if (std::ranges::none_of(scopes, &Scope::isHidden)) {
                std::string qualified;
                for (const Scope& scope : scopes)
                    qualified += scope.name + "::";
                // `Inner` inside `Outer` inside `Orvel` gives `Orvel::Outer::Inner`.
                defined.push_back(qualified + name);
            }
            classBody = name;
            // Resumes at the `{` or `:`, so that the brace branch below opens the class's scope.
            i = j - 1;
        } else if (token == "{") {
            // A brace that no class header announced, such as a function body, a lambda or the
            // `{0}` of `int x{0}`, hides what it encloses until it closes.
            scopes.push_back(classBody ? Scope{*classBody, false} : Scope{"", true});
            classBody.reset();
        } else if (token == "}" && !scopes.empty()) {
            scopes.pop_back();
        } else if (token == ";") {
            // A name still waiting at a `;` got no body; kept, it would be given to the next
            // unrelated brace.
            classBody.reset();
        }
    }
    return defined;
}

TEST(OneDefinition, TheScanFindsWhatOtherFilesCouldNameAndNothingElse)
{
    // Names are expected in the order their headers appear, an outer class before its inner ones.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"namespace Orvel { struct A {}; class B final : public A {}; struct C; friend class D; }",
         {"Orvel::A", "Orvel::B"}},
        {"namespace Orvel::Guild { namespace { struct Hidden {}; } struct [[nodiscard]] Shown {}; }",
         {"Orvel::Guild::Shown"}},
        {"namespace Orvel { struct Outer { struct Inner { int x{0}; }; }; void F() { struct Local {}; } }",
         {"Orvel::Outer", "Orvel::Outer::Inner"}},
        {"struct Orvel::Outer::Late : Base<int> {};", {"Orvel::Outer::Late"}},
        {"template <class T, class = void> struct Pair {}; template <> struct fmt::formatter<Orvel::Date> : B {};",
         {"Pair", "fmt::formatter<Orvel::Date>"}},
        {"enum class Mode { A }; const auto f = [] { struct InLambda {}; }; void G(struct H* h);", {}},
        {"// struct Commented {}\n/* struct Blocked {} */ const char* s = \"struct Quoted {\";\n"
         "#define MAKE struct Macro { \\\n }\nauto r = R\"x(struct Raw {)x\"; char c = '{'; struct After {};",
         {"After"}},
    };
    for (const auto& [source, defined] : cases)
        EXPECT_EQ(DefinedClasses(source), defined) << source;
}

TEST(OneDefinition, NoQualifiedClassIsDefinedInTwoFiles)
{
    // A set counts each file once, so definitions in both the `#if` and `#else` branches of one
    // file, which the scan sees alike, do not fail the test.
    std::map<std::string, std::set<std::string>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceDirectory() / "src")) {
        const std::filesystem::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp"))
            continue;
        const std::string relative = std::filesystem::relative(path, SourceDirectory() / "src").string();
        for (const std::string& name : DefinedClasses(ReadFile(path)))
            files[name].insert(relative);
    }
    for (const auto& [name, where] : files)
        EXPECT_EQ(where.size(), 1u)
            << name << " is defined in " << testing::PrintToString(where)
            << ": the linker keeps either. Merge the two, or give each its feature's namespace.";
    EXPECT_GT(files.size(), 3000u) << "the sources were not read";
}

} // namespace
} // namespace Orvel
