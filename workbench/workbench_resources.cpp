#include "workbench/workbench_resources.h"

#include <QtCore/qglobal.h>

// Both live in static libraries, whose automatic registration the linker may drop. (Q_INIT_RESOURCE
// must be used outside any namespace.)
static void RegisterCompiledResources() {
    Q_INIT_RESOURCE(workbench);
    Q_INIT_RESOURCE(resources);
}

namespace workbench {

void RegisterWorkbenchResources() {
    static const bool registered = [] {
        RegisterCompiledResources();
        return true;
    }();
    (void)registered;
}

}  // namespace workbench
