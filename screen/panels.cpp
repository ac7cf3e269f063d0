#include "screen/panels.h"

#include "model/number_text.h"
#include "model/shape_table.h"
#include "platform/graphics.h"
#include "platform/timing.h"
#include "screen/layout.h"

namespace {

struct PanelRect {
    int x1, y1, x2, y2;
    bool framed;
};

PanelRect Unframed(ScreenRectangle s) { return {s.x1, s.y1, s.x2, s.y2, false}; }

// The screen rectangle of panel n, or false for a number outside the layout.
bool PanelRectangle(int n, PanelRect& r) {
    const int maxX = platform::GetMaxX();
    const int maxY = platform::GetMaxY();
    const int left = 100 * (currentColumn - 1);
    if (n == 1) r = {left, 0, left + 90, 104, true};
    else if (n == 2) r = {left, 104, left + 90, 207, true};
    else if (n == 3) r = {maxX - 90, 220, maxX, 340, true};
    else if (n == kSketchPanel) r = Unframed(SketchRectangle(maxX, maxY));
    else if (n >= 11 && n <= 19) r = {left + 1, 11 * (n - 11) + 5, left + 89, 11 * (n - 11) + 15, false};
    else if (n >= 31 && n <= 39) r = {left + 1, 11 * (n - 31) + 107, left + 89, 11 * (n - 31) + 117, false};
    else if (n >= 51 && n <= 60) r = {maxX - 89, 11 * (n - 51) + 225, maxX - 1, 11 * (n - 51) + 235, false};
    else return false;
    return true;
}

}  // namespace

void OpenPanel(int x1, int y1, int x2, int y2) {
    platform::SetViewport(x1, y1, x2, y2, true);
    platform::ClearViewport();
    viewWidth = x2 - x1;
    viewHeight = y2 - y1;
}

void OpenFramedPanel(int x1, int y1, int x2, int y2) {
    OpenPanel(x1, y1, x2, y2);
    platform::Rectangle(0, 0, viewWidth, viewHeight);
    platform::SetViewport(x1 + 1, y1 + 1, x2 - 1, y2 - 1, true);
    viewWidth = x2 - x1 - 2;
    viewHeight = y2 - y1 - 2;
}

void SelectPanel(int n) {
    PanelRect r{};
    if (!PanelRectangle(n, r)) {
        ErrorBeep();
        return;
    }
    if (r.framed) OpenFramedPanel(r.x1, r.y1, r.x2, r.y2);
    else OpenPanel(r.x1, r.y1, r.x2, r.y2);
}

std::string FormatValue(double value) { return ScreenNumberText(value); }

namespace {

void ShowValueText(std::string_view label, double value) {
    const std::string shortLabel(label.substr(0, 5));
    platform::OutTextXY(4, 8, shortLabel);
    editBuffer = ShownValueText(value);
    platform::OutTextXY(40, 8, editBuffer);
}

}  // namespace

void ShowValue(int n, std::string_view label, double value) {
    SelectPanel(n);
    ShowValueText(label, value);
}

void ShowValueOnBlankRow(int n, std::string_view label, double value) {
    PanelRect r{};
    if (!PanelRectangle(n, r) || r.framed) {
        ShowValue(n, label, value);
        return;
    }
    platform::SetViewport(r.x1, r.y1, r.x2, r.y2, true);
    viewWidth = r.x2 - r.x1;
    viewHeight = r.y2 - r.y1;
    ShowValueText(label, value);
}

void DrawMarker(int x, int y) {
    platform::SetColor(15);
    platform::Circle(x, y, 2);
    platform::SetColor(ShapeTable[currentColumn].colour);
}

void ErrorBeep() {
    for (int i = 0; i < 4; ++i) {
        platform::Sound(220);
        platform::Delay(20);
        platform::Sound(440);
        platform::Delay(20);
    }
    platform::NoSound();
}
