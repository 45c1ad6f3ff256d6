#pragma once

// The faults an "inject" step or --inject makes: one row per fault.

#include <span>
#include <string>
#include <string_view>

#include "sim/Game.h"

namespace host {

struct Fault
{
    // the fault's name; "name=N" when it takes a value, shown in --help as written
    std::string_view name;
    std::string_view help;
    // sets the fault in the options; false when the value does not fit
    bool (*apply)(std::string_view a_value, sim::GameOptions& a_options);
};

// Every fault, in the order --help lists them.
std::span<const Fault> AllFaults();

// Applies "inject" text ("name" or "name=value") to the options; false when the fault is unknown
// or its value does not fit.
bool ApplyFault(std::string_view a_fault, sim::GameOptions& a_options);

// The faults' rows, for --help.
std::string FaultHelp();

} // namespace host
