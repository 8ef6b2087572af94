/*
 * Wraps dlopen and dlsym, turning their failures into a kept error text.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

CSharedLibrary::CSharedLibrary(const char* fileName) : m_handle(::dlopen(fileName, RTLD_NOW | RTLD_LOCAL))
{
    if (!m_handle) {
        const char* error = ::dlerror();
        m_strError = error ? error : fileName;
    }
}

void* CSharedLibrary::Symbol(const char* name)
{
    if (!m_handle)
        return nullptr;
    ::dlerror();
    void* address = ::dlsym(m_handle, name);
    if (!address) {
        // The earlier dlerror call cleared old errors, so this text belongs to this lookup.
        const char* error = ::dlerror();
        m_strError = error ? error : name;
    }
    return address;
}
