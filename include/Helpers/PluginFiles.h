#pragma once

// The plugin files the game has loaded, kept by the data handler in three lists: full (kind 1), small
// (kind 2) and medium (kind 3), always visited in that order. Names compare in any letter case.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace RE {
class TESFile;
}

// The number of loaded files of every kind, null entries included; -1 without a data handler.
std::int32_t GetActivePluginCount();

// The non-empty names of the loaded files of the kinds, list by list.
std::vector<std::string> GetActivePluginNames(std::span<const std::int32_t> a_kinds);

// The kind of the first loaded file of that name: 1, 2 or 3; -1 when none is loaded; 0 for an empty name
// or without a data handler.
std::int32_t LookupPluginType(const std::string& a_pluginName);

// The first loaded file of that name, its kind stored through a_kind; null (a_kind unchanged) when
// none is, with the routine's error lines.
RE::TESFile* LookupTESFileByName(const std::string& a_pluginName, std::int32_t* a_kind);

// The author text of the loaded file of that name, read within its field; "" when none is loaded or
// the record is not in game memory.
std::string GetPluginFileAuthorName(const std::string& a_pluginName);
