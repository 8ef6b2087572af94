#pragma once
// A shared library loaded while the program runs rather than at its start,
// for a dependency that only some runs need: a program linked to it would
// load it, and everything it depends on, at every start.

#include <string>

class CSharedLibrary {
public:
    // Loads the library by its file name (searched as the system searches
    // for the libraries a program is linked to). It stays loaded until the
    // program ends.
    explicit CSharedLibrary(const char* fileName);
    CSharedLibrary(const CSharedLibrary&) = delete;
    CSharedLibrary& operator=(const CSharedLibrary&) = delete;

    bool IsLoaded() const { return m_handle != nullptr; }
    // The system's account of why the library or the last symbol was not
    // found.
    const std::string& Error() const { return m_strError; }
    // The address of a function of the library; nullptr (with Error() set)
    // when it has none of that name.
    void* Symbol(const char* name);

private:
    void* m_handle = nullptr;
    std::string m_strError;
};
