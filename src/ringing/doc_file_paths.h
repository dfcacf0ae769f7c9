#pragma once
// The paths of method collections as the document meets them: paths stored by old
// installations (in the recent-file list, with backslashes) mapped onto the methods folder of
// this one, the sample collections' fallback, and the file title shown in the caption.

#include <string>

inline constexpr const char* kMethodsFileFilter = "Vesk3 Files (*.mcf)|*.mcf|All Files (*.*)|*.*||";
inline constexpr const char* kMethodsFileExt = "mcf";
inline constexpr const char* kMethodsDialogTitle = "Methods";

// The methods folder: g_strMethodsRoot + "Methods".
std::string MethodsFolder();
// A path under the install folder or an old "c:\program files" one becomes the same file name
// in the methods folder, whether or not the old file is still there; any other path, and a
// file that exists under the methods root, is returned as it is.
std::string RemapOldInstallPath(const std::string& path);
// The first recent file as start-up reopens it: remapped, or a "Methods\..." path taken under
// the methods root.
std::string RemapRecentPath(const std::string& path);
// The file a recent-file entry names, the same whether start-up reopens it or the File menu
// opens it: remapped or taken under the methods root, then the samples' fallback.
std::string RecentFilePath(const std::string& entry);
// For a missing "demo.mcf" the "xmpl.mcf" of the same folder and the other way round, when
// that one can be read; otherwise the path as it was.
std::string SampleFallback(const std::string& path);
// The file name without its folder and extension.
std::string FileTitle(const std::string& path);
// "Vesk: " + the title, or "Vesk: unnamed method collection" without a path.
std::string DocumentCaption(const std::string& path);
