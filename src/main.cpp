#include "shell/ui/vesk_app.h"

wxIMPLEMENT_APP_NO_MAIN(CVeskWxApp);

int main(int argc, char** argv) {
  // The toolkit keeps its parameters as text: a file named on the command line reaches the
  // program from here, as the file system's bytes.
  std::vector<char*> toolkitArgs = KeepCommandLine(argc, argv);
  int toolkitArgc = static_cast<int>(toolkitArgs.size()) - 1;
  wxDISABLE_DEBUG_SUPPORT();
  return wxEntry(toolkitArgc, toolkitArgs.data());
}
