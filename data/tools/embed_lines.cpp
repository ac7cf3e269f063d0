// Turns a text file into a C++ source that holds it as an array of lines, so
// that the program carries the text and needs no file at run time. Run at
// build time: embed_lines INPUT.txt OUTPUT.cpp HEADER SYMBOL
//
// The source includes HEADER and defines
//   const std::span<const std::string_view> SYMBOL;
// one element per line of the input, without its line break. Each literal is
// short, so none comes near a compiler's length limit.
//
// A table (every line with the same number of commas, as a CSV file without
// quoted cells) is held column by column and its lines put back together
// once, when the program starts (so SYMBOL is not for another file's static
// initialiser to read): the figures of one column resemble one another, so
// the web page, which carries the program compressed, is about 25 KB lighter
// than with the lines held as they are.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The line as the body of a C++ string literal: quotes, backslashes and
// anything outside printable ASCII written as escapes.
std::string Escaped(const std::string& line) {
    std::string out;
    for (const char c : line) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u >= 0x7F) {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", u);
            out += octal;
        } else {
            out += c;
        }
    }
    return out;
}

// The cells of a line between its commas.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells(1);
    for (const char c : line) {
        if (c == ',') cells.emplace_back();
        else cells.back() += c;
    }
    return cells;
}

// The lines as literals, one a line of the source.
void WriteLines(std::ofstream& out, const std::vector<std::string>& lines) {
    out << "namespace {\n\nconstexpr std::string_view kLines[] = {\n";
    for (const std::string& line : lines) out << "    \"" << Escaped(line) << "\",\n";
    if (lines.empty()) out << "    \"\",\n";  // an array needs an element; an empty file is one empty line
    out << "};\n\n}  // namespace\n\n";
}

// The table's cells column by column, each ended by a line break, and the
// code that puts its lines back together. The cells are held in pieces of
// at most about 30,000 characters, each a literal that any compiler takes
// (the standard asks for 65,536; clang warns of a longer one).
void WriteColumns(std::ofstream& out, const std::vector<std::string>& lines, size_t columns) {
    out << "#include <string>\n#include <vector>\n\nnamespace {\n\n"
        << "constexpr size_t kRows = " << lines.size() << ", kColumns = " << columns << ";\n"
        << "// Column after column, each cell ended by a line break.\n"
        << "constexpr std::string_view kPieces[] = {\n";
    std::vector<std::vector<std::string>> cells;
    for (const std::string& line : lines) cells.push_back(Cells(line));
    constexpr size_t kPieceSize = 30000;
    for (size_t c = 0; c < columns; ++c) {
        std::string literal;
        size_t pieceSize = 0;
        for (size_t r = 0; r < lines.size(); ++r) {
            literal += Escaped(cells[r][c]) + "\\n";
            pieceSize += cells[r][c].size() + 1;
            const bool endOfPiece = pieceSize > kPieceSize || r + 1 == lines.size();
            if (literal.size() > 90 || endOfPiece) {
                out << "    \"" << literal << "\"" << (endOfPiece ? ",\n" : "\n");
                literal.clear();
            }
            if (endOfPiece) pieceSize = 0;
        }
    }
    out << "};\n\n"
        << "const std::vector<std::string_view>& Lines() {\n"
        << "    static const std::string text = [] {\n"
        << "        std::string all;\n"
        << "        for (const std::string_view piece : kPieces) all += piece;\n"
        << "        std::vector<std::string_view> cells;\n"
        << "        cells.reserve(kRows * kColumns);\n"
        << "        for (size_t at = 0; at < all.size();) {\n"
        << "            const size_t end = all.find('\\n', at);\n"
        << "            cells.push_back(std::string_view(all).substr(at, end - at));\n"
        << "            at = end + 1;\n"
        << "        }\n"
        << "        std::string joined;\n"
        << "        joined.reserve(all.size());\n"
        << "        for (size_t r = 0; r < kRows; ++r) {\n"
        << "            for (size_t c = 0; c < kColumns; ++c) {\n"
        << "                if (c > 0) joined += ',';\n"
        << "                joined += cells[c * kRows + r];\n"
        << "            }\n"
        << "            joined += '\\n';\n"
        << "        }\n"
        << "        return joined;\n"
        << "    }();\n"
        << "    static const std::vector<std::string_view> lines = [] {\n"
        << "        std::vector<std::string_view> split;\n"
        << "        split.reserve(kRows);\n"
        << "        const std::string_view all(text);\n"
        << "        for (size_t at = 0; at < all.size();) {\n"
        << "            const size_t end = all.find('\\n', at);\n"
        << "            split.push_back(all.substr(at, end - at));\n"
        << "            at = end + 1;\n"
        << "        }\n"
        << "        return split;\n"
        << "    }();\n"
        << "    return lines;\n"
        << "}\n\n"
        << "}  // namespace\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: embed_lines INPUT.txt OUTPUT.cpp HEADER SYMBOL\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "embed_lines: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    // A table: more than one line, each with the same number of commas (at
    // least one). A line break in a cell cannot be: the cells come from lines.
    size_t columns = lines.size() > 1 ? Cells(lines.front()).size() : 0;
    for (const std::string& line : lines)
        if (Cells(line).size() != columns) columns = 0;
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    if (!out) {
        std::fprintf(stderr, "embed_lines: cannot write %s\n", argv[2]);
        return 1;
    }
    out << "// Generated at build time by embed_lines from " << argv[1] << "; do not edit.\n"
        << "#include \"" << argv[3] << "\"\n\n";
    if (columns > 1) {
        WriteColumns(out, lines, columns);
        out << "const std::span<const std::string_view> " << argv[4] << " = Lines();\n";
    } else {
        WriteLines(out, lines);
        out << "const std::span<const std::string_view> " << argv[4] << " = kLines;\n";
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "embed_lines: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
