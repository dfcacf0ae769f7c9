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
// opens it: remapped or taken under the methods root, then the samples' fallback, then looked
// up as a stored name (NativePath).
std::string RecentFilePath(const std::string& entry);
// The file that opening `path` reads and saving writes: an old installation's path remapped
// into the methods folder and looked up there as a stored name; any other path as it stands,
// byte for byte (a name the user chose, or one already looked up).
std::string CollectionFile(const std::string& path);
// For a missing "demo.mcf" the "xmpl.mcf" of the same folder and the other way round, when
// that one can be read; otherwise the path as it was.
std::string SampleFallback(const std::string& path);
// The file name of a path of the file system (the document's), without its folder and
// extension; a "\" is part of the name.
std::string FileTitle(const std::string& path);
// "Vesk: " + the title, or "Vesk: unnamed method collection" without a path.
std::string DocumentCaption(const std::string& path);
