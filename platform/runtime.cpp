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

const Framebuffer& ScreenAsSeen() {
    if (runtime.graphicsShownLast) return runtime.graphics;
    RenderTextPage(runtime.textPage);
    return runtime.textPage;
}

}  // namespace platform
