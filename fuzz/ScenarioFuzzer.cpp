// Feeds scenario files to the host's parser: every line either parses or gives one error naming it,
// and the error quotes the input with its unprintable bytes escaped.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "Verbs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_data, std::size_t a_size)
{
    const std::string text(reinterpret_cast<const char*>(a_data), a_size);
    std::optional<host::ParseError> error;
    const auto steps = host::ParseScenario(text, error);
    if (error) {
        const auto shown = host::Printable(error->message);
        for (const char c : shown) {
            if (c < 0x20 || c == 0x7F) {
                std::fprintf(stderr, "scenario fuzzer: an unprintable byte in an error shown\n");
                std::abort();
            }
        }
        if (!steps.empty() || error->line < 1) {
            std::abort();
        }
    }
    for (const auto& step : steps) {
        if (step.line < 1 || step.verb.empty()) {
            std::abort();
        }
    }
    return 0;
}
