#pragma once
// The collection the document starts with: the one named on the command line, or else the
// first in the recent-file list. A name that is not absolute lies under the methods root.
// A collection that opens becomes the document's, with its first composition chosen and the
// bells set for it, and goes to the top of the recent-file list; one that does not leaves the
// document as it was (the loader has said why).

#include <string>

class CVesk3Doc;

// The path a stored collection name opens: as it stands when absolute, else under the methods
// root, with its separators and the case of its folders taken from the disk.
std::string CollectionPath(const std::string& stored);

bool OpenStartCollection(CVesk3Doc& doc, const std::string& stored);
