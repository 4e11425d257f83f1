#include "engine/platform/Storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

void storageWritten() {
#ifdef __EMSCRIPTEN__
  // The page owns the copying: one copy at a time, a write during it asks for one more.
  EM_ASM({ if (Module.flushStorage) Module.flushStorage(); });
#endif
}

}  // namespace eng
