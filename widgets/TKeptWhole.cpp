#include "TKeptWhole.h"

#include <dlfcn.h>

namespace lumivo {

namespace {

// The toolkit's function of this name, looked up when the program runs: the GUI kit does not wrap
// it, and the program is not built against GTK itself.
template <class Function>
Function Gtk(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

struct ScrolledWindowCalls {
    using TypeGetter = unsigned long (*)();
    using TypeCheck = int (*)(void*, unsigned long);
    using PolicyGetter = void (*)(void*, int*, int*);
    using BarGetter = void* (*)(void*);
    using LeastGetter = void (*)(void*, int*, int*);

    bool Complete() const {
        return scrolledType && isA && policy && horizontalBar && verticalBar && width && height;
    }
    // The least width and height of a widget.
    wxSize Least(void* widget) const {
        int least = 0, natural = 0;
        wxSize size;
        width(widget, &least, &natural);
        size.x = least;
        height(widget, &least, &natural);
        size.y = least;
        return size;
    }

    TypeGetter scrolledType = Gtk<TypeGetter>("gtk_scrolled_window_get_type");
    TypeCheck isA = Gtk<TypeCheck>("g_type_check_instance_is_a");
    PolicyGetter policy = Gtk<PolicyGetter>("gtk_scrolled_window_get_policy");
    BarGetter horizontalBar = Gtk<BarGetter>("gtk_scrolled_window_get_hscrollbar");
    BarGetter verticalBar = Gtk<BarGetter>("gtk_scrolled_window_get_vscrollbar");
    LeastGetter width = Gtk<LeastGetter>("gtk_widget_get_preferred_width");
    LeastGetter height = Gtk<LeastGetter>("gtk_widget_get_preferred_height");
};

// GTK_POLICY_NEVER: the window never shows that scroll bar.
constexpr int kNeverShown = 2;

}  // namespace

wxSize ScrollBarsLeastSize(wxWindow& window) {
    static const ScrolledWindowCalls gtk;
    void* widget = window.GetHandle();
    if (!gtk.Complete() || widget == nullptr || gtk.isA(widget, gtk.scrolledType()) == 0) return {0, 0};
    int horizontalPolicy = kNeverShown, verticalPolicy = kNeverShown;
    gtk.policy(widget, &horizontalPolicy, &verticalPolicy);
    void* horizontal = horizontalPolicy != kNeverShown ? gtk.horizontalBar(widget) : nullptr;
    void* vertical = verticalPolicy != kNeverShown ? gtk.verticalBar(widget) : nullptr;
    wxSize least(0, 0);
    if (horizontal != nullptr) {
        const wxSize bar = gtk.Least(horizontal);
        least.x += bar.x;
        least.y += bar.y;
    }
    if (vertical != nullptr) {
        const wxSize bar = gtk.Least(vertical);
        least.x += bar.x;
        least.y += bar.y;
    }
    return least;
}

}  // namespace lumivo
