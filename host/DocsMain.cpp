// vpe-docs: writes the pages of docs/ that are made from the host's tables (the scenario language from
// the verb table, the form types from their rows), or checks that the committed pages are what it would
// write.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "FormTypes.h"
#include "Verbs.h"

int main(int argc, char** argv)
{
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: vpe-docs [--check] DOCS_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[argc - 1];
    const struct
    {
        const char* file;
        std::string text;
    } pages[] = {
        {"scenario-language.md", host::ScenarioLanguagePage()},
        {"form-types.md", host::FormTypesPage()},
    };
    int status = 0;
    for (const auto& page : pages) {
        const auto path = folder / page.file;
        if (check) {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream committed;
            committed << in.rdbuf();
            if (!in || committed.str() != page.text) {
                std::fprintf(stderr,
                             "vpe-docs: %s differs from what the host's tables give; run vpe-docs %s\n",
                             path.c_str(), folder.c_str());
                status = 1;
            }
            continue;
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << page.text;
        if (!out) {
            std::fprintf(stderr, "vpe-docs: cannot write %s\n", path.c_str());
            status = 1;
        }
    }
    return status;
}
