#pragma once

// Compiled scripts (.pex) of the game: the model, a reader and a writer, and a parser of the
// declaration-only subset of script source (.psc) that native scripts use.
//
// The model holds texts; the writer builds the string table itself (in order of first use), so
// writing a script that was read gives the same bytes as writing the original model.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pex {

inline constexpr std::uint32_t kMagic = 0xFA57C0DE;
inline constexpr std::uint8_t kMajorVersion = 3;
inline constexpr std::uint8_t kMinorVersion = 12;
inline constexpr std::uint16_t kGameID = 4;

// The script every other script derives from; the compiler writes it as the parent of a script
// that names none.
inline constexpr std::string_view kRootScript = "ScriptObject";

// Bits of Function::flags.
inline constexpr std::uint8_t kFunctionGlobal = 1 << 0;
inline constexpr std::uint8_t kFunctionNative = 1 << 1;

// Script names, types included, compare case-insensitively (ASCII).
bool EqualsNoCase(std::string_view a_left, std::string_view a_right) noexcept;

// A value or the reason there is none.
template <class T> class Result
{
public:
    Result(T a_value) : value_(std::move(a_value)) {}
    static Result Failure(std::string a_reason)
    {
        Result result;
        result.error_ = std::move(a_reason);
        return result;
    }

    explicit operator bool() const noexcept { return value_.has_value(); }
    const T& operator*() const& { return *value_; }
    T& operator*() & { return *value_; }
    T&& operator*() && { return std::move(*value_); }
    const T* operator->() const { return &*value_; }
    T* operator->() { return &*value_; }
    // Empty when there is a value.
    const std::string& error() const noexcept { return error_; }

private:
    Result() = default;

    std::optional<T> value_;
    std::string error_;
};

struct Header
{
    std::uint64_t compileTime{0};
    std::string sourceFileName;
    std::string userName;
    std::string machineName;

    friend bool operator==(const Header&, const Header&) = default;
};

struct UserFlag
{
    std::string name;
    std::uint8_t bit{0};

    friend bool operator==(const UserFlag&, const UserFlag&) = default;
};

// The user flags the game's compiler declares in every script: hidden 0, conditional 1, default 2,
// collapsedonref 3, collapsedonbase 4, mandatory 5.
std::vector<UserFlag> StandardUserFlags();

struct Parameter
{
    std::string name;
    std::string type;

    friend bool operator==(const Parameter&, const Parameter&) = default;
};

struct Function
{
    std::string name;
    std::string returnType{"none"}; // "none" for no value; arrays as "int[]"
    std::string doc;
    std::uint32_t userFlags{0};
    std::uint8_t flags{0}; // kFunctionGlobal | kFunctionNative
    std::vector<Parameter> params;

    bool IsGlobal() const noexcept { return (flags & kFunctionGlobal) != 0; }
    bool IsNative() const noexcept { return (flags & kFunctionNative) != 0; }

    friend bool operator==(const Function&, const Function&) = default;
};

struct State
{
    std::string name; // "" is the default state
    std::vector<Function> functions;

    friend bool operator==(const State&, const State&) = default;
};

struct Object
{
    std::string name;
    std::string parent; // "" for none (only the root script has none)
    std::string doc;
    bool isConst{false};
    std::uint32_t userFlags{0}; // bit n set: the user flag with bit n
    std::string autoState;      // "" is the default state
    std::vector<State> states;

    // By name, case-insensitively; null when absent.
    const State* FindState(std::string_view a_name) const;
    const Function* FindFunction(std::string_view a_name, std::string_view a_state = {}) const;

    friend bool operator==(const Object&, const Object&) = default;
};

struct Script
{
    Header header;
    std::vector<UserFlag> userFlags;
    std::vector<Object> objects;

    // By name, case-insensitively; null when absent.
    const Object* FindObject(std::string_view a_name) const;

    friend bool operator==(const Script&, const Script&) = default;
};

// Reads a compiled script. Refuses a wrong magic, version or game id, truncated data, string
// references outside the table, debug information, and object content other than states of native
// functions (structs, variables, guards, properties, function bodies), each with its reason.
Result<Script> Read(std::span<const std::uint8_t> a_bytes);
Result<Script> ReadFile(const std::filesystem::path& a_path);

// Fails only when a count, a text or the string table outgrows its 16-bit field.
Result<std::vector<std::uint8_t>> Write(const Script& a_script);
// The reason the file could not be written, or nothing.
std::optional<std::string> WriteFile(const std::filesystem::path& a_path, const Script& a_script);

// The declaration subset of script source: a ScriptName line with flags (Native, Const, Hidden and
// the other user flags; Native has no field in the compiled form; without Extends the parent is
// kRootScript, but for the root itself), then native function declarations
// `[<Type>] Function <Name>(<Type> <name>, ...) [Global] [Native]`. Comments: `;` to the end of the
// line and `;/ ... /;`; a `{ ... }` right after the ScriptName line or a declaration is its doc text,
// elsewhere a comment. A `\` at the end of a line continues the declaration. Built-in type names are
// written in lower case ("int", "string[]"), script types as spelled. Errors name the line.
struct SourceOptions
{
    std::string sourceFileName; // the header's source name, e.g. "X.psc"
    std::string userName{"vpe"};
    std::string machineName{"psc2pex"};
    std::uint64_t compileTime{0};
};
Result<Script> ParseSource(std::string_view a_text, const SourceOptions& a_options);

// A native function as a script machine binds it.
struct BoundSignature
{
    std::string returnType; // "None" or "none" for no value
    std::vector<std::string> paramTypes;
    bool isGlobal{false};
    bool isNative{false};
};

// Why a bound function does not fit its declaration, or nothing: global and native as declared
// (a declaration must be both), the same parameter count, and result and parameter types equal
// ignoring case ("None" and "none" alike).
std::optional<std::string> SignatureMismatch(const Function& a_declared, const BoundSignature& a_bound);

} // namespace pex
