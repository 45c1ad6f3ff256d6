#include "InterfaceVerbs.h"

#include <cstdio>
#include <optional>
#include <sstream>
#include <vector>

#include "Session.h"
#include "sim/Console.h"
#include "sim/HUDNotifications.h"
#include "sim/MenuSounds.h"
#include "sim/PhotoMode.h"
#include "sim/World.h"

namespace host::InterfaceVerbs {
namespace {

std::vector<std::string> Words(const std::string& a_text)
{
    std::istringstream in(a_text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

template <class T> const T& Parsed(const Step& a_step)
{
    return std::any_cast<const T&>(a_step.parsed);
}

} // namespace

bool ParseConsole(const std::string& a_rest, std::any& a_parsed, std::string& a_error)
{
    if (a_rest != "open" && a_rest != "lines" && a_rest != "gone") {
        a_error = "console needs open, lines or gone";
        return false;
    }
    a_parsed = a_rest;
    return true;
}

bool Console(Session& a_session, const Step& a_step, std::string& a_error)
{
    const auto& action = Parsed<std::string>(a_step);
    if (action == "open") {
        if (!sim::Console::OpenMenu()) {
            a_error = "the game heap has no room for the menu";
            return false;
        }
        std::printf("console | the Console menu opened\n");
    } else if (action == "lines") {
        const auto lines = sim::Console::Lines();
        for (const auto& line : lines) {
            std::printf("console | %s\n", line.c_str());
        }
        std::printf("console | %zu line%s\n", lines.size(), lines.size() == 1 ? "" : "s");
    } else {
        sim::Console::SetPresent(false);
        std::printf("console | the game's console log is gone\n");
    }
    a_session.PrintNew();
    return true;
}

bool ParseHud(const std::string& a_rest, std::any& a_parsed, std::string& a_error)
{
    if (a_rest.rfind("notify ", 0) != 0 || a_rest.size() <= 7) {
        a_error = "hud needs: notify TEXT";
        return false;
    }
    a_parsed = a_rest.substr(7);
    return true;
}

bool Hud(Session&, const Step& a_step, std::string&)
{
    const auto& text = Parsed<std::string>(a_step);
    const auto shown = sim::HUDNotifications::Raise(text);
    std::printf("hud | \"%s\" shown by %zu of %zu sites\n", text.c_str(), shown,
                sim::HUDNotifications::kSiteCount);
    return true;
}

bool Sounds(Session&, const Step&, std::string&)
{
    for (const auto& sound : sim::MenuSounds::PlayedSounds()) {
        std::printf("sound | %s played at volume %.1f%s\n", sound.name.c_str(), sound.volume,
                    sound.withSoundData ? "" : " without the interface's sound data");
    }
    return true;
}

bool ParsePhotoMode(const std::string& a_rest, std::any& a_parsed, std::string& a_error)
{
    std::vector<std::optional<std::uint32_t>> entries;
    for (const auto& word : Words(a_rest)) {
        if (word == "none") {
            entries.emplace_back();
            continue;
        }
        std::string error;
        const auto id = word.rfind("form:", 0) == 0 ? ParseUnsigned(word.substr(5), error) : std::nullopt;
        if (!id) {
            a_error = "photomode takes form:0xID or none for each entry";
            return false;
        }
        entries.emplace_back(*id);
    }
    a_parsed = entries;
    return true;
}

bool PhotoMode(Session&, const Step& a_step, std::string& a_error)
{
    std::vector<const void*> objects;
    for (const auto& id : Parsed<std::vector<std::optional<std::uint32_t>>>(a_step)) {
        const void* object = id ? sim::World::Get().LookupByID(*id) : nullptr;
        if (id && !object) {
            char text[64];
            std::snprintf(text, sizeof(text), "the game has no form 0x%X", *id);
            a_error = text;
            return false;
        }
        objects.push_back(object);
    }
    if (!sim::PhotoMode::SetEntries(objects)) {
        a_error = "the game heap has no room for the photo-mode list";
        return false;
    }
    std::printf("photomode | the list holds %zu entr%s\n", objects.size(), objects.size() == 1 ? "y" : "ies");
    return true;
}

} // namespace host::InterfaceVerbs
