#pragma once
// A platform library opened when first needed rather than at start, so that a run that
// never uses it (headless: no network, no sound) does not pay the loader for it. It stays
// loaded for the rest of the process: threads it started may still run its code.
//
//   eng::SharedLibrary lib("libfoo.so.1");
//   lib.Bind(api.open, "foo_open");
//   if (!lib.Loaded()) ...  // one error line was logged; lib.error() says why
#include <bit>
#include <string>
#include <type_traits>

namespace eng {

class SharedLibrary {
public:
    explicit SharedLibrary(const char* soname);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Points `fn` at the library's function `name`, or at nothing when it is missing.
    template <class Fn>
    void Bind(Fn& fn, const char* name) {
        static_assert(std::is_function_v<std::remove_pointer_t<Fn>>, "bind function pointers");
        fn = std::bit_cast<Fn>(Find(name));
    }

    // Whether the library and every function bound so far were found. The first time it is
    // not, logs one error line naming the library and the loader's reason.
    bool Loaded();
    // "could not load <soname>: <reason>", or empty.
    const std::string& error() const { return error_; }

private:
    void* Find(const char* name);

    std::string soname_;
    void* handle_ = nullptr;
    std::string error_;
    bool logged_ = false;
};

}  // namespace eng
