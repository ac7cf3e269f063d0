#include "model/deck/deck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "model/deck/deck_number.h"
#include "model/deck/deck_shapes.h"
#include "model/designation_notes.h"
#include "model/input_excerpt.h"
#include "model/number_text.h"
#include "model/rolled/rolled_shapes.h"

namespace {

bool Typable(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'; }

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Checks a designation as the form and the main loop would take it.
std::string DesignationProblem(const std::string& designation) {
    if (designation.size() > kDesignationCapacity)
        return "designation " + InputExcerpt(designation) + " is longer than the SHAPE field's ten characters";
    for (char c : designation)
        if (!Typable(c))
            return "designation " + InputExcerpt(designation) + " holds a character the SHAPE field does not take";
    if (ClassifyDesignation(designation).empty()) return "designation " + InputExcerpt(designation) + " does not exist";
    if (designation.size() > 2) return "designation " + InputExcerpt(designation) + " is longer than two characters";
    return "";
}

// Whether the text is well-formed UTF-8 without control characters but tab.
bool IsPrintableUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        uint32_t point = 0;
        if (c < 0x80) length = 1, point = c;
        else if ((c & 0xE0) == 0xC0) length = 2, point = c & 0x1F;
        else if ((c & 0xF0) == 0xE0) length = 3, point = c & 0x0F;
        else if ((c & 0xF8) == 0xF0) length = 4, point = c & 0x07;
        else return false;
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = point << 6 | (next & 0x3F);
        }
        constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < kLeast[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        if ((point < 0x20 && point != '\t') || point == 0x7F) return false;
        i += length;
    }
    return true;
}

std::string Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return "";
    const size_t last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

std::string ValueProblem(const std::string& name, const std::string& text) {
    if (text.empty()) return "field " + InputExcerpt(name) + " has no value";
    if (text.size() > kFieldPositions)
        return "value " + InputExcerpt(text) + " of " + InputExcerpt(name) + " does not fit its field of ten positions";
    for (char c : text)
        if (!Typable(c))
            return "value " + InputExcerpt(text) + " of " + InputExcerpt(name) +
                   " cannot be typed (use digits, '.', '-' and E)";
    if (!ParseReal(Upper(text)))
        return "value " + InputExcerpt(text) + " of " + InputExcerpt(name) + " is not a number";
    return "";
}

}  // namespace

std::vector<std::string_view> DeckFieldNames(std::string_view kind) {
    std::vector<std::string_view> names;
    for (const KindField& field : KindFields(kind)) names.push_back(field.deckName);
    return names;
}

double EntryFieldValue(const ShapeEntry& entry, std::string_view name) {
    for (const KindField& field : KindFields(ClassifyDesignation(entry.designation)))
        if (field.deckName == name) return entry.*field.value;
    return 0.0;
}

namespace {

// Whether a word is made of what names of rolled shapes are made of: letters,
// digits, "/", "-" and "."; any other character is the designation's fault.
bool CouldBeShapeName(std::string_view word) {
    return std::all_of(word.begin(), word.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '-' || c == '.';
    });
}

// The note for a rotation that the entry form brings to a quarter turn.
void NoteRotation(Deck& deck, int line, const std::string& text) {
    if (const std::string note = RotationNote(text); !note.empty())
        deck.notes.push_back("component " + std::to_string(deck.components.size()) + " (deck line " +
                             std::to_string(line) + "): " + note);
}

// A line naming a shape of the table of rolled shapes (words[0]): its one
// component, or a double angle's two, added to the deck. What is wrong with
// the line, "" when nothing is.
std::string AddNamedShape(Deck& deck, const RolledShape& shape, const std::vector<std::string>& words, int number) {
    std::string problem;
    const std::vector<std::string> fieldWords(words.begin() + 1, words.end());
    const std::optional<NamedShapeLine> named = ReadNamedShape(shape, fieldWords, number, ValueProblem, problem);
    if (!named) return problem;
    if (deck.components.size() + named->components.size() > kMaxColumns)
        return named->components.size() == 1 ? std::string("a seventh component: a section has at most six")
                                             : shape.label + " takes two columns, and a section has at most six";
    for (size_t i = 0; i < named->components.size(); ++i) {
        deck.components.push_back(named->components[i]);
        deck.origins.push_back(named->origins[i]);
        if (i == 0)
            for (const std::string& w : fieldWords)
                if (w.starts_with("rot=")) NoteRotation(deck, number, w.substr(4));
    }
    return "";
}

// A component's line: a designation ("-" for an empty column) and its
// fields, name=value, added to the deck. What is wrong with the line, ""
// when nothing is.
std::string AddComponent(Deck& deck, const std::vector<std::string>& words, int number) {
    const std::string& word = words[0];
    if (deck.components.size() == kMaxColumns) return "a seventh component: a section has at most six";
    DeckComponent component;
    component.line = number;
    if (word != "-") {
        component.designation = Upper(word);
        if (std::string problem = DesignationProblem(component.designation); !problem.empty())
            return component.designation.size() > 2 && CouldBeShapeName(word) ? UnknownShapeMessage(word) : problem;
    }
    const std::string kind = ClassifyDesignation(component.designation);
    const std::vector<std::string_view> names = DeckFieldNames(kind);
    std::string rotation;
    for (size_t w = 1; w < words.size(); ++w) {
        const size_t eq = words[w].find('=');
        if (eq == std::string::npos) return "expected name=value, found " + InputExcerpt(words[w]);
        DeckField field{words[w].substr(0, eq), words[w].substr(eq + 1)};
        if (component.designation.empty()) return "an empty column takes no fields";
        if (std::find(names.begin(), names.end(), field.name) == names.end()) {
            std::string known;
            for (std::string_view n : names) known += (known.empty() ? "" : " ") + std::string(n);
            return "field " + InputExcerpt(field.name) + " is not one of " + component.designation + "'s: " + known;
        }
        for (const DeckField& earlier : component.fields)
            if (earlier.name == field.name) return "field " + InputExcerpt(field.name) + " is given twice";
        const DeckNumber value = ReadDeckNumber(field.text);
        if (!value.error.empty()) return value.error;
        field.text = value.text;
        if (field.name == "rot") rotation = field.text;
        if (std::string problem = ValueProblem(field.name, field.text); !problem.empty()) return problem;
        field.text = Upper(field.text);
        component.fields.push_back(field);
    }
    deck.components.push_back(component);
    deck.origins.emplace_back();
    if (!rotation.empty()) NoteRotation(deck, number, rotation);
    return "";
}

}  // namespace

std::optional<Deck> ParseDeck(std::string_view text, DeckError& error) {
    Deck deck;
    // A byte-order mark, as some editors write at the start of a file, is no text.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    auto fail = [&](std::string message) {
        error = {number, std::move(message)};
        return std::nullopt;
    };
    bool given[std::size(kDeckHeaderLines)] = {};
    while (std::getline(lines, line)) {
        ++number;
        const std::string start = Trimmed(line);
        const DeckHeaderLine* header = nullptr;
        for (const DeckHeaderLine& h : kDeckHeaderLines)
            if (start.starts_with(h.name) && start.size() > h.name.size() && start[h.name.size()] == '=') header = &h;
        if (header) {
            const std::string name(header->name);
            bool& once = given[header - kDeckHeaderLines];
            if (once) return fail("a second " + name + " line: a deck has one " + name);
            std::string text = Trimmed(std::string_view(start).substr(name.size() + 1));
            if (text.size() > kMaxTitleLength)
                return fail("the " + name + " is longer than " + std::to_string(kMaxTitleLength) + " bytes");
            if (!IsPrintableUtf8(text))
                return fail("the " + name + " is not UTF-8 text (or holds a control character)");
            deck.header.*header->field = std::move(text);
            once = true;
            continue;
        }
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        if (IsLoadLine(line)) {
            std::string problem;
            std::optional<LoadCase> load = ParseLoadLine(line, problem);
            if (!load) return fail(problem);
            load->line = number;
            if (problem = LoadCaseProblem(deck.loads, *load); !problem.empty()) return fail(problem);
            deck.loads.push_back(std::move(*load));
            continue;
        }
        const std::vector<std::string> words = DeckLineWords(line);
        if (words.empty()) continue;
        const std::string& word = words[0];

        // Every name of the table is longer than a designation, which the
        // work screen keeps to two characters.
        if (const RolledShape* shape = word.size() > 2 ? FindRolledShape(word) : nullptr) {
            if (std::string problem = AddNamedShape(deck, *shape, words, number); !problem.empty())
                return fail(std::move(problem));
            continue;
        }
        if (std::string problem = AddComponent(deck, words, number); !problem.empty()) return fail(std::move(problem));
    }
    return deck;
}

double DeckFieldValue(const DeckComponent& component, std::string_view name) {
    for (const DeckField& field : component.fields)
        if (field.name == name) return ParseReal(field.text).value_or(0.0);
    return 0.0;
}

std::string DeckKeys(const Deck& deck) {
    std::string keys;
    for (const DeckComponent& component : deck.components) {
        keys += component.designation + "{Enter}";
        for (std::string_view name : DeckFieldNames(ClassifyDesignation(component.designation))) {
            for (const DeckField& field : component.fields) {
                if (field.name != name) continue;
                // Six characters can be typed; a longer value fills the field whole.
                keys += field.text.size() <= kFieldWidth ? field.text : "{Field " + field.text + "}";
            }
            keys += "{Enter}";
        }
    }
    return keys;
}

std::optional<std::string> TypedText(double value) { return TypedNumberText(value, kFieldWidth); }

std::optional<std::string> FieldText(double value) { return TypedNumberText(value, kFieldPositions); }

namespace {

// The text a deck writes for a value: the shortest text a field holds, or
// when none does the full value, so that nothing is lost (opening the deck
// will refuse it).
std::string ValueText(double value) {
    if (const std::optional<std::string> text = FieldText(value)) return *text;
    return FullText(value).value_or(std::to_string(value));
}

// The line naming the shape of column `column` (and, for a double angle, the
// next), when the columns still hold what was typed for the shape and stand
// as it placed them; "" otherwise. columnsTaken is set to the columns it covers.
std::string NamedLine(int column, int last, const RolledColumns& origins, int& columnsTaken) {
    const RolledColumn& o = origins[column];
    const ShapeEntry& e = ShapeTable[column];
    if (o.label.empty() || o.part == 2 || !HoldsTypedShape(e, o)) return "";
    const RolledShape* shape = FindRolledShape(o.label);
    if (!shape) return "";
    std::string line = shape->label;
    for (const auto& [name, value] : o.dimensions)
        if (std::find(o.overridden.begin(), o.overridden.end(), name) != o.overridden.end()) {
            line += " " + name + "=" + ValueText(value);
            if (o.part == 1) break;  // a pair's one override, T, is the same in both angles
        }
    if (o.part == 0) {
        for (const KindField& field : KindFields(ClassifyDesignation(e.designation)))
            if (field.deckName == "X" || field.deckName == "Y" || field.deckName == "rot")
                line += " " + std::string(field.deckName) + "=" + ValueText(e.*field.value);
        columnsTaken = 1;
        return line;
    }
    // A double angle: written from the first angle's insertion point and the
    // pair's turn, when placing the pair so gives both columns as they stand.
    if (column + 1 > last) return "";
    const RolledColumn& p = origins[column + 1];
    const ShapeEntry& second = ShapeTable[column + 1];
    if (p.label != o.label || p.part != 2 || !HoldsTypedShape(second, p)) return "";
    const std::string x = ValueText(e.insertX), y = ValueText(e.insertY), rot = ValueText(o.pairTurn);
    std::string problem;
    const std::optional<std::vector<PlacedComponent>> placed = PlaceRolledShape(*shape, x, y, rot, problem);
    if (!placed || placed->size() != 2) return "";
    const ShapeEntry* entries[] = {&e, &second};
    for (size_t i = 0; i < 2; ++i)
        for (const auto& [name, text] : (*placed)[i].fields) {
            const double value = ParseReal(text).value_or(std::nan(""));
            if ((name == "X" && value != entries[i]->insertX) || (name == "Y" && value != entries[i]->insertY) ||
                (name == "rot" && value != entries[i]->rotation))
                return "";
        }
    columnsTaken = 2;
    return line + " X=" + x + " Y=" + y + " rot=" + rot;
}

}  // namespace

std::string DeckDesignation(const std::string& designation) {
    if (DesignationProblem(designation).empty()) return designation;
    const std::string kind = ClassifyDesignation(designation);
    // Only what the screen could hold: typable, ten characters at most.
    if (kind.empty() || designation.size() > kDesignationCapacity) return "";
    for (char c : designation)
        if (!Typable(c)) return "";
    for (size_t length : {size_t{1}, size_t{2}}) {
        const std::string shorter = designation.substr(0, length);
        if (DesignationProblem(shorter).empty() && ClassifyDesignation(shorter) == kind) return shorter;
    }
    return "";
}

namespace {

// The lines a deck writes for the columns of the table, each group one
// column or, for a double angle named from the table, two.
struct WrittenGroup {
    int first = 0;
    int count = 1;
    std::string text;  // whole lines, each ending in '\n'
};

int LastComponentColumn() {
    int last = 0;
    for (int column = 1; column <= columnCount; ++column)
        if (!ShapeTable[column].designation.empty()) last = column;
    return last;
}

std::vector<WrittenGroup> WrittenGroups(std::vector<std::string>* dropped, const RolledColumns* origins) {
    const int last = LastComponentColumn();
    std::vector<WrittenGroup> groups;
    for (int column = 1; column <= last; ++column) {
        const ShapeEntry& e = ShapeTable[column];
        WrittenGroup group{column, 1, ""};
        if (e.designation.empty()) {
            group.text = "-\n";
            groups.push_back(group);
            continue;
        }
        if (origins) {
            int taken = 0;
            if (const std::string named = NamedLine(column, last, *origins, taken); !named.empty()) {
                groups.push_back({column, taken, named + "\n"});
                column += taken - 1;
                continue;
            }
        }
        const std::string designation = DeckDesignation(e.designation);
        if (designation.empty()) {
            group.text = "# column " + std::to_string(column) + " held " + e.designation +
                         ", which is no designation the program takes; saved as an empty column\n-\n";
            if (dropped)
                dropped->push_back("column " + std::to_string(column) + " holds " + e.designation +
                                   ", which a deck cannot hold: saved as an empty column");
            groups.push_back(group);
            continue;
        }
        std::string& out = group.text;
        if (designation != e.designation) {
            out += "# column " + std::to_string(column) + " held " + e.designation + ", saved as " + designation +
                   " with its dimensions\n";
            if (dropped)
                dropped->push_back("column " + std::to_string(column) + " holds " + e.designation +
                                   ", which a deck cannot name: saved as " + designation + " with its dimensions");
        }
        out += designation;
        for (const KindField& field : KindFields(ClassifyDesignation(e.designation))) {
            const double value = e.*field.value;
            const std::optional<std::string> text = FieldText(value);
            out += " " + std::string(field.deckName) + "=";
            if (text) {
                out += *text;
            } else {
                // No field can hold the value (the editor never stores one
                // like it): kept in full so nothing is lost, and said, for
                // opening the deck will refuse it.
                const std::string full = FullText(value).value_or(std::to_string(value));
                out += full;
                if (dropped)
                    dropped->push_back("column " + std::to_string(column) + ": " + std::string(field.deckName) + "=" +
                                       full + " fits no field, and opening the deck will refuse it");
            }
        }
        out += "\n";
        groups.push_back(group);
    }
    return groups;
}

// Whether column `column` of the table holds what entering the deck's
// component gives: the same designation and, field by field, the values its
// line gives (a missing field 0, a rotation brought to its quarter turn).
bool ColumnHoldsComponent(int column, const DeckComponent& component) {
    const ShapeEntry empty;
    const ShapeEntry& e = column <= columnCount ? ShapeTable[column] : empty;
    if (e.designation != component.designation) return false;
    for (const KindField& field : KindFields(ClassifyDesignation(e.designation))) {
        double value = DeckFieldValue(component, field.deckName);
        if (field.deckName == "rot") value = QuarterTurnOf(value);
        if (!(e.*field.value == value)) return false;
    }
    return true;
}

// The comment that ends a line ("  # top chord"), with the spaces before it;
// "" when it has none.
std::string TrailingComment(std::string_view line) {
    const size_t hash = line.find('#');
    if (hash == std::string_view::npos) return "";
    size_t from = hash;
    while (from > 0 && (line[from - 1] == ' ' || line[from - 1] == '\t')) --from;
    std::string comment(line.substr(from));
    while (!comment.empty() && comment.back() == '\r') comment.pop_back();
    return comment;
}

}  // namespace

std::string WriteDeck(std::vector<std::string>* dropped, const DeckHeader& header, const RolledColumns* origins) {
    std::string out = "# KELDRUN deck: one component per line in column order\n";
    for (const DeckHeaderLine& h : kDeckHeaderLines) {
        std::string line = header.*h.field;
        if (line.empty()) continue;
        for (char& c : line)
            if (c == '\n' || c == '\r') c = ' ';  // one line, whatever the caller holds
        out += std::string(h.name) + "=" + line + "\n";
    }
    for (const WrittenGroup& group : WrittenGroups(dropped, origins)) out += group.text;
    return out;
}

std::string WriteDeckOver(std::string_view source, std::vector<std::string>* dropped, const DeckHeader& header,
                          const RolledColumns* origins) {
    DeckError error;
    const std::optional<Deck> deck = source.empty() ? std::nullopt : ParseDeck(source, error);
    if (!deck) return WriteDeck(dropped, header, origins);
    // The deck's byte-order mark stays, and the lines written anew or added
    // end as its first line does (CRLF or LF).
    const bool marked = source.starts_with("\xEF\xBB\xBF");
    if (marked) source.remove_prefix(3);
    const size_t firstBreak = source.find('\n');
    const bool crlf = firstBreak != std::string_view::npos && firstBreak > 0 && source[firstBreak - 1] == '\r';
    const std::string eol = crlf ? "\r\n" : "\n";
    const auto ended = [&](std::string text) {
        if (!crlf) return text;
        std::string out;
        for (char c : text) out += c == '\n' ? eol : std::string(1, c);
        return out;
    };

    // The source's component lines: the columns each covers (a double angle
    // two), in column order.
    struct SourceGroup {
        int line = 0;
        int first = 0;
        int count = 0;
    };
    std::vector<SourceGroup> sourceGroups;
    for (size_t i = 0; i < deck->components.size(); ++i) {
        const int column = static_cast<int>(i) + 1;
        if (!sourceGroups.empty() && sourceGroups.back().line == deck->components[i].line) ++sourceGroups.back().count;
        else sourceGroups.push_back({deck->components[i].line, column, 1});
    }
    const std::vector<WrittenGroup> written = WrittenGroups(dropped, origins);
    std::vector<bool> emitted(static_cast<size_t>(kMaxColumns) + 2, false);
    std::string out = marked ? "\xEF\xBB\xBF" : "";
    // The written lines of the columns first..first+count-1 not yet given.
    const auto emitWritten = [&](int first, int count, const std::string& comment) {
        std::vector<const WrittenGroup*> taken;
        for (const WrittenGroup& group : written)
            if (group.first >= first && group.first < first + count && !emitted[static_cast<size_t>(group.first)])
                taken.push_back(&group);
        for (const WrittenGroup* group : taken) {
            std::string text = group->text;
            // A line that replaces one line keeps that line's comment.
            if (taken.size() == 1 && !comment.empty() && text.find('\n') == text.size() - 1)
                text.insert(text.size() - 1, comment);
            out += ended(text);
            for (int c = group->first; c < group->first + group->count; ++c) emitted[static_cast<size_t>(c)] = true;
        }
    };

    // Header lines the source lacks go before its first component.
    std::string missingHeader;
    for (const DeckHeaderLine& h : kDeckHeaderLines)
        if (!(header.*h.field).empty() && (deck->header.*h.field).empty())
            missingHeader += std::string(h.name) + "=" + header.*h.field + "\n";
    missingHeader = ended(missingHeader);
    if (sourceGroups.empty()) out += missingHeader;

    size_t nextGroup = 0;
    int number = 0;
    for (size_t at = 0; at < source.size();) {
        const size_t end = source.find('\n', at);
        const std::string_view line = source.substr(at,
                                                    end == std::string_view::npos ? std::string_view::npos : end - at);
        at = end == std::string_view::npos ? source.size() : end + 1;
        // A line kept keeps its own ending; the last, when it has none, gets the deck's.
        const std::string lineEnd = end == std::string_view::npos ? eol : "\n";
        ++number;
        if (nextGroup == sourceGroups.size() || sourceGroups[nextGroup].line != number) {
            // A line the table does not own: a comment, a blank, the title
            // and header lines, and any other line the deck reader accepts.
            out += std::string(line) + lineEnd;
            continue;
        }
        if (nextGroup == 0) out += missingHeader;
        const SourceGroup& group = sourceGroups[nextGroup++];
        bool same = true;
        for (int c = group.first; c < group.first + group.count; ++c)
            same = same && !emitted[static_cast<size_t>(c)] &&
                   ColumnHoldsComponent(c, deck->components[static_cast<size_t>(c) - 1]);
        if (same) {
            out += std::string(line) + lineEnd;
            for (int c = group.first; c < group.first + group.count; ++c) emitted[static_cast<size_t>(c)] = true;
        } else {
            emitWritten(group.first, group.count, TrailingComment(line));
        }
        // Columns the source did not have follow its last component.
        if (nextGroup == sourceGroups.size()) emitWritten(1, kMaxColumns, "");
    }
    if (sourceGroups.empty()) emitWritten(1, kMaxColumns, "");
    return out;
}
