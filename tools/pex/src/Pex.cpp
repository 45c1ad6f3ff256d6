/*
 * Converts between the bytes of a compiled script and the Script model, finds entries in that
 * model, and compares a declared function with a bound one. Reading takes the header and the
 * string table first, because the objects refer to their texts by index, then descends from Read
 * through ReadObject to ReadFunction. Writing builds the objects first, which fills the string
 * table, and then puts header and table in front of them. Reader and Writer each keep their first
 * error while later calls go on, so Read and Write can test it late and return it as a failed
 * Result.
 */
#include "pex/Pex.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <unordered_map>

#include <fmt/format.h>

namespace pex {
namespace {

// Maps only A to Z, so 'Q' (81) becomes 'q' (81 - 65 + 97 = 113) and every other byte, non-ASCII
// ones included, comes back as it is. No locale is consulted, so the same names match on every
// machine.
constexpr char Lower(char a_c) noexcept
{
    return a_c >= 'A' && a_c <= 'Z' ? static_cast<char>(a_c - 'A' + 'a') : a_c;
}

constexpr std::size_t kMaxCount = std::numeric_limits<std::uint16_t>::max();

// Bounds-checked little-endian reading; the first failure sticks and names what was being read.
class Reader
{
public:
    explicit Reader(std::span<const std::uint8_t> a_bytes) : bytes_(a_bytes) {}

    bool failed() const noexcept { return !error_.empty(); }
    const std::string& error() const noexcept { return error_; }
    std::size_t offset() const noexcept { return offset_; }
    bool at_end() const noexcept { return offset_ == bytes_.size(); }

    void fail(std::string a_reason)
    {
        if (error_.empty()) {
            error_ = std::move(a_reason);
        }
    }

    template <class T> T read(std::string_view a_what)
    {
        // After a failure nothing more is consumed and zero comes back, so a caller may read
        // several fields in a row and test failed() once; a count read this way is 0 and its loop
        // does not run.
        if (failed()) {
            return T{};
        }
        // offset_ never passes the size, so the subtraction cannot wrap; comparing what is left
        // also avoids an addition that could overflow.
        if (bytes_.size() - offset_ < sizeof(T)) {
            fail(fmt::format("truncated at offset {} while reading {} ({} bytes needed, {} left)", offset_,
                             a_what, sizeof(T), bytes_.size() - offset_));
            return T{};
        }
        // Assembled byte by byte, so neither the host's byte order nor alignment matters: DE C0 57
        // FA gives 0xDE | 0xC0 << 8 | 0x57 << 16 | 0xFA << 24 = 0xFA57C0DE. The 64-bit accumulator
        // holds the widest field, the compile time.
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            value |= static_cast<std::uint64_t>(bytes_[offset_ + i]) << (8 * i);
        }
        offset_ += sizeof(T);
        return static_cast<T>(value);
    }

    // A 16-bit length followed by that many bytes, without a terminator. Length 0 is a valid empty
    // string, so an empty result alone does not tell of a failure; failed() does.
    std::string text(std::string_view a_what)
    {
        const auto length = read<std::uint16_t>(a_what);
        if (failed()) {
            return {};
        }
        if (bytes_.size() - offset_ < length) {
            fail(fmt::format("truncated at offset {} while reading {} ({} bytes needed, {} left)", offset_,
                             a_what, length, bytes_.size() - offset_));
            return {};
        }
        std::string out(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
        offset_ += length;
        return out;
    }

    // A reference into the string table.
    std::string ref(const std::vector<std::string>& a_table, std::string_view a_what)
    {
        const std::size_t at = offset_;
        const auto index = read<std::uint16_t>(a_what);
        if (failed()) {
            return {};
        }
        if (index >= a_table.size()) {
            fail(fmt::format("string index {} of {} at offset {} is outside the table of {} strings", index,
                             a_what, at, a_table.size()));
            return {};
        }
        return a_table[index];
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t offset_{0};
    std::string error_;
};

// Content a native script never holds; the reader refuses it rather than guess its layout.
bool RefuseCount(Reader& a_in, std::string_view a_object, std::string_view a_what)
{
    const auto count = a_in.read<std::uint16_t>(a_what);
    if (!a_in.failed() && count != 0) {
        a_in.fail(fmt::format("object \"{}\" has {} {}; only native declarations are read", a_object, count,
                              a_what));
    }
    return !a_in.failed();
}

// The caller has read the name already, so the refusals below can quote it. The result is false
// for any failure, also one that happened before the call.
bool ReadFunction(Reader& a_in, const std::vector<std::string>& a_table, Function& a_out)
{
    a_out.returnType = a_in.ref(a_table, "a return type");
    a_out.doc = a_in.ref(a_table, "a function doc string");
    a_out.userFlags = a_in.read<std::uint32_t>("function user flags");
    a_out.flags = a_in.read<std::uint8_t>("function flags");
    const auto params = a_in.read<std::uint16_t>("a parameter count");
    // The failure test ends the loop at the first bad field; without it, a count of 65535 in a
    // short file would add thousands of empty parameters.
    for (std::uint16_t i = 0; i < params && !a_in.failed(); ++i) {
        Parameter param;
        param.name = a_in.ref(a_table, "a parameter name");
        param.type = a_in.ref(a_table, "a parameter type");
        a_out.params.push_back(std::move(param));
    }
    const auto locals = a_in.read<std::uint16_t>("a local count");
    if (!a_in.failed() && locals != 0) {
        a_in.fail(fmt::format("function \"{}\" has {} locals; only native declarations are read", a_out.name,
                              locals));
    }
    const auto instructions = a_in.read<std::uint16_t>("an instruction count");
    if (!a_in.failed() && instructions != 0) {
        a_in.fail(fmt::format("function \"{}\" has {} instructions; only native declarations are read",
                              a_out.name, instructions));
    }
    return !a_in.failed();
}

// The fields are read in file order, the order in which WriteObject puts them. The size is passed
// over, so the end of the object follows from its counts alone.
bool ReadObject(Reader& a_in, const std::vector<std::string>& a_table, Object& a_out)
{
    a_out.name = a_in.ref(a_table, "an object name");
    a_in.read<std::uint32_t>("an object size"); // counted differently by compilers; not needed
    a_out.parent = a_in.ref(a_table, "a parent name");
    a_out.doc = a_in.ref(a_table, "an object doc string");
    a_out.isConst = a_in.read<std::uint8_t>("the const flag") != 0;
    a_out.userFlags = a_in.read<std::uint32_t>("object user flags");
    a_out.autoState = a_in.ref(a_table, "the auto state name");
    if (!RefuseCount(a_in, a_out.name, "structs") || !RefuseCount(a_in, a_out.name, "variables") ||
        !RefuseCount(a_in, a_out.name, "guards") || !RefuseCount(a_in, a_out.name, "properties")) {
        return false;
    }
    const auto states = a_in.read<std::uint16_t>("a state count");
    for (std::uint16_t s = 0; s < states && !a_in.failed(); ++s) {
        State state;
        state.name = a_in.ref(a_table, "a state name");
        const auto functions = a_in.read<std::uint16_t>("a function count");
        for (std::uint16_t f = 0; f < functions && !a_in.failed(); ++f) {
            Function function;
            function.name = a_in.ref(a_table, "a function name");
            if (!ReadFunction(a_in, a_table, function)) {
                return false;
            }
            state.functions.push_back(std::move(function));
        }
        a_out.states.push_back(std::move(state));
    }
    return !a_in.failed();
}

// Little-endian output with a string table filled in order of first use.
class Writer
{
public:
    // Lowest byte first, sizeof(T) bytes, so the type of the argument fixes the width in the file:
    // with a 32-bit int a bare 0 would write four bytes where std::uint16_t{0} writes two.
    template <class T> void put(std::vector<std::uint8_t>& a_out, T a_value)
    {
        const auto value = static_cast<std::uint64_t>(a_value);
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            a_out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }

    void text(std::vector<std::uint8_t>& a_out, std::string_view a_text, std::string_view a_what)
    {
        // Nothing is written for an overlong text, which leaves the buffer incomplete; the kept
        // error makes Write drop it. A text of exactly 65535 bytes still fits.
        if (a_text.size() > kMaxCount) {
            fail(fmt::format("{} of {} bytes is longer than 65535", a_what, a_text.size()));
            return;
        }
        put(a_out, static_cast<std::uint16_t>(a_text.size()));
        a_out.insert(a_out.end(), a_text.begin(), a_text.end());
    }

    void ref(std::vector<std::uint8_t>& a_out, const std::string& a_text)
    {
        // try_emplace adds only a new text, with the current table size as its index: "a", "b",
        // "a" give 0, 1, 0 and a table of two. Keys are exact, so "Int" and "int" take two
        // entries.
        auto [it, added] = index_.try_emplace(a_text, table_.size());
        if (added) {
            table_.push_back(a_text);
        }
        // The cast drops upper bits once the table passes 65536 strings; Write counts the table
        // afterwards and then fails, so such bytes are never returned.
        put(a_out, static_cast<std::uint16_t>(it->second));
    }

    bool count(std::vector<std::uint8_t>& a_out, std::size_t a_count, std::string_view a_what)
    {
        if (a_count > kMaxCount) {
            fail(fmt::format("{} {} are more than 65535", a_count, a_what));
            return false;
        }
        put(a_out, static_cast<std::uint16_t>(a_count));
        return true;
    }

    void fail(std::string a_reason)
    {
        if (error_.empty()) {
            error_ = std::move(a_reason);
        }
    }

    const std::string& error() const noexcept { return error_; }
    const std::vector<std::string>& table() const noexcept { return table_; }

private:
    std::vector<std::string> table_;
    std::unordered_map<std::string, std::size_t> index_;
    std::string error_;
};

// The order must match what ReadFunction expects after the name. A text costs two bytes here, so a
// function without parameters takes 2 + 2 + 2 + 4 + 1 + 2 + 2 + 2 = 17 bytes, and each parameter
// adds 4.
void WriteFunction(Writer& a_w, std::vector<std::uint8_t>& a_out, const Function& a_function)
{
    a_w.ref(a_out, a_function.name);
    a_w.ref(a_out, a_function.returnType);
    a_w.ref(a_out, a_function.doc);
    a_w.put(a_out, a_function.userFlags);
    a_w.put(a_out, a_function.flags);
    a_w.count(a_out, a_function.params.size(), "parameters");
    for (const auto& param : a_function.params) {
        a_w.ref(a_out, param.name);
        a_w.ref(a_out, param.type);
    }
    a_w.put(a_out, std::uint16_t{0}); // locals
    a_w.put(a_out, std::uint16_t{0}); // instructions
}

void WriteObject(Writer& a_w, std::vector<std::uint8_t>& a_out, const Object& a_object)
{
    a_w.ref(a_out, a_object.name);
    // Collected apart because the size field in front of it is known only at the end. An object
    // without states has 21 bytes here (2 + 2 + 1 + 4 + 2, four counts of 2, and the state count
    // of 2), so the field holds 21 + 4 = 25.
    std::vector<std::uint8_t> rest;
    a_w.ref(rest, a_object.parent);
    a_w.ref(rest, a_object.doc);
    a_w.put(rest, static_cast<std::uint8_t>(a_object.isConst ? 1 : 0));
    a_w.put(rest, a_object.userFlags);
    a_w.ref(rest, a_object.autoState);
    for (int i = 0; i < 4; ++i) {
        a_w.put(rest, std::uint16_t{0}); // structs, variables, guards, properties
    }
    a_w.count(rest, a_object.states.size(), "states");
    for (const auto& state : a_object.states) {
        a_w.ref(rest, state.name);
        a_w.count(rest, state.functions.size(), "functions");
        for (const auto& function : state.functions) {
            WriteFunction(a_w, rest, function);
        }
    }
    // the game's compiler counts the size field itself
    a_w.put(a_out, static_cast<std::uint32_t>(rest.size() + sizeof(std::uint32_t)));
    a_out.insert(a_out.end(), rest.begin(), rest.end());
}

} // namespace

bool EqualsNoCase(std::string_view a_left, std::string_view a_right) noexcept
{
    if (a_left.size() != a_right.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a_left.size(); ++i) {
        if (Lower(a_left[i]) != Lower(a_right[i])) {
            return false;
        }
    }
    return true;
}

std::vector<UserFlag> StandardUserFlags()
{
    return {{"hidden", 0},         {"conditional", 1},     {"default", 2},
            {"collapsedonref", 3}, {"collapsedonbase", 4}, {"mandatory", 5}};
}

// With duplicates the first match wins. The pointer leads into the vector, so it holds only while
// the object lives and its states are not changed.
const State* Object::FindState(std::string_view a_name) const
{
    for (const auto& state : states) {
        if (EqualsNoCase(state.name, a_name)) {
            return &state;
        }
    }
    return nullptr;
}

const Function* Object::FindFunction(std::string_view a_name, std::string_view a_state) const
{
    // The default argument is an empty view, which matches the state named "", so a call with only
    // a function name searches the default state. A function absent from the given state is not
    // looked for in another.
    const State* state = FindState(a_state);
    if (!state) {
        return nullptr;
    }
    for (const auto& function : state->functions) {
        if (EqualsNoCase(function.name, a_name)) {
            return &function;
        }
    }
    return nullptr;
}

const Object* Script::FindObject(std::string_view a_name) const
{
    for (const auto& object : objects) {
        if (EqualsNoCase(object.name, a_name)) {
            return &object;
        }
    }
    return nullptr;
}

Result<Script> Read(std::span<const std::uint8_t> a_bytes)
{
    Reader in(a_bytes);
    const auto magic = in.read<std::uint32_t>("the magic number");
    const auto major = in.read<std::uint8_t>("the major version");
    const auto minor = in.read<std::uint8_t>("the minor version");
    const auto game = in.read<std::uint16_t>("the game id");
    // The four fields are tested together, so a file of 3 bytes is reported as truncated and not
    // as one with a wrong magic number.
    if (in.failed()) {
        return Result<Script>::Failure(in.error());
    }
    if (magic != kMagic) {
        return Result<Script>::Failure(
            fmt::format("not a compiled script: magic 0x{:08X}, expected 0x{:08X}", magic, kMagic));
    }
    if (major != kMajorVersion || minor != kMinorVersion) {
        return Result<Script>::Failure(fmt::format("unsupported version {}.{}, expected {}.{}", major, minor,
                                                   kMajorVersion, kMinorVersion));
    }
    if (game != kGameID) {
        return Result<Script>::Failure(fmt::format("compiled for game id {}, expected {}", game, kGameID));
    }

    Script script;
    script.header.compileTime = in.read<std::uint64_t>("the compile time");
    script.header.sourceFileName = in.text("the source file name");
    script.header.userName = in.text("the user name");
    script.header.machineName = in.text("the machine name");

    std::vector<std::string> table;
    const auto strings = in.read<std::uint16_t>("the string count");
    table.reserve(strings);
    for (std::uint16_t i = 0; i < strings && !in.failed(); ++i) {
        table.push_back(in.text("a string of the table"));
    }

    const auto debugInfo = in.read<std::uint8_t>("the debug info flag");
    if (!in.failed() && debugInfo != 0) {
        in.fail(fmt::format("debug info flag {} at offset {}: only scripts without debug info are read",
                            debugInfo, in.offset() - 1));
    }

    const auto flags = in.read<std::uint16_t>("the user flag count");
    for (std::uint16_t i = 0; i < flags && !in.failed(); ++i) {
        UserFlag flag;
        flag.name = in.ref(table, "a user flag name");
        flag.bit = in.read<std::uint8_t>("a user flag bit");
        script.userFlags.push_back(std::move(flag));
    }

    const auto objects = in.read<std::uint16_t>("the object count");
    for (std::uint16_t i = 0; i < objects && !in.failed(); ++i) {
        Object object;
        if (ReadObject(in, table, object)) {
            script.objects.push_back(std::move(object));
        }
    }
    // Leftover bytes mean that the counts and the content disagree, so the file is refused rather
    // than read in part.
    if (!in.failed() && !in.at_end()) {
        in.fail(fmt::format("{} bytes after the last object", a_bytes.size() - in.offset()));
    }
    if (in.failed()) {
        return Result<Script>::Failure(in.error());
    }
    return script;
}

Result<Script> ReadFile(const std::filesystem::path& a_path)
{
    std::ifstream file(a_path, std::ios::binary);
    if (!file) {
        return Result<Script>::Failure(fmt::format("{}: cannot be opened", a_path.string()));
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    if (file.bad()) {
        return Result<Script>::Failure(fmt::format("{}: cannot be read", a_path.string()));
    }
    auto script = Read(bytes);
    if (!script) {
        return Result<Script>::Failure(fmt::format("{}: {}", a_path.string(), script.error()));
    }
    return script;
}

Result<std::vector<std::uint8_t>> Write(const Script& a_script)
{
    Writer w;
    // the body first, so the string table holds every text it refers to
    std::vector<std::uint8_t> body;
    w.put(body, std::uint8_t{0}); // no debug info
    w.count(body, a_script.userFlags.size(), "user flags");
    for (const auto& flag : a_script.userFlags) {
        w.ref(body, flag.name);
        w.put(body, flag.bit);
    }
    w.count(body, a_script.objects.size(), "objects");
    for (const auto& object : a_script.objects) {
        WriteObject(w, body, object);
    }

    std::vector<std::uint8_t> out;
    w.put(out, kMagic);
    w.put(out, kMajorVersion);
    w.put(out, kMinorVersion);
    w.put(out, kGameID);
    w.put(out, a_script.header.compileTime);
    w.text(out, a_script.header.sourceFileName, "the source file name");
    w.text(out, a_script.header.userName, "the user name");
    w.text(out, a_script.header.machineName, "the machine name");
    w.count(out, w.table().size(), "strings");
    for (const auto& text : w.table()) {
        w.text(out, text, "a string");
    }
    // Tested only now because the header texts and the string count can fail too. Until this point
    // out and body may hold incomplete or cut-off fields.
    if (!w.error().empty()) {
        return Result<std::vector<std::uint8_t>>::Failure(w.error());
    }
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::optional<std::string> WriteFile(const std::filesystem::path& a_path, const Script& a_script)
{
    // The bytes are complete before the file is opened with trunc, so a script that cannot be
    // encoded leaves an existing file as it was.
    const auto bytes = Write(a_script);
    if (!bytes) {
        return bytes.error();
    }
    std::ofstream file(a_path, std::ios::binary | std::ios::trunc);
    if (!file) {
        return fmt::format("{}: cannot be created", a_path.string());
    }
    file.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    // Closing flushes the buffer, so the test below also catches an error that shows only then,
    // such as a full disk.
    file.close();
    if (!file) {
        return fmt::format("{}: cannot be written", a_path.string());
    }
    return std::nullopt;
}

std::optional<std::string> SignatureMismatch(const Function& a_declared, const BoundSignature& a_bound)
{
    // The declaration is judged first: when neither side is global the reason is "not declared
    // Global", and the other text appears only if the declaration is right.
    if (!a_declared.IsGlobal() || !a_bound.isGlobal) {
        return a_declared.IsGlobal() ? std::string("bound as a member function, declared Global")
                                     : std::string("not declared Global");
    }
    if (!a_declared.IsNative() || !a_bound.isNative) {
        return a_declared.IsNative() ? std::string("bound as a script function, declared Native")
                                     : std::string("not declared Native");
    }
    // Has to come before the loop, which uses the index of the declared parameters for paramTypes
    // as well.
    if (a_declared.params.size() != a_bound.paramTypes.size()) {
        return fmt::format("{} parameters bound, {} declared", a_bound.paramTypes.size(),
                           a_declared.params.size());
    }
    if (!EqualsNoCase(a_declared.returnType, a_bound.returnType)) {
        return fmt::format("result {} bound, {} declared", a_bound.returnType, a_declared.returnType);
    }
    // Only the first differing parameter is reported, counted from 1: for (int, float) bound as
    // (int, int) the reason begins with "parameter 2" and shows int bound, float declared.
    for (std::size_t i = 0; i < a_declared.params.size(); ++i) {
        if (!EqualsNoCase(a_declared.params[i].type, a_bound.paramTypes[i])) {
            return fmt::format("parameter {} ({}) is {} bound, {} declared", i + 1, a_declared.params[i].name,
                               a_bound.paramTypes[i], a_declared.params[i].type);
        }
    }
    return std::nullopt;
}

} // namespace pex
