/*
 * Simulates the game's menus for plugins: open menus, the variables and functions of their movies,
 * and the interface message queue. PlaceInterface puts the game-side functions and vtables into
 * the module image; these and the Menus methods work on one Menus::Impl, reached through State().
 * Its mutex is not recursive and Impl's own methods do not take it, so callers lock first and must
 * not call a locking Menus method while holding it. Menu and movie root objects sit in the game
 * heap and point back to their MenuRecord. Managed values given to plugins are counted in handouts
 * until they are released.
 */
#include "Menus.h"
#include "Text.h"

#include "sim/Menus.h"

#include <algorithm>
#include <cctype>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <new>

#include <fmt/format.h>

#include "ModuleImage.h"
#include "Placers.h"
#include "ProcessLayout.h"
#include "RE/B/BSFixedString.h"
#include "RE/I/IMenu.h"
#include "RE/IDs.h"
#include "RE/S/Scaleform/GFx/ASMovieRootBase.h"
#include "RE/S/Scaleform/GFx/Movie.h"
#include "RE/S/Scaleform/GFx/Value.h"
#include "RE/U/UI.h"
#include "RE/U/UIMessageQueue.h"
#include "Strings.h"
#include "sim/CallRecords.h"
#include "sim/Strings.h"

namespace sim {
namespace {

using GameValue = RE::Scaleform::GFx::Value;
using ValueType = GameValue::ValueType;
using Kind = InterfaceValue::Kind;

// The flag beside the type code in a value's type word. With it set, the data field has to be
// given back through the object interface; without it the holder owes nothing.
constexpr std::uint32_t kManaged = GameValue::kManagedBit;

constexpr std::uint32_t Code(ValueType a_type)
{
    return static_cast<std::uint32_t>(a_type);
}

// The parts are views into a_path, so its text must outlive them. At least one part comes back:
// "root1.a" gives "root1" and "a", an empty path gives one empty part, and "a." ends in an empty
// one. Node::Find and Node::Make turn empty parts down.
std::vector<std::string_view> SplitPath(std::string_view a_path)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto dot = a_path.find('.', start);
        parts.push_back(
            a_path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) {
            return parts;
        }
        start = dot + 1;
    }
}

// The kinds that can have variables below them; Node::Assign keeps the children for these alone.
bool IsObjectKind(Kind a_kind)
{
    return a_kind == Kind::kObject || a_kind == Kind::kArray || a_kind == Kind::kDisplayObject;
}

// A variable and the variables below it.
struct Node
{
    // A node made only as a step on a path counts as a display object until something is assigned
    // to it.
    InterfaceValue value{InterfaceValue::DisplayObject()};
    // Held by pointer because Node is still incomplete here; std::less<> lets Find look up a
    // string_view without making a string.
    std::map<std::string, std::unique_ptr<Node>, std::less<>> children;

    // Walks down one part at a time and makes nothing. Null when a part is missing or empty, so an
    // empty path does not mean the node itself.
    Node* Find(std::string_view a_path)
    {
        Node* node = this;
        for (const auto part : SplitPath(a_path)) {
            const auto it = node->children.find(part);
            if (part.empty() || it == node->children.end()) {
                return nullptr;
            }
            node = it->second.get();
        }
        return node;
    }

    // The node of the path, made with display objects on the way when missing.
    Node* Make(std::string_view a_path)
    {
        Node* node = this;
        for (const auto part : SplitPath(a_path)) {
            if (part.empty()) {
                return nullptr;
            }
            // operator[] leaves a null pointer for a new name, which tells a missing child from
            // one that is already there.
            auto& child = node->children[std::string(part)];
            if (!child) {
                child = std::make_unique<Node>();
            }
            node = child.get();
        }
        return node;
    }

    // Replaces the value and, for a plain one, drops everything below: assigning an int to
    // "root1.a" removes "root1.a.b", while assigning an object keeps it. Pointers to the dropped
    // nodes must not be used afterwards.
    void Assign(const InterfaceValue& a_value)
    {
        if (!IsObjectKind(a_value.kind)) {
            children.clear();
        }
        value = a_value;
    }
};

struct MenuRecord;

// The game objects; the kit's part comes first, so the game's pointer is the object's.
struct MenuObject
{
    // Must stay the first member: MenuGetName casts the game's IMenu pointer straight to
    // MenuObject.
    RE::IMenu menu;
    MenuRecord* record;
};

struct MovieRootObject
{
    // Must stay first as well, since RecordOfRoot casts the root's address to the whole object.
    RE::Scaleform::GFx::ASMovieRootBase base;
    MenuRecord* record;
};

// What the kit keeps for one open menu. The record lives in ordinary memory, while menu, movie and
// root point to game-heap blocks its destructor does not give back, so Impl::Free must run before
// the record goes. The menu and root objects store its address, so it must not move.
struct MenuRecord
{
    std::string name;
    MenuObject* menu{nullptr};
    RE::Scaleform::GFx::Movie* movie{nullptr};
    MovieRootObject* root{nullptr};
    Node variables;                                                      // the root's: "root1", ...
    std::map<std::string, std::function<void()>, std::less<>> functions; // by path
};

// A managed value handed out: what its data field points at stays alive until it is given back.
struct Handout
{
    const char* chars{nullptr}; // managed strings: the data field points here
    std::string text;
    std::u16string wide;
    // Starts at one for the holder that receives the value; ObjectAddRef adds one, Release takes
    // one off and drops the handout at zero.
    std::size_t counts{1};
};

// Returns null when the game heap has no room. The blocks are later given back without a
// destructor call, so T must own nothing that needs one.
template <class T> T* MakeOnHeap()
{
    void* memory = GameHeap::Allocate(sizeof(T), alignof(T));
    return memory ? ::new (memory) T{} : nullptr;
}

// Filled in by PlaceInterface, which must have run before a menu is opened or the state is
// cleared. The UI and the queue appear twice: as the object itself, and as the game's variable
// pointing to it, which SetUIPresent and SetMessageQueuePresent can set to null while the object
// lives on.
struct Placed
{
    RE::UI** uiVariable{nullptr};
    RE::UI* ui{nullptr};
    std::uintptr_t menuVtable{0};
    std::uintptr_t rootVtable{0};
    GameValue::ObjectInterface* objectInterface{nullptr};
    RE::UIMessageQueue** queueVariable{nullptr};
    RE::UIMessageQueue* queue{nullptr};
};
Placed g_placed;

} // namespace

namespace {

// One game's interface; a new game replaces the value whole.
struct MenusState
{
    std::list<std::unique_ptr<MenuRecord>> menus{};             // open ones, in no particular order
    // Pointers to the menu objects of the records above; an entry must leave this list before its
    // object is freed.
    std::vector<MenuObject*> entries{};                         // the open-menu array, null entries included
    std::map<const void*, std::unique_ptr<Handout>> handouts{}; // by the data field
    std::size_t unknownReleases{0};
    std::vector<Menus::SetCall> setCalls{};
    std::vector<Menus::InvokeCall> invokeCalls{};
    std::vector<Menus::QueuedMessage> queued{};
    bool refusingSets{false};
};

} // namespace

// Members declared here rather than in MenusState survive Clear, which overwrites the base part
// alone. That leaves the mutex untouched while it is held, and lets functions set before a new
// game reach the menus opened in it.
struct Menus::Impl : MenusState
{
    mutable std::mutex lock;
    // the functions of each menu's movie by menu name, then path; the game's own, kept across games
    std::map<std::string, std::map<std::string, std::function<void()>, std::less<>>, std::less<>>
        movieFunctions;

    // Writes the open-menu array into the UI object, growing its game-heap array as needed.
    void Publish()
    {
        RE::UI& ui = *g_placed.ui;
        // The old pointers are not copied, since the loop below writes every entry again. One
        // entry with no capacity yet gets room for 16; a 17th entry then gets room for 34.
        if (entries.size() > ui.menuCapacity) {
            const std::size_t capacity = std::max<std::size_t>(16, entries.size() * 2);
            auto* array = static_cast<RE::IMenu**>(GameHeap::Allocate(capacity * sizeof(RE::IMenu*), 16));
            if (!array) {
                detail::Fail("the game heap has no room for the open-menu array");
            }
            if (ui.menus) {
                GameHeap::Deallocate(ui.menus);
            }
            ui.menus = array;
            ui.menuCapacity = static_cast<std::uint32_t>(capacity);
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            ui.menus[i] = entries[i] ? &entries[i]->menu : nullptr;
        }
        // When a menu closes, the count goes down while the array keeps its capacity; slots beyond
        // the count are left as they were.
        ui.menuCount = static_cast<std::uint32_t>(entries.size());
    }

    // Gives back the game-heap blocks only; the record stays with its owner. Movie and root may be
    // missing but the menu object must exist, which is why Open deals with a failed menu
    // allocation itself.
    void Free(MenuRecord& a_record)
    {
        if (a_record.root) {
            GameHeap::Deallocate(a_record.root);
        }
        if (a_record.movie) {
            GameHeap::Deallocate(a_record.movie);
        }
        GameHeap::Deallocate(a_record.menu);
    }

    // Searches from the newest entry back, so of two open menus with one name the later one is
    // found. Null entries are skipped, and the name must match exactly, case included.
    MenuRecord* LastOpen(std::string_view a_name) const
    {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (*it && (*it)->record->name == a_name) {
                return (*it)->record;
            }
        }
        return nullptr;
    }

    // Compares addresses only, so a pointer that is not in the open-menu array gives null without
    // being followed.
    MenuRecord* Holding(const RE::IMenu* a_menu) const
    {
        for (const MenuObject* entry : entries) {
            if (entry && &entry->menu == a_menu) {
                return entry->record;
            }
        }
        return nullptr;
    }

    // Gives back what a holder the game fills holds now, as the game's assignment does.
    void GiveBack(GameValue& a_value)
    {
        // The holder must be initialised, as its type word decides whether the data field is
        // released. Plain values and null data need no release.
        if ((a_value.type & kManaged) != 0 && a_value.data.object) {
            Release(a_value.data.object);
        }
        a_value.objectInterface = nullptr;
        a_value.type = 0;
        a_value.data.raw = 0;
    }

    // Takes one count off and frees the handout with its text at zero. An address not found in
    // handouts only adds to unknownReleases.
    void Release(const void* a_data)
    {
        if (!a_data) {
            return; // a damaged value holds nothing
        }
        const auto it = handouts.find(a_data);
        if (it == handouts.end()) {
            ++unknownReleases;
            return;
        }
        if (--it->second->counts == 0) {
            handouts.erase(it);
        }
    }

    // Registers the handout and points the holder at it. The address in the data field is also the
    // map key, so it is what ObjectAddRef and ObjectRelease must be given later. Moving the
    // unique_ptr leaves the Handout where it is, so addresses taken before the move stay good.
    // Callers empty the holder with GiveBack first, because its contents are overwritten here.
    void HandOut(GameValue& a_out, std::uint32_t a_code, std::unique_ptr<Handout> a_handout)
    {
        Handout& handout = *a_handout;
        const void* data = &handout;
        // The two string kinds differ by one step: for kString the data field points to a char
        // pointer, for kStringW to the characters themselves.
        if (a_code == Code(ValueType::kString)) {
            data = &handout.chars;
        } else if (a_code == Code(ValueType::kStringW)) {
            data = handout.wide.c_str();
        }
        handouts.emplace(data, std::move(a_handout));
        a_out.objectInterface = g_placed.objectInterface;
        a_out.type = a_code | kManaged;
        a_out.data.object = const_cast<void*>(data);
    }

    // The variable's value in the holder, as the root's get-variable call gives it.
    void Fill(GameValue& a_out, const Node& a_node)
    {
        // Comes first because the writes below overwrite the type word and data the release
        // depends on. It also zeroes them, so kinds that set only a type leave null data.
        GiveBack(a_out);
        a_out.pad00 = 0;
        a_out.pad08 = 0;
        const InterfaceValue& v = a_node.value;
        switch (v.kind) {
        case Kind::kUndefined:
            a_out.type = Code(ValueType::kUndefined);
            break;
        case Kind::kNull:
            a_out.type = Code(ValueType::kNull);
            break;
        case Kind::kBool:
            a_out.type = Code(ValueType::kBoolean);
            a_out.data.boolean = v.b ? 1 : 0;
            break;
        case Kind::kInt:
            a_out.type = Code(ValueType::kInt);
            a_out.data.int32 = v.i;
            break;
        case Kind::kUInt:
            a_out.type = Code(ValueType::kUInt);
            a_out.data.uint32 = v.u;
            break;
        case Kind::kNumber:
            a_out.type = Code(ValueType::kNumber);
            a_out.data.number = v.n;
            break;
        case Kind::kString:
            a_out.type = Code(ValueType::kString);
            // A plain string lends the node's own text without a count, so the pointer holds only
            // until the variable is assigned again or its menu closes.
            a_out.data.string = v.nullData ? nullptr : v.s.c_str();
            break;
        case Kind::kManagedString:
        case Kind::kWideString: {
            const bool wide = v.kind == Kind::kWideString;
            const std::uint32_t code = Code(wide ? ValueType::kStringW : ValueType::kString);
            // The type says managed but nothing is behind it: no handout is registered, so the
            // value does not count in ManagedValuesHeld and its release is ignored.
            if (v.nullData) {
                a_out.objectInterface = g_placed.objectInterface;
                a_out.type = code | kManaged;
                break;
            }
            auto handout = std::make_unique<Handout>();
            handout->text = v.s;
            handout->wide = v.w;
            // Null characters differ from null data: here the handout exists and is counted, and
            // for a managed string only the char pointer inside it is null.
            handout->chars = v.nullChars ? nullptr : handout->text.c_str();
            HandOut(a_out, code, std::move(handout));
            break;
        }
        case Kind::kObject:
        case Kind::kArray:
        case Kind::kDisplayObject: {
            const ValueType type = v.kind == Kind::kObject  ? ValueType::kObject
                                   : v.kind == Kind::kArray ? ValueType::kArray
                                                            : ValueType::kDisplayObject;
            // Each read makes a new handout, so reading one object into two holders gives two data
            // addresses and needs two releases.
            HandOut(a_out, Code(type), std::make_unique<Handout>());
            break;
        }
        case Kind::kRaw:
            // The type word goes out whole, managed bit included if it was given, over data that
            // GiveBack set to zero.
            a_out.type = v.rawType;
            break;
        }
    }

    // The value a holder handed to the root stands for.
    static InterfaceValue FromGame(const GameValue& a_value)
    {
        const bool managed = (a_value.type & kManaged) != 0;
        const auto& data = a_value.data;
        // The mask takes the managed bit off before the switch. Only kString looks at it again,
        // since it decides whether the data points to characters or to a char pointer. Text is
        // copied, and null text becomes an empty string; objects and arrays keep only their kind.
        switch (a_value.type & GameValue::kTypeMask) {
        case Code(ValueType::kUndefined):
            return InterfaceValue::Undefined();
        case Code(ValueType::kNull):
            return InterfaceValue::Null();
        case Code(ValueType::kBoolean):
            return InterfaceValue::Bool(data.boolean != 0);
        case Code(ValueType::kInt):
            return InterfaceValue::Int(data.int32);
        case Code(ValueType::kUInt):
            return InterfaceValue::UInt(data.uint32);
        case Code(ValueType::kNumber):
            return InterfaceValue::Number(data.number);
        case Code(ValueType::kString):
            if (managed) {
                return InterfaceValue::ManagedString(
                    data.managedString && *data.managedString ? *data.managedString : "");
            }
            return InterfaceValue::String(data.string ? data.string : "");
        case Code(ValueType::kStringW):
            return InterfaceValue::WideString(data.wideString ? data.wideString : u"");
        case Code(ValueType::kObject):
            return InterfaceValue::Object();
        case Code(ValueType::kArray):
            return InterfaceValue::Array();
        case Code(ValueType::kDisplayObject):
            return InterfaceValue::DisplayObject();
        default:
            // Keeps the unmasked type word for a code not listed above; the data is not carried
            // over.
            return InterfaceValue::Raw(a_value.type);
        }
    }

    // The blocks are freed while menus still lists them, because destroying the records does not
    // do it. Publish must come after the state is emptied: it then writes a count of zero, so the
    // UI object no longer offers the freed pointers. Setting both game variables undoes an earlier
    // SetUIPresent(false) or SetMessageQueuePresent(false).
    void Clear()
    {
        for (auto& record : menus) {
            Free(*record);
        }
        static_cast<MenusState&>(*this) = MenusState{};
        Publish();
        detail::StartStringPoolGame();
        *g_placed.uiVariable = g_placed.ui;
        *g_placed.queueVariable = g_placed.queue;
    }
};

namespace {

Menus::Impl& State()
{
    // never destroyed: game functions may run while the process ends
    static auto* impl = new Menus::Impl();
    return *impl;
}

// The address must be null or that of a root made by Menus::Open, as it is cast without a check.
MenuRecord* RecordOfRoot(const void* a_root)
{
    return a_root ? static_cast<const MovieRootObject*>(a_root)->record : nullptr;
}

// ---- the game's functions ----

const char* MenuGetName(const RE::IMenu* a_menu)
{
    // The pointer is to the record's own text and holds until the menu is closed or the game is
    // reset.
    return reinterpret_cast<const MenuObject*>(a_menu)->record->name.c_str();
}

// The caller gets a managed string with a count of one and has to release it. The handout is not
// tied to the root and outlives its menu. Null text gives an empty string.
void RootCreateString(RE::Scaleform::GFx::ASMovieRootBase*, GameValue* a_out, const char* a_text)
{
    if (!a_out) {
        return;
    }
    auto& state = State();
    std::lock_guard guard(state.lock);
    state.GiveBack(*a_out);
    auto handout = std::make_unique<Handout>();
    handout->text = a_text ? a_text : "";
    handout->chars = handout->text.c_str();
    state.HandOut(*a_out, Code(ValueType::kString), std::move(handout));
}

// The unnamed parameters have no effect: whatever is asked for, the holder gets a bare object
// handout with nothing stored in it.
void RootCreateObject(RE::Scaleform::GFx::ASMovieRootBase*, GameValue* a_out, const char*, const GameValue*,
                      std::uint32_t)
{
    if (!a_out) {
        return;
    }
    auto& state = State();
    std::lock_guard guard(state.lock);
    state.GiveBack(*a_out);
    state.HandOut(*a_out, Code(ValueType::kObject), std::make_unique<Handout>());
}

bool RootGetVariable(const RE::Scaleform::GFx::ASMovieRootBase* a_root, GameValue* a_out, const char* a_path)
{
    auto& state = State();
    std::lock_guard guard(state.lock);
    MenuRecord* record = RecordOfRoot(a_root);
    Node* node = record && a_path ? record->variables.Find(a_path) : nullptr;
    // On failure the holder is left as it was, so a managed value in it still has to be released.
    if (!node || !a_out) {
        return false;
    }
    state.Fill(*a_out, *node);
    return true;
}

bool RootSetVariableArray(RE::Scaleform::GFx::ASMovieRootBase* a_root,
                          RE::Scaleform::GFx::ASMovieRootBase::SetArrayType a_kind, const char* a_path,
                          std::uint32_t a_index, const void* a_data, std::uint32_t a_count,
                          RE::Scaleform::GFx::ASMovieRootBase::SetVarType a_mode)
{
    using SetArrayType = RE::Scaleform::GFx::ASMovieRootBase::SetArrayType;
    auto& state = State();
    std::lock_guard guard(state.lock);
    MenuRecord* record = RecordOfRoot(a_root);

    bool set = false;
    const std::string path = a_path ? a_path : "";
    // a plain variable takes one value; its parent must exist, as in the movie's ActionScript
    if (!state.refusingSets && record && a_data && a_kind == SetArrayType::kValue && a_index == 0 &&
        a_count == 1 && !path.empty()) {
        // For "root1.a.b" the parent is "root1.a" and the leaf "b". A missing leaf is made but a
        // missing parent is not, unlike in Menus::SetVariable, which makes the whole path. A name
        // without a dot goes to the top, beside "root1"; one that ends in a dot has an empty leaf
        // and is not set.
        const auto dot = path.rfind('.');
        Node* parent = dot == std::string::npos
                           ? &record->variables
                           : record->variables.Find(std::string_view(path).substr(0, dot));
        const std::string leaf = dot == std::string::npos ? path : path.substr(dot + 1);
        if (parent && !leaf.empty()) {
            auto& child = parent->children[leaf];
            if (!child) {
                child = std::make_unique<Node>();
            }
            // FromGame copies the text, so the caller may release its value as soon as the call
            // returns.
            child->Assign(Menus::Impl::FromGame(*static_cast<const GameValue*>(a_data)));
            set = true;
        }
    }
    // Reached by refused calls too, so the record shows the attempt together with its outcome.
    RecordCall(state.setCalls, {static_cast<std::uint32_t>(a_kind), path, a_index, a_count,
                                static_cast<std::uint32_t>(a_mode), set});
    return set;
}

// Finds the function by its exact path and copies it out under the lock, then runs it with the
// lock released, so the body can call Menus methods and may even close this menu. The result
// holder is not written. Returns whether there was a function to run, not what it did.
bool RootInvoke(RE::Scaleform::GFx::ASMovieRootBase* a_root, const char* a_path, GameValue*, const char*)
{
    auto& state = State();
    std::function<void()> body;
    {
        std::lock_guard guard(state.lock);
        MenuRecord* record = RecordOfRoot(a_root);
        const std::string path = a_path ? a_path : "";
        if (record) {
            if (const auto it = record->functions.find(path); it != record->functions.end()) {
                body = it->second;
            }
        }
        RecordCall(state.invokeCalls, {record ? record->name : std::string(), path, static_cast<bool>(body)});
    }
    // the body may reach other parts of the game
    if (body) {
        body();
    }
    return static_cast<bool>(body);
}

// Only stores the message; no menu opens or closes until ProcessMessageQueue runs. The name is
// copied, so the caller's string may go right after the call.
void AddMessage(RE::UIMessageQueue* a_queue, const RE::BSFixedString& a_menu, std::uint32_t a_message)
{
    auto& state = State();
    std::lock_guard guard(state.lock);
    if (a_queue != g_placed.queue) {
        detail::Fail("add-message called on an object that is not the interface message queue");
    }
    state.queued.push_back({std::string(a_menu.view()), a_message});
}

// The data address alone identifies the handout; the holder is not looked at. An address not found
// counts in unknownReleases, the counter an unmatched release uses.
void ObjectAddRef(GameValue::ObjectInterface*, GameValue*, void* a_data)
{
    auto& state = State();
    std::lock_guard guard(state.lock);
    const auto it = state.handouts.find(a_data);
    if (it == state.handouts.end()) {
        ++state.unknownReleases;
        return;
    }
    ++it->second->counts;
}

void ObjectRelease(GameValue::ObjectInterface*, GameValue*, void* a_data)
{
    auto& state = State();
    std::lock_guard guard(state.lock);
    state.Release(a_data);
}

// The game's constructor and release of a pooled string in place.
void ConstructFixedString(RE::BSFixedString* a_out, const char* a_text, bool)
{
    if (a_out) {
        // the game constructs into memory that holds no string yet
        ::new (a_out) RE::BSFixedString(RE::BSFixedString::adopt(detail::ConstructPooled(a_text)));
    }
}

void ReleaseFixedString(RE::BSFixedString* a_string)
{
    if (a_string) {
        Strings::Release(a_string->release());
    }
}

// False for null or for an object other than the placed UI. The lock must not be taken here,
// because IsOpen takes it.
bool IsMenuOpenFunction(const RE::UI* a_ui, const RE::BSFixedString& a_name)
{
    return a_ui && a_ui == g_placed.ui && Menus::Get().IsOpen(a_name.view());
}

// Stands in the vtable slots the kit does not answer. A virtual call passes the object first, so
// its address can be reported whatever the slot's other parameters are.
[[noreturn]] void UnexpectedInterfaceCall(const void* a_object)
{
    detail::Fail(fmt::format("unexpected virtual call on the interface object at {}", a_object));
}

// Starts a vtable with the failing function in every slot; PlaceInterface then puts in the ones
// that are answered.
std::vector<std::uintptr_t> Slots(std::size_t a_count, std::uintptr_t a_unexpected)
{
    return std::vector<std::uintptr_t>(a_count, a_unexpected);
}

} // namespace

// ---- values ----

InterfaceValue InterfaceValue::Null()
{
    // These makers set the kind and, where it carries one, the field with its value; the other
    // fields keep their defaults.
    return {.kind = Kind::kNull};
}
InterfaceValue InterfaceValue::Bool(bool a_value)
{
    return {.kind = Kind::kBool, .b = a_value};
}
InterfaceValue InterfaceValue::Int(std::int32_t a_value)
{
    return {.kind = Kind::kInt, .i = a_value};
}
InterfaceValue InterfaceValue::UInt(std::uint32_t a_value)
{
    return {.kind = Kind::kUInt, .u = a_value};
}
InterfaceValue InterfaceValue::Number(double a_value)
{
    return {.kind = Kind::kNumber, .n = a_value};
}
// Fill lends this text without the managed bit, while ManagedString gets a counted handout. The
// choice decides whether a reader owes a release.
InterfaceValue InterfaceValue::String(std::string a_text)
{
    return {.kind = Kind::kString, .s = std::move(a_text)};
}
InterfaceValue InterfaceValue::ManagedString(std::string a_text)
{
    return {.kind = Kind::kManagedString, .s = std::move(a_text)};
}
InterfaceValue InterfaceValue::WideString(std::u16string a_text)
{
    return {.kind = Kind::kWideString, .w = std::move(a_text)};
}
InterfaceValue InterfaceValue::Object()
{
    return {.kind = Kind::kObject};
}
InterfaceValue InterfaceValue::Array()
{
    return {.kind = Kind::kArray};
}
InterfaceValue InterfaceValue::DisplayObject()
{
    return {.kind = Kind::kDisplayObject};
}
InterfaceValue InterfaceValue::Raw(std::uint32_t a_typeWord)
{
    return {.kind = Kind::kRaw, .rawType = a_typeWord};
}

// Keeps similar values apart: int 5 gives 5 and unsigned 5 gives 5u, and a plain string is marked
// as plain where a managed one is only quoted. Quotes inside the text are not escaped.
std::string ToString(const InterfaceValue& a_value)
{
    const auto quoted = [](const std::string& a_text) { return "\"" + a_text + "\""; };
    switch (a_value.kind) {
    case Kind::kUndefined:
        return "undefined";
    case Kind::kNull:
        return "null";
    case Kind::kBool:
        return a_value.b ? "true" : "false";
    case Kind::kInt:
        return std::to_string(a_value.i);
    case Kind::kUInt:
        return std::to_string(a_value.u) + "u";
    case Kind::kNumber:
        return fmt::format("{}", a_value.n);
    case Kind::kString:
        return "plain " + quoted(a_value.s);
    case Kind::kManagedString:
        return quoted(a_value.s);
    case Kind::kWideString: {
        std::string narrow;
        for (const char16_t c : a_value.w) {
            // Works on UTF-16 units: each one outside ASCII becomes a question mark, so a
            // character stored as a surrogate pair gives two.
            narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
        }
        return "wide " + quoted(narrow);
    }
    case Kind::kObject:
        return "object";
    case Kind::kArray:
        return "array";
    case Kind::kDisplayObject:
        return "display object";
    case Kind::kRaw:
        return fmt::format("raw 0x{:X}", a_value.rawType);
    }
    return {};
}

// ---- the interface ----

Menus& Menus::Get()
{
    // never destroyed: game functions may run while the process ends
    static Menus* menus = new Menus();
    return *menus;
}

Menus::Menus()
{
    ModuleImage::Get();
}

Menus::~Menus() = default;

void Menus::Reset()
{
    std::lock_guard guard(State().lock);
    State().Clear();
}

void Menus::SetUIPresent(bool a_present)
{
    std::lock_guard guard(State().lock);
    *g_placed.uiVariable = a_present ? g_placed.ui : nullptr;
}

// While set, the game's set call returns false but is still recorded; Menus::SetVariable is not
// affected. A reset turns it off.
void Menus::SetRefusingSets(bool a_refusing)
{
    std::lock_guard guard(State().lock);
    State().refusingSets = a_refusing;
}

// Gives the object itself, even while SetUIPresent has set the game's variable to null.
RE::UI* Menus::UI() const noexcept
{
    return g_placed.ui;
}

// Returns null and leaves nothing behind when the game heap has no room. A root is made only if
// the shape also asks for a movie. A name that is already open gets a second menu beside the
// first.
RE::IMenu* Menus::Open(std::string_view a_name, const MenuShape& a_shape)
{
    std::lock_guard guard(State().lock);
    auto record = std::make_unique<MenuRecord>();
    record->name = std::string(a_name);
    record->menu = MakeOnHeap<MenuObject>();
    record->movie = a_shape.movie ? MakeOnHeap<RE::Scaleform::GFx::Movie>() : nullptr;
    record->root = a_shape.movie && a_shape.root ? MakeOnHeap<MovieRootObject>() : nullptr;
    const bool made = record->menu && (!a_shape.movie || record->movie) &&
                      (!a_shape.movie || !a_shape.root || record->root);
    // Free needs a menu object, so without one the other blocks are given back here one by one.
    // The record itself goes with its unique_ptr.
    if (!made) {
        if (record->menu) {
            State().Free(*record);
        } else {
            if (record->movie) {
                GameHeap::Deallocate(record->movie);
            }
            if (record->root) {
                GameHeap::Deallocate(record->root);
            }
        }
        return nullptr;
    }

    record->menu->menu.vtable = reinterpret_cast<void*>(g_placed.menuVtable);
    record->menu->menu.uiMovie = record->movie;
    record->menu->record = record.get();
    if (record->root) {
        record->root->base.vtable = reinterpret_cast<void*>(g_placed.rootVtable);
        record->root->record = record.get();
        record->movie->asMovieRoot = &record->root->base;
    }
    // Gives the game's set call an existing parent for paths such as "root1.x", since that call
    // does not make one.
    record->variables.Make("root1");
    if (const auto it = State().movieFunctions.find(a_name);
        record->root && it != State().movieFunctions.end()) {
        record->functions = it->second;
    }

    State().entries.push_back(record->menu);
    // Taken before the record is moved from. The menu object stays where it is in the game heap,
    // so the returned pointer holds until the menu is closed or the game is reset.
    RE::IMenu* menu = &record->menu->menu;
    State().menus.push_back(std::move(record));
    State().Publish();
    return menu;
}

// Puts a null pointer in the game's array, which readers of it have to skip. Close does not remove
// such entries; a reset does.
void Menus::AddEmptyEntry()
{
    std::lock_guard guard(State().lock);
    State().entries.push_back(nullptr);
    State().Publish();
}

bool Menus::Close(std::string_view a_name)
{
    std::lock_guard guard(State().lock);
    MenuRecord* record = State().LastOpen(a_name);
    if (!record) {
        return false;
    }
    auto& entries = State().entries;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (*it == record->menu) {
            // A reverse iterator's base is one past its element, hence std::next: in {A, B, C}
            // with it at B, std::next(it).base() points at B, while it.base() would point at C.
            entries.erase(std::next(it).base());
            break;
        }
    }
    // The order matters: the game's array loses the pointer before the block is freed, and the
    // record goes last because Free still reads it. Handouts read from this menu stay until they
    // are released.
    State().Publish();
    State().Free(*record);
    State().menus.remove_if([record](const auto& a_held) { return a_held.get() == record; });
    return true;
}

// Overwrites the whole flag word of the newest menu with that name, so bits not given are cleared.
bool Menus::SetFlags(std::string_view a_name, std::uint32_t a_flags)
{
    std::lock_guard guard(State().lock);
    MenuRecord* record = State().LastOpen(a_name);
    if (!record) {
        return false;
    }
    record->menu->menu.menuFlags = a_flags;
    return true;
}

bool Menus::IsOpen(std::string_view a_name) const
{
    std::lock_guard guard(State().lock);
    return std::any_of(State().entries.begin(), State().entries.end(), [&](const MenuObject* a_entry) {
        // Letter case is ignored here, while LastOpen, and with it Close and SetFlags, needs the
        // exact name.
        return a_entry && EqualsNoCase(a_entry->record->name, a_name);
    });
}

std::vector<std::string> Menus::OpenMenuNames() const
{
    std::lock_guard guard(State().lock);
    std::vector<std::string> names;
    for (const MenuObject* entry : State().entries) {
        // A null entry gives an empty name, so each index matches the one in the game's array.
        names.push_back(entry ? entry->record->name : std::string());
    }
    return names;
}

RE::IMenu* Menus::OpenStarMap(std::string a_fuelAmountText, std::string a_fuelDataText)
{
    RE::IMenu* menu = Open(kStarMapMenu);
    if (menu) {
        // Set through the pointer rather than the name, so the values reach the menu just opened
        // even if others share its name. No lock is held here, as Open and SetVariable each take
        // it.
        SetVariable(menu, kStarMapFuelAmountPath, InterfaceValue::ManagedString(std::move(a_fuelAmountText)));
        SetVariable(menu, kStarMapFuelDataPath, InterfaceValue::ManagedString(std::move(a_fuelDataText)));
    }
    return menu;
}

// Makes missing parents on the way. False when no such menu is open, when it has no movie root or
// when the path has an empty part.
bool Menus::SetVariable(std::string_view a_menu, std::string_view a_path, const InterfaceValue& a_value)
{
    std::lock_guard guard(State().lock);
    MenuRecord* record = State().LastOpen(a_menu);
    Node* node = record && record->root ? record->variables.Make(a_path) : nullptr;
    if (!node) {
        return false;
    }
    node->Assign(a_value);
    return true;
}

// Picks the menu by address, which tells apart menus of the same name; a pointer to no open menu
// gives false.
bool Menus::SetVariable(const RE::IMenu* a_menu, std::string_view a_path, const InterfaceValue& a_value)
{
    std::lock_guard guard(State().lock);
    MenuRecord* record = State().Holding(a_menu);
    Node* node = record && record->root ? record->variables.Make(a_path) : nullptr;
    if (!node) {
        return false;
    }
    node->Assign(a_value);
    return true;
}

// Returns a copy. No value means that the menu or the path is missing, which differs from a
// variable that exists and holds undefined.
std::optional<InterfaceValue> Menus::GetVariable(std::string_view a_menu, std::string_view a_path) const
{
    std::lock_guard guard(State().lock);
    MenuRecord* record = State().LastOpen(a_menu);
    const Node* node = record ? record->variables.Find(a_path) : nullptr;
    if (!node) {
        return std::nullopt;
    }
    return node->value;
}

void Menus::SetFunction(std::string_view a_menu, std::string_view a_path, std::function<void()> a_body)
{
    std::lock_guard guard(State().lock);
    // Kept for menus opened later, even after a reset, while the loop below gives it to those open
    // now. Setting the same path again replaces the function.
    State().movieFunctions[std::string(a_menu)][std::string(a_path)] = a_body;
    for (const auto& record : State().menus) {
        if (record->name == a_menu && record->root) {
            record->functions[std::string(a_path)] = a_body;
        }
    }
}

std::vector<Menus::InvokeCall> Menus::InvokeCalls() const
{
    std::lock_guard guard(State().lock);
    return State().invokeCalls;
}

std::vector<Menus::QueuedMessage> Menus::QueuedMessages() const
{
    std::lock_guard guard(State().lock);
    return State().queued;
}

// Takes the whole queue under the lock, then acts on it without, because IsOpen, Open and Close
// lock for themselves; messages added meanwhile wait for the next call. Messages are handled in
// order, and a show for a menu already open does nothing. The count returned includes messages
// that changed nothing.
std::size_t Menus::ProcessMessageQueue()
{
    std::vector<QueuedMessage> messages;
    {
        std::lock_guard guard(State().lock);
        messages.swap(State().queued);
    }
    for (const auto& message : messages) {
        if (message.message == kShowMessage && !IsOpen(message.menu)) {
            Open(message.menu);
        } else if (message.message == kHideMessage) {
            Close(message.menu);
        }
    }
    return messages.size();
}

void Menus::SetMessageQueuePresent(bool a_present)
{
    std::lock_guard guard(State().lock);
    *g_placed.queueVariable = a_present ? g_placed.queue : nullptr;
}

// Adds up counts, not handouts: one value held once and another held three times give 4.
std::size_t Menus::ManagedValuesHeld() const
{
    std::lock_guard guard(State().lock);
    std::size_t held = 0;
    for (const auto& [data, handout] : State().handouts) {
        held += handout->counts;
    }
    return held;
}

std::size_t Menus::UnknownReleases() const
{
    std::lock_guard guard(State().lock);
    // Joins the managed values whose address was not found with the unknown count kept for
    // strings.
    return State().unknownReleases + Strings::Count().unknown;
}

std::size_t Menus::FixedStringsHeld() const
{
    return detail::ConstructedStringsHeld();
}

std::vector<Menus::SetCall> Menus::SetCalls() const
{
    std::lock_guard guard(State().lock);
    return State().setCalls;
}

// ---- placement ----

void PlaceInterface(ModuleImage& a_image)
{
    namespace Interface = ID::Interface;
    // Placed first because its address fills the three tables below.
    a_image.PlaceFunction(Interface::UnexpectedSlot, &UnexpectedInterfaceCall);
    const std::uintptr_t unexpected = a_image.AddressOf(Interface::UnexpectedSlot);

    auto menuSlots = Slots(Interface::kMenuSlots, unexpected);
    a_image.PlaceSlot(menuSlots, RE::IMenu::kSlot_GetMenuName, Interface::MenuGetName, &MenuGetName);
    g_placed.menuVtable = a_image.PlaceVtable(Interface::MenuVtable, menuSlots);

    using Root = RE::Scaleform::GFx::ASMovieRootBase;
    auto rootSlots = Slots(Interface::kMovieRootSlots, unexpected);
    a_image.PlaceSlot(rootSlots, Root::kSlot_CreateString, Interface::RootCreateString, &RootCreateString);
    a_image.PlaceSlot(rootSlots, Root::kSlot_CreateObject, Interface::RootCreateObject, &RootCreateObject);
    a_image.PlaceSlot(rootSlots, Root::kSlot_GetVariable, Interface::RootGetVariable, &RootGetVariable);
    a_image.PlaceSlot(rootSlots, Root::kSlot_SetVariableArray, Interface::RootSetVariableArray,
                      &RootSetVariableArray);
    a_image.PlaceSlot(rootSlots, Root::kSlot_Invoke, Interface::RootInvoke, &RootInvoke);
    g_placed.rootVtable = a_image.PlaceVtable(Interface::MovieRootVtable, rootSlots);

    auto objectSlots = Slots(Interface::kObjectInterfaceSlots, unexpected);
    a_image.PlaceSlot(objectSlots, GameValue::ObjectInterface::kSlot_ObjectAddRef, Interface::ObjectAddRef,
                      &ObjectAddRef);
    a_image.PlaceSlot(objectSlots, GameValue::ObjectInterface::kSlot_ObjectRelease, Interface::ObjectRelease,
                      &ObjectRelease);
    const std::uintptr_t objectVtable = a_image.PlaceVtable(Interface::ObjectInterfaceVtable, objectSlots);
    g_placed.objectInterface = static_cast<GameValue::ObjectInterface*>(a_image.PlaceGlobal(
        Interface::ObjectInterface, sizeof(GameValue::ObjectInterface), alignof(GameValue::ObjectInterface)));
    // Managed values carry a pointer to this object, so add-ref and release calls made through it
    // reach ObjectAddRef and ObjectRelease.
    g_placed.objectInterface->vtable = reinterpret_cast<void*>(objectVtable);

    a_image.PlaceFunction(RE::ID::BSFixedString::Construct, &ConstructFixedString);
    a_image.PlaceFunction(RE::ID::BSFixedString::Release, &ReleaseFixedString);
    a_image.PlaceFunction(RE::ID::UI::IsMenuOpen, &IsMenuOpenFunction);

    // the game makes its interface manager before any plugin runs
    g_placed.uiVariable = a_image.PlaceGlobal(RE::ID::UI::Singleton);
    // Made once and kept across games: Clear empties the menu list but reuses the object, so its
    // address stays the same.
    g_placed.ui = MakeOnHeap<RE::UI>();
    if (!g_placed.ui) {
        detail::Fail("the game heap has no room for the UI object");
    }
    *g_placed.uiVariable = g_placed.ui;

    a_image.PlaceFunction(RE::ID::UIMessageQueue::AddMessage, &AddMessage);
    g_placed.queueVariable = static_cast<RE::UIMessageQueue**>(
        a_image.PlaceGlobal(RE::ID::UIMessageQueue::Singleton, sizeof(RE::UIMessageQueue*)));
    g_placed.queue = MakeOnHeap<RE::UIMessageQueue>();
    if (!g_placed.queue) {
        detail::Fail("the game heap has no room for the interface message queue");
    }
    *g_placed.queueVariable = g_placed.queue;
}

} // namespace sim

namespace sim {

void ResetInterface(const GameOptions&)
{
    // a new game starts with its UI and no menu open
    Menus::Get().Reset();
    Menus::Get().SetUIPresent(true);
}

} // namespace sim
