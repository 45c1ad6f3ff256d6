/*
 * Runs the script and event verbs of a scenario. A step arrives with its text already parsed into
 * a literal, by ParseScript or ParseRaise here or by the call parser, and the verb function takes
 * that literal back out of the step. Object names in it become game objects only when the step
 * runs, through ResolveObjects. The verb then hands the values to the script machine or to the
 * event source and prints a line with the outcome. ReadDeclaredNatives and CheckCalls work without
 * a game: they compare call steps with what the compiled script declares.
 */
#include "ScriptVerbs.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "GameRun.h"
#include "pex/Pex.h"
#include "sim/Events.h"
#include "sim/ScriptMachine.h"

namespace host::ScriptVerbs {
namespace {

// Turns object literals (form:<id>, alias:<quest>/<id>) into the game's objects.
bool ResolveObjects(const CallLiteral::Argument& a_arg, sim::Value& a_value, std::string& a_error)
{
    // On failure a_out keeps its value and a_error holds FindObject's reason, so callers only pass
    // the false on.
    const auto lookup = [&](const ObjectName& a_name, sim::Value& a_out) {
        auto found = FindObject(a_name, a_error);
        if (!found) {
            return false;
        }
        a_out = std::move(*found);
        return true;
    };
    // An argument that is itself an object name has no elements to resolve, so the array steps
    // below are skipped.
    if (a_arg.object) {
        return lookup(*a_arg.object, a_value);
    }
    // The names run parallel to the array's elements: entry i names element i, and an empty entry
    // leaves that element as the literal it was. The value must therefore hold at least as many
    // elements as there are entries.
    for (std::size_t i = 0; i < a_arg.elementObjects.size(); ++i) {
        if (a_arg.elementObjects[i] && !lookup(*a_arg.elementObjects[i], a_value.elements[i])) {
            return false;
        }
    }
    // The array's element kind comes from the literal row of a named entry, the last one if there
    // are several. In an array of none and form:0x14 the second entry decides. Without a named
    // entry the kind stays as it was read.
    if (!a_arg.elementObjects.empty() && a_value.kind == sim::Value::Kind::kArray) {
        for (const auto& name : a_arg.elementObjects) {
            if (name) {
                a_value.elementKind = name->literal->kind;
            }
        }
    }
    return true;
}

std::string JoinValues(const std::vector<sim::Value>& a_values)
{
    std::string text;
    for (const auto& value : a_values) {
        // The comma depends on the text so far, not on an index. This works for empty strings too,
        // since Shown puts them in quotes and the text is no longer empty after them.
        text += (text.empty() ? "" : ", ") + Shown(value);
    }
    return text;
}

// Turns a raise step's field literals into the record's values.
bool ResolveFields(const RaiseLiteral& a_raise, std::vector<sim::Events::FieldSetting>& a_out,
                   std::string& a_error)
{
    // Settings keep the order in which they were written, and a field named twice gives two
    // settings.
    for (const auto& field : a_raise.fields) {
        const auto& literal = field.value;
        sim::Events::FieldValue value;
        if (literal.object) {
            sim::Value form;
            if (!ResolveObjects(literal, form, a_error)) {
                return false;
            }
            value = form.form;
        } else if (literal.value.kind == sim::Value::Kind::kInt) {
            // Field numbers travel as unsigned 32-bit values, so -1 is passed on as 4294967295.
            value = static_cast<std::uint32_t>(literal.value.i);
        } else if (literal.value.kind == sim::Value::Kind::kBool) {
            value = literal.value.b;
        } else {
            // ParseRaise lets through only forms, none, numbers and booleans, so a literal that
            // gets here stands for no form. The cast gives the null the form type that the field
            // value's variants need.
            value = static_cast<RE::TESForm*>(nullptr);
        }
        a_out.push_back({field.name, value});
    }
    return true;
}

bool RaiseEvent(GameRun& a_game, const RaiseLiteral& a_raise, std::string& a_error)
{
    std::vector<sim::Events::FieldSetting> fields;
    if (!ResolveFields(a_raise, fields, a_error)) {
        return false;
    }
    const auto result = sim::Events::Raise(a_raise.event, fields);
    // Printed before the result is looked at, so new output comes ahead of the raise line and also
    // appears when the raise fails.
    a_game.PrintNew();
    if (!result.error.empty()) {
        a_error = result.error;
        return false;
    }
    std::printf("raise | %s -> %zu sink%s notified\n", a_raise.event.c_str(), result.answers.size(),
                result.answers.size() == 1 ? "" : "s");
    return true;
}

} // namespace

std::optional<ScriptLiteral> ParseScript(const std::string& a_text, std::string& a_error)
{
    std::string wordsError;
    // The reader's own reason is dropped: an unterminated quote becomes an empty word list, which
    // fails the count below and gives the usage message.
    const auto words = WordTexts(a_text, wordsError).value_or(std::vector<std::string>{});
    if (words.size() != 2 || !IsName(words[0]) || !IsName(words[1])) {
        a_error = "script needs a class and a function name: script <Class> <Function>";
        return std::nullopt;
    }
    return ScriptLiteral{words[0], words[1]};
}

std::optional<RaiseLiteral> ParseRaise(const std::string& a_text, std::string& a_error)
{
    std::string wordsError;
    const auto read = ReadWords(a_text, wordsError).value_or(std::vector<Word>{});
    std::vector<std::string> words;
    for (const auto& word : read) {
        // a field takes no text: its quotes stay, so the value is refused as one
        const auto value = word.equals == std::string::npos ? 0 : word.equals + 1;
        // ReadWords has removed the quotes, so they are put back around the value. For name="x y"
        // the text is name=x y with equals at 4, the value starts at 5, and the word becomes
        // name="x y" again. A quoted word without an = outside its quotes is wrapped whole and
        // then fails the name checks.
        words.push_back(word.quoted ? word.text.substr(0, value) + "\"" + word.text.substr(value) + "\""
                                    : word.text);
    }
    if (words.empty() || !IsName(words[0])) {
        a_error = "raise needs an event name: raise <Event> [field=value ...]";
        return std::nullopt;
    }
    RaiseLiteral raise{words[0], {}};
    for (std::size_t i = 1; i < words.size(); ++i) {
        // The first = splits the word; later ones belong to the value.
        const auto eq = words[i].find('=');
        RaiseLiteral::Field field;
        // Without an = the whole word becomes the name, which keeps substr in range until the test
        // below refuses it.
        field.name = words[i].substr(0, eq);
        if (eq == std::string::npos || !IsName(field.name)) {
            a_error = "not a field setting: " + words[i] + " (field=value)";
            return std::nullopt;
        }
        LiteralReader reader(std::string_view(words[i]).substr(eq + 1));
        if (!reader.Read(field.value, a_error)) {
            return std::nullopt;
        }
        const auto kind = field.value.value.kind;
        const bool fits = kind == sim::Value::Kind::kForm || kind == sim::Value::Kind::kNone ||
                          kind == sim::Value::Kind::kInt || kind == sim::Value::Kind::kBool;
        // One literal must use up the whole value, so text left after it is refused like an
        // unsuitable kind.
        if (!reader.AtEnd() || !fits) {
            a_error = "field " + field.name + " needs a form, none, a number or true/false";
            return std::nullopt;
        }
        raise.fields.push_back(std::move(field));
    }
    return raise;
}

bool Call(GameRun& a_game, const Step& a_step, std::string& a_error)
{
    const auto& call = Parsed<CallLiteral>(a_step);
    std::vector<sim::Value> args;
    for (const auto& arg : call.args) {
        // A copy is resolved, since the parsed step is constant and keeps its names; running it
        // again looks the objects up afresh.
        sim::Value value = arg.value;
        if (!ResolveObjects(arg, value, a_error)) {
            return false;
        }
        args.push_back(std::move(value));
    }
    // The printed line shows these resolved arguments, not the text of the step.
    const auto result = a_game.game->Machine().Call("VelmirantePapyrusExtender", call.function, args);
    a_game.PrintNew();
    if (!result.called) {
        a_error = result.error;
        return false;
    }
    std::printf("call | %s(%s) -> %s\n", call.function.c_str(), JoinValues(args).c_str(),
                Shown(result.result).c_str());
    return true;
}

bool Queued(GameRun& a_game, const Step&, std::string&)
{
    // This lists the calls without running them; with none queued it prints nothing and still
    // succeeds.
    for (const auto& call : a_game.game->Machine().TakeQueued()) {
        std::printf("queued | %s.%s(%s)\n", call.className.c_str(), call.functionName.c_str(),
                    JoinValues(call.args).c_str());
    }
    return true;
}

bool Script(GameRun& a_game, const Step& a_step, std::string&)
{
    const auto& script = Parsed<ScriptLiteral>(a_step);
    const std::string name = script.className + "." + script.function;
    // The machine calls the function after this step has returned, so the lambda holds its own
    // copy of the name instead of a reference into the step.
    a_game.game->Machine().DefineScript(
        script.className, script.function, [name](const std::vector<sim::Value>& a_args) {
            std::printf("script | %s(%s)\n", name.c_str(), JoinValues(a_args).c_str());
        });
    return true;
}

bool Raise(GameRun& a_game, const Step& a_step, std::string& a_error)
{
    return RaiseEvent(a_game, Parsed<RaiseLiteral>(a_step), a_error);
}

bool LoadGame(GameRun& a_game, const Step&, std::string& a_error)
{
    // The same path as a raise step without fields; the event name is fixed, so no parsing is
    // needed.
    return RaiseEvent(a_game, RaiseLiteral{"TESLoadGameEvent", {}}, a_error);
}

bool RunQueued(GameRun& a_game, const Step&, std::string&)
{
    std::vector<sim::QueuedCall> dropped;
    // Calls that found no script function come back in the list. They are reported before the
    // total but do not fail the step.
    const auto ran = a_game.game->Machine().RunQueued(&dropped);
    a_game.PrintNew();
    for (const auto& call : dropped) {
        std::printf("run | dropped %s.%s(%s): no script function of that name\n", call.className.c_str(),
                    call.functionName.c_str(), JoinValues(call.args).c_str());
    }
    std::printf("run | %zu call%s ran\n", ran, ran == 1 ? "" : "s");
    return true;
}

namespace {

// A type as the script declares it: Int, Float, Bool and String with a capital letter, as sources write them.
std::string TypeName(std::string a_type)
{
    // Only exact lower-case names match, alone or as arrays: float[] becomes Float[], while actor
    // stays as it is. Once capitalised, the name matches no later base.
    for (const std::string_view base : {"int", "float", "bool", "string"}) {
        if (a_type == base || a_type == std::string(base) + "[]") {
            a_type[0] = static_cast<char>(a_type[0] - 'a' + 'A');
        }
    }
    return a_type;
}

} // namespace

std::optional<std::vector<DeclaredNative>> ReadDeclaredNatives(const std::filesystem::path& a_script,
                                                               std::string& a_error)
{
    auto script = pex::ReadFile(a_script);
    if (!script) {
        a_error = script.error();
        return std::nullopt;
    }
    const pex::Object* object = script->FindObject("VelmirantePapyrusExtender");
    if (!object) {
        a_error = "it declares no VelmirantePapyrusExtender script";
        return std::nullopt;
    }
    std::vector<DeclaredNative> natives;
    // Natives are gathered from each state of the object, in file order. Functions with a script
    // body are left out, so CheckCalls refuses calls to them.
    for (const auto& state : object->states) {
        for (const auto& function : state.functions) {
            if (!function.IsNative()) {
                continue;
            }
            // A function that returns nothing has no type in front of its name.
            std::string signature = function.returnType == "none" ? "" : TypeName(function.returnType) + " ";
            signature += function.name + "(";
            for (std::size_t i = 0; i < function.params.size(); ++i) {
                signature +=
                    (i ? ", " : "") + TypeName(function.params[i].type) + " " + function.params[i].name;
            }
            natives.push_back({function.name, function.params.size(), signature + ")"});
        }
    }
    return natives;
}

std::optional<ParseError> CheckCalls(std::span<const Step> a_steps, std::span<const DeclaredNative> a_natives)
{
    // These are views into the natives' own names, kept for the spelling hint; the list must
    // outlive them.
    std::vector<std::string_view> names;
    for (const auto& native : a_natives) {
        names.push_back(native.name);
    }
    for (const auto& step : a_steps) {
        // The pointer form of any_cast gives null for a step of another type, where the reference
        // form would throw.
        const auto* call = std::any_cast<CallLiteral>(&step.parsed);
        if (step.verb != "call" || !call) {
            continue;
        }
        // Letter case is ignored, as Papyrus does with function names.
        const auto native = std::ranges::find_if(a_natives, [&](const DeclaredNative& a_native) {
            return pex::EqualsNoCase(a_native.name, call->function);
        });
        if (native == a_natives.end()) {
            return ParseError{step.line, "no native " + call->function +
                                             " is declared in VelmirantePapyrusExtender" +
                                             DidYouMean(call->function, names)};
        }
        // The count must match exactly, so default values cannot be left out. GetSex called with
        // two arguments gives "GetSex takes 1 argument, not 2: " and its signature.
        if (native->parameters != call->args.size()) {
            return ParseError{step.line, native->name + " takes " + std::to_string(native->parameters) +
                                             " argument" + (native->parameters == 1 ? "" : "s") + ", not " +
                                             std::to_string(call->args.size()) + ": " + native->signature};
        }
    }
    return std::nullopt;
}

} // namespace host::ScriptVerbs
