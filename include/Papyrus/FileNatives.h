#pragma once

// Natives on files of a folder and on the keys of INI files. Folder texts are used as given: a
// folder that should end in a separator carries it.

#include <cstdint>
#include <string>

#include "Papyrus/Callback.h"

namespace Velmirante {

bool DoesFileExist(VM&, std::uint32_t a_stackID, StaticTag, std::string a_folder, std::string a_fileName);
bool DoesIniExist(VM&, std::uint32_t a_stackID, StaticTag, std::string a_folder, std::string a_iniName);
bool WriteIni(VM&, std::uint32_t a_stackID, StaticTag, std::string a_folder, std::string a_iniName,
              std::string a_section, std::string a_key, std::string a_value);
std::string ReadIni(VM&, std::uint32_t a_stackID, StaticTag, std::string a_folder, std::string a_iniName,
                    std::string a_section, std::string a_key);

} // namespace Velmirante
