/*
 * Defines the folder globals; only the picture set has a starting value.
 */
#include "platform/folders.h"

std::string g_strInstallDir;
std::string g_strUserDataDir;
std::string g_strMethodsRoot;
std::string g_strPictureSet = "Moving Ringers";
