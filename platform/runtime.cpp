#include "platform/runtime.h"

namespace platform {

Runtime runtime;

void ResetRuntime(Backend* backend) {
    runtime = Runtime{};
    runtime.backend = backend;
}

void Halt(int exitCode) { throw ProgramHalted{exitCode}; }

}  // namespace platform

#include "platform/console.h"

namespace platform {

Framebuffer ScreenAsSeen() { return runtime.graphicsShownLast ? runtime.graphics : RenderTextPage(); }

}  // namespace platform
