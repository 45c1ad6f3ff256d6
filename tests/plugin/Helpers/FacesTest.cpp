#include "Helpers/Faces.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PluginFixture.h"
#include "RE/B/BGSKeyword.h"
#include "RE/T/TESForm.h"
#include "sim/DataHandler.h"
#include "sim/World.h"

namespace {

using Keywords = std::vector<RE::BGSKeyword*>;

constexpr auto kKeywordType = static_cast<std::uint8_t>(RE::FormType::kKYWD);

class AllKeywords : public vpe::test::PluginTest
{
protected:
    RE::BGSKeyword* Add(std::uint32_t a_id, std::vector<std::string> a_files)
    {
        return static_cast<RE::BGSKeyword*>(
            sim::World::Get().AddForm({.id = a_id, .type = kKeywordType, .files = std::move(a_files)}));
    }
};

TEST_F(AllKeywords, KeepsTheArraysOrderAndFiltersByLastOverriderInAnyCase)
{
    RE::BGSKeyword* base = Add(0x100, {"Starfield.esm"});
    RE::BGSKeyword* overridden = Add(0x101, {"Starfield.esm", "Faces.esp"});
    RE::BGSKeyword* fileless = Add(0x102, {});
    RE::BGSKeyword* own = Add(0x103, {"faces.ESP"});
    // a null entry and a repeat, as the game's array may hold them
    sim::DataHandler::SetForms(kKeywordType, {own, nullptr, base, overridden, fileless, own});

    EXPECT_EQ(GetAllKeywords(""), (Keywords{own, base, overridden, fileless, own}));
    EXPECT_EQ(GetAllKeywords("FACES.esp"), (Keywords{own, overridden, own}));
    EXPECT_EQ(GetAllKeywords("Starfield.esm"), (Keywords{base}));
    EXPECT_EQ(GetAllKeywords("Faces"), Keywords{}) << "the whole name is compared";
}

TEST_F(AllKeywords, EmptyWithoutADataHandlerOrKeywordArray)
{
    Add(0x100, {"Starfield.esm"});
    sim::DataHandler::SetForms(kKeywordType, {});
    EXPECT_TRUE(GetAllKeywords("").empty());
    Add(0x101, {"Starfield.esm"});
    sim::DataHandler::SetPresent(false);
    EXPECT_TRUE(GetAllKeywords("").empty());
    EXPECT_TRUE(Lines().empty());
}

} // namespace
