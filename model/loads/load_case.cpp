#include "model/loads/load_case.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

#include "model/input_excerpt.h"

namespace {

std::string Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return "";
    const size_t last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> Words(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.'; }

struct Quantity {
    const char* key;
    double LoadCase::*value;
    bool moment;
};
constexpr Quantity kQuantities[] = {{"N", &LoadCase::N, false},   {"Mx", &LoadCase::Mx, true},
                                    {"My", &LoadCase::My, true},  {"Vx", &LoadCase::Vx, false},
                                    {"Vy", &LoadCase::Vy, false}, {"T", &LoadCase::T, true}};

// The number at the start of text: digits with a sign, a point and an
// exponent, as written; the rest is its unit. None when it starts with no
// number. A number too small for a double (1e-400) sets underflow and reads
// as none.
std::optional<double> LeadingNumber(std::string_view text, std::string_view& unit, bool& underflow) {
    const char* first = text.data();
    if (!text.empty() && text.front() == '+') ++first;  // from_chars takes no '+'
    double value = 0;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value, std::chars_format::general);
    if (end == first || (error != std::errc() && error != std::errc::result_out_of_range)) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Out of range either way: the exponent's sign tells which.
        const std::string_view written(first, static_cast<size_t>(end - first));
        const size_t e = written.find_first_of("eE");
        underflow = e != std::string_view::npos && e + 1 < written.size() && written[e + 1] == '-';
        if (underflow) return std::nullopt;
        value = HUGE_VAL;  // refused as beyond any load
    }
    // from_chars reads "inf" and "nan"; a load is a number of digits.
    if (!std::isdigit(static_cast<unsigned char>(*first)) && *first != '-' && *first != '.') return std::nullopt;
    if (*first == '-' && (first + 1 == end || !(std::isdigit(static_cast<unsigned char>(first[1])) || first[1] == '.')))
        return std::nullopt;
    unit = text.substr(static_cast<size_t>(end - text.data()));
    return value;
}

}  // namespace

bool IsLoadLine(std::string_view line) {
    const std::vector<std::string> words = Words(line);
    if (words.empty() || words[0].size() != 4) return false;
    std::string first = words[0];
    for (char& c : first) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return first == "load";
}

std::optional<LoadCase> ParseLoadLine(std::string_view line, std::string& problem) {
    const std::vector<std::string> words = Words(line);
    if (words.empty() || !IsLoadLine(line)) {
        problem = "a load line starts with the word load";
        return std::nullopt;
    }
    if (words.size() < 2 || words[1].find('=') != std::string::npos) {
        problem = "a load line names its case first: load NAME N=... Mx=...kft";
        return std::nullopt;
    }
    LoadCase load;
    load.text = Trimmed(line);
    load.name = words[1];
    if (load.name.size() > kMaxLoadNameLength) {
        problem = "load case name " + InputExcerpt(load.name) + " is longer than " +
                  std::to_string(kMaxLoadNameLength) + " characters";
        return std::nullopt;
    }
    if (!std::all_of(load.name.begin(), load.name.end(), IsNameCharacter)) {
        problem = "load case name " + InputExcerpt(load.name) +
                  " holds a character other than letters, digits, -, _ and .";
        return std::nullopt;
    }
    if (words.size() == 2) {
        problem = "load case " + load.name + " gives no force or moment (N, Mx, My, Vx, Vy, T)";
        return std::nullopt;
    }
    std::vector<std::string> given;
    for (size_t w = 2; w < words.size(); ++w) {
        const std::string& word = words[w];
        const size_t eq = word.find('=');
        if (eq == std::string::npos) {
            problem = "expected name=value, found " + InputExcerpt(word);
            return std::nullopt;
        }
        const std::string key = word.substr(0, eq), text = word.substr(eq + 1);
        const Quantity* quantity = nullptr;
        for (const Quantity& q : kQuantities)
            if (key == q.key) quantity = &q;
        if (!quantity) {
            problem = InputExcerpt(key) + " is not one of a load's: N Mx My Vx Vy T";
            return std::nullopt;
        }
        if (std::find(given.begin(), given.end(), key) != given.end()) {
            problem = key + " is given twice";
            return std::nullopt;
        }
        given.push_back(key);
        std::string_view unit;
        bool underflow = false;
        const std::optional<double> number = LeadingNumber(text, unit, underflow);
        if (underflow) {
            problem = key + "=" + InputExcerpt(text) +
                      " is too small a number to hold (below 1e-308 in size): write 0 for none";
            return std::nullopt;
        }
        if (!number) {
            problem = "value " + InputExcerpt(text) + " of " + key + " is not a number";
            return std::nullopt;
        }
        double value = *number;
        if (quantity->moment) {
            if (unit == "kft") value *= 12;
            else if (unit != "kin") {
                problem = "moment " + key + "=" + InputExcerpt(text) +
                          (unit.empty() ? " has no unit: write kft (kip*ft) or kin (kip*in) after the number"
                                        : " has unit " + InputExcerpt(unit) + ": write kft (kip*ft) or kin (kip*in)");
                return std::nullopt;
            }
        } else if (!unit.empty() && unit != "k" && unit != "kips") {
            problem = "force " + key + "=" + InputExcerpt(text) + " has unit " + InputExcerpt(unit) +
                      ": forces are in kips (write the number alone)";
            return std::nullopt;
        }
        if (!std::isfinite(value) || std::fabs(value) > kMaxLoadValue) {
            problem = key + "=" + InputExcerpt(text) + " is beyond any load on a section (at most 1e9 kips or kip*in)";
            return std::nullopt;
        }
        load.*quantity->value = value == 0 ? 0.0 : value;  // no -0
    }
    return load;
}

std::string LoadCaseProblem(const std::vector<LoadCase>& earlier, const LoadCase& added) {
    if (earlier.size() >= kMaxLoadCases) return "more than " + std::to_string(kMaxLoadCases) + " load cases";
    for (const LoadCase& e : earlier)
        if (e.name == added.name)
            return "load case " + added.name + " is named twice" +
                   (e.line > 0 ? " (first on line " + std::to_string(e.line) + ")" : "");
    return "";
}
