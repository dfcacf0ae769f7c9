#pragma once
// The toolbar pictures: the desktop theme's own where one stands for the command (New, Open,
// Save, Print, Print Preview, Help, About), else the program's own from the install folder's
// "icons" folder (drawn by tools/make_icons.py).

#include <wx/bitmap.h>

wxBitmap CommandBitmap(int id);
