// psc2pex <script.psc> <script.pex>: compiles a script that only declares native functions.
// The output depends on the source alone (compile time 0, fixed user and machine names), so a
// build gives the same bytes every time.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "pex/Pex.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: psc2pex <script.psc> <script.pex>\n");
        return 2;
    }
    const std::filesystem::path source = argv[1];
    const std::filesystem::path target = argv[2];

    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "psc2pex: %s cannot be opened\n", source.string().c_str());
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    pex::SourceOptions options;
    options.sourceFileName = source.filename().string();
    const auto script = pex::ParseSource(text, options);
    if (!script) {
        std::fprintf(stderr, "psc2pex: %s\n", script.error().c_str());
        return 1;
    }

    // write beside the target and rename, so a failed run leaves no partial file behind
    std::filesystem::path partial = target;
    partial += ".partial";
    if (const auto error = pex::WriteFile(partial, *script)) {
        std::fprintf(stderr, "psc2pex: %s\n", error->c_str());
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return 1;
    }
    std::error_code error;
    std::filesystem::rename(partial, target, error);
    if (error) {
        std::fprintf(stderr, "psc2pex: %s cannot be replaced: %s\n", target.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    return 0;
}
