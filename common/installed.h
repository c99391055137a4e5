#pragma once
// A replaceable service: one instance installed for the whole process (the real one at start-up,
// a double in tests), nullptr when none is.
//   class JobSetTransfer : public Installed<JobSetTransfer> { ... };
template <class Service>
class Installed {
public:
    static Service *current() { return slot(); }
    static void install(Service *service) { slot() = service; }

private:
    static Service *&slot() {
        static Service *service = nullptr;
        return service;
    }
};
