// STUB: replaced by the help page.
#include "ui/help.h"
#include "screen/panels.h"
void ShowHelp() { SelectPanel(4); }
