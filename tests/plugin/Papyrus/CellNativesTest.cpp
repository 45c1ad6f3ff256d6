/*
 * Checks the natives that list a cell's references, tell whether a cell is loaded, and gather the
 * loaded cells and their references. The gathering draws on several sources set up through the
 * simulation: the player's cell, the persistent cell of its world space, a list of nearby cell
 * IDs, the interior cell and the grid. GetReferencesInCell keeps the stored order and repeats,
 * while the two gathering natives return each form once, sorted by address. The tests therefore
 * compare the first with a literal list and the others with one built by SortedForms.
 */
#include "Papyrus/CellNatives.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "Helpers/Globals.h"
#include "NativesFixture.h"
#include "RE/A/Actor.h"
#include "RE/T/TESObjectCELL.h"
#include "RE/T/TESObjectREFR.h"
#include "RE/T/TESWorldSpace.h"
#include "sim/Actors.h"
#include "sim/Cells.h"

namespace {

using Cells = vpe::test::NativesTest;
using sim::Value;

// Copies the elements as they come, nulls and repeats included, so a comparison sees exactly what
// the native returned.
std::vector<RE::TESForm*> FormsOf(const Value& a_array)
{
    std::vector<RE::TESForm*> forms;
    for (const Value& element : a_array.elements) {
        forms.push_back(element.form);
    }
    return forms;
}

// Builds the expected result of the gathering natives. Addresses differ from run to run, so the
// order cannot be written out by hand. Sorting must come before unique, which removes only
// neighbouring repeats.
template <class T> std::vector<RE::TESForm*> SortedForms(std::vector<T*> a_objects)
{
    std::vector<RE::TESForm*> forms(a_objects.begin(), a_objects.end());
    std::ranges::sort(forms);
    forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
    return forms;
}

class LoadedCells : public Cells
{
protected:
    RE::TESObjectCELL* AddCell(std::uint32_t a_id, bool a_loaded, std::size_t a_kind = 0)
    {
        RE::TESObjectCELL* cell = World().AddCell({.id = a_id}, a_kind);
        sim::Cells::SetLoaded(cell, a_loaded);
        return cell;
    }

    RE::TESObjectREFR* AddRef(std::uint32_t a_id) { return World().AddReference(base_, {.id = a_id}); }

    void SetUp() override
    {
        Cells::SetUp();
        base_ = World().AddForm({.id = 0x100, .type = 0x24, .fullName = "Rock"});
    }

    // Base form of every reference AddRef makes. Its ID, 0x100, also serves in the nearby list as
    // an ID that resolves to something other than a cell.
    RE::TESForm* base_{nullptr};
};

TEST_F(Cells, ReferencesOfACellKeepOrderAndRepeatsAndSkipNulls)
{
    RE::TESForm* base = World().AddForm({.id = 0x100, .type = 0x24});
    RE::TESObjectREFR* a = World().AddReference(base, {.id = 0x200});
    RE::TESObjectREFR* b = World().AddReference(base, {.id = 0x201});
    RE::TESObjectCELL* cell = World().AddCell({.id = 0x300});
    RE::TESObjectCELL* empty = World().AddCell({.id = 0x301});
    RE::TESObjectCELL* nullArray = World().AddCell({.id = 0x302});
    // Stored as {b, null, a, b} and expected back as {b, a, b}: only the null goes.
    // GetLoadedReferences would sort the same entries and drop the second b.
    sim::Cells::SetReferences(cell, {b, nullptr, a, b});
    // The count says 5 but there is no array behind it, so a native that trusted the count alone
    // would read through a null pointer.
    sim::Cells::SetNullReferenceArray(nullArray, 5);

    EXPECT_EQ(FormsOf(Call("GetReferencesInCell", {Value::Form(cell)})),
              (std::vector<RE::TESForm*>{b, a, b}));
    EXPECT_TRUE(Call("GetReferencesInCell", {Value::Form(empty)}).elements.empty());
    EXPECT_TRUE(Call("GetReferencesInCell", {Value::Form(nullArray)}).elements.empty());
    EXPECT_TRUE(Call("GetReferencesInCell", {Value::Form(nullptr)}).elements.empty());
}

TEST_F(Cells, CellLoadedAsksTheGame)
{
    RE::TESObjectCELL* cell = World().AddCell({.id = 0x300});
    // Asked before and after the flag changes, which shows that the answer follows the game's flag
    // and not the mere existence of the cell.
    EXPECT_FALSE(Call("GetCellLoaded", {Value::Form(cell)}).b);
    sim::Cells::SetLoaded(cell, true);
    EXPECT_TRUE(Call("GetCellLoaded", {Value::Form(cell)}).b);
    EXPECT_FALSE(Call("GetCellLoaded", {Value::Form(nullptr)}).b);
}

TEST_F(LoadedCells, GathersEverySourceOnceSortedByAddress)
{
    RE::TESObjectCELL* playerCell = AddCell(0x300, false); // listed without the loaded test
    RE::TESObjectCELL* persistent = AddCell(0x301, true);
    RE::TESObjectCELL* nearby = AddCell(0x302, true);
    AddCell(0x303, false); // nearby but not loaded
    // The interior and grid cells are left unloaded and are still expected in the result: the
    // loaded test does not apply to these two sources.
    RE::TESObjectCELL* interior = AddCell(0x304, false, 1);
    RE::TESObjectCELL* grid = AddCell(0x305, false, 2);
    RE::TESWorldSpace* space = sim::Cells::AddWorldSpace({.id = 0x400, .type = 0x47});
    sim::Cells::SetWorldSpace(playerCell, space);
    sim::Cells::SetPersistentCell(space, persistent);
    sim::Cells::MovePlayerTo(playerCell);
    // a form that is not a cell, an unknown ID and a cell reached twice
    sim::Cells::SetNearbyCellIDs(std::vector<std::uint32_t>{0x302, 0x303, 0x100, 0xDEAD, 0x300});
    sim::Cells::SetInteriorCell(interior);
    sim::Cells::SetGridCell(0, grid);
    // Reaches the nearby cell a second time, by way of the grid, so it must be merged with the
    // entry from the ID list.
    sim::Cells::SetGridCell(49, nearby);

    EXPECT_EQ(FormsOf(Call("GetLoadedCells")),
              SortedForms(std::vector<RE::TESObjectCELL*>{playerCell, persistent, nearby, interior, grid}));
}

TEST_F(LoadedCells, GridSlotsThatAreNotPlausibleCellsAreSkipped)
{
    RE::TESObjectCELL* grid = AddCell(0x305, false);
    RE::TESObjectREFR* notACell = AddRef(0x200);
    const auto inModule = static_cast<std::uintptr_t>(GameModuleHandle) + 0x1000;
    sim::Cells::SetGridSlotRaw(0, 12345);                                      // below the heap floor
    sim::Cells::SetGridSlotRaw(1, inModule);                                   // in the module
    // One byte past a real cell, so the address is close to valid memory and only its alignment
    // gives it away.
    sim::Cells::SetGridSlotRaw(2, reinterpret_cast<std::uintptr_t>(grid) + 1); // misaligned
    sim::Cells::SetGridRecordRaw(3, 64); // a record with a bad cell pointer
    // A live, aligned object passes the address tests, so the native has to look at the object's
    // table to see that it is no cell. The cast is there only to get it into the slot.
    sim::Cells::SetGridCell(4, reinterpret_cast<RE::TESObjectCELL*>(notACell)); // not a cell's table
    // The valid cell comes after all the bad slots, which proves that a bad slot is skipped and
    // does not end the walk.
    sim::Cells::SetGridCell(5, grid);
    EXPECT_EQ(FormsOf(Call("GetLoadedCells")), (std::vector<RE::TESForm*>{grid}));

    // The grid was the only source holding a cell, so losing either the grid or the loaded world
    // must leave nothing.
    sim::Cells::SetGridPresent(false);
    EXPECT_TRUE(Call("GetLoadedCells").elements.empty());
    sim::Cells::SetGridPresent(true);
    sim::Cells::SetLoadedWorldPresent(false);
    EXPECT_TRUE(Call("GetLoadedCells").elements.empty());
}

TEST_F(LoadedCells, NullSourcesGiveWhatTheOthersHold)
{
    RE::TESObjectCELL* interior = AddCell(0x304, false);
    sim::Cells::SetInteriorCell(interior);
    sim::Cells::SetNearbyCellIDs(std::vector<std::uint32_t>{}); // an empty list
    EXPECT_EQ(FormsOf(Call("GetLoadedCells")), (std::vector<RE::TESForm*>{interior}));

    // The interior cell is still set, yet the result is empty: the player is a precondition of the
    // whole gathering, not just one source among others.
    sim::Actors::SetPlayerPresent(false);
    EXPECT_TRUE(Call("GetLoadedCells").elements.empty());
    EXPECT_TRUE(Call("GetLoadedReferences").elements.empty());
    EXPECT_TRUE(Lines().empty());
}

TEST_F(LoadedCells, LoadedReferencesAreEveryCellsReferencesOnce)
{
    RE::TESObjectCELL* first = AddCell(0x300, false);
    RE::TESObjectCELL* second = AddCell(0x301, false);
    RE::TESObjectCELL* nullArray = AddCell(0x302, false);
    RE::TESObjectCELL* unloaded = AddCell(0x303, false);
    RE::TESObjectREFR* a = AddRef(0x200);
    RE::TESObjectREFR* b = AddRef(0x201);
    RE::TESObjectREFR* c = AddRef(0x202);
    sim::Cells::SetReferences(first, {c, nullptr, a, c});
    sim::Cells::SetReferences(second, {b, a});
    // This cell is attached to no source, so its reference 0x203 must not appear in the result.
    sim::Cells::SetReferences(unloaded, {AddRef(0x203)});
    sim::Cells::SetNullReferenceArray(nullArray, 3);
    // Each of the three other cells arrives through a different source. Reference c is stored
    // twice in one cell and a is shared by two, yet the result holds a, b and c once each.
    sim::Cells::MovePlayerTo(first);
    sim::Cells::SetInteriorCell(second);
    sim::Cells::SetGridCell(7, nullArray);

    EXPECT_EQ(FormsOf(Call("GetLoadedReferences")), SortedForms(std::vector<RE::TESObjectREFR*>{a, b, c}));
}

} // namespace
