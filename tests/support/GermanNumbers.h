// A German number locale (decimal comma) for tests of texts that must not follow it.
#pragma once

#include <string>

// While it lives, LC_NUMERIC is "de_DE.UTF-8", so that printf's "%f" writes "12,500000".
// The locale is compiled once with localedef into the build folder (the test machine
// need not have it installed). Active() is false when it could not be made.
class ScopedGermanNumbers {
public:
    ScopedGermanNumbers();
    ~ScopedGermanNumbers();
    ScopedGermanNumbers(const ScopedGermanNumbers&) = delete;
    ScopedGermanNumbers& operator=(const ScopedGermanNumbers&) = delete;

    bool Active() const { return m_active; }

private:
    std::string m_previous;
    bool m_active = false;
};
