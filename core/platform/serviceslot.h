#pragma once

// Holds the installed implementation of a service interface; without one, a built-in
// implementation (made on first use) answers.
template <class Service>
class ServiceSlot {
public:
    template <class BuiltIn>
    Service &get()
    {
        if (m_installed)
            return *m_installed;
        static BuiltIn builtIn;
        return builtIn;
    }
    // Not owned; nullptr puts back the built-in one.
    void install(Service *service) { m_installed = service; }

private:
    Service *m_installed = nullptr;
};
