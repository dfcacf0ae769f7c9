#pragma once
// The toolbar pictures: the desktop theme's own where one stands for the command (New, Open,
// Save, Print, Print Preview, Help, About), else the program's own from the install folder's
// "icons" folder (drawn by tools/make_icons.py); and the program's own picture, vesk.png, for
// its windows and About box.

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/iconbndl.h>

wxBitmap CommandBitmap(int id);

// The program's picture at this size; not IsOk() when the install folder has none.
wxIcon ProgramIcon(int size);
// The program's picture at the sizes the desktop asks windows for; empty when there is none.
wxIconBundle ProgramIcons();
