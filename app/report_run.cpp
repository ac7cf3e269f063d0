#include "app/report_run.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "app/command_line.h"
#include "model/rolled/outline_sheet.h"
#include "model/section_sheet.h"
#include "model/shape_table.h"
#include "platform/backend.h"
#include "platform/file_output.h"
#include "platform/graphics.h"
#include "platform/png_writer.h"
#include "platform/run_control.h"
#include "print/print_module.h"
#include "print/report_pdf.h"
#include "print/section_drawing.h"
#include "print/sketch_files.h"
#include "print/stress_maps.h"
#include "screen/layout.h"
#include "screen/mesh_picture.h"
#include "screen/outline_drawing.h"
#include "screen/panels.h"
#include "screen/sketch_scale.h"
#include "sheet/json_text.h"
#include "sheet/report.h"
#include "ui/ui_state.h"

namespace {

// Today's date, YYYY-MM-DD, for the printed sheet; SOURCE_DATE_EPOCH (seconds
// since 1970, as reproducible builds set it) stands for today when given.
std::string SheetDate() {
    std::time_t when = std::time(nullptr);
    std::tm date{};
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
        char* end = nullptr;
        const long long seconds = std::strtoll(epoch, &end, 10);
        if (*end == '\0' && seconds >= 0) {
            when = static_cast<std::time_t>(seconds);
            gmtime_r(&when, &date);
        } else {
            localtime_r(&when, &date);
        }
    } else {
        localtime_r(&when, &date);
    }
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &date);
    return text;
}

// The sketch file the command line names, in the format its name asks for.
// Returns why it was not written, or an empty text.
std::string WriteSketch(const CommandLine& line, const SheetRecord& record, int entered) {
    switch (SketchFormatOf(line.sketchPath)) {
        case SketchFormat::Svg:
            if (std::string why = DrawingProblem(record.sheet); !why.empty()) return why;
            return platform::WriteFileAtomically(line.sketchPath, SketchSvg(record.sheet, line.deckPath));
        case SketchFormat::Dxf: {
            std::string error;
            const std::optional<std::string> dxf = PrintedDxf(record, error);
            return dxf ? platform::WriteFileAtomically(line.sketchPath, *dxf) : error;
        }
        case SketchFormat::Png: break;
    }
    const platform::Framebuffer area = ScreenSketch(record, entered, line.modeWidth, line.modeHeight);
    return area.width > 0 ? platform::WritePng(line.sketchPath, area) : std::string("the screen has no sketch area");
}

std::string WriteMesh(const CommandLine& line, const SheetRecord& record) {
    std::vector<MaterialOutline> outline;
    // A named shape as the mesh took it: its outline as rolled.
    for (const ComponentLedger& c : record.sheet.components) outline.push_back(TorsionMaterialOf(c));
    return WriteMeshPicture(line.meshPngPath, record.torsionMesh, outline);
}

}  // namespace

platform::Framebuffer SketchArea(const platform::Framebuffer& screen) {
    const ScreenRectangle sketch = SketchRectangle(screen.width - 1, screen.height - 1);
    const int width = sketch.x2 - sketch.x1 + 1;
    const int height = sketch.y2 - sketch.y1 + 1;
    if (width <= 0 || height <= 0) return {};
    platform::Framebuffer area(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            area.pixels[static_cast<size_t>(y) * width + x] = screen.At(x + sketch.x1, y + sketch.y1);
    return area;
}

SheetRequest ReportRequest(const CommandLine& line) {
    SheetRequest request;
    request.columns = ColumnsForScreenWidth(line.modeWidth);
    request.tabulated = line.tabulated;
    if (line.yieldStress) request.yieldStress = *line.yieldStress;
    if (line.modulusE) request.elasticModulus = *line.modulusE;
    request.loads = line.loads;
    request.welds = {line.electrode, line.weldSegment};
    request.torsionSettings.nu = line.nu;
    request.torsionSettings.density = ParseMeshDensity(line.meshDensity).value_or(MeshDensity::Normal);
    request.torsion = line.torsion;
    return request;
}

platform::Framebuffer ScreenSketch(const SheetRecord& record, int entered, int width, int height) {
    platform::HeadlessBackend backend;
    platform::RunSettings settings;
    settings.modeWidth = width;
    settings.modeHeight = height;
    settings.keepSpeakerLog = false;
    platform::StartRun(&backend, std::move(settings));
    ResetProgramState();
    int driver = 0, mode = 0;
    platform::InitGraph(driver, mode, "");
    platform::Framebuffer area;
    if (driver >= 0) {
        // As start-up leaves the graphics, then the table as entered: each
        // column's extents as its own pass left them, and the sketch as the
        // last pass drew it.
        platform::SetTextStyle(platform::kDefaultFont, platform::kHorizDir, 1);
        platform::SetTextJustify(platform::kLeftText, platform::kBottomText);
        ShapeTable = record.table.columns;
        columnCount = record.table.columnCount;
        SectionTotals = record.totals;
        if (entered > 0) {
            const int last = std::min(entered, columnCount);
            SelectPanel(kSketchPanel);
            for (currentColumn = 1; currentColumn < last; ++currentColumn) UpdateSketchScale();
            currentColumn = last;
            DrawSketch();
        }
        area = SketchArea(platform::GraphicsScreen());
    }
    platform::EndRun(true);
    ResetProgramState();
    return area;
}

int ReportText(const CommandLine& line, const Deck& deck, std::string& text) {
    std::vector<LoadCase> loads = deck.loads;
    for (const LoadCase& load : line.loads) {
        if (const std::string problem = LoadCaseProblem(loads, load); !problem.empty()) {
            std::fprintf(stderr, "keldrun: --load %s: %s in the deck and on the command line\n", load.name.c_str(),
                         problem.c_str());
            return 2;
        }
        loads.push_back(load);
    }
    const SheetRecord record = BuildSheetRecord(deck, ReportRequest(line));
    if (!line.meshPngPath.empty())
        if (const std::string why = WriteMesh(line, record); !why.empty()) {
            std::fprintf(stderr, "keldrun: mesh picture not written: %s\n", why.c_str());
            return 2;
        }
    if (!line.stressPngPath.empty())
        if (const std::string why = WriteStressMaps(line.stressPngPath, record); !why.empty()) {
            std::fprintf(stderr, "keldrun: stress picture not written: %s\n", why.c_str());
            return 2;
        }
    if (!line.sketchPath.empty()) {
        if (const std::string why = WriteSketch(line, record, static_cast<int>(deck.components.size())); !why.empty()) {
            std::fprintf(stderr, "keldrun: sketch not written: %s\n", why.c_str());
            return 2;
        }
    }
    if (!line.pdfPath.empty()) {
        PdfSheetOptions options;
        // Pango takes UTF-8 alone: a name of another encoding is shown as \xNN.
        options.deckName = EscapeForDocument(line.deckPath);
        options.date = SheetDate();
        options.paper = ParsePaper(line.paper).value_or(Paper::Letter);
        std::string error;
        const std::optional<std::string> pdf = PrintedPdf(record, options, error);
        if (const std::string why = pdf ? platform::WriteFileAtomically(line.pdfPath, *pdf) : error; !why.empty()) {
            std::fprintf(stderr, "keldrun: PDF sheet not written: %s\n", why.c_str());
            return 2;
        }
    }
    text = FormatReport(record, ParseReportFormat(line.reportFormat).value_or(ReportFormat::Text), line.deckPath);
    return 0;
}

int ReportDeck(const CommandLine& line, const Deck& deck) {
    std::string text;
    if (const int failed = ReportText(line, deck, text); failed != 0) return failed;
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "keldrun: the sheet could not be written to standard output\n");
        return 2;
    }
    return 0;
}
