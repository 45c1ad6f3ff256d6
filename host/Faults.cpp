/*
 * Turns fault texts such as "menu-version=2" into settings for a simulated game start that goes
 * wrong. All three public functions work from kFaults: AllFaults lists it, FaultHelp prints it,
 * and ApplyFault finds the row and runs its apply function. Nearly all of these only write to the
 * GameOptions passed in, so faults have to be applied before those options are used. PlotSite is
 * the exception and takes effect at once. Applying several faults to one GameOptions adds them up.
 */
#include "Faults.h"

#include <charconv>

#include "Scenario.h"
#include "sim/RoutePlotting.h"

namespace host {
namespace {

using Options = sim::GameOptions;

// "A.B.C.D": four decimal parts, nothing more.
std::optional<std::uint32_t> ParseVersion(std::string_view a_text)
{
    std::uint32_t parts[4]{};
    for (auto& part : parts) {
        const auto [end, ec] = std::from_chars(a_text.data(), a_text.data() + a_text.size(), part);
        // Fails on an empty part, on a sign and on a number too large for 32 bits.
        if (ec != std::errc() || end == a_text.data()) {
            return std::nullopt;
        }
        a_text.remove_prefix(static_cast<std::size_t>(end - a_text.data()));
        // Only the first three parts must be followed by a dot, so "1.2.3" fails after its third
        // part.
        if (&part != &parts[3]) {
            if (a_text.empty() || a_text.front() != '.') {
                return std::nullopt;
            }
            a_text.remove_prefix(1);
        }
    }
    // Text left over is refused: "1.2.3.4.5" still holds ".5" here.
    if (!a_text.empty()) {
        return std::nullopt;
    }
    return SFSE::PackVersion(parts[0], parts[1], parts[2], parts[3]);
}

// The apply column for the common shapes: a switch, a number, a version, a name.
template <auto Member> bool Flag(std::string_view, Options& a_options)
{
    // Member is a pointer to a member of the nested faults, fixed at compile time, so each row
    // gets its own plain function without a handwritten one.
    a_options.faults.*Member = true;
    return true;
}

// Works on the options themselves, not on their faults. Value is there because some faults switch
// off a setting and others switch one on.
template <auto Member, bool Value> bool Set(std::string_view, Options& a_options)
{
    a_options.*Member = Value;
    return true;
}

// The option changes only when the number is good. Given twice, the later number replaces the
// earlier one.
template <auto Member> bool Number(std::string_view a_value, Options& a_options)
{
    std::string error;
    const auto number = ParseUnsigned(a_value, error);
    if (number) {
        a_options.faults.*Member = *number;
    }
    return number.has_value();
}

// Like Number, but for a dotted version kept in the options themselves, in the packed form that
// PackVersion makes.
template <auto Member> bool Version(std::string_view a_value, Options& a_options)
{
    const auto version = ParseVersion(a_value);
    if (version) {
        a_options.*Member = *version;
    }
    return version.has_value();
}

// Adds to the names already there, so the fault can be given once for each name. Any text is
// accepted, also a name that nothing uses.
template <auto Member> bool Name(std::string_view a_value, Options& a_options)
{
    (a_options.faults.*Member).insert(std::string(a_value));
    return true;
}

// Inserts and does not overwrite: fail-protect=2 followed by fail-protect=5 makes both calls fail.
bool ProtectCall(std::string_view a_value, Options& a_options)
{
    std::string error;
    const auto number = ParseUnsigned(a_value, error);
    if (number) {
        a_options.faults.failVirtualProtectCalls.insert(*number);
    }
    return number.has_value();
}

bool PlotSite(std::string_view a_value, Options&)
{
    std::string error;
    const auto number = ParseUnsigned(a_value, error);
    // The number is checked before 1 is taken off it below, as 0 would wrap around to a huge
    // value. Sites count from 1 in the text and from 0 in the enum, so 1 becomes site 0.
    if (!number || *number < 1 || *number > sim::RoutePlotting::kSiteCount) {
        return false;
    }
    // the code is the process's image, not the game's options: broken at once
    sim::RoutePlotting::BreakSite(static_cast<sim::RoutePlotting::Site>(*number - 1));
    return true;
}

using F = sim::Faults;

// clang-format off
constexpr Fault kFaults[] = {
    {"no-module-handle",         "the game module handle cannot be acquired",              Flag<&F::noModuleHandle>},
    {"null-interface",           "the loader passes a null load interface",                Flag<&F::nullLoadInterface>},
    {"refuse-listener",          "the loader refuses the messaging listener",              Flag<&F::refuseListener>},
    {"no-branch-pool",           "the loader's branch pool gives no memory",               Flag<&F::noBranchPool>},
    {"no-trampoline-interface",  "the loader offers no trampoline interface",              Flag<&F::noTrampolineInterface>},
    {"messaging-version=N",      "the messaging interface reports version N",              Number<&F::messagingVersion>},
    {"trampoline-version=N",     "the trampoline interface reports version N",             Number<&F::trampolineVersion>},
    {"menu-version=N",           "the menu interface reports version N",                   Number<&F::menuVersion>},
    {"task-version=N",           "the task interface reports version N",                   Number<&F::taskVersion>},
    {"fail-protect=N",           "the Nth page-protection change of the process fails (repeatable)", ProtectCall},
    {"fail-protect-all",         "every page-protection change fails",                     Flag<&F::failEveryVirtualProtect>},
    {"no-script-file",           "Data/Scripts/VelmirantePapyrusExtender.pex is missing",  Set<&Options::writeScriptFile, false>},
    {"script-file-folder",       "Data/Scripts/VelmirantePapyrusExtender.pex is a folder", Set<&Options::scriptFileAsFolder, true>},
    {"no-database",              "the address-library database file is missing",           Set<&Options::writeDatabase, false>},
    {"database-version=A.B.C.D", "the database file is written for another game version", Version<&Options::databaseVersion>},
    {"runtime-version=A.B.C.D",  "the game reports another version",                       Version<&Options::runtimeVersion>},
    {"sfse-version=A.B.C.D",     "the loader reports another version",                     Version<&Options::sfseVersion>},
    {"refuse-object-type=NAME",  "the script machine refuses that object type",            Name<&F::refuseObjectTypes>},
    {"refuse-native=NAME",       "the script machine refuses to bind that native",         Name<&F::refuseNatives>},
    {"no-script-machine",        "the script machine is missing at script start-up",       Flag<&F::noScriptMachine>},
    {"heap-exhausted",           "the game heap gives no memory",                          Flag<&F::gameHeapExhausted>},
    {"heap-exhausted-at-scripts", "the game heap gives no memory from script start-up on", Flag<&F::gameHeapExhaustedAtScripts>},
    {"break-plot-site=N",        "the Nth route-plotting call site (1 to 3) holds no call", PlotSite},
};
// clang-format on

} // namespace

// The rows are constants that live as long as the program, so the span can be kept.
std::span<const Fault> AllFaults()
{
    return kFaults;
}

// False means an unknown name, a value that is missing or not wanted, or a value the row's
// function refuses; the caller is not told which.
bool ApplyFault(std::string_view a_fault, sim::GameOptions& a_options)
{
    const auto eq = a_fault.find('=');
    // Without an equals sign eq is npos and substr takes the whole text, so both kinds of fault
    // share this line.
    const auto name = a_fault.substr(0, eq);
    for (const auto& fault : kFaults) {
        const auto takesValue = fault.name.find('=');
        // The row's name is cut at its own equals sign, so "menu-version=N" is matched by
        // "menu-version". Whole names are compared, which keeps "heap-exhausted" apart from
        // "heap-exhausted-at-scripts"; the part before the sign has to be unique among the rows,
        // as the first match decides.
        if (fault.name.substr(0, takesValue) != name) {
            continue;
        }
        // The text must have a value exactly when the row shows one: "menu-version" and
        // "no-database=1" are both refused.
        if ((takesValue == std::string_view::npos) != (eq == std::string_view::npos)) {
            return false;
        }
        const auto value = eq == std::string_view::npos ? std::string_view() : a_fault.substr(eq + 1);
        // Refuses "menu-version=", where the sign is there but nothing follows, so no function is
        // run with an empty value for a row that needs one.
        if (eq != std::string_view::npos && value.empty()) {
            return false;
        }
        return fault.apply(value, a_options);
    }
    return false;
}

// Built from the same rows that ApplyFault searches, so a new row appears in the help without
// further work.
std::string FaultHelp()
{
    std::string text;
    for (const auto& row : kFaults) {
        text += "  " + std::string(row.name);
        // Pads names to 28 columns: "no-database" has 11 characters and gets 17 spaces. A name of
        // 28 or more gets one space, and the test keeps the unsigned subtraction from wrapping.
        text.append(row.name.size() < 28 ? 28 - row.name.size() : 1, ' ');
        text += std::string(row.help) + "\n";
    }
    return text;
}

} // namespace host
