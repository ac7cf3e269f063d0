// Golden images: a framebuffer compared pixel for pixel with a reference PNG
// in tests/data/golden/.
//
// - Reference missing: the framebuffer is written as NAME-ACTUAL.png into the
//   test output folder and the test fails. Inspect the candidate; once it is
//   right, copy it to tests/data/golden/NAME.png.
// - Mismatch: NAME-ACTUAL.png is written there too, and the failure says how
//   many pixels differ and where the first one is.
// - Match: a stale NAME-ACTUAL.png from an earlier run is removed.
#pragma once

#include <string>

#include "platform/raster.h"

// The folder that candidates are written to: golden-output/ beside the test
// executable, created when needed.
std::string GoldenOutputFolder();

// Adds a test failure unless the framebuffer equals the reference NAME.png.
void ExpectMatchesReference(const std::string& name, const platform::Framebuffer& framebuffer);

// The same with the reference and candidate folders given.
void ExpectMatchesReferenceIn(const std::string& referenceFolder, const std::string& outputFolder,
                              const std::string& name, const platform::Framebuffer& framebuffer);

// The rectangle (x1, y1)-(x2, y2), corners inclusive, of a framebuffer; parts
// outside it come out as colour 0.
platform::Framebuffer CropFramebuffer(const platform::Framebuffer& framebuffer, int x1, int y1, int x2, int y2);
