#pragma once

// The game's data handler (the pointer at RE::ID::TESDataHandler::Singleton): the forms of every form
// type and the loaded plugin files by kind. A new game has one; every form the world makes (references
// and actors apart) is appended to its type's array, every plugin file to the full list.

#include <cstdint>
#include <string_view>
#include <vector>

namespace RE {
class TESDataHandler;
class TESFile;
class TESForm;
} // namespace RE

namespace sim {

struct DataHandler
{
    enum class FileKind
    {
        kFull = 1,
        kSmall = 2,
        kMedium = 3,
    };

    // The data handler the game would hand out, or null (an exhausted heap, or SetPresent(false)).
    static RE::TESDataHandler* Get();
    // false: the game's variable holds null, as before the game has built it.
    static void SetPresent(bool a_present);
    // Replaces the array of the form type (0 to 217); entries may be null. An empty list leaves a null
    // pointer.
    static void SetForms(std::uint8_t a_type, const std::vector<RE::TESForm*>& a_forms);
    // A plugin file of that name listed in the kind's list, with the author text in its field (a text
    // as long as the field fills it without a terminator). A file of that name made before stays in its
    // list and is returned, with the author written over when one is given.
    static RE::TESFile* AddFile(std::string_view a_name, FileKind a_kind, std::string_view a_author = {});
    // Replaces the list of the kind; entries may be null.
    static void SetFiles(FileKind a_kind, const std::vector<RE::TESFile*>& a_files);
};

} // namespace sim
