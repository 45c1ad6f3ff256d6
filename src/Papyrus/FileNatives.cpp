/*
 * Hands script calls for file checks and INI reads and writes straight to the shared file helpers.
 * The first three parameters are unnamed and go unused, and no check or state is added here, so a
 * failure is reported just as the helper reports it.
 */
#include "Papyrus/FileNatives.h"

#include "Helpers/Files.h"

namespace Velmirante {

bool DoesFileExist(VM&, std::uint32_t, StaticTag, std::string a_folder, std::string a_fileName)
{
    return FileExistsInFolder(a_folder, a_fileName);
}

bool DoesIniExist(VM&, std::uint32_t, StaticTag, std::string a_folder, std::string a_iniName)
{
    return IniFileExists(a_folder, a_iniName);
}

bool WriteIni(VM&, std::uint32_t, StaticTag, std::string a_folder, std::string a_iniName,
              std::string a_section, std::string a_key, std::string a_value)
{
    return WriteIniValue(a_folder, a_iniName, a_section, a_key, a_value);
}

std::string ReadIni(VM&, std::uint32_t, StaticTag, std::string a_folder, std::string a_iniName,
                    std::string a_section, std::string a_key)
{
    return ReadIniValue(a_folder, a_iniName, a_section, a_key);
}

} // namespace Velmirante
