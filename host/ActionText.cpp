#include "ActionText.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "GameRun.h"
#include "RE/T/TESForm.h"
#include "Scenario.h"
#include "sim/World.h"

namespace host {
namespace {

struct Token
{
    std::string text;                      // quotes removed
    std::size_t equals{std::string::npos}; // where the first '=' outside quotes is
};

// Splits at blanks outside quotes; false with the reason for an unterminated quote.
bool Tokens(std::string_view a_text, std::vector<Token>& a_out, std::string& a_error)
{
    std::size_t i = 0;
    while (true) {
        while (i < a_text.size() && (a_text[i] == ' ' || a_text[i] == '\t')) {
            ++i;
        }
        if (i >= a_text.size()) {
            return true;
        }
        Token token;
        while (i < a_text.size() && a_text[i] != ' ' && a_text[i] != '\t') {
            const char c = a_text[i++];
            if (c == '=' && token.equals == std::string::npos) {
                token.equals = token.text.size();
            }
            if (c != '"') {
                token.text.push_back(c);
                continue;
            }
            while (i < a_text.size() && a_text[i] != '"') {
                if (a_text[i] == '\\' && i + 1 < a_text.size()) {
                    ++i;
                }
                token.text.push_back(a_text[i++]);
            }
            if (i >= a_text.size()) {
                a_error = "unterminated text";
                return false;
            }
            ++i;
        }
        a_out.push_back(std::move(token));
    }
}

bool IsNumberWord(std::string_view a_word)
{
    return a_word != "NAME" && a_word != "TEXT";
}

std::string Usage(std::string_view a_verb, const ActionRule& a_rule)
{
    std::string usage = std::string(a_verb) + " " + std::string(a_rule.action);
    for (const auto word : a_rule.words) {
        usage += " " + std::string(word);
    }
    return usage;
}

std::string KnownOptions(const ActionRule& a_rule)
{
    std::string known;
    for (const auto option : a_rule.options) {
        known += (known.empty() ? "" : ", ") + std::string(option) + (option.ends_with('=') ? "..." : "");
    }
    return known.empty() ? "none" : known;
}

std::string Hex(std::uint32_t a_id)
{
    char text[16];
    std::snprintf(text, sizeof(text), "0x%X", a_id);
    return text;
}

} // namespace

std::optional<std::string> ActionText::Option(std::string_view a_name) const
{
    const auto it = options.find(std::string(a_name));
    return it != options.end() ? std::optional(it->second) : std::nullopt;
}

std::optional<ActionText> ParseAction(std::string_view a_verb, std::string_view a_text,
                                      std::span<const ActionRule> a_rules, std::string& a_error)
{
    std::vector<Token> tokens;
    if (!Tokens(a_text, tokens, a_error)) {
        a_error = std::string(a_verb) + ": " + a_error;
        return std::nullopt;
    }
    ActionText parsed;
    for (const auto& rule : a_rules) {
        if (!tokens.empty() && tokens[0].text == rule.action) {
            parsed.rule = &rule;
        }
    }
    if (!parsed.rule) {
        std::string actions;
        for (std::size_t i = 0; i < a_rules.size(); ++i) {
            actions += (i == 0                    ? ""
                        : i + 1 == a_rules.size() ? " or "
                                                  : ", ") +
                       std::string(a_rules[i].action);
        }
        a_error = std::string(a_verb) + " needs " + actions;
        return std::nullopt;
    }
    const ActionRule& rule = *parsed.rule;
    const std::string usage = Usage(a_verb, rule);
    std::size_t next = 1;
    for (const auto word : rule.words) {
        if (next >= tokens.size() || tokens[next].equals != std::string::npos) {
            std::string words;
            for (const auto w : rule.words) {
                words += (words.empty() ? "" : " ") + std::string(w);
            }
            a_error = std::string(a_verb) + " " + std::string(rule.action) + " needs " + words;
            return std::nullopt;
        }
        const std::string& text = tokens[next++].text;
        if (IsNumberWord(word)) {
            std::string error;
            const auto id = ParseUnsigned(text, error);
            if (!id) {
                a_error = usage + ": " + std::string(word) + " is " + error;
                return std::nullopt;
            }
            parsed.ids.push_back(*id);
        }
        parsed.words.push_back(text);
    }
    for (; next < tokens.size(); ++next) {
        const Token& token = tokens[next];
        const bool valued = token.equals != std::string::npos;
        const std::string name = token.text.substr(0, token.equals);
        const std::string key = valued ? name + "=" : name;
        if (std::ranges::find(rule.options, key) == rule.options.end()) {
            const bool needsValue =
                !valued && std::ranges::find(rule.options, name + "=") != rule.options.end();
            a_error =
                usage + (needsValue ? ": " + name + " needs a value (" + name + "=...)"
                                    : " does not know " + key + " (it takes " + KnownOptions(rule) + ")");
            return std::nullopt;
        }
        parsed.options[name] = valued ? token.text.substr(token.equals + 1) : std::string();
    }
    return parsed;
}

bool RunAction(GameRun& a_game, const Step& a_step, std::string& a_error)
{
    const auto& text = std::any_cast<const ActionText&>(a_step.parsed);
    const bool done = text.rule->run(text, a_error);
    a_game.PrintNew();
    return done;
}

std::optional<std::vector<std::uint32_t>> ParseIDList(std::string_view a_option, const std::string& a_text,
                                                      std::string& a_error)
{
    std::vector<std::uint32_t> ids;
    if (a_text.empty()) {
        return ids;
    }
    std::size_t start = 0;
    while (true) {
        const auto comma = a_text.find(',', start);
        std::string error;
        const auto id = ParseUnsigned(std::string_view(a_text).substr(start, comma - start), error);
        if (!id) {
            a_error = std::string(a_option) + "= needs IDs separated by commas: " + error;
            return std::nullopt;
        }
        ids.push_back(*id);
        if (comma == std::string::npos) {
            return ids;
        }
        start = comma + 1;
    }
}

std::optional<std::vector<float>> ParseFloatList(std::string_view a_option, const std::string& a_text,
                                                 std::string& a_error)
{
    std::vector<float> values;
    std::size_t start = 0;
    while (!a_text.empty()) {
        const auto comma = a_text.find(',', start);
        const std::string word = a_text.substr(start, comma - start);
        char* end = nullptr;
        const float value = std::strtof(word.c_str(), &end);
        if (word.empty() || !end || *end != '\0' || !std::isfinite(value)) {
            a_error = std::string(a_option) + "= needs numbers separated by commas: not a number: " + word;
            return std::nullopt;
        }
        values.push_back(value);
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return values;
}

RE::TESForm* FindAnyForm(std::uint32_t a_id, std::string& a_error)
{
    RE::TESForm* form = sim::World::Get().LookupByID(a_id);
    if (!form) {
        a_error = "the game has no form " + Hex(a_id);
    }
    return form;
}

RE::TESForm* FindFormOfType(std::uint32_t a_id, bool (*a_matches)(std::uint8_t), std::string_view a_noun,
                            std::string& a_error)
{
    RE::TESForm* form = FindAnyForm(a_id, a_error);
    if (form && !a_matches(form->formTypeCode)) {
        a_error = "form " + Hex(a_id) + " is no " + std::string(a_noun);
        return nullptr;
    }
    return form;
}

} // namespace host
