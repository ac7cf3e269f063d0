// The print writers (the PDF sheet with cairo and pango, the DXF sketch with
// dxflib) are a module of their own (keldrun-print.so), loaded only when a
// run writes a PDF or a DXF, so that every other run (the text, CSV and JSON
// sheets, an SVG sketch, the window) starts without those libraries. The
// module receives the sheet's record and calls nothing in the program: what
// it needs of the program's code is linked into it.
#pragma once

#include <optional>
#include <string>

#include "model/sheet_record.h"
#include "print/report_pdf.h"

// The module's table of writers, which its one exported function (C
// linkage, looked up by the name KELDRUN_PRINT_ENTRY) returns. Each writer
// puts the document into out and returns true, or returns false with error
// set. version is kPrintEntriesVersion of the module's build, so that a
// module of another build is refused rather than called.
#define KELDRUN_PRINT_ENTRY "KeldrunPrintEntries"
extern "C" {
struct KeldrunPrintTable {
    int version;
    bool (*reportPdf)(const SheetRecord* record, const PdfSheetOptions* options, std::string* out, std::string* error);
    bool (*sketchDxf)(const SheetRecord* record, std::string* out, std::string* error);
};
using KeldrunPrintEntriesFn = const KeldrunPrintTable* (*)();
}
constexpr int kPrintEntriesVersion = 3;  // 3: the record holds the stress field

// The module's file name; it is looked for where the window module is.
constexpr const char* kPrintModuleName = "keldrun-print.so";

// The PDF sheet (ReportPdf) and the DXF sketch (SketchDxf) through the
// module, loaded on the first call. None, with error set, when the module
// cannot be loaded or the document not made. A build without the print
// libraries has no module and says that it writes neither.
std::optional<std::string> PrintedPdf(const SheetRecord& record, const PdfSheetOptions& options, std::string& error);
std::optional<std::string> PrintedDxf(const SheetRecord& record, std::string& error);

// Makes the writers of a table the ones used, in place of the module: for
// the harnesses (tests, benchmarks) that link the writers themselves.
void UsePrintTable(const KeldrunPrintTable* table);
