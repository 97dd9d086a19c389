#pragma once
// The one instance of a form for the run: created on first use ("loaded"),
// kept while hidden, destroyed when unloaded, as the game's forms live.
#include <cstdlib>
#include <utility>

namespace velin {

template <typename Form> class FormInstance {
public:
    // The form, loaded with `args` (its constructor's) when it is not.
    template <typename... Args> static Form& Get(Args&&... args)
    {
        if (!form_)
            form_ = new Form(std::forward<Args>(args)...);
        return *form_;
    }
    // The form that is loaded; asking for it when none is, is a mistake of
    // the caller, which ends the program.
    static Form& Loaded()
    {
        if (!form_)
            std::abort();
        return *form_;
    }
    static Form* IfLoaded() { return form_; }
    static void Unload()
    {
        delete form_;
        form_ = nullptr;
    }
    // Called by a form's destructor, so a form deleted some other way is
    // not handed out again.
    static void Forget(const Form* form)
    {
        if (form_ == form)
            form_ = nullptr;
    }

private:
    static inline Form* form_ = nullptr;
};

} // namespace velin
