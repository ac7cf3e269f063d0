// The DXF sketch, written with dxflib. Built into the print module
// (keldrun-print.so) where the build has it, so that only a run that writes
// a DXF loads the library.
#include "print/sketch_files.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numbers>

#if KELDRUN_PRINT
#include <dxflib/dl_dxf.h>
#endif

#include "platform/file_output.h"
#include "print/section_drawing.h"

namespace {

// Label height as a share of the frame's larger side.
[[maybe_unused]] constexpr double kLabelShare = 0.03;

[[maybe_unused]] double LargerSide(const SectionDrawing& d) {
    return std::max(d.frameRight - d.frameLeft, d.frameTop - d.frameBottom);
}

#if KELDRUN_PRINT
// ---- DXF -------------------------------------------------------------------

// AutoCAD colour indices nearest to the columns' colours.
int AciOf(uint32_t rgb) {
    struct Entry {
        uint32_t rgb;
        int aci;
    };
    constexpr Entry kNearest[] = {{0xFF5555, 1}, {0xFFFF55, 2}, {0x55FF55, 3}, {0x55FFFF, 4},
                                  {0x5555FF, 5}, {0xFF55FF, 6}, {0xAA5500, 34}};
    for (const Entry& e : kNearest)
        if (e.rgb == rgb) return e.aci;
    return 7;
}

std::string LayerOf(const DrawnComponent& c) {
    std::string name = "COLUMN-" + std::to_string(c.column) + "-";
    for (char ch : c.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

// A file of the system's temporary folder, removed when this goes.
struct TemporaryFile {
    std::string path;
    ~TemporaryFile() {
        if (!path.empty()) unlink(path.c_str());
    }
};

// The sections before the drawing: the header (inches), the tables (the
// line types, a layer for each column and for each kind of axis, the text
// style) and the two empty blocks that R12 requires.
void WriteDxfSetup(DL_Dxf& dxf, DL_WriterA* dw, const SectionDrawing& d, double label) {
    dxf.writeHeader(*dw);
    dw->dxfString(9, "$INSUNITS");
    dw->dxfInt(70, 1);  // inches
    dw->dxfString(9, "$MEASUREMENT");
    dw->dxfInt(70, 0);  // imperial
    dw->sectionEnd();

    dw->sectionTables();
    dxf.writeVPort(*dw);
    double centrePattern[] = {1.25 * label, -0.25 * label, 0.25 * label, -0.25 * label};
    dw->tableLinetypes(4);
    dxf.writeLinetype(*dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(*dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    dxf.writeLinetype(*dw, DL_LinetypeData("CENTER", "Center ____ _ ____ _", 0, 4, 2 * label, centrePattern));
    dw->tableEnd();
    dw->tableLayers(static_cast<int>(d.components.size()) + 3);
    dxf.writeLayer(*dw, DL_LayerData("0", 0), DL_Attributes("", 7, -3, "CONTINUOUS", 1.0));
    for (const DrawnComponent& c : d.components)
        dxf.writeLayer(*dw, DL_LayerData(LayerOf(c), 0), DL_Attributes("", AciOf(c.rgb), -3, "CONTINUOUS", 1.0));
    // An R12 entity takes its line type from its layer, so the centre lines
    // have a layer of their own.
    dxf.writeLayer(*dw, DL_LayerData("CENTROIDAL-AXES", 0), DL_Attributes("", 7, -3, "CENTER", 1.0));
    dxf.writeLayer(*dw, DL_LayerData("ZERO-AXES", 0), DL_Attributes("", 8, -3, "CONTINUOUS", 1.0));
    dw->tableEnd();
    dw->tableStyle(1);
    dxf.writeStyle(*dw, DL_StyleData("standard", 0, 0.0, 1.0, 0.0, 0, label, "txt", ""));
    dw->tableEnd();
    dxf.writeView(*dw);
    dxf.writeUcs(*dw);
    dw->tableAppid(1);
    dxf.writeAppid(*dw, "ACAD");
    dw->tableEnd();
    dxf.writeDimStyle(*dw, label, label, label, label, label);
    dw->sectionEnd();

    dw->sectionBlocks();
    for (const char* block : {"*Model_Space", "*Paper_Space"}) {
        dxf.writeBlock(*dw, DL_BlockData(block, 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*dw, block);
    }
    dw->sectionEnd();
}

// The drawing: each column's outline loops and rings on its layer, then the
// zero axes and the centroidal axes, each labelled.
void WriteDxfEntities(DL_Dxf& dxf, DL_WriterA* dw, const SectionDrawing& d, double label) {
    dw->sectionEntities();
    for (const DrawnComponent& c : d.components) {
        const DL_Attributes on(LayerOf(c), 256, -1, "BYLAYER", 1.0);
        // An outline as rolled: a closed polyline whose arcs are bulges, the
        // tangent of a quarter of the arc's sweep at the vertex it starts
        // from (positive anticlockwise); an arc of more than half a turn in
        // two halves.
        for (const DrawnPath& path : c.paths) {
            std::vector<DL_VertexData> vertices;
            for (const DrawnEdge& e : path) {
                if (!e.arc) {
                    vertices.emplace_back(e.x0, e.y0, 0.0, 0.0);
                    continue;
                }
                const int halves = std::fabs(e.sweep) > std::numbers::pi ? 2 : 1;
                for (int h = 0; h < halves; ++h) {
                    const double from = e.start + e.sweep * h / halves;
                    const double x = h == 0 ? e.x0 : e.cx + e.r * std::cos(from);
                    const double y = h == 0 ? e.y0 : e.cy + e.r * std::sin(from);
                    vertices.emplace_back(x, y, 0.0, std::tan(e.sweep / halves / 4));
                }
            }
            dxf.writePolyline(*dw, DL_PolylineData(static_cast<int>(vertices.size()), 0, 0, 1), on);
            for (const DL_VertexData& v : vertices) dxf.writeVertex(*dw, v);
            dxf.writePolylineEnd(*dw);
        }
        for (const BoundaryLoop& loop : c.loops) {
            if (!c.paths.empty()) break;
            dxf.writePolyline(*dw, DL_PolylineData(static_cast<int>(loop.points.size()), 0, 0, 1), on);
            for (const BoundaryPoint& p : loop.points) dxf.writeVertex(*dw, DL_VertexData(p.x, p.y));
            dxf.writePolylineEnd(*dw);
        }
        for (const MaterialAnnulus& ring : c.rings)
            for (double r : {ring.outer, ring.inner})
                if (r > 0) dxf.writeCircle(*dw, DL_CircleData(ring.cx, ring.cy, 0, r), on);
    }
    const DL_Attributes zero("ZERO-AXES", 256, -1, "BYLAYER", 1.0);
    const DL_Attributes centre("CENTROIDAL-AXES", 256, -1, "BYLAYER", 1.0);
    const auto text = [&](double x, double y, int horizontal, const std::string& what, const DL_Attributes& on) {
        // Justified texts are placed by their alignment point.
        dxf.writeText(*dw, DL_TextData(x, y, 0, x, y, 0, label, 1.0, 0, horizontal, 2, what, "standard", 0.0), on);
    };
    const double gap = 0.6 * label;
    if (d.showZeroY) {
        dxf.writeLine(*dw, DL_LineData(d.frameLeft, 0, 0, d.frameRight, 0, 0), zero);
        text(d.frameRight, 0.8 * label, 2, "Y = 0", zero);
    }
    if (d.showZeroX) {
        dxf.writeLine(*dw, DL_LineData(0, d.frameBottom, 0, 0, d.frameTop, 0), zero);
        text(gap / 2, d.frameTop - 0.8 * label, 0, "X = 0", zero);
    }
    dxf.writeLine(*dw, DL_LineData(d.frameLeft, d.ybar, 0, d.frameRight, d.ybar, 0), centre);
    text(d.frameLeft - gap, d.ybar, 2, "x", centre);
    text(d.frameRight + gap, d.ybar, 0, "x", centre);
    dxf.writeLine(*dw, DL_LineData(d.xbar, d.frameBottom, 0, d.xbar, d.frameTop, 0), centre);
    text(d.xbar, d.frameTop + 1.2 * label, 1, "y", centre);
    text(d.xbar, d.frameBottom - 1.2 * label, 1, "y", centre);
    dw->sectionEnd();
}

#endif

}  // namespace

std::optional<std::string> SketchDxf(const SectionSheetRecord& sheet, std::string& error) {
#if KELDRUN_PRINT
    const SectionDrawing d = DrawingOf(sheet);
    // dxflib prints every number in full into a buffer of its own: what it
    // cannot hold is refused before it sees it.
    if (std::string why = DrawingProblem(sheet); !why.empty()) {
        error = std::move(why);
        return std::nullopt;
    }
    const double label = kLabelShare * LargerSide(d);

    // dxflib writes to a named file; it is written in the temporary folder
    // and read back, so that the caller can put it in place atomically.
    TemporaryFile temporary;
    {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "keldrun-sketch-XXXXXX").string();
        const int fd = mkstemp(pattern.data());
        if (fd < 0) {
            error = "no temporary file for the DXF drawing: " + std::string(std::strerror(errno));
            return std::nullopt;
        }
        close(fd);
        temporary.path = pattern;
    }

    DL_Dxf dxf;
    const std::unique_ptr<DL_WriterA> dw(dxf.out(temporary.path.c_str(), DL_Codes::AC1009));
    if (!dw) {
        error = "cannot write the temporary file " + temporary.path;
        return std::nullopt;
    }
    WriteDxfSetup(dxf, dw.get(), d, label);
    WriteDxfEntities(dxf, dw.get(), d, label);
    dw->dxfEOF();
    dw->close();

    std::string contents;
    // A short write (a full disk) leaves no end-of-file marker.
    if (!platform::ReadTextFile(temporary.path, contents).empty() || !contents.ends_with("EOF\n")) {
        error = "the DXF drawing could not be written in full to " + temporary.path;
        return std::nullopt;
    }
    return contents;
#else
    (void)sheet;
    error = "this build writes no DXF (it was built without dxflib)";
    return std::nullopt;
#endif
}
