// Run-time library loading on the system's dynamic linker.
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

#include "engine/base/Log.h"

namespace engine {

void* openSharedLibrary(const char* fileName) {
    // Never closed: a library's own threads and exit handlers may outlive any user of it.
    void* library = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) log("cannot load %s: %s", fileName, ::dlerror());
    return library;
}

void* findFunction(void* library, const char* name) {
    ::dlerror();
    void* address = library ? ::dlsym(library, name) : nullptr;
    if (!address) log("the loaded library has no %s", name);
    return address;
}

}  // namespace engine
