// The help page, drawn in the sketch area.
#pragma once

void ShowHelp();
