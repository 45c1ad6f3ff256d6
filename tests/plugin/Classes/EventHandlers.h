#pragma once

// What the scripts' event functions receive, as tools/events/handlers.tsv states it for the mod
// authors' event page: the tests hold the sinks, the input events and the route-plotting event to it.

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "sim/ScriptMachine.h"

namespace vpe::test {

// The kinds of the parameters of the event's function, in order; none for an event the table does not
// describe (it sends its name alone).
inline std::vector<sim::Value::Kind> EventParameterKinds(std::string_view a_event)
{
    std::ifstream in(VPE_EVENT_HANDLERS);
    EXPECT_TRUE(in) << VPE_EVENT_HANDLERS;
    std::vector<sim::Value::Kind> kinds;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string event;
        std::string type;
        if (line.starts_with('#') || !std::getline(fields, event, '\t') || event != a_event ||
            !std::getline(fields, type, '\t') || type == "filter") {
            continue;
        }
        kinds.push_back(type == "Int"      ? sim::Value::Kind::kInt
                        : type == "Float"  ? sim::Value::Kind::kFloat
                        : type == "Bool"   ? sim::Value::Kind::kBool
                        : type == "String" ? sim::Value::Kind::kString
                                           : sim::Value::Kind::kForm);
    }
    return kinds;
}

inline std::vector<sim::Value::Kind> KindsOf(const sim::QueuedCall& a_call)
{
    std::vector<sim::Value::Kind> kinds;
    for (const auto& arg : a_call.args) {
        kinds.push_back(arg.kind);
    }
    return kinds;
}

} // namespace vpe::test
