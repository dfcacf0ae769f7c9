#include "platform/ui/wx_own_window_group.h"

#include <dlfcn.h>

void PutInOwnWindowGroup(wxTopLevelWindow& window) {
  // GTK comes in with the toolkit; its functions are looked up at run time so that building
  // needs no GTK headers.
  using NewGroup = void* (*)();
  using AddWindow = void (*)(void* group, void* window);
  using Unref = void (*)(void* object);
  const auto newGroup = reinterpret_cast<NewGroup>(::dlsym(RTLD_DEFAULT, "gtk_window_group_new"));
  const auto addWindow =
      reinterpret_cast<AddWindow>(::dlsym(RTLD_DEFAULT, "gtk_window_group_add_window"));
  const auto unref = reinterpret_cast<Unref>(::dlsym(RTLD_DEFAULT, "g_object_unref"));
  void* widget = window.GetHandle();
  if (!newGroup || !addWindow || !unref || !widget) return;
  void* group = newGroup();
  addWindow(group, widget);
  unref(group);  // the window keeps the group
}
