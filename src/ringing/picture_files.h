#pragma once
// Reading one picture of a picture set, with the messages the user sees when it fails.

#include <cstddef>
#include <optional>
#include <string>

#include "platform/dib.h"

enum class PictureRead { Ok, CannotOpen, CannotRead };

// The install folder the picture sets lie under (the current folder when none is set).
std::string PictureRoot();

// True when the stored path (relative to the install folder) names a regular file.
bool CanOpenPicture(const std::string& stored);
// Reads the picture into `dib` (emptied on failure). Nothing is shown.
PictureRead ReadPicture(const std::string& stored, CDib& dib);

// "Cannot open picture file <path>." and "Cannot read <path>.", with the error icon.
void ReportCannotOpen(const std::string& stored);
void ReportCannotRead(const std::string& stored);
// Reads the picture and reports a failure; true when it was read.
bool ReadPictureOrReport(const std::string& stored, CDib& dib);
