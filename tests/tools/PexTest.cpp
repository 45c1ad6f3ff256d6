/*
 * Checks the reader, writer and source parser of compiled Papyrus scripts against one another and
 * against a hand-written byte image. SmallScript() and kSmallScriptBytes hold the same script,
 * once as a structure and once as 123 bytes, and several refusal tests alter one of them and
 * expect a particular error text. The tests of built scripts take their paths from VPE_ macros,
 * rewrite what they read and compare it with a parse of the source. Results are asserted before
 * they are dereferenced, since a failed one holds an error and no value. The last test compares
 * declared functions with bound signatures and needs no file.
 */
#include "pex/Pex.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that fails to open is reported and then reads as empty text, so the caller carries on.
// EXPECT is needed here: GoogleTest's ASSERT macros return without a value, which doesn't compile
// in a function that returns a string.
std::string ReadText(const char* a_path)
{
    std::ifstream in(a_path, std::ios::binary);
    EXPECT_TRUE(in) << a_path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Bytes ReadBytes(const char* a_path)
{
    const std::string text = ReadText(a_path);
    // Where char is signed, a byte such as 0xDE is held in the text as -34; the conversion to
    // uint8_t wraps it back to 0xDE, so binary content survives the detour through a string.
    return {text.begin(), text.end()};
}

// One object "A" (const, hidden) with one global native: int F(string x).
pex::Script SmallScript()
{
    pex::Function function;
    function.name = "F";
    function.returnType = "int";
    // Global is 1 and native is 2, so the byte image holds 3 for this function.
    function.flags = pex::kFunctionGlobal | pex::kFunctionNative;
    function.params = {{"x", "string"}};

    pex::Object object;
    object.name = "A";
    object.isConst = true;
    // A mask, not a bit number: 1 is 1 << 0, the bit that script.userFlags below names "hidden".
    object.userFlags = 1;
    // Functions belong to a state, and those declared outside a named state sit in the one called
    // "". Its name shares string 2 of the image with the empty parent, doc and auto state.
    object.states = {pex::State{"", {function}}};

    pex::Script script;
    // Eight different bytes in the compile time make a wrong byte order visible: the image stores
    // them as 8, 7, 6 down to 1.
    script.header = {0x0102030405060708, "s.psc", "u", "m"};
    script.userFlags = {{"hidden", 0}};
    script.objects = {object};
    return script;
}

// SmallScript() as the game's reader expects it.
const Bytes kSmallScriptBytes = {
    0xDE, 0xC0, 0x57, 0xFA, 3,   12,  4,   0,                        // magic, version 3.12, game 4
    8,    7,    6,    5,    4,   3,   2,   1,                        // compile time
    5,    0,    's',  '.',  'p', 's', 'c', 1,   0, 'u', 1,   0, 'm', // source, user, machine
    7,    0,                                                         // string table, in order of first use:
    6,    0,    'h',  'i',  'd', 'd', 'e', 'n', 1, 0,   'A', 0, 0,   //   0 "hidden", 1 "A", 2 ""
    1,    0,    'F',  3,    0,   'i', 'n', 't', 1, 0,   'x',         //   3 "F", 4 "int", 5 "x"
    6,    0,    's',  't',  'r', 'i', 'n', 'g',                      //   6 "string"
    0,                                                               // no debug info
    1,    0,    0,    0,    0,                                       // user flags: "hidden" bit 0
    1,    0,                                                         // objects
    1,    0,    50,   0,    0,   0,                                  // "A", size of the rest + 4
    2,    0,    2,    0,    1,   1,   0,   0,   0, 2,   0, // parent, doc, const, user flags, auto state
    0,    0,    0,    0,    0,   0,   0,   0,              // structs, variables, guards, properties
    1,    0,    2,    0,    1,   0,                        // one state "", one function
    3,    0,    4,    0,    2,   0,   0,   0,   0, 0,   3, // "F", "int", doc, user flags, global|native
    1,    0,    5,    0,    6,   0,                        // one parameter: x string
    0,    0,    0,    0,                                   // no locals, no instructions
};

// Pins both directions to fixed bytes. A round trip alone would also pass if reader and writer
// shared the same mistake. The object's size field shows what is counted: 46 bytes follow it, from
// offset 77 to 122, and its own 4 bytes make 50.
TEST(Pex, WritesTheGamesLayout)
{
    const auto bytes = pex::Write(SmallScript());
    ASSERT_TRUE(bytes) << bytes.error();
    EXPECT_EQ(*bytes, kSmallScriptBytes);

    const auto script = pex::Read(kSmallScriptBytes);
    ASSERT_TRUE(script) << script.error();
    EXPECT_EQ(*script, SmallScript());
}

// Byte equality after a rewrite also covers what a comparison of structures can't show, such as
// the order of the string table. The second half compares the built script with its source, so a
// script file built from an older source fails here.
TEST(Pex, BuiltScriptReadsBackAsItsSourceAndRewritesIdentically)
{
    const Bytes built = ReadBytes(VPE_SCRIPT_FILE);
    const auto script = pex::Read(built);
    ASSERT_TRUE(script) << script.error();
    const auto rewritten = pex::Write(*script);
    ASSERT_TRUE(rewritten) << rewritten.error();
    EXPECT_EQ(*rewritten, built);

    pex::SourceOptions options;
    // The parser sees only text, and this name ends up in the header, so the comparison with the
    // built script fails without it.
    options.sourceFileName = "VelmirantePapyrusExtender.psc";
    const auto source = pex::ParseSource(ReadText(VPE_SCRIPT_SOURCE), options);
    ASSERT_TRUE(source) << source.error();
    EXPECT_EQ(*script, *source);

    // The compile time is 0, not the time of the build, so building the same source twice can give
    // the same bytes.
    EXPECT_EQ(script->header, (pex::Header{0, "VelmirantePapyrusExtender.psc", "vpe", "psc2pex"}));
    EXPECT_EQ(script->userFlags, pex::StandardUserFlags());
    ASSERT_EQ(script->objects.size(), 1u);
    const pex::Object& object = script->objects[0];
    EXPECT_EQ(object.name, "VelmirantePapyrusExtender");
    EXPECT_EQ(object.parent, "ScriptObject");
    EXPECT_EQ(object.userFlags, 1u) << "Hidden";
    EXPECT_FALSE(object.isConst);
    ASSERT_EQ(object.states.size(), 1u);
    EXPECT_EQ(object.states[0].name, "");
    // The same total stands in EveryDeclaredNativeHasACommentAboveIt, so adding or removing a
    // native means changing both numbers.
    ASSERT_EQ(object.states[0].functions.size(), 302u);
    for (const auto& function : object.states[0].functions) {
        SCOPED_TRACE(function.name);
        EXPECT_TRUE(function.IsGlobal());
        EXPECT_TRUE(function.IsNative());
    }
}

// The scripts of the object types the plugin registers: a form class each, declaring nothing.
TEST(Pex, BuiltObjectTypeScriptsReadBackAsTheirSources)
{
    // The literals are turned into std::string so that the + below joins text; two plain character
    // pointers can't be added.
    for (const std::string name : {"ArmorAddon", "Biome"}) {
        SCOPED_TRACE(name);
        const std::string file = std::string(VPE_SCRIPT_FOLDER) + "/" + name + ".pex";
        const Bytes built = ReadBytes(file.c_str());
        const auto script = pex::Read(built);
        ASSERT_TRUE(script) << script.error();
        const auto rewritten = pex::Write(*script);
        ASSERT_TRUE(rewritten) << rewritten.error();
        EXPECT_EQ(*rewritten, built);

        pex::SourceOptions options;
        options.sourceFileName = name + ".psc";
        const std::string sourceFile = std::string(VPE_SCRIPT_SOURCE_FOLDER) + "/" + name + ".psc";
        const auto source = pex::ParseSource(ReadText(sourceFile.c_str()), options);
        ASSERT_TRUE(source) << source.error();
        EXPECT_EQ(*script, *source);

        EXPECT_EQ(script->header, (pex::Header{0, name + ".psc", "vpe", "psc2pex"}));
        ASSERT_EQ(script->objects.size(), 1u);
        const pex::Object& object = script->objects[0];
        EXPECT_EQ(object.name, name);
        EXPECT_EQ(object.parent, "Form");
        EXPECT_EQ(object.userFlags, 1u) << "Hidden";
        EXPECT_FALSE(object.isConst);
        ASSERT_EQ(object.states.size(), 1u);
        // The state "" is present even with no function declared, so the script has one empty
        // state and not an empty list of states.
        EXPECT_TRUE(object.states[0].functions.empty());
    }
}

// Mod authors read what a native does in the comment right above its declaration. A comment that
// follows a blank line and stands alone is a group heading, not a native's comment.
TEST(Pex, EveryDeclaredNativeHasACommentAboveIt)
{
    std::vector<std::string> lines;
    std::istringstream source(ReadText(VPE_SCRIPT_SOURCE));
    for (std::string line; std::getline(source, line);) {
        lines.push_back(line);
    }
    const auto isComment = [&](std::size_t a_at) { return lines[a_at].starts_with(";"); };
    std::vector<std::string> undocumented;
    std::size_t declarations = 0;
    // Starts at 1 because the line above is looked at for every declaration.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // The search is case-sensitive and includes the space. Together with the skipping of lines
        // that start with a semicolon or a space, it leaves the declarations that begin at the
        // left margin.
        const auto function = lines[i].find("Function ");
        if (lines[i].starts_with(";") || lines[i].starts_with(" ") || function == std::string::npos) {
            continue;
        }
        ++declarations;
        // With a blank line, "; Menus" and then a declaration, the comment counts as a heading and
        // the native as undocumented. If a second comment line stands between them, the line two
        // above is not empty and the native passes. The i < 2 test covers a comment on the very
        // first line and keeps i - 2 from wrapping around.
        const bool heading = isComment(i - 1) && (i < 2 || lines[i - 2].empty());
        if (!isComment(i - 1) || heading) {
            // "Function " is 9 characters long. In "Bool Function IsMenuOpen(" it is found at 5
            // and the bracket at 24, so the name starts at 14 and has 24 - 5 - 9 = 10 characters.
            undocumented.push_back(lines[i].substr(function + 9, lines[i].find('(') - function - 9));
        }
    }
    // Guards the filter above: if it matched no line at all, the list of undocumented natives
    // would be empty and the test would pass without checking anything.
    EXPECT_EQ(declarations, 302u);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(undocumented.empty())
        << undocumented.size() << " natives without a comment, the first: " << undocumented.front();
}

// Spot checks on a few natives, comparing result and parameter types but not parameter names. The
// strings must match exactly: basic types are in lower case, as the parser writes them, and a
// function without a result has "none".
TEST(Pex, BuiltScriptDeclaresTheNativesSignatures)
{
    const auto script = pex::ReadFile(VPE_SCRIPT_FILE);
    ASSERT_TRUE(script) << script.error();
    const struct
    {
        const char* name;
        const char* result;
        std::vector<std::string> params;
    } rows[] = {
        {"IsMenuOpen", "bool", {"string"}},
        {"EnableLogging", "none", {"bool"}},
        {"RegisterForNativeEvent", "bool", {"string", "string", "Form[]"}},
        {"GetAliasHolderQuests", "Quest[]", {"ObjectReference"}},
        {"CopyInventoryItems", "bool", {"ObjectReference", "ObjectReference", "int[]"}},
        {"GetHoldTimeByKeyCode", "float", {"int"}},
        {"SortReferencesByConditions",
         "ObjectReference[]",
         {"ObjectReference[]", "ObjectReference[]", "ConditionForm[]", "bool"}},
        {"CreateReferencesAtCoordinates",
         "ObjectReference[]",
         {"Form", "int", "float", "float", "float", "float", "float", "float", "Cell", "WorldSpace", "bool",
          "bool", "bool"}},
        {"GetWorkshopName", "string", {"ObjectReference"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // at(0) throws if the script has no object, which GoogleTest reports as a failure of this
        // test.
        const pex::Function* function = script->objects.at(0).FindFunction(row.name);
        ASSERT_NE(function, nullptr);
        EXPECT_EQ(function->returnType, row.result);
        std::vector<std::string> types;
        for (const auto& param : function->params) {
            types.push_back(param.type);
        }
        EXPECT_EQ(types, row.params);
    }
}

// Each row replaces one byte of the good image. The fields are little-endian: 0xDF at offset 0
// changes the lowest byte of the magic, and 1 at offset 7 the high byte of the game id, giving 4 +
// 256 = 260.
TEST(Pex, ReaderRefusesForeignHeaders)
{
    const struct
    {
        std::size_t offset;
        std::uint8_t value;
        const char* reason;
    } rows[] = {
        {0, 0xDF, "not a compiled script: magic 0xFA57C0DF"},
        {3, 0xFB, "magic 0xFB57C0DE"},
        {4, 2, "unsupported version 2.12, expected 3.12"},
        {5, 9, "unsupported version 3.9, expected 3.12"},
        {6, 2, "compiled for game id 2, expected 4"},
        {7, 1, "compiled for game id 260, expected 4"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reason);
        Bytes bytes = kSmallScriptBytes;
        bytes[row.offset] = row.value;
        const auto script = pex::Read(bytes);
        ASSERT_FALSE(script);
        EXPECT_NE(script.error().find(row.reason), std::string::npos) << script.error();
    }
}

TEST(Pex, ReaderRefusesEveryTruncation)
{
    // Tries the lengths 0 to 122. The full 123 bytes are left out because they form a valid
    // script.
    for (std::size_t size = 0; size < kSmallScriptBytes.size(); ++size) {
        SCOPED_TRACE(size);
        const auto script = pex::Read(std::span(kSmallScriptBytes.data(), size));
        ASSERT_FALSE(script);
        // rfind with position 0 can match only at the start, so this tests that the error begins
        // with the text.
        EXPECT_EQ(script.error().rfind("truncated at offset ", 0), 0u) << script.error();
    }
}

// The offsets count into kSmallScriptBytes, so a change to that image, even a longer name, shifts
// them. Offset 71 is the object's name index, where 7 is the first value outside a table numbered
// 0 to 6. Offset 63 is the debug info flag, and 90, 94, 119 and 121 are the low bytes of the
// counts of variables, properties, locals and instructions.
TEST(Pex, ReaderRefusesContentItCannotVouchFor)
{
    const auto with = [](std::size_t a_offset, std::uint8_t a_value) {
        Bytes bytes = kSmallScriptBytes;
        bytes[a_offset] = a_value;
        return bytes;
    };
    Bytes trailing = kSmallScriptBytes;
    trailing.push_back(0);
    const struct
    {
        Bytes bytes;
        const char* reason;
    } rows[] = {
        {with(71, 7), "string index 7 of an object name at offset 71 is outside the table of 7 strings"},
        {with(63, 1), "debug info flag 1 at offset 63"},
        {with(90, 1), "object \"A\" has 1 variables"},
        {with(94, 2), "object \"A\" has 2 properties"},
        {with(119, 1), "function \"F\" has 1 locals"},
        {with(121, 3), "function \"F\" has 3 instructions"},
        {trailing, "1 bytes after the last object"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reason);
        const auto script = pex::Read(row.bytes);
        ASSERT_FALSE(script);
        EXPECT_NE(script.error().find(row.reason), std::string::npos) << script.error();
    }
}

// Text lengths and parameter counts take two bytes in the file, so 65535 is the largest that fits.
// The first row is one byte over; the second adds 65536 parameters to the one SmallScript()
// already has, making 65537.
TEST(Pex, WriterRefusesWhatOutgrowsItsFields)
{
    pex::Script longText = SmallScript();
    longText.header.userName.assign(65536, 'u');
    pex::Script manyParams = SmallScript();
    auto& params = manyParams.objects[0].states[0].functions[0].params;
    params.insert(params.end(), 65536, pex::Parameter{"p", "int"});
    const struct
    {
        // A reference, so the large scripts aren't copied into the table; both locals must outlive
        // it.
        const pex::Script& script;
        const char* reason;
    } rows[] = {
        {longText, "the user name of 65536 bytes is longer than 65535"},
        {manyParams, "65537 parameters are more than 65535"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reason);
        const auto bytes = pex::Write(row.script);
        ASSERT_FALSE(bytes);
        EXPECT_EQ(bytes.error(), row.reason);
    }
}

TEST(PexSource, ReadsTheDeclarationSubset)
{
    // One text that mixes a byte order mark, both kinds of line ending, keywords in varying case,
    // block and trailing comments, doc comments and a declaration continued with a backslash. The
    // semicolon right after \xBF matters to C++ as well: a hex digit there would be read as part
    // of the escape.
    const char* text = "\xEF\xBB\xBF; a native script\r\n"
                       "scriptname Test:Natives extends Form native HIDDEN Conditional\r\n"
                       "{The doc\r\n of the script.}\n"
                       "\n"
                       ";/ a block\n comment /;\n"
                       "INT Function Count(Form[] akForms, objectreference akRef) global native ; trailing\n"
                       "{Counts.}\n"
                       "Function Log(String asText, \\\n"
                       "             Bool abOn) Native Global\n"
                       "String[] FUNCTION Names() Native\n";
    pex::SourceOptions options;
    options.sourceFileName = "Natives.psc";
    const auto script = pex::ParseSource(text, options);
    ASSERT_TRUE(script) << script.error();

    pex::Script want;
    want.header = {0, "Natives.psc", "vpe", "psc2pex"};
    want.userFlags = pex::StandardUserFlags();
    pex::Object object;
    object.name = "Test:Natives";
    object.parent = "Form";
    // The line break inside the doc was \r\n in the source and is expected as a plain \n.
    object.doc = "The doc\n of the script.";
    // Hidden is the lowest bit and Conditional the next; the Native flag on the script line adds
    // no bit here.
    object.userFlags = 0b11;
    // Basic types come out in lower case ("INT" as "int", "String[]" as "string[]"), while other
    // type names keep their spelling, as "objectreference" shows. The number before the parameters
    // is 3 for global and native, and 2 for Names, which is native alone.
    object.states = {pex::State{
        "",
        {
            {"Count", "int", "Counts.", 0, 3, {{"akForms", "Form[]"}, {"akRef", "objectreference"}}},
            {"Log", "none", "", 0, 3, {{"asText", "string"}, {"abOn", "bool"}}},
            {"Names", "string[]", "", 0, 2, {}},
        },
    }};
    want.objects = {object};
    EXPECT_EQ(*script, want);
}

// The root script itself gets an empty parent, as it would otherwise derive from itself. It is
// recognised whatever its case, and by the name in the text, since the file name here is X.psc in
// all three rows.
TEST(PexSource, AScriptNamingNoParentDerivesFromTheRootScript)
{
    const struct
    {
        const char* text;
        const char* parent;
    } rows[] = {
        {"ScriptName X Native Hidden\n", "ScriptObject"},
        {"ScriptName X Extends Form Native\n", "Form"},
        {"ScriptName scriptobject Native\n", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const auto script = pex::ParseSource(row.text, {"X.psc"});
        ASSERT_TRUE(script) << script.error();
        ASSERT_EQ(script->objects.size(), 1u);
        EXPECT_EQ(script->objects[0].parent, row.parent);
    }
}

// Errors start with the file name and a line number counted from 1; empty input has no line to
// name. Duplicate functions and parameters are found regardless of case, so F and f clash. In the
// Event row the first word is taken for a type, which is why the complaint falls on OnInit.
TEST(PexSource, RefusesWhatItDoesNotRead)
{
    const struct
    {
        const char* text;
        const char* reason;
    } rows[] = {
        {"", "X.psc: no ScriptName line"},
        {"Int Function F() Global Native\n", "X.psc:1: a script starts with its ScriptName line"},
        {"ScriptName\n", "X.psc:1: expected a script name at the end"},
        {"ScriptName X Shiny\n", "X.psc:1: unknown script flag Shiny"},
        {"ScriptName X\nInt Function F() Global\n", "X.psc:2: function F is not Native"},
        {"ScriptName X\nInt Function F() Global Native Fast\n", "X.psc:2: unknown function flag Fast"},
        {"ScriptName X\nFunction F() Native\nFunction f() Native\n", "X.psc:3: function f is declared twice"},
        {"ScriptName X\nFunction F(Int a, Int A) Native\n", "X.psc:2: parameter A of F is declared twice"},
        {"ScriptName X\nFunction F(Int a = 1) Native\n", "X.psc:2: unexpected '='"},
        {"ScriptName X\nFunction F(Int a,) Native\n", "X.psc:2: expected a type, found ')'"},
        {"ScriptName X\nFunction F(Int) Native\n", "X.psc:2: expected a parameter name, found ')'"},
        {"ScriptName X\nFunction F(Int a\n", "X.psc:2: expected ',' or ')' after a parameter at the end"},
        {"ScriptName X\nInt Property P Auto\n", "X.psc:2: unsupported statement 'Int Property'"},
        {"ScriptName X\nEvent OnInit()\n", "X.psc:2: expected Function, found 'OnInit'"},
        {"ScriptName X\n;/ open\n", "X.psc:2: unterminated ;/ comment"},
        {"ScriptName X\n{ open\n", "X.psc:2: unterminated { comment"},
        {"ScriptName X\nFunction F() \\ Native\n", "X.psc:2: '\\' continues a line only at its end"},
        {"ScriptName X\nInt[ Function F() Native\n", "X.psc:2: '[' must be followed by ']'"},
        {"ScriptName X\n\x01\n", "X.psc:2: unexpected byte 0x01"},
    };
    pex::SourceOptions options;
    options.sourceFileName = "X.psc";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const auto script = pex::ParseSource(row.text, options);
        ASSERT_FALSE(script);
        // Only the start of the error is compared, so extra detail after the expected text is
        // accepted.
        EXPECT_EQ(script.error().rfind(row.reason, 0), 0u) << script.error();
    }
}

TEST(PexSignature, NamesTheFirstMismatch)
{
    const pex::Function declared{"F", "Int", "", 0, 3, {{"asName", "String"}, {"akForms", "Form[]"}}};
    // The same function as declared but with other flags, so a row can drop Global or Native and
    // leave nothing else to differ.
    const auto asDeclared = [](std::uint8_t a_flags) {
        pex::Function function{"F", "Int", "", 0, a_flags, {{"asName", "String"}, {"akForms", "Form[]"}}};
        return function;
    };
    const struct
    {
        pex::Function declared;
        pex::BoundSignature bound;
        // Empty when the signature fits; otherwise the exact message.
        std::optional<std::string> reason;
    } rows[] = {
        {declared, {"int", {"STRING", "form[]"}, true, true}, std::nullopt},
        {declared, {"Bool", {"String", "Form[]"}, true, true}, "result Bool bound, Int declared"},
        {declared,
         {"Int", {"String", "Form"}, true, true},
         "parameter 2 (akForms) is Form bound, Form[] declared"},
        {declared, {"Int", {"String"}, true, true}, "1 parameters bound, 2 declared"},
        {declared, {"Int", {"String", "Form[]", "Int"}, true, true}, "3 parameters bound, 2 declared"},
        {asDeclared(pex::kFunctionNative), {"Int", {"String", "Form[]"}, true, true}, "not declared Global"},
        {asDeclared(pex::kFunctionGlobal), {"Int", {"String", "Form[]"}, true, true}, "not declared Native"},
        {declared, {"Int", {"String", "Form[]"}, false, true}, "bound as a member function, declared Global"},
        {pex::Function{"G", "none", "", 0, 3, {}}, {"None", {}, true, true}, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reason.value_or("fits"));
        EXPECT_EQ(pex::SignatureMismatch(row.declared, row.bound), row.reason);
    }
}

} // namespace
