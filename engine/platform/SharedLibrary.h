// Libraries opened while the program runs instead of at its start: the program maps such a library,
// and everything that library depends on, only when a feature first needs it.
#pragma once

namespace engine {

// Opens the library with this file name (its soname, e.g. "libcurl.so.4"), searched for as the
// dynamic linker searches for the program's own libraries, and keeps it for the rest of the
// process; null, with a log line, when it cannot be opened.
void* openSharedLibrary(const char* fileName);

// The address of the function named name in an open library; null, with a log line, when the
// library has none of that name.
void* findFunction(void* library, const char* name);

// Sets out to the named function of an open library, cast to the pointer type it is declared with;
// false when it is missing.
template <class F>
bool findFunction(void* library, const char* name, F*& out) {
    out = reinterpret_cast<F*>(findFunction(library, name));
    return out != nullptr;
}

}  // namespace engine
