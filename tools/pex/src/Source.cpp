// The declaration subset of script source, parsed into the compiled-script model.

#include <algorithm>
#include <array>
#include <cctype>

#include <fmt/format.h>

#include "pex/Pex.h"

namespace pex {
namespace {

struct Token
{
    enum class Kind
    {
        kWord,
        kOpen,  // (
        kClose, // )
        kComma,
        kBrackets, // []
        kDoc,      // { ... }
    };

    Kind kind;
    // Punctuation keeps its own spelling here so that errors can quote it; a kDoc token holds the
    // trimmed text without its braces.
    std::string text;
    std::size_t line;
};

// One logical line: the tokens up to an end of line that is not continued.
struct Statement
{
    std::vector<Token> tokens;
    std::size_t line{0};
};

bool IsWordStart(char a_c) noexcept
{
    // isalpha is undefined for most negative values, and char may be signed, so a byte such as
    // 0xC3 has to become 195 first.
    return std::isalpha(static_cast<unsigned char>(a_c)) || a_c == '_';
}

bool IsWordChar(char a_c) noexcept
{
    // ':' joins the parts of a namespaced script name
    return std::isalnum(static_cast<unsigned char>(a_c)) || a_c == '_' || a_c == ':';
}

// Drops blanks at both ends and every '\r' in between, so a doc text gives the same model from
// files with CRLF and LF line ends: " a\r\n b " becomes "a\n b".
std::string Trim(std::string_view a_text)
{
    const auto blank = [](char a_c) { return a_c == ' ' || a_c == '\t' || a_c == '\r' || a_c == '\n'; };
    while (!a_text.empty() && blank(a_text.front())) {
        a_text.remove_prefix(1);
    }
    while (!a_text.empty() && blank(a_text.back())) {
        a_text.remove_suffix(1);
    }
    std::string out;
    out.reserve(a_text.size());
    for (const char c : a_text) {
        if (c != '\r') {
            out.push_back(c);
        }
    }
    return out;
}

// Cuts the text into statements in one pass. pos_ and line_ move together: each branch that passes
// a '\n' counts it, otherwise later errors would name the wrong line. An object serves one Run,
// and the text and file name must outlive it because only views are kept.
class Lexer
{
public:
    Lexer(std::string_view a_text, std::string_view a_file) : text_(a_text), file_(a_file) {}

    // The statements, or the first error.
    Result<std::vector<Statement>> Run()
    {
        std::vector<Statement> statements;
        Statement current;
        // Empty statements are dropped, so blank and comment-only lines leave no trace and a { }
        // below them still counts as following the declaration.
        const auto finish = [&] {
            if (!current.tokens.empty()) {
                statements.push_back(std::move(current));
            }
            current = Statement{};
        };
        const auto add = [&](Token::Kind a_kind, std::string a_text, std::size_t a_line) {
            if (current.tokens.empty()) {
                current.line = a_line;
            }
            current.tokens.push_back({a_kind, std::move(a_text), a_line});
        };

        if (text_.starts_with("\xEF\xBB\xBF")) {
            pos_ = 3; // the byte-order mark some editors write
        }
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
                // A line end reached here closes the statement even between parentheses, so a long
                // parameter list is continued with '\'.
                finish();
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++pos_;
            } else if (c == ';') {
                // The line end after a line comment is still unread and closes the statement next;
                // a block comment swallows its own line ends, so the statement goes on behind it.
                if (!SkipComment()) {
                    return Fail("unterminated ;/ comment");
                }
            } else if (c == '\\') {
                // a continued line: only blanks or a comment may follow on this line
                ++pos_;
                while (pos_ < text_.size() &&
                       (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r')) {
                    ++pos_;
                }
                // Only a line comment is skipped. A ;/ block stays unread and the next test
                // rejects it.
                if (pos_ < text_.size() && text_[pos_] == ';' && text_.compare(pos_, 2, ";/") != 0) {
                    SkipComment();
                }
                if (pos_ < text_.size() && text_[pos_] != '\n') {
                    return Fail("'\\' continues a line only at its end");
                }
                // The line end is consumed without finish(), which is what joins the two lines. At
                // the end of the text there is nothing to join and the statement just ends.
                if (pos_ < text_.size()) {
                    ++line_;
                    ++pos_;
                }
            } else if (c == '{') {
                const std::size_t line = line_;
                // The first '}' ends the text; braces do not nest.
                const std::size_t end = text_.find('}', pos_);
                if (end == std::string_view::npos) {
                    return Fail("unterminated { comment");
                }
                const std::string_view body = text_.substr(pos_ + 1, end - pos_ - 1);
                for (const char b : body) {
                    line_ += b == '\n' ? 1 : 0;
                }
                add(Token::Kind::kDoc, Trim(body), line);
                pos_ = end + 1;
            } else if (c == '(') {
                add(Token::Kind::kOpen, "(", line_);
                ++pos_;
            } else if (c == ')') {
                add(Token::Kind::kClose, ")", line_);
                ++pos_;
            } else if (c == ',') {
                add(Token::Kind::kComma, ",", line_);
                ++pos_;
            } else if (c == '[') {
                if (text_.compare(pos_, 2, "[]") != 0) {
                    return Fail("'[' must be followed by ']'");
                }
                add(Token::Kind::kBrackets, "[]", line_);
                pos_ += 2;
            } else if (IsWordStart(c)) {
                const std::size_t start = pos_;
                while (pos_ < text_.size() && IsWordChar(text_[pos_])) {
                    ++pos_;
                }
                add(Token::Kind::kWord, std::string(text_.substr(start, pos_ - start)), line_);
            } else {
                const auto shown = std::isprint(static_cast<unsigned char>(c))
                                       ? fmt::format("'{}'", c)
                                       : fmt::format("byte 0x{:02X}", static_cast<unsigned char>(c));
                return Fail(fmt::format("unexpected {}", shown));
            }
        }
        finish();
        return statements;
    }

private:
    // At ';': a line comment (up to, not including, the end of line) or a ;/ ... /; block.
    bool SkipComment()
    {
        if (text_.compare(pos_, 2, ";/") == 0) {
            // The search starts behind ";/", since in ";/;" the slash would otherwise both open
            // and close the comment.
            const std::size_t end = text_.find("/;", pos_ + 2);
            if (end == std::string_view::npos) {
                return false;
            }
            for (std::size_t i = pos_; i < end; ++i) {
                line_ += text_[i] == '\n' ? 1 : 0;
            }
            pos_ = end + 2;
            return true;
        }
        const std::size_t end = text_.find('\n', pos_);
        pos_ = end == std::string_view::npos ? text_.size() : end;
        return true;
    }

    // For an unterminated comment or brace line_ still stands at the opening line, because both
    // searches fail before any line is counted.
    Result<std::vector<Statement>> Fail(std::string_view a_reason) const
    {
        return Result<std::vector<Statement>>::Failure(fmt::format("{}:{}: {}", file_, line_, a_reason));
    }

    std::string_view text_;
    std::string_view file_;
    std::size_t pos_{0};
    std::size_t line_{1};
};

constexpr std::array kBuiltinTypes{"bool", "int", "float", "string", "var"};

std::string TypeName(std::string_view a_word)
{
    for (const char* builtin : kBuiltinTypes) {
        if (EqualsNoCase(a_word, builtin)) {
            return builtin;
        }
    }
    return std::string(a_word);
}

// Turns the statements into one script object with one default state. tokens_ is the current
// statement and next_ the cursor in it; the helpers move next_ only on a match. Those that return
// false through Error() leave the reason in error_, while Keyword and Accept return false silently
// so that another form can be tried. The options are kept by reference and must outlive the
// parser.
class Parser
{
public:
    explicit Parser(const SourceOptions& a_options) : options_(a_options) {}

    Result<Script> Run(std::vector<Statement> a_statements)
    {
        Script script;
        script.header = {options_.compileTime, options_.sourceFileName, options_.userName,
                         options_.machineName};
        script.userFlags = StandardUserFlags();
        std::string* lastDoc = nullptr; // doc of the declaration just read, while a { } may still follow

        for (auto& statement : a_statements) {
            // a { } inside or right after a declaration is its doc text; anywhere else a comment
            std::vector<Token> tokens;
            std::optional<std::string> doc;
            for (auto& token : statement.tokens) {
                if (token.kind == Token::Kind::kDoc) {
                    if (!doc) {
                        doc = std::move(token.text);
                    }
                } else {
                    tokens.push_back(std::move(token));
                }
            }
            // A line of nothing but { }. It fills the doc of the previous declaration only while
            // that is empty, and clearing lastDoc makes a second such line a plain comment, as is
            // one ahead of the ScriptName line.
            if (tokens.empty()) {
                if (doc && lastDoc && lastDoc->empty()) {
                    *lastDoc = std::move(*doc);
                }
                lastDoc = nullptr;
                continue;
            }
            line_ = statement.line;
            tokens_ = std::move(tokens);
            next_ = 0;

            if (script.objects.empty()) {
                if (!Keyword("ScriptName")) {
                    return Fail("a script starts with its ScriptName line");
                }
                Object object;
                if (!ParseScriptName(object)) {
                    return Failure();
                }
                script.objects.push_back(std::move(object));
                // The only state, with the empty name; the functions below go into it, and
                // FindFunction looks there by default.
                script.objects.back().states.push_back(State{});
                lastDoc = &script.objects.back().doc;
            } else {
                Function function;
                if (!ParseFunction(function)) {
                    return Failure();
                }
                auto& functions = script.objects.back().states.back().functions;
                // Names that differ only in case collide too, because FindFunction ignores case
                // and would never reach the second.
                for (const auto& other : functions) {
                    if (EqualsNoCase(other.name, function.name)) {
                        return Fail(fmt::format("function {} is declared twice", function.name));
                    }
                }
                functions.push_back(std::move(function));
                // Points into the vector, so it has to be taken again after each push_back, which
                // may move the elements.
                lastDoc = &functions.back().doc;
            }
            // Text inside the declaration wins: lastDoc is cleared, and a { } on the next line is
            // a comment.
            if (doc) {
                *lastDoc = std::move(*doc);
                lastDoc = nullptr;
            }
        }
        // Reached when the text holds nothing but blanks, comments and { } lines, so there is no
        // line to name.
        if (script.objects.empty()) {
            return Result<Script>::Failure(fmt::format("{}: no ScriptName line", options_.sourceFileName));
        }
        return script;
    }

private:
    bool ParseScriptName(Object& a_object)
    {
        if (!Name("a script name", a_object.name)) {
            return false;
        }
        if (Keyword("Extends")) {
            if (!Name("a parent script name", a_object.parent)) {
                return false;
            }
        } else if (!EqualsNoCase(a_object.name, kRootScript)) {
            // every script but the root derives from it, named or not
            a_object.parent = kRootScript;
        }
        while (next_ < tokens_.size()) {
            const Token& flag = tokens_[next_];
            if (flag.kind != Token::Kind::kWord) {
                return Error(fmt::format("unexpected '{}' on the ScriptName line", flag.text));
            }
            ++next_;
            if (EqualsNoCase(flag.text, "Native")) {
                continue;
            }
            if (EqualsNoCase(flag.text, "Const")) {
                a_object.isConst = true;
                continue;
            }
            // With "Hidden Mandatory" the bits 0 and 5 give 1 | 32 = 33.
            if (!UserFlagBit(flag.text, a_object.userFlags)) {
                return Error(fmt::format("unknown script flag {}", flag.text));
            }
        }
        return true;
    }

    bool ParseFunction(Function& a_function)
    {
        // Tested before a type is tried, because "Function" is also a plain word and would be
        // taken as the type. Without a type, returnType keeps its "none".
        if (!Keyword("Function")) {
            if (!Type(a_function.returnType)) {
                return false;
            }
            if (!Keyword("Function")) {
                // The type is already consumed. A '(' anywhere suggests a misspelled declaration:
                // "Int Funtion F()" reports "expected Function, found 'Funtion'". Without one the
                // statement is of another kind, as in "Import Game", and is quoted by its first
                // two words.
                const bool declaration =
                    std::any_of(tokens_.begin(), tokens_.end(),
                                [](const Token& a_token) { return a_token.kind == Token::Kind::kOpen; });
                return declaration ? Error(fmt::format("expected Function{}", Found()))
                                   : Error(fmt::format("unsupported statement '{}': only native function "
                                                       "declarations are read",
                                                       Opening()));
            }
        }
        if (!Name("a function name", a_function.name) ||
            !Expect(Token::Kind::kOpen, "'(' after the function name")) {
            return false;
        }
        // "()" skips the loop. After a comma another parameter must follow: "(Int a,)" fails with
        // "expected a type, found ')'".
        if (!Accept(Token::Kind::kClose)) {
            do {
                Parameter param;
                if (!Type(param.type) || !Name("a parameter name", param.name)) {
                    return false;
                }
                for (const auto& other : a_function.params) {
                    if (EqualsNoCase(other.name, param.name)) {
                        return Error(
                            fmt::format("parameter {} of {} is declared twice", param.name, a_function.name));
                    }
                }
                a_function.params.push_back(std::move(param));
            } while (Accept(Token::Kind::kComma));
            if (!Expect(Token::Kind::kClose, "',' or ')' after a parameter")) {
                return false;
            }
        }
        // The flags may come in any order and repeat, since each only sets a bit; "Global Native"
        // gives 1 | 2 = 3.
        while (next_ < tokens_.size()) {
            const Token& flag = tokens_[next_];
            if (flag.kind != Token::Kind::kWord) {
                return Error(
                    fmt::format("unexpected '{}' after the parameters of {}", flag.text, a_function.name));
            }
            ++next_;
            if (EqualsNoCase(flag.text, "Global")) {
                a_function.flags |= kFunctionGlobal;
            } else if (EqualsNoCase(flag.text, "Native")) {
                a_function.flags |= kFunctionNative;
            } else if (!UserFlagBit(flag.text, a_function.userFlags)) {
                return Error(fmt::format("unknown function flag {}", flag.text));
            }
        }
        // Global is not required here; SignatureMismatch is what reports its absence.
        if (!a_function.IsNative()) {
            return Error(
                fmt::format("function {} is not Native: only native declarations are read", a_function.name));
        }
        return true;
    }

    bool UserFlagBit(std::string_view a_word, std::uint32_t& a_flags) const
    {
        for (const auto& flag : StandardUserFlags()) {
            if (EqualsNoCase(flag.name, a_word)) {
                a_flags |= std::uint32_t{1} << flag.bit;
                return true;
            }
        }
        return false;
    }

    // A built-in name is put in lower case before the brackets are added, so "String[]" and
    // "STRING []" both give "string[]". Just one pair is taken; "int[][] a" fails at the parameter
    // name.
    bool Type(std::string& a_out)
    {
        std::string word;
        if (!Name("a type", word)) {
            return false;
        }
        a_out = TypeName(word);
        if (Accept(Token::Kind::kBrackets)) {
            a_out += "[]";
        }
        return true;
    }

    // Any word passes, also "Native" or "Function", as no name is reserved. On failure a_out is
    // left untouched.
    bool Name(std::string_view a_what, std::string& a_out)
    {
        if (next_ >= tokens_.size() || tokens_[next_].kind != Token::Kind::kWord) {
            return Error(fmt::format("expected {}{}", a_what, Found()));
        }
        a_out = tokens_[next_++].text;
        return true;
    }

    bool Keyword(std::string_view a_word)
    {
        if (next_ < tokens_.size() && tokens_[next_].kind == Token::Kind::kWord &&
            EqualsNoCase(tokens_[next_].text, a_word)) {
            ++next_;
            return true;
        }
        return false;
    }

    bool Accept(Token::Kind a_kind)
    {
        if (next_ < tokens_.size() && tokens_[next_].kind == a_kind) {
            ++next_;
            return true;
        }
        return false;
    }

    bool Expect(Token::Kind a_kind, std::string_view a_what)
    {
        // Error() returns false, so the result is true only when the token was there; Found() then
        // describes the token at the unmoved cursor.
        return Accept(a_kind) || Error(fmt::format("expected {}{}", a_what, Found()));
    }

    // The first two words of the statement, to name what it is.
    std::string Opening() const
    {
        std::string out = tokens_[0].text;
        if (tokens_.size() > 1 && tokens_[1].kind == Token::Kind::kWord) {
            out += ' ' + tokens_[1].text;
        }
        return out;
    }

    std::string Found() const
    {
        return next_ < tokens_.size() ? fmt::format(", found '{}'", tokens_[next_].text)
                                      : std::string(" at the end");
    }

    bool Error(std::string a_reason)
    {
        // With tokens left the error names the line of the next one, which matters in a continued
        // declaration; at the end it falls back to the statement's first line. The false result
        // lets callers write return Error(...).
        const std::size_t line = next_ < tokens_.size() ? tokens_[next_].line : line_;
        error_ = fmt::format("{}:{}: {}", options_.sourceFileName, line, a_reason);
        return false;
    }

    Result<Script> Fail(std::string a_reason)
    {
        Error(std::move(a_reason));
        return Failure();
    }

    Result<Script> Failure() const { return Result<Script>::Failure(error_); }

    const SourceOptions& options_;
    std::vector<Token> tokens_;
    std::size_t next_{0};
    std::size_t line_{0};
    std::string error_;
};

} // namespace

Result<Script> ParseSource(std::string_view a_text, const SourceOptions& a_options)
{
    // The whole text is cut into tokens before any parsing, so a stray character near the end is
    // reported ahead of a wrong declaration at the top.
    auto statements = Lexer(a_text, a_options.sourceFileName).Run();
    if (!statements) {
        return Result<Script>::Failure(statements.error());
    }
    return Parser(a_options).Run(std::move(*statements));
}

} // namespace pex
