#pragma once

// What a reference carries: its extra-data entries by type and its override name.

#include <string>

#include "RE/B/BSExtraData.h"

namespace RE {
class TESObjectREFR;
}

// The reference's first extra-data entry of the type, looked up under its list's read lock (held for
// the lookup alone); null for a null reference, no list or no such entry. Its fields are read after the
// lock is released.
const RE::BSExtraData* FindExtraData(const RE::TESObjectREFR* a_ref, RE::ExtraDataType a_type);

template <class T> const T* FindExtraData(const RE::TESObjectREFR* a_ref)
{
    return static_cast<const T*>(FindExtraData(a_ref, T::kType));
}

// The text of the reference's display-name extra data, never its base object's name; "" when it has
// none. Null logs "theRef is nullptr".
std::string GetOverrideName(const RE::TESObjectREFR* a_ref);
