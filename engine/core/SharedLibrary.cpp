/*
 * Opens a library by name, looks up its functions, and keeps the first failure's message for
 * Loaded to log once.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

#include "engine/log/Log.h"

namespace eng {

namespace {
std::string LoaderError() {
    const char* reason = dlerror();
    return reason ? reason : "unknown reason";
}
}  // namespace

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname) {
    // RTLD_NOW resolves undefined functions here, so a missing dependency fails at opening and not
    // at a later call.
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) error_ = "could not load " + soname_ + ": " + LoaderError();
}

void* SharedLibrary::Find(const char* name) {
    if (!handle_) return nullptr;
    // Clears any older error, so the reason read below belongs to this lookup.
    dlerror();
    void* address = dlsym(handle_, name);
    if (!address && error_.empty()) error_ = "could not load " + soname_ + ": " + LoaderError();
    return address;
}

bool SharedLibrary::Loaded() {
    if (error_.empty()) return true;
    if (!logged_) Log::Error(error_);
    logged_ = true;
    return false;
}

}  // namespace eng
