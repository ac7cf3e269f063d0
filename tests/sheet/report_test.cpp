#include "sheet/report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/session.h"
#include "model/deck/deck.h"
#include "model/section_sheet.h"
#include "model/section_totals.h"
#include "model/shape_table.h"
#include "model/torsion/torsion_analysis.h"
#include "platform/file_output.h"
#include "platform/png_writer.h"
#include "sheet/sheet_columns.h"
#include "support/headless_run.h"
#include "support/program_run.h"
#include "support/rgb_image.h"
#include "support/scratch_folder.h"
#include "support/screen_text.h"
#include "support/torsion_time.h"

namespace {

namespace fs = std::filesystem;

// A file name of this test's own: ctest runs the tests in parallel processes.
std::string Scratch(const std::string& name) { return ScratchPath("report", name); }

std::string WriteDeckFile(const std::string& name, const std::string& text) {
    const std::string path = Scratch(name);
    std::ofstream(path) << text;
    return path;
}

using ReportRun = ProgramRun;

ReportRun RunReport(const std::vector<std::string>& args) { return RunInProcess(args); }

// A beam with cover plates, one of them pushed into the top flange, an angle
// standing off at a quarter turn, and a pipe on the bottom plate.
constexpr const char* kBuiltUp =
    "# a beam with cover plates\n"
    "W  D=10 Tw=.25 Bf=5 Tf=.5\n"
    "PL W=8 T=.5 X=-1.5 Y=9.75\n"
    "PL W=8 T=.5 X=-1.5 Y=-.5\n"
    "-\n"
    "L  V=6 H=4 T=.5 X=20 rot=90\n"
    "PP OD=4 T=.25 X=2.5 Y=-2.5\n";

// ---- a minimal JSON reader: enough to check the document's shape -----------

struct Json {
    enum class Type { Null, Number, String, Array, Object, Bool } type = Type::Null;
    std::string text;  // a string's contents, or a number as written
    std::vector<Json> items;
    // An object's members: names[i] names values[i]. (A vector of pairs
    // would need Json complete here.)
    std::vector<std::string> names;
    std::vector<Json> values;

    const Json& operator[](const std::string& name) const {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return values[i];
        static const Json missing{Type::Null, "missing", {}, {}, {}};
        ADD_FAILURE() << "no member " << name;
        return missing;
    }
    bool Has(const std::string& name) const { return std::find(names.begin(), names.end(), name) != names.end(); }
    double Number() const { return type == Type::Number ? std::strtod(text.c_str(), nullptr) : NAN; }
};

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // The document, or none when it is not exactly one well-formed value.
    std::optional<Json> Document() {
        Json value;
        if (!Value(value)) return std::nullopt;
        Space();
        if (pos_ != text_.size()) return std::nullopt;
        return value;
    }

private:
    void Space() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    bool Eat(char c) {
        Space();
        if (pos_ < text_.size() && text_[pos_] == c) return ++pos_, true;
        return false;
    }
    bool Word(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }
    bool String(std::string& out) {
        if (!Eat('"')) return false;
        while (pos_ < text_.size() && text_[pos_] != '"') {
            char c = text_[pos_++];
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c == '\\') {
                if (pos_ >= text_.size()) return false;
                c = text_[pos_++];
                if (c == 'u') {
                    if (pos_ + 4 > text_.size()) return false;
                    c = static_cast<char>(std::stoi(std::string(text_.substr(pos_, 4)), nullptr, 16));
                    pos_ += 4;
                } else if (c != '"' && c != '\\' && c != '/') {
                    return false;
                }
            }
            out += c;
        }
        return Eat('"');
    }
    bool Value(Json& v) {
        Space();
        if (pos_ >= text_.size()) return false;
        const char c = text_[pos_];
        if (c == '{') {
            v.type = Json::Type::Object;
            ++pos_;
            if (Eat('}')) return true;
            do {
                std::string key;
                Json member;
                if (!String(key) || !Eat(':') || !Value(member)) return false;
                v.names.push_back(key);
                v.values.push_back(member);
            } while (Eat(','));
            return Eat('}');
        }
        if (c == '[') {
            v.type = Json::Type::Array;
            ++pos_;
            if (Eat(']')) return true;
            do {
                Json item;
                if (!Value(item)) return false;
                v.items.push_back(item);
            } while (Eat(','));
            return Eat(']');
        }
        if (c == '"') return v.type = Json::Type::String, String(v.text);
        if (Word("null")) return v.type = Json::Type::Null, true;
        if (Word("true") || Word("false")) return v.type = Json::Type::Bool, true;
        const size_t start = pos_;
        while (pos_ < text_.size() && std::string_view("+-.0123456789eE").find(text_[pos_]) != std::string_view::npos)
            ++pos_;
        if (pos_ == start) return false;
        v.type = Json::Type::Number;
        v.text = std::string(text_.substr(start, pos_ - start));
        char* end = nullptr;
        std::strtod(v.text.c_str(), &end);
        return *end == '\0';
    }

    std::string_view text_;
    size_t pos_ = 0;
};

Json ParseJson(const std::string& text) {
    std::optional<Json> json = JsonReader(text).Document();
    EXPECT_TRUE(json) << "not one well-formed JSON value:\n" << text;
    return json.value_or(Json{});
}

// ---- CSV ------------------------------------------------------------------

std::vector<std::string> CsvFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') fields.back() += '"', ++i;
            else if (c == '"') quoted = false;
            else fields.back() += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) rows.push_back(CsvFields(line));
    return rows;
}

// ---- text -----------------------------------------------------------------

// The lines of the text sheet from the heading `section` to the next empty line.
std::string TextSection(const std::string& text, const std::string& section) {
    const size_t start = text.find("\n" + section + "\n");
    if (start == std::string::npos) return "";
    const size_t end = text.find("\n\n", start + 1);
    return text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

// The word after `label` in the section, "" when there is none.
std::string ValueAfter(const std::string& section, const std::string& label) {
    std::istringstream words(section);
    std::string word;
    while (words >> word)
        if (word == label && words >> word) return word;
    return "";
}

std::string ThreeDecimals(double value) {
    if (!std::isfinite(value)) return "-";
    char text[400];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text == std::string("-0.000") ? "0.000" : text;
}

const char* const kTotalNames[] = {"A",   "Wgt", "Ybar", "Xbar",           "Ix",    "Iy",       "Rx",     "Ry",
                                   "Ixy", "I1",  "I2",   "principalAngle", "Sxtop", "Sxbottom", "Syleft", "Syright"};

// ---- the tests --------------------------------------------------------------

TEST(Report, ResultsBoxIsWhatTheScreenShowsAfterOpeningTheDeck) {
    const std::string deck = WriteDeckFile("built-up.deck", kBuiltUp);
    const HeadlessRun opened = RunHeadless(kAccept, {deck});
    ASSERT_EQ(opened.exitCode, 0) << opened.stderrText;
    const ReportRun report = RunReport({"--report", deck});
    ASSERT_EQ(report.exitCode, 0) << report.err;
    EXPECT_EQ(report.err, "");
    const std::string box = TextSection(report.out, "Built-up section (the results box)");
    ASSERT_FALSE(box.empty()) << report.out;
    const char* labels[] = {"A", "Wgt", "Ybar", "Xbar", "Ix", "Iy", "Rx", "Ry"};
    for (int row = 0; row < 8; ++row) {
        // The results box, rows 51..58: six characters of the value at x = GetMaxX - 49.
        const std::string shown = ReadTextAt(opened.screen, 639 - 89 + 40, 11 * row + 225 + 8, 6, 7);
        char padded[400];
        std::snprintf(padded, sizeof padded, "%6s", ValueAfter(box, labels[row]).c_str());
        EXPECT_EQ(std::string(padded).substr(0, 6), shown) << labels[row] << "\n" << box;
    }
    EXPECT_TRUE(report.out.starts_with("KELDRUN ")) << report.out;
    EXPECT_NE(report.out.find("qualified engineer, who must review and independently\nconfirm them"),
              std::string::npos);
}

TEST(Report, JsonCarriesTheProgramsOwnFiguresAtFullPrecision) {
    const std::string deck = WriteDeckFile("built-up.deck", kBuiltUp);
    ASSERT_EQ(RunHeadless(kAccept, {deck}).exitCode, 0);
    // The state after opening the deck, and the sheet computed from it.
    const std::array<ShapeEntry, kMaxColumns + 1> table = ShapeTable;
    const SectionTotalsRecord totals = SectionTotals;
    SectionSheetRecord sheet = ComputeSectionSheet(totals);
    AddTorsionToSheet(sheet, TorsionSettings{});

    const ReportRun report = RunReport({"--report", deck, "--format", "json"});
    ASSERT_EQ(report.exitCode, 0) << report.err;
    const Json json = ParseJson(report.out);
    const Json& t = json["totals"];
    const std::map<std::string, double> expected = {{"A", totals.A},          {"Wgt", totals.Wgt},
                                                    {"Ybar", totals.Ybar},    {"Xbar", totals.Xbar},
                                                    {"Ix", totals.Ix},        {"Iy", totals.Iy},
                                                    {"Rx", totals.Rx},        {"Ry", totals.Ry},
                                                    {"Ixy", sheet.Ixy},       {"I1", sheet.I1},
                                                    {"I2", sheet.I2},         {"principalAngle", sheet.principalAngle},
                                                    {"Sxtop", sheet.Sxtop},   {"Sxbottom", sheet.Sxbottom},
                                                    {"Syleft", sheet.Syleft}, {"Syright", sheet.Syright}};
    EXPECT_EQ(t.names.size(), expected.size());
    for (const auto& [name, value] : expected) EXPECT_EQ(t[name].Number(), value) << name;
    EXPECT_EQ(json["extremeFibres"]["top"].Number(), sheet.top);
    EXPECT_EQ(json["extremeFibres"]["left"].Number(), sheet.left);

    // Columns 1, 2, 3, 5 and 6; the empty column 4 has no entry.
    const Json& components = json["components"];
    ASSERT_EQ(components.items.size(), 5u);
    const int columns[] = {1, 2, 3, 5, 6};
    for (size_t i = 0; i < 5; ++i) {
        const Json& c = components.items[i];
        const ShapeEntry& e = table[columns[i]];
        SCOPED_TRACE(testing::Message() << "column " << columns[i]);
        EXPECT_EQ(c["column"].Number(), columns[i]);
        EXPECT_EQ(c["designation"].text, e.designation);
        EXPECT_EQ(c["A"].Number(), e.area);
        EXPECT_EQ(c["Wgt"].Number(), e.weight);
        EXPECT_EQ(c["Ix"].Number(), e.ix);
        EXPECT_EQ(c["Iy"].Number(), e.iy);
        EXPECT_EQ(c["Rx"].Number(), e.rx);
        EXPECT_EQ(c["X"].Number(), e.insertX);
        EXPECT_EQ(c["rotation"].Number(), e.rotation);
        EXPECT_EQ(c["IxPart"].Number(), sheet.components[i].partIx);
        EXPECT_EQ(c["A_dxdy"].Number(), sheet.components[i].transferXY);
        EXPECT_EQ(c["Rz"].type == Json::Type::Null, e.kind != "L");
    }
    EXPECT_EQ(components.items[3]["principalAngle"].Number(), table[5].principalAngle);
    EXPECT_EQ(components.items[4]["dimensions"]["OD"].Number(), 4);

    // The sheet's warnings, then the basis of the plastic figures and joints.
    ASSERT_EQ(json["warnings"].items.size(), sheet.warnings.size() + 1);
    for (size_t i = 0; i < sheet.warnings.size(); ++i) EXPECT_EQ(json["warnings"].items[i].text, sheet.warnings[i]);
    EXPECT_EQ(json["warnings"].items.size(), 6u);
    EXPECT_EQ(json["warnings"].items[0].text, "components 1 (W) and 2 (PL) overlap: the shared area is counted twice");
    EXPECT_EQ(json["warnings"].items[1].text,
              "overlapping components are meshed as their union: the torsion and shear figures count the shared "
              "area once");
    EXPECT_EQ(json["warnings"].items[2].text,
              "component 5 (L) touches no other: the section acts as one only if its parts are joined");
    // The pipe rests on the bottom plate: one point, which carries no shear.
    EXPECT_EQ(json["warnings"].items[3].text,
              "component 3 (PL) and component 6 (PP) meet only at a point, which carries no shear: they act "
              "separately");
    EXPECT_TRUE(json["warnings"].items[4].text.starts_with("the parts act separately: the section is in 3 pieces"));
    EXPECT_EQ(json["warnings"].items[5].text,
              "components overlap: the plastic figures and joints count the shared material twice, as the elastic "
              "figures do");

    // The torsion figures are the analysis's own, but for the time it took.
    const Json& torsion = json["torsion"];
    EXPECT_EQ(torsion["J"].Number(), sheet.torsion.J);
    EXPECT_EQ(torsion["meshElements"].Number(), sheet.torsion.elements);
    EXPECT_EQ(torsion["changeJ"].Number(), sheet.torsion.changeJ);
    EXPECT_EQ(torsion["Cw"].type, Json::Type::Null) << "the parts act separately";
    EXPECT_GT(torsion["seconds"].Number(), 0);
}

// The CSV records of the design figures, which their own tests read.
bool IsDesignRecord(const std::string& record) {
    for (const char* name : {"plastic", "radius", "shear", "capacity", "plasticLedger", "joint", "slenderness", "check",
                             "checked", "flexure", "flexuralTorsional", "absent", "element"})
        if (record == name) return true;
    return false;
}

TEST(Report, TextCsvAndJsonCarryTheSameFigures) {
    const std::string deck = WriteDeckFile("built-up.deck", kBuiltUp);
    const ReportRun text = RunReport({"--report", deck});
    const ReportRun csv = RunReport({"--report", deck, "--format=csv"});
    const ReportRun jsonRun = RunReport({"--report", deck, "--format", "json"});
    ASSERT_EQ(text.exitCode + csv.exitCode + jsonRun.exitCode, 0) << text.err << csv.err << jsonRun.err;
    const Json json = ParseJson(jsonRun.out);
    const std::vector<std::vector<std::string>> rows = CsvRows(csv.out);
    ASSERT_GT(rows.size(), 1u);
    // One schema: a row per figure.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"record", "component", "designation", "quantity", "value", "unit"}));

    // The unit of every quantity, written out as an engineer reads it.
    const std::map<std::string, std::string> units = {{"D", "in"},
                                                      {"Tw", "in"},
                                                      {"Bf", "in"},
                                                      {"Tf", "in"},
                                                      {"V", "in"},
                                                      {"H", "in"},
                                                      {"T", "in"},
                                                      {"W", "in"},
                                                      {"OD", "in"},
                                                      {"X", "in"},
                                                      {"Y", "in"},
                                                      {"rot", "deg"},
                                                      {"A", "in^2"},
                                                      {"Wgt", "lb/ft"},
                                                      {"xc", "in"},
                                                      {"yc", "in"},
                                                      {"A_xc", "in^3"},
                                                      {"A_yc", "in^3"},
                                                      {"Ix", "in^4"},
                                                      {"Iy", "in^4"},
                                                      {"Ixy", "in^4"},
                                                      {"A_dy2", "in^4"},
                                                      {"A_dx2", "in^4"},
                                                      {"A_dxdy", "in^4"},
                                                      {"IxPart", "in^4"},
                                                      {"IyPart", "in^4"},
                                                      {"IxyPart", "in^4"},
                                                      {"Rx", "in"},
                                                      {"Ry", "in"},
                                                      {"Rz", "in"},
                                                      {"principalAngle", "deg"},
                                                      {"Ybar", "in"},
                                                      {"Xbar", "in"},
                                                      {"I1", "in^4"},
                                                      {"I2", "in^4"},
                                                      {"top", "in"},
                                                      {"bottom", "in"},
                                                      {"left", "in"},
                                                      {"right", "in"},
                                                      {"Sxtop", "in^3"},
                                                      {"Sxbottom", "in^3"},
                                                      {"Syleft", "in^3"},
                                                      {"Syright", "in^3"}};

    // Components: every figure of a component holds the number JSON holds,
    // written the same way.
    std::map<std::string, std::map<std::string, std::string>> components;  // column -> quantity -> value
    std::map<std::string, std::string> section, torsion;
    std::vector<std::string> warnings;
    size_t notes = 0;
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& row = rows[r];
        ASSERT_EQ(row.size(), 6u) << r;
        if (row[0] == "component" || row[0] == "total" || row[0] == "fibre") {
            const auto unit = units.find(row[3]);
            ASSERT_NE(unit, units.end()) << row[3];
            EXPECT_EQ(row[5], unit->second) << row[3];
            if (row[0] == "component") {
                EXPECT_FALSE(components[row[1]].count(row[3])) << row[3] << " given twice";
                components[row[1]][row[3]] = row[4];
            } else {
                EXPECT_EQ(row[1] + row[2], "");
                section[row[3]] = row[4];
            }
        } else if (row[0] == "torsion") {
            EXPECT_EQ(row[1] + row[2], "");
            torsion[row[3]] = row[4];
        } else if (row[0] == "warning") {
            EXPECT_EQ(row[4] + row[5], "");
            warnings.push_back(row[3]);
        } else if (!IsDesignRecord(row[0])) {
            EXPECT_EQ(row[0], "note");
            EXPECT_EQ(row[3],
                      "These figures assist a qualified engineer, who must review and independently confirm "
                      "them before they are used in any design.");
            ++notes;
        }
    }
    EXPECT_EQ(notes, 1u);
    ASSERT_EQ(components.size(), json["components"].items.size());
    for (const Json& c : json["components"].items) {
        const std::map<std::string, std::string>& figures = components[c["column"].text];
        for (size_t m = 0; m < c.names.size(); ++m) {
            const std::string& name = c.names[m];
            const Json& value = c.values[m];
            if (name == "column" || name == "designation" || name == "kind") continue;
            if (name == "dimensions") {
                for (size_t d = 0; d < value.names.size(); ++d)
                    EXPECT_EQ(figures.at(value.names[d]), value.values[d].text) << value.names[d];
                continue;
            }
            const std::string quantity = name == "rotation" ? "rot" : name;
            if (value.type == Json::Type::Null) {
                EXPECT_FALSE(figures.count(quantity)) << quantity << ": a figure the kind does not have";
            } else if (!(quantity == "rot" && c["designation"].text == "PP")) {
                ASSERT_TRUE(figures.count(quantity)) << quantity << " of column " << c["column"].text;
                EXPECT_EQ(figures.at(quantity), value.text) << quantity << " of column " << c["column"].text;
            }
        }
    }
    std::map<std::string, std::string> totals, fibres;
    for (const char* name : kTotalNames) totals[name] = section[name];
    for (const char* name : {"top", "bottom", "left", "right"}) fibres[name] = section[name];

    // Totals: the same text in CSV and JSON, and in the text sheet with three
    // decimals.
    ASSERT_EQ(totals.size(), std::size(kTotalNames));
    const std::string box = TextSection(text.out, "Built-up section (the results box)");
    const std::string beyond = TextSection(text.out, "Beyond the results box");
    for (const char* name : kTotalNames) {
        const std::string n = name;
        const double v = json["totals"][n].Number();
        EXPECT_EQ(totals[n], json["totals"][n].text) << n;
        std::string shown;
        if (n == "principalAngle") {
            shown = ValueAfter(beyond, "at");
        } else if (n.starts_with("S")) {
            // "  Sxtop    = Ix / (top - Ybar)    = 64.058": the value after the last "= ".
            const std::string line = beyond.substr(beyond.find("  " + n + " "));
            const std::string first = line.substr(0, line.find('\n'));
            shown = first.substr(first.rfind("= ") + 2);
        } else {
            shown = ValueAfter(box + "\n" + beyond, n);
        }
        EXPECT_EQ(shown, ThreeDecimals(v)) << n;
    }
    for (const char* name : {"top", "bottom", "left", "right"})
        EXPECT_EQ(fibres[name], json["extremeFibres"][name].text) << name;

    // Torsion: the same in CSV and JSON (no number: an empty field and null)
    // but the time, which each run measures; J in the text with three decimals.
    ASSERT_EQ(torsion.size(), json["torsion"].names.size());
    for (const auto& [name, field] : torsion) {
        const Json& value = json["torsion"][name];
        if (name != "seconds") {
            EXPECT_EQ(field, value.type == Json::Type::Null ? "" : value.text) << name;
        }
    }
    const std::string torsionText = TextSection(text.out, "Torsion and shear (finite elements)");
    EXPECT_EQ(ValueAfter(torsionText, "J"), ThreeDecimals(json["torsion"]["J"].Number())) << torsionText;
    EXPECT_EQ(ValueAfter(torsionText, "Cw"), "-") << torsionText;

    // The ledger rows of the text, column 5's angle for one.
    const std::string ledger = TextSection(text.out, "Moments of inertia about the built-up centroid");
    const std::string angleRow = ledger.substr(ledger.find("   5 L"));
    std::istringstream cells(angleRow.substr(0, angleRow.find('\n')));
    std::string column, shape, ixOwn, transfer, part;
    cells >> column >> shape >> ixOwn >> transfer >> part;
    const Json& angle = json["components"].items[3];
    EXPECT_EQ(ixOwn, ThreeDecimals(angle["Ix"].Number()));
    EXPECT_EQ(transfer, ThreeDecimals(angle["A_dy2"].Number()));
    EXPECT_EQ(part, ThreeDecimals(angle["IxPart"].Number()));

    // Warnings: the same texts everywhere.
    ASSERT_EQ(warnings.size(), json["warnings"].items.size());
    const std::string textWarnings = TextSection(text.out, "Warnings");
    for (size_t i = 0; i < warnings.size(); ++i) {
        EXPECT_EQ(warnings[i], json["warnings"].items[i].text);
        EXPECT_NE(textWarnings.find("  " + warnings[i] + "\n"), std::string::npos) << warnings[i];
    }
}

TEST(Report, ZeroIsWrittenWithoutASign) {
    // The bottom plate lies below the centroid on its vertical axis: its
    // A * dx * dy is a product with a -0 factor.
    const std::string deck = WriteDeckFile("plated.deck",
                                           "W D=10 Tw=.25 Bf=5 Tf=.5\nPL W=6 T=.5 X=-.5 Y=10\n"
                                           "PL W=6 T=.5 X=-.5 Y=-.5\n");
    for (const char* format : {"csv", "json"}) {
        const ReportRun run = RunReport({"--report", deck, "--format", format});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out.find("-0,"), std::string::npos) << format << "\n" << run.out;
        EXPECT_EQ(run.out.find("-0\n"), std::string::npos) << format << "\n" << run.out;
    }
}

TEST(Report, FigureThatIsNoNumberIsADashNullAndAnEmptyField) {
    // A plate 0.02 thick: its top and bottom fibres lie 0.01 from the centroid.
    const std::string deck = WriteDeckFile("thin.deck", "PL W=8 T=.02 Y=-.01\n");
    const ReportRun text = RunReport({"--report", deck});
    const ReportRun csv = RunReport({"--report", deck, "--format", "csv"});
    const ReportRun json = RunReport({"--report", deck, "--format", "json"});
    EXPECT_NE(text.out.find("Sxtop    = Ix / (top \u2212 Ybar)    = -\n"), std::string::npos) << text.out;
    EXPECT_NE(csv.out.find("\ntotal,,,Sxtop,,in^3\n"), std::string::npos) << csv.out;
    const Json parsed = ParseJson(json.out);
    EXPECT_EQ(parsed["totals"]["Sxbottom"].type, Json::Type::Null);
    EXPECT_EQ(parsed["totals"]["Syleft"].type, Json::Type::Number);
    EXPECT_EQ(parsed["warnings"].items.size(), 0u);
}

TEST(Report, SectionEqualAboutEveryAxisSaysSoBesideItsAngle) {
    const std::string note = "  I1 = I2: every axis through the centroid is a principal axis\n";
    struct Case {
        const char* deck;
        bool equal;
    };
    for (const Case& c : {Case{"PP OD=4 T=.25 X=3 Y=-2\n", true},
                          Case{"PL W=.3 T=.3 X=.1 Y=.7\nPL W=.3 T=.3 X=.4 Y=.7\n"
                               "PL W=.3 T=.3 X=.1 Y=1\nPL W=.3 T=.3 X=.4 Y=1\n",
                               true},
                          Case{kBuiltUp, false}}) {
        const ReportRun text = RunReport({"--report", WriteDeckFile("equal.deck", c.deck)});
        ASSERT_EQ(text.exitCode, 0) << text.err;
        const std::string beyond = TextSection(text.out, "Beyond the results box");
        EXPECT_EQ(beyond.find(note) != std::string::npos, c.equal) << c.deck << beyond;
        if (c.equal) {
            EXPECT_NE(beyond.find(" lies at 0.000 degrees"), std::string::npos) << beyond;
        }
    }
}

TEST(Report, EmptyDeckGivesAnEmptySheet) {
    const std::string deck = WriteDeckFile("empty.deck", "# nothing yet\n");
    const ReportRun text = RunReport({"--report", deck});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(TextSection(text.out, "Components").find("none"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("  the section holds no component\n"), std::string::npos) << text.out;
    const Json json = ParseJson(RunReport({"--report", deck, "--format", "json"}).out);
    EXPECT_EQ(json["components"].items.size(), 0u);
    EXPECT_EQ(json["totals"]["A"].Number(), 0);
    EXPECT_EQ(json["totals"]["Sxtop"].type, Json::Type::Null);
}

TEST(Report, BadDeckIsRefusedAsOpeningRefusesIt) {
    const std::string bad = WriteDeckFile("bad.deck", "W D=10 Tw=.25 Bf=5 Tf=.5\n\nQQ D=1\n");
    const ReportRun report = RunReport({"--report", bad, "--format", "json"});
    EXPECT_EQ(report.exitCode, 2);
    EXPECT_EQ(report.err, "keldrun: " + bad + ":3: designation QQ does not exist\n");
    EXPECT_EQ(report.out, "");
    // Opening refuses it with the same line.
    EXPECT_EQ(RunHeadless(kAccept, {bad}).stderrText, report.err);

    // A screen with three columns cannot hold four components.
    const std::string four = WriteDeckFile("four.deck", "PL W=1 T=1\nPL W=1 T=1 Y=1\nPL W=1 T=1 Y=2\nPL W=1 T=1 Y=3\n");
    const ReportRun narrow = RunReport({"--report", four, "--mode", "320x400"});
    EXPECT_EQ(narrow.exitCode, 2);
    EXPECT_EQ(narrow.err,
              "keldrun: " + four + ": the deck has 4 components, but a screen 320 pixels wide holds only 3 columns\n");
    EXPECT_EQ(narrow.out, "");
    EXPECT_EQ(RunReport({"--report", four, "--mode", "400x400"}).exitCode, 0);

    // A deck that is not there is no new deck for a report: an error, and why.
    const std::string missing = Scratch("no-such.deck");
    const ReportRun none = RunReport({"--report", missing});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_EQ(none.err, "keldrun: cannot read the deck " + missing + ": No such file or directory\n");
    EXPECT_EQ(none.out, "");
    EXPECT_FALSE(fs::exists(missing));
}

TEST(Report, CommandLineRefusalsPrintNothingAndWriteNothing) {
    const std::string deck = WriteDeckFile("built-up.deck", kBuiltUp);
    const std::string sketch = Scratch("never.png");
    const std::string pdf = Scratch("never.pdf");
    fs::remove(sketch);
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--format", "csv", deck},
             {"--sketch", sketch, deck},
             {"--pdf", pdf, deck},
             {"--report", deck, "--paper", "a4"},
             {"--report", deck, "--pdf", pdf, "--paper", "legal"},
             {"--report", deck, "--pdf", "/no/such/folder/x.pdf"},
             {"--report", deck, "--pdf", pdf, "--recover"},
             {"--report", deck, "--sketch", "/no/such/folder/x.svg"},
             {"--report"},
             {"--report", ""},
             {"--report", deck, "--format", "xml"},
             {"--report", deck, "--keys", "H"},
             {"--report", deck, "--save", Scratch("never.deck")},
             {"--report", deck, "--screenshot", Scratch("never-shot.png")},
             {"--report", deck, "--sketch", "/no/such/folder/x.png"},
             {"-"},                          // a list of decks on standard input is for --report
             {"first.deck", "second.deck"},  // one deck can be opened, many reported
             {"--report", "/no/such/folder/x.deck", "--sketch", sketch},
             {"--nu", "0.25", deck},
             {"--mesh", "fine", deck},
             {"--mesh-png", sketch, deck},
             {"--report", deck, "--nu", "0.5"},
             {"--report", deck, "--nu", "-1"},
             {"--report", deck, "--nu", "nan"},
             {"--report", deck, "--nu", ".3x"},
             {"--report", deck, "--mesh", "medium"},
             {"--report", deck, "--mesh-png", ""},
             {"--report", deck, "--mesh-png", "/no/such/folder/x.png", "--sketch", sketch},
             {"--report", deck, deck, "--mesh-png", sketch},  // one mesh picture, of one deck
         }) {
        std::string joined;
        for (const std::string& a : args) joined += a + " ";
        const ReportRun run = RunReport(args);
        EXPECT_EQ(run.exitCode, 2) << joined;
        EXPECT_TRUE(run.err.starts_with("keldrun: ")) << joined << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << joined << run.err;
        EXPECT_EQ(run.out, "") << joined;
        EXPECT_FALSE(fs::exists(sketch)) << joined;
        EXPECT_FALSE(fs::exists(pdf)) << joined;
    }
    EXPECT_FALSE(fs::exists(Scratch("never.deck")));
    EXPECT_FALSE(fs::exists(Scratch("never-shot.png")));
    const std::string usage = UsageText();
    for (const char* option : {"--report FILE.deck", "--format FORMAT", "--sketch FILE.png", "--nu NU",
                               "--mesh DENSITY", "--mesh-png FILE.png"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(Report, WritesThePdfAndTheSketchFilesBesideTheSheet) {
    const std::string deck = WriteDeckFile("titled.deck", std::string("title=Girder G-7, level 2\n") + kBuiltUp);
    const std::string pdf = Scratch("sheet.pdf"), svg = Scratch("sketch.svg"), dxf = Scratch("sketch.DXF");
    const ReportRun run = RunReport({"--report", deck, "--pdf", pdf, "--paper", "a4", "--sketch", svg});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(WithoutTorsionTime(run.out), WithoutTorsionTime(RunReport({"--report", deck}).out))
        << "the sheet is printed as without the files";
    const std::string info = CommandOutput("pdfinfo '" + pdf + "'");
    EXPECT_NE(info.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info;
    const std::string text = CommandOutput("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(text.find("Girder G-7, level 2"), std::string::npos) << "the deck's title";
    EXPECT_NE(text.find(deck), std::string::npos) << "the deck's name";
    std::string svgText;
    ASSERT_EQ(platform::ReadTextFile(svg, svgText), "");
    EXPECT_TRUE(svgText.starts_with("<?xml")) << svgText.substr(0, 80);
    EXPECT_NE(svgText.find("<g id=\"column-6\""), std::string::npos) << "the pipe of column 6";

    // The DXF by its name, in any case; the picture of the screen for any other.
    ASSERT_EQ(RunReport({"--report", deck, "--sketch", dxf}).exitCode, 0);
    std::string dxfText;
    ASSERT_EQ(platform::ReadTextFile(dxf, dxfText), "");
    EXPECT_NE(dxfText.find("\nCOLUMN-5-L\n"), std::string::npos);
    EXPECT_TRUE(dxfText.ends_with("EOF\n"));
    const std::string png = Scratch("sketch.image");
    ASSERT_EQ(RunReport({"--report", deck, "--sketch", png}).exitCode, 0);
    platform::Framebuffer read;
    EXPECT_TRUE(platform::ReadPng(png, read).empty());
}

TEST(Report, OpensNoWindow) {
    const std::string deck = WriteDeckFile("built-up.deck", kBuiltUp);
    static bool windowAsked = false;
    windowAsked = false;
    const ProgramRun run = RunInProcess(
        {"--report", deck}, [](const WindowRequest&, std::string& error) -> std::unique_ptr<platform::Backend> {
            windowAsked = true;
            error = "no window in a report";
            return nullptr;
        });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(windowAsked);
    EXPECT_NE(run.out.find("Built-up section (the results box)"), std::string::npos);
}

TEST(Report, SketchIsTheScreensSketchAreaPixelForPixel) {
    const std::string deckText = kBuiltUp;
    const std::string deckPath = WriteDeckFile("built-up.deck", deckText);
    DeckError error;
    const std::optional<Deck> deck = ParseDeck(deckText, error);
    ASSERT_TRUE(deck) << error.message;
    for (const char* mode : {"640x480", "800x600"}) {
        SCOPED_TRACE(mode);
        const HeadlessRun typed = RunHeadless(std::string(kAccept) + DeckKeys(*deck), {"--mode", mode});
        ASSERT_EQ(typed.exitCode, 0) << typed.stderrText;
        const std::string png = Scratch(std::string("sketch-") + mode + ".png");
        fs::remove(png);
        const ReportRun report = RunReport({"--report", deckPath, "--sketch", png, "--mode", mode});
        ASSERT_EQ(report.exitCode, 0) << report.err;
        platform::Framebuffer sketch;
        ASSERT_EQ(platform::ReadPng(png, sketch), "");
        // Screen rectangle (0, 210)-(GetMaxX - 100, GetMaxY), corners inclusive.
        ASSERT_EQ(sketch.width, typed.screen.width - 100);
        ASSERT_EQ(sketch.height, typed.screen.height - 210);
        int differing = 0, beamPixels = 0;
        for (int y = 0; y < sketch.height; ++y)
            for (int x = 0; x < sketch.width; ++x) {
                differing += sketch.At(x, y) != typed.screen.At(x, y + 210);
                beamPixels += sketch.At(x, y) == 12;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(beamPixels, 1000) << "the beam is drawn in column 1's colour";
    }
}

}  // namespace

namespace {

// A W8X31 named from the table at the origin, a plate 8 x 1/2 on its top
// flange, and 2L4X3X1/4X3/8LLBB with its first heel at (20, 0).
constexpr const char* kNamed =
    "W8X31 X=0 Y=0\n"
    "PL W=8 T=1/2 X=0 Y=8\n"
    "2L4X3X1/4X3/8LLBB X=20 Y=0\n";

TEST(Report, ShapesNamedFromTheTableStandBesideTheirTabulatedFigures) {
    const std::string deck = WriteDeckFile("named.deck", kNamed);
    // W8X31 is computed from its outline as rolled, whose fillet radius is
    // fitted so that its area is the table's 9.13 (docs/rolled-outline.md):
    // the model's area is the table's to the fit's tolerance.
    const ReportRun json = RunReport({"--report", deck, "--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const Json sheet = ParseJson(json.out);
    EXPECT_EQ(sheet["basis"]["figures"].text, "model");
    ASSERT_EQ(sheet["basis"]["outlines"].items.size(), 3u) << json.out;
    EXPECT_EQ(sheet["basis"]["outlines"].items[0]["column"].Number(), 1);
    EXPECT_EQ(sheet["basis"]["outlines"].items[0]["outline"].text.rfind("W8X31 as rolled (fillets r = ", 0), 0u);
    const Json& shapes = sheet["tabulated"];
    ASSERT_EQ(shapes.items.size(), 2u);
    EXPECT_EQ(shapes.items[0]["shape"].text, "W8X31");
    EXPECT_EQ(shapes.items[0]["figures"]["A"]["table"].Number(), 9.13);
    EXPECT_NEAR(shapes.items[0]["figures"]["A"]["model"].Number(), 9.13, 1e-9);
    EXPECT_NEAR(shapes.items[0]["figures"]["A"]["differencePercent"].Number(), 0, 1e-7);
    EXPECT_EQ(shapes.items[0]["figures"]["Cw"]["table"].Number(), 530);
    EXPECT_EQ(shapes.items[1]["shape"].text, "2L4X3X1/4X3/8LLBB");
    ASSERT_EQ(shapes.items[1]["columns"].items.size(), 2u);
    EXPECT_EQ(shapes.items[1]["columns"].items[1].Number(), 4);

    const ReportRun text = RunReport({"--report", deck});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    const std::string block = TextSection(text.out, "Standard shapes beside the model (AISC Shapes Database v16.0)");
    EXPECT_NE(block.find("W8X31"), std::string::npos) << text.out;
    EXPECT_NE(block.find("9.130        9.130"), std::string::npos) << block;
    EXPECT_NE(block.find("its outline as rolled"), std::string::npos) << block;
    EXPECT_NE(text.out.find("Basis: column 1 from the outline of W8X31 as rolled"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("column 3 from the outline of 2L4X3X1/4X3/8LLBB as rolled"), std::string::npos);
    EXPECT_NE(text.out.find("the others from the rectangles of their typed kinds."), std::string::npos);

    const ReportRun csv = RunReport({"--report", deck, "--format", "csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    bool found = false;
    for (const std::vector<std::string>& row : CsvRows(csv.out))
        if (row.size() == 6 && row[0] == "tabulated" && row[1] == "3 4" && row[3] == "A.table") {
            found = true;
            EXPECT_EQ(row[2], "2L4X3X1/4X3/8LLBB");
            EXPECT_EQ(std::strtod(row[4].c_str(), nullptr), 3.38);
            EXPECT_EQ(row[5], "in^2");
        }
    EXPECT_TRUE(found) << csv.out;
}

// A crane girder's cap named alone, through --report in text and JSON: its
// figures are those of its outline as rolled, near the table's row
// (C15X33.9: Iy 8.07 in^4, AISC Shapes Database v16.0) where the
// typed channel of constant flange thickness gave Iy 9.84; the sheet says
// so, and warns of no gap on Iy.
TEST(Report, NamedShapeIsComputedFromItsOutlineInEveryFormat) {
    const std::string deck = WriteDeckFile("cap.deck", "C15X33.9 X=0 Y=0\n");
    const ReportRun json = RunReport({"--report", deck, "--format", "json", "--no-torsion"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const Json sheet = ParseJson(json.out);
    EXPECT_NEAR(sheet["totals"]["Iy"].Number(), 8.07, 0.01 * 8.07);
    EXPECT_NEAR(sheet["totals"]["A"].Number(), 10.0, 1e-9);
    ASSERT_EQ(sheet["basis"]["outlines"].items.size(), 1u);
    for (const Json& w : sheet["warnings"].items) EXPECT_EQ(w.text.find("Iy +"), std::string::npos) << w.text;

    const ReportRun text = RunReport({"--report", deck, "--no-torsion"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    const std::string box = TextSection(text.out, "Built-up section (the results box)");
    const std::string iy = box.substr(std::min(box.find("Iy "), box.size()));
    const double printed = std::strtod(iy.substr(2).c_str(), nullptr);
    EXPECT_NEAR(printed, sheet["totals"]["Iy"].Number(), 0.0005) << box;
    EXPECT_NE(text.out.find("checked: the figures agree with an exact integration of the outline (column 1 as rolled"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("Basis: column 1 from the outline of C15X33.9 as rolled"), std::string::npos);
}

TEST(Report, TabulatedBasisSumsTheTablesFiguresAndSaysSo) {
    const std::string deck = WriteDeckFile("named.deck", kNamed);
    const ReportRun json = RunReport({"--report", deck, "--format", "json", "--tabulated"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const Json sheet = ParseJson(json.out);
    EXPECT_EQ(sheet["basis"]["figures"].text, "tabulated");
    ASSERT_EQ(sheet["basis"]["tabulatedColumns"].items.size(), 3u);
    // By hand: W8X31 A 9.13 at y 4, the plate 4 in^2 at y 8.25, the pair
    // 3.38 at y 1.22 (the table's y of the pair).
    const double area = 9.13 + 4 + 3.38;
    EXPECT_NEAR(sheet["totals"]["A"].Number(), area, 1e-12);
    EXPECT_NEAR(sheet["totals"]["Ybar"].Number(), (9.13 * 4 + 4 * 8.25 + 3.38 * 1.22) / area, 1e-12);
    EXPECT_NEAR(sheet["totals"]["Xbar"].Number(), (9.13 * 4 + 4 * 4 + 3.38 * (20 + .375 / 2)) / area, 1e-12);
    const ReportRun text = RunReport({"--report", deck, "--tabulated"});
    // The basis, its lines joined: the table's figures, then what the
    // outlines give of the same columns, then the plate's model.
    std::string basis = text.out.substr(std::min(text.out.find("Basis: "), text.out.size()));
    basis = basis.substr(0, basis.find("\n\n"));
    std::replace(basis.begin(), basis.end(), '\n', ' ');
    EXPECT_EQ(basis.rfind("Basis: the table's A, Ix and Iy, at the table's centroid, for columns 1, 3, 4; every "
                          "other figure of column 1 from the outline of W8X31 as rolled (fillets r = ",
                          0),
              0u)
        << text.out;
    EXPECT_NE(basis.find("; column 3 from the outline of 2L4X3X1/4X3/8LLBB as rolled"), std::string::npos) << basis;
    EXPECT_NE(basis.find("; the model's figures for the others."), std::string::npos) << basis;
    // The self-check checks the outlines, not the table's sums, and finds
    // nothing amiss.
    EXPECT_EQ(text.out.find("error:"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("checked: the outlines as rolled of columns 1, 3, 4"), std::string::npos) << text.out;
}

TEST(Report, WarnsOfDesignationsThatMeanAnotherShape) {
    const std::string deck = WriteDeckFile("misleading.deck",
                                           "C D=6 Tw=.2 Bf=2 Tf=.3\n"
                                           "2L W=4 T=1/2 Y=6\n"
                                           "HS D=6 Tw=.2 Bf=4 Tf=.3 X=2 Y=6.5 rot=45\n");
    const ReportRun csv = RunReport({"--report", deck, "--format", "csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    std::vector<std::string> warnings;
    for (const std::vector<std::string>& row : CsvRows(csv.out))
        if (row.size() == 6 && row[0] == "warning") warnings.push_back(row[3]);
    for (const char* expected : {"component 2: 2L is taken as a plate", "component 3: HS is taken as a wide flange",
                                 "component 3 (deck line 3): rot=45 becomes 0"}) {
        EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                                [&](const std::string& w) { return w.starts_with(expected); }))
            << expected << "\n"
            << csv.out;
    }
    // No such warning for plain designations, nor a block on shapes from the table.
    const ReportRun plain = RunReport({"--report", WriteDeckFile("plain.deck", "W D=10 Tw=.25 Bf=5 Tf=.5 rot=90\n")});
    EXPECT_EQ(plain.out.find("is taken as"), std::string::npos);
    EXPECT_EQ(plain.out.find("becomes"), std::string::npos);
    EXPECT_EQ(plain.out.find("Basis:"), std::string::npos);
}

// The deck's title block heads every sheet; the torsion block gives its units.
TEST(Report, SheetsCarryTheDecksTitleBlockAndTheTorsionUnits) {
    const std::string deck = WriteDeckFile("headed.deck",
                                           "# a girder\n"
                                           "title=G3, \"cap\" girder\n"
                                           "project=Riverside depot\n"
                                           "job=2417\n"
                                           "by=A. Engineer\n"
                                           "rev=C\n"
                                           "W D=10 Tw=.25 Bf=5 Tf=.5\n");
    const ReportRun text = RunReport({"--report", deck});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("calculation sheet: " + deck +
                            "\nTitle: G3, \"cap\" girder\nProject: Riverside depot\nJob: 2417\n"
                            "Designed by: A. Engineer\nRevision: C\n"),
              std::string::npos)
        << text.out;
    EXPECT_EQ(text.out.find("Checked by"), std::string::npos) << "a line the deck has not is not printed";
    const std::string torsion = TextSection(text.out, "Torsion and shear (finite elements)");
    for (const char* unit : {" in\u2074", " in\u2076", " in\u00b2"})
        EXPECT_NE(torsion.find(unit), std::string::npos) << unit << "\n" << torsion;
    std::istringstream lines(torsion);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(line.empty() || line.back() != ' ') << "[" << line << "]";
        if (line.starts_with("  xs ")) {
            EXPECT_NE(line.find(" in "), std::string::npos) << line;
        }
    }

    const ReportRun csv = RunReport({"--report", deck, "--format", "csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    std::map<std::string, std::string> header;
    for (const std::vector<std::string>& row : CsvRows(csv.out))
        if (row.size() == 6 && row[0] == "header") header[row[3]] = row[4];
    EXPECT_EQ(header, (std::map<std::string, std::string>{{"title", "G3, \"cap\" girder"},
                                                          {"project", "Riverside depot"},
                                                          {"job", "2417"},
                                                          {"by", "A. Engineer"},
                                                          {"rev", "C"}}));

    const ReportRun json = RunReport({"--report", deck, "--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const Json sheet = ParseJson(json.out);
    EXPECT_EQ(sheet["header"]["title"].text, "G3, \"cap\" girder");
    EXPECT_EQ(sheet["header"]["job"].text, "2417");
    EXPECT_EQ(sheet["header"]["checked"].type, Json::Type::Null) << "a line the deck has not is null";
    EXPECT_EQ(sheet["units"]["warpingConstant"].text, "in^6");
    EXPECT_EQ(sheet["units"]["time"].text, "s");
}

// A component entered from the table of rolled shapes is listed under the
// shape's name in every format; one typed by its designation under that.
TEST(Report, ComponentsAreListedUnderTheirShapesNames) {
    const std::string deck = WriteDeckFile("cap.deck",
                                           "W24X84 X=0 Y=0\n"
                                           "C15X33.9 X=-2.99 Y=24.5 rot=270\n"
                                           "PL W=9 T=1/2 X=0 Y=-.5\n");
    const ReportRun text = RunReport({"--report", deck});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    for (const char* listed : {"\n +1 W24X84 +D 24.1 ", "\n +2 C15X33.9 +D 15 ", "\n +3 PL +W 9 "})
        EXPECT_TRUE(std::regex_search(text.out, std::regex(listed))) << listed << "\n" << text.out;
    // The ledgers too, their columns still in line: the name's column is as
    // wide as the longest name.
    const std::string area = TextSection(text.out, "Area and centroid");
    // The channel from its outline as rolled, whose area is the table's 10.0.
    EXPECT_TRUE(std::regex_search(area, std::regex("\n +2 C15X33\\.9 +10\\.000 "))) << area;
    std::istringstream rows(area);
    std::set<size_t> ends;
    for (std::string row; std::getline(rows, row);)
        if (std::regex_search(row, std::regex("^ +[123] "))) ends.insert(DisplayWidth(row));
    EXPECT_EQ(ends.size(), 1u) << area;
    const std::string plastic = TextSection(text.out, "Plastic neutral axes: the lines that halve the area");
    EXPECT_NE(plastic.find("C15X33.9"), std::string::npos) << plastic;

    const ReportRun csv = RunReport({"--report", deck, "--format", "csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    std::map<std::string, std::string> shapes;
    for (const std::vector<std::string>& row : CsvRows(csv.out))
        if (row.size() == 6 && row[0] == "component" && row[3] == "shape") shapes[row[1] + " " + row[2]] = row[4];
    EXPECT_EQ(shapes, (std::map<std::string, std::string>{{"1 W", "W24X84"}, {"2 C", "C15X33.9"}}));

    const ReportRun json = RunReport({"--report", deck, "--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const Json sheet = ParseJson(json.out);
    EXPECT_EQ(sheet["components"].items.at(0)["shape"].text, "W24X84");
    EXPECT_EQ(sheet["components"].items.at(1)["shape"].text, "C15X33.9");
    EXPECT_EQ(sheet["components"].items.at(2)["shape"].type, Json::Type::Null);
}

// An MC is a channel: its web at the insertion point, its flanges pointing
// to +X, in every format and with no warning that it is anything else.
TEST(Report, MiscellaneousChannelIsComputedAsAChannel) {
    const ReportRun json = RunReport(
        {"--report", WriteDeckFile("mc.deck", "MC D=6 Tw=.5 Bf=2 Tf=.5\n"), "--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const Json sheet = ParseJson(json.out);
    const Json& mc = sheet["components"].items.at(0);
    EXPECT_EQ(mc["kind"].text, "C");
    // A channel by hand: two flanges 2 x .5 and a web 5 x .5 at the back.
    const double flange = 2 * .5, web = 5 * .5, area = 2 * flange + web;
    const double xc = (2 * flange * 1 + web * .25) / area;
    const double iy = 2 * (.5 * 8 / 12.0 + flange * (1 - xc) * (1 - xc)) + 5 * .125 / 12 +
                      web * (.25 - xc) * (.25 - xc);
    const double ix = 2 * (2 * .125 / 12 + flange * 2.75 * 2.75) + .5 * 125 / 12;
    EXPECT_NEAR(mc["A"].Number(), area, 1e-12);
    EXPECT_NEAR(mc["xc"].Number(), xc, 1e-12);  // an I-shape's would be 1
    EXPECT_NEAR(mc["Iy"].Number(), iy, 1e-12);
    EXPECT_NEAR(mc["Ix"].Number(), ix, 1e-12);
    // A channel flange's b/t is its width beyond the web face, Bf - Tw.
    bool flangeFound = false;
    for (const Json& part : sheet["partSlenderness"].items)
        if (part["part"].text.find("flange") != std::string::npos) {
            flangeFound = true;
            EXPECT_NEAR(part["width"].Number(), 2 - .5, 1e-12) << part["part"].text;
        }
    EXPECT_TRUE(flangeFound) << json.out;
    for (const Json& warning : sheet["warnings"].items)
        EXPECT_EQ(warning.text.find("MC"), std::string::npos) << warning.text;
}

TEST(Report, ShapesListsTheMatchingShapesToStandardOutput) {
    const ReportRun run = RunReport({"--shapes", "W8X3*", "--format", "csv"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::vector<std::string>> rows = CsvRows(run.out);
    ASSERT_EQ(rows.size(), 3u) << run.out;
    EXPECT_EQ(rows[1][0], "W8X35");
    EXPECT_EQ(rows[2][0], "W8X31");
    const ReportRun json = RunReport({"--shapes=HSS8X6X1/2", "--format=json"});
    const Json list = ParseJson(json.out);
    ASSERT_EQ(list["shapes"].items.size(), 1u);
    EXPECT_EQ(list["shapes"].items[0]["dimensions"]["tdes"].Number(), 0.465);
}

// Load cases on the sheet in every format, from the deck and from --load:
// the figures are the record's (checked against closed forms in the model's
// tests), each with its unit, and a shared cut's line carries half the cut.
TEST(Report, LoadCasesAreInEveryFormatWithTheirUnits) {
    const std::string deck = WriteDeckFile(
        "box.deck",
        "PL W=10 T=0.5 X=0 Y=10\nPL W=10 T=0.5 X=0 Y=-0.5\nPL W=0.5 T=10 X=1 Y=0\nPL W=0.5 T=10 X=8.5 Y=0\n"
        "load LC1 N=-120 Mx=64.5kft Vy=103\n");
    const double ix = 2 * (10 * 0.125 / 12 + 5 * 5.25 * 5.25) + 2 * 0.5 * 1000 / 12;
    const double qCut = 103 * 26.25 / ix;  // a flange's Q = 5 x 5.25 in^3

    const ReportRun text = RunReport(
        {"--report", deck, "--load", "LC2 Vy=10", "--load", "LC3 N=5", "--electrode", "70", "--weld-segment", "2"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // One row per case in the table of forces and moments, each figure under
    // its unit: Mx = 64.5 kip*ft = 774 kip*in.
    EXPECT_TRUE(
        std::regex_search(text.out, std::regex("\n +case +given +N +Vx +Vy +Mx +Mx +My +My +T\n +kips +kips +kips +"
                                               "kip\u00b7in +kip\u00b7ft +kip\u00b7in +kip\u00b7ft +"
                                               "kip\u00b7in\n")))
        << text.out;
    EXPECT_TRUE(std::regex_search(text.out, std::regex("\n +LC1 +deck line 5 +-120\\.000 +0\\.000 +103\\.000 +"
                                                       "774\\.000 +64\\.500 ")));
    EXPECT_TRUE(std::regex_search(text.out, std::regex("\n +LC2 +--load +0\\.000 +0\\.000 +10\\.000 ")));
    EXPECT_TRUE(std::regex_search(text.out, std::regex("\n +LC3 +--load +5\\.000 +0\\.000 +0\\.000 ")))
        << "--load given again adds a case";
    // Each line of a shared cut: the cut's q and this line's half of it.
    EXPECT_TRUE(std::regex_search(text.out, std::regex("\n +1 +-?26\\.250 +0\\.000 +2 +" + ThreeDecimals(qCut) + " +" +
                                                       ThreeDecimals(qCut / 2) + " +equal, exact by symmetry\n")))
        << text.out;
    // The welds name the clause of each rule: the strength (J2.4), the least
    // size for t = 1/2 in, 3/16 (Table J2.4), no greatest at a T-joint and
    // the least segment, 1.5 in (J2.2b), each under its unit.
    const std::string notes = std::regex_replace(text.out, std::regex("\n +"), " ");  // the notes' lines joined
    EXPECT_NE(notes.find("Signs: N positive in tension; Mx positive compressing the top"), std::string::npos);
    for (const char* clause : {"J2.4: \u03c6Rn = 0.75\u00b70.60\u00b7FEXX\u00b70.707\u00b7w = 22.270 kip/in per inch",
                               "Table J2.4: the least size for the thinner part joined",
                               "J2.2b: intermittent segments of L = 2.000 in, at least 4\u00b7w and 1.5 in long"})
        EXPECT_NE(notes.find(clause), std::string::npos) << clause;
    EXPECT_TRUE(std::regex_search(text.out, std::regex("kip/in +in, J2\\.4 +in +in, Table J2\\.4 +in, J2\\.2b +in +"
                                                       "in, J2\\.2b +in, J2\\.2b\n")))
        << text.out;
    // By J2.4, one fillet carries 0.75 x 0.60 x 70 x 0.707 = 22.27 kip/in per
    // inch of size: two on a line of q/2 need q/2 / 44.54; 3/16 in segments
    // of 2 in carry 2 x 22.27 x 3/16 x 2 kips, at that pitch.
    const double perSize = 0.75 * 0.60 * 70 * 0.707;
    char needed[32];
    std::snprintf(needed, sizeof needed, "%.4f", qCut / 2 / (2 * perSize));
    EXPECT_TRUE(std::regex_search(text.out, std::regex("\n +1 +" + ThreeDecimals(qCut / 2) + " +" + needed +
                                                       " +1/2 +3/16 +none +a T-joint +3/16 +1\\.500 +" +
                                                       ThreeDecimals(2 * perSize * 0.1875 * 2 / (qCut / 2)) + "\n")))
        << text.out;
    // The joint table gives the cut's figure as the cut's, and each line's share.
    EXPECT_NE(text.out.find("this line's equal share (1/2)"), std::string::npos);

    const ReportRun json = RunReport({"--report", deck, "--format", "json", "--load", "load LC2 Vy=10"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const Json doc = ParseJson(json.out);
    EXPECT_EQ(doc["units"]["shearFlow"].text, "kip/in");
    const Json& cases = doc["loadCases"];
    ASSERT_EQ(cases.items.size(), 2u) << json.out;
    const Json& lc1 = cases.items[0];
    EXPECT_EQ(lc1["name"].text, "LC1");
    EXPECT_DOUBLE_EQ(lc1["momentX"].Number(), 64.5 * 12);
    EXPECT_NEAR(lc1["axialStress"].Number(), -120 / 20.0, 1e-12);  // A = 2 x 5 + 2 x 5 in^2
    EXPECT_NEAR(lc1["greatestCompression"]["normalStress"].Number(), -120 / 20.0 - 64.5 * 12 * 5.5 / ix, 1e-9);
    const Json& flows = lc1["jointShearFlow"];
    ASSERT_EQ(flows.items.size(), 4u);
    for (const Json& f : flows.items) {
        EXPECT_EQ(f["linesInCut"].Number(), 2);
        EXPECT_NEAR(f["shearFlowOfCut"].Number(), qCut, 1e-12);
        EXPECT_NEAR(f["shearFlowOfLine"].Number(), qCut / 2, 1e-12);
    }

    const ReportRun csv = RunReport({"--report", deck, "--format", "csv", "--electrode", "70"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    std::map<std::string, std::pair<double, std::string>> rows;
    for (const std::vector<std::string>& row : CsvRows(csv.out))
        if (row.size() == 6 && row[0].starts_with("load") && row[1] == "LC1" && !row[4].empty())
            rows[row[3]] = {std::stod(row[4]), row[5]};
    EXPECT_EQ(rows["Mx"], std::pair(64.5 * 12, std::string("kip*in")));
    EXPECT_EQ(rows["axialStress"].second, "ksi");
    EXPECT_NEAR(rows["joint1.qLine"].first, qCut / 2, 1e-12);
    EXPECT_EQ(rows["joint1.qLine"].second, "kip/in");
    EXPECT_EQ(rows["joint1.leastSize.TableJ2.4"], std::pair(0.1875, std::string("in")));  // t = 1/2 in
}

// A 4 x 3/16 plate on a W10's top flange under Vy = 400 kips: by hand,
// Ybar = (7.25 x 5 + 0.75 x 10.09375) / 8, Ix = 128.104 + 7.25 (Ybar - 5)^2
// + 4 x 0.1875^3 / 12 + 0.75 (10.09375 - Ybar)^2, q = 400 x 0.75 (10.09375 -
// Ybar) / Ix = 9.502 kip/in. Two E70 fillets need q / (2 x 22.27) = 0.213 in,
// 1/4 in sixteenths, above the plate's own 3/16 that J2.2b allows along its
// edge (t below 1/4 in); 1 in segments are shorter than J2.2b's 1.5 in.
TEST(Report, WeldRulesThatARowFailsAreSaidWithTheirClauses) {
    const std::string deck = WriteDeckFile("thin.deck",
                                           "W D=10 Tw=.25 Bf=5 Tf=.5\nPL W=4 T=.1875 X=.5 Y=10\nload BIG Vy=400\n");
    const double ybar = (7.25 * 5 + 0.75 * 10.09375) / 8;
    const double ix = 2 * (5 * 0.125 / 12 + 2.5 * 4.75 * 4.75) + 0.25 * 729 / 12 + 7.25 * (ybar - 5) * (ybar - 5) +
                      4 * std::pow(0.1875, 3) / 12 + 0.75 * (10.09375 - ybar) * (10.09375 - ybar);
    const double q = 400 * 0.75 * (10.09375 - ybar) / ix;
    char needed[32];
    std::snprintf(needed, sizeof needed, "%.4f", q / (2 * 0.75 * 0.60 * 70 * 0.707));
    const ReportRun run = RunReport({"--report", deck, "--electrode", "70", "--weld-segment", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::regex_search(run.out, std::regex("\n +1 +" + ThreeDecimals(q) + " +" + needed +
                                                      " +3/16 +1/8 +3/16 +column 2 +1/4 > greatest +1\\.500 +-\n")))
        << run.out;
    const std::string notes = std::regex_replace(run.out, std::regex("\n +"), " ");
    EXPECT_NE(notes.find("Joint 1: the size adopted is above the greatest along the edge (J2.2b): the joint needs "
                         "another weld."),
              std::string::npos)
        << run.out;
    EXPECT_NE(notes.find("Joint 1: segments of 1.000 in are SHORTER than the least, 1.500 in (J2.2b: 4\u00b7w and "
                         "1.5 in)."),
              std::string::npos);
}

TEST(Report, LoadCasesRefusedOnTheCommandLine) {
    const std::string deck = WriteDeckFile("beam.deck", "W D=10 Tw=.25 Bf=5 Tf=.5\nload LC1 Vy=3\n");
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--report", deck, "--load", "LC2 Mx=5"}, "keldrun: --load: moment Mx=5 has no unit"},
        {{"--report", deck, "--load", "LC2 N=nan"}, "is not a number"},
        {{"--report", deck, "--load", "LC1 Vy=4"}, "load case LC1 is named twice"},
        {{"--report", deck, "--load", "LC2 Vy=4", "--load", "LC2 N=1"}, "load case LC2 is named twice"},
        {{deck, "--load", "LC2 Vy=4"}, "--load goes with --report"},
        {{"--report", deck, "--electrode", "7"}, "--electrode takes the electrode's strength FEXX in ksi"},
        {{"--report", deck, "--weld-segment", "2"}, "--weld-segment goes with --electrode"},
        {{"--report", deck, "--electrode", "70", "--weld-segment", "-1"}, "--weld-segment takes a length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const ReportRun run = RunReport(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
