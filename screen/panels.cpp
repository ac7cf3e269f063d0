// STUB: being written.
#include "screen/panels.h"
int viewWidth = 0;
int viewHeight = 0;
std::string editBuffer;
void SelectPanel(int) {}
void OpenPanel(int, int, int, int) {}
void OpenFramedPanel(int, int, int, int) {}
std::string FormatValue(double) { return ""; }
void ShowValue(int, std::string_view, double) {}
void DrawMarker(int, int) {}
void ErrorBeep() {}
