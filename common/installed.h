#pragma once
// A replaceable service: one instance installed for the whole process (the real one at start-up,
// a double in tests). A service that declares `static Service &system()` is never missing:
// current() falls back to that one. Any other service is nullptr until one is installed.
//   class JobSetTransfer : public Installed<JobSetTransfer> { ... };
template <class Service>
class Installed {
public:
    static Service *current() {
        if constexpr (requires { Service::system(); })
            return slot() ? slot() : &Service::system();
        else
            return slot();
    }
    // nullptr takes the installed one away (back to the default, where the service has one).
    static void install(Service *service) { slot() = service; }

    // Installs a service for the lifetime of the object, then puts back the one installed before.
    class Scoped {
    public:
        explicit Scoped(Service *service) : previous_(slot()) { install(service); }
        ~Scoped() { install(previous_); }
        Scoped(const Scoped &) = delete;
        Scoped &operator=(const Scoped &) = delete;

    private:
        Service *previous_;
    };

private:
    static Service *&slot() {
        static Service *service = nullptr;
        return service;
    }
};
