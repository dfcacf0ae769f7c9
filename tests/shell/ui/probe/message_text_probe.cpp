// A module the toolkit loads into the program under test (GTK_MODULES=<this library>): each
// message box, as it comes on screen, gets its text put on its window as the UTF-8 property
// "_VESK_MESSAGE_TEXT", so that a test can read what the box says as the user sees it. It
// declares the few toolkit calls it makes itself, since the toolkit's headers are not needed
// to build the program.

#include <cstddef>
#include <string>

extern "C" {

using GType = std::size_t;
using gboolean = int;
using guint = unsigned int;

struct GValue {
  GType type;
  unsigned char data[16];
};

GType gtk_widget_get_type();
GType gtk_message_dialog_get_type();
void* g_type_class_ref(GType type);
guint g_signal_lookup(const char* name, GType type);
unsigned long g_signal_add_emission_hook(guint signal, unsigned int detail,
                                         gboolean (*hook)(void*, guint, const GValue*, void*),
                                         void* data, void (*destroy)(void*));
void* g_value_get_object(const GValue* value);
gboolean g_type_check_instance_is_a(void* instance, GType type);
void g_object_get(void* object, const char* first, ...);
void g_free(void* memory);
void* gtk_widget_get_window(void* widget);
void* gdk_atom_intern(const char* name, gboolean onlyIfExists);
void gdk_property_change(void* window, void* property, void* type, int format, int mode,
                         const unsigned char* data, int elements);

namespace {

gboolean OnMap(void*, guint count, const GValue* values, void*) {
  if (count == 0) return 1;
  void* widget = g_value_get_object(&values[0]);
  if (!widget || !g_type_check_instance_is_a(widget, gtk_message_dialog_get_type())) return 1;
  char* primary = nullptr;
  char* secondary = nullptr;
  g_object_get(widget, "text", &primary, "secondary-text", &secondary, nullptr);
  std::string text = primary ? primary : "";
  if (secondary && *secondary) text += std::string("\n") + secondary;
  g_free(primary);
  g_free(secondary);
  if (void* window = gtk_widget_get_window(widget))
    gdk_property_change(window, gdk_atom_intern("_VESK_MESSAGE_TEXT", 0),
                        gdk_atom_intern("UTF8_STRING", 0), 8, 0 /* replace */,
                        reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size()));
  return 1;  // stay for the next box
}

}  // namespace

__attribute__((visibility("default"))) void gtk_module_init(int*, char***) {
  g_type_class_ref(gtk_widget_get_type());  // its signals exist once its class does
  g_signal_add_emission_hook(g_signal_lookup("map", gtk_widget_get_type()), 0, OnMap, nullptr,
                             nullptr);
}

}  // extern "C"
